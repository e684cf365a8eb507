/*
 * Keeps the main window's list of open child screens, newest first, each with its name, id,
 * window, open-screens menu action and visible flag. The main form registers a screen after
 * showing it; the screen's queued shown, hidden and closed signals then update the flags, hide or
 * show the tool bars, and on close remove the entry and its menu action. The same object answers
 * rights checks, decides whether the main window may close and stores the background image path
 * under the ImageFile settings key.
 */
#include "QXMain.h"

#include "Errors.h"
#include "MessageBoxes.h"
#include "ModalHook.h"
#include "QXChild.h"
#include "Rights.h"
#include "SettingsStore.h"

#include <QFileDialog>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

TQXMain::TQXMain(QMainWindow* owner) : QObject(owner), owner_(owner)
{
    setObjectName("QXMain");
    // The new object is already a direct child of owner, so a count above one means the window had
    // one before; the second is refused by exception.
    if (owner->findChildren<TQXMain*>(Qt::FindDirectChildrenOnly).size() > 1)
        throw EComponentError("TQXMain");
}

TQXMain::~TQXMain() = default;

void TQXMain::Watch(TQXChild* child)
{
    // Queued so each slot runs after the current call returns; ShowScreen is called before
    // RegisterScreen, and only this delay lets ScreenShown find the new id.
    connect(child, &TQXChild::ScreenShown, this, &TQXMain::ScreenShown, Qt::QueuedConnection);
    connect(child, &TQXChild::ScreenHidden, this, &TQXMain::ScreenHidden, Qt::QueuedConnection);
    connect(child, &TQXChild::ScreenClosed, this, &TQXMain::ScreenClosed, Qt::QueuedConnection);
}

QMenu* TQXMain::OpenScreensMenu() const
{
    // Null when no menu bar is set or MainMenuIndex is outside its top-level actions.
    if (!MainMenu || MainMenuIndex < 0 || MainMenuIndex >= MainMenu->actions().size())
        return nullptr;
    return MainMenu->actions().at(MainMenuIndex)->menu();
}

int TQXMain::IndexOf(int id) const
{
    for (int i = 0; i < screens_.size(); ++i) {
        if (screens_[i].Id == id)
            return i;
    }
    return -1;
}

bool TQXMain::AnyVisible() const
{
    for (const TOpenScreen& screen : screens_) {
        if (screen.Visible)
            return true;
    }
    return false;
}

QWidget* TQXMain::OpenScreen(const QString& name) const
{
    for (const TOpenScreen& screen : screens_) {
        if (screen.Name == name)
            return screen.Screen;
    }
    return nullptr;
}

bool TQXMain::IsScreenOpen(const QString& name)
{
    for (const TOpenScreen& screen : screens_) {
        if (screen.Name != name)
            continue;
        QWidget* window = screen.Screen;
        if (!window) {
            RemoveScreen(name); // its window is gone already
            return false;
        }
        if (window->isMinimized())
            window->showNormal();
        window->raise();
        window->activateWindow();
        return true;
    }
    return false;
}

void TQXMain::RegisterScreen(const QString& name, int id, std::function<void()> handler, const QString& caption,
                             QWidget* screen)
{
    // Tool bars go as soon as a screen is registered, before its queued shown notice.
    HideToolBars();
    TOpenScreen entry;
    entry.Name = name;
    entry.Id = id;
    entry.Screen = screen;
    // The blank placeholder menu gets its title and becomes visible with its first entry.
    if (QMenu* menu = OpenScreensMenu()) {
        menu->setTitle("打开的窗口");
        menu->menuAction()->setVisible(true);
        entry.MenuItem = menu->addAction(caption);
        connect(entry.MenuItem, &QAction::triggered, this, [handler] { handler(); });
    }
    // Prepended, so index 0 is the newest; MayCloseMainWindow and the reverse walk in
    // BringScreensForward depend on that order.
    screens_.prepend(entry);
    // The menu raised the main window over the screens already open.
    BringScreensForward();
}

void TQXMain::Unlink(int index)
{
    // Deleting the action also removes it from the menu; the menu hides again once it is empty.
    delete screens_[index].MenuItem;
    screens_.removeAt(index);
    QMenu* menu = OpenScreensMenu();
    if (menu && menu->actions().isEmpty()) {
        menu->setTitle(QString());
        menu->menuAction()->setVisible(false);
    }
}

void TQXMain::RemoveScreen(const QString& name)
{
    for (int i = 0; i < screens_.size(); ++i) {
        if (screens_[i].Name == name) {
            Unlink(i);
            return;
        }
    }
}

void TQXMain::ScreenHidden(int id)
{
    const int index = IndexOf(id);
    if (index < 0)
        return;
    screens_[index].Visible = false;
    // Tool bars return only when the last visible screen hides.
    if (!AnyVisible())
        ShowToolBars();
}

void TQXMain::ScreenShown(int id)
{
    const int index = IndexOf(id);
    if (index < 0)
        return;
    // Checked before this screen's flag is set, so tool bars hide only on the step from none
    // visible to one.
    if (!AnyVisible())
        HideToolBars();
    screens_[index].Visible = true;
}

void TQXMain::ScreenClosed(int id)
{
    const int index = IndexOf(id);
    if (index < 0)
        return;
    // Any screen's close clears ExclusiveOpen; the delete-outdated screen is the one that sets it.
    ExclusiveOpen = false;
    screens_[index].Visible = false;
    if (!AnyVisible())
        ShowToolBars();
    Unlink(index);
    BringScreensForward();
}

// The open screens are shown above the main window (which its menu or the
// close of a screen brought to the top), the most recent one on top with the
// keyboard.
void TQXMain::BringScreensForward()
{
    // Walked from the back, oldest first, so the newest screen is brought forward last and ends on
    // top; hidden or minimised screens are skipped.
    for (auto entry = screens_.crbegin(); entry != screens_.crend(); ++entry) {
        QWidget* screen = entry->Screen;
        if (!screen || !screen->isVisible() || screen->isMinimized())
            continue;
        if (auto* child = screen->findChild<TQXChild*>(QString(), Qt::FindDirectChildrenOnly))
            child->BringForward();
    }
}

void TQXMain::HideToolBars()
{
    // With HideToolBar off the tool bars never change.
    if (!HideToolBar)
        return;
    for (QToolBar* bar : owner_->findChildren<QToolBar*>())
        bar->hide();
}

void TQXMain::ShowToolBars()
{
    if (!HideToolBar)
        return;
    for (QToolBar* bar : owner_->findChildren<QToolBar*>())
        bar->show();
}

bool TQXMain::CanBrowse(const QString& group, const QString& program, const QString& userId) const
{
    return TRights::Read(DataBaseName, group, program, userId).Browse;
}

bool TQXMain::MayCloseMainWindow()
{
    // Only the newest entry is checked: closing is refused while its window still exists.
    if (!screens_.isEmpty() && screens_.first().Screen) {
        ShowInfo("请先关闭打开的全部子程序后,才能退出系统", owner_);
        return false;
    }
    return true;
}

QString TQXMain::BackgroundImageFile() const
{
    if (ImageFile.isEmpty())
        return {};
    const QString path = RegReadString(ImageFile);
    // A stored path whose file has gone counts as no picture.
    return (!path.isEmpty() && QFileInfo(path).isFile()) ? path : QString();
}

QString TQXMain::ChooseBackgroundImage()
{
    if (ImageFile.isEmpty())
        return {};
    QFileDialog dialog(owner_, QString(), QString(),
                       "BMP,JPG,JPEG (*.bmp *.BMP *.Bmp *.jpg *.JPG *.Jpg *.jpeg *.JPEG *.Jpeg)");
    dialog.setObjectName("BackgroundImageDialog");
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::ExistingFile);
    // Accepted with no selection counts as cancelled.
    if (TModalHook::Exec(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    const QString path = QFileInfo(dialog.selectedFiles().first()).absoluteFilePath();
    if (!QFileInfo(path).isFile()) {
        ShowInfo("图像文件不存在", owner_);
        return {};
    }
    // Judged by its content, not its name: a file no image reader can decode
    // never becomes the background.
    if (QImageReader(path).read().isNull()) {
        ShowInfo("不是可以显示的图像文件: " + QDir::toNativeSeparators(path), owner_);
        return {};
    }
    // Written only after the checks, so a rejected file leaves the stored picture unchanged.
    if (!RegTryWriteString(ImageFile, path)) {
        ShowInfo("QXSOFTWARE键打开或建立错误", owner_);
        return {};
    }
    return path;
}

void TQXMain::ClearBackgroundImage()
{
    // With no key name there is nothing to remove and no message.
    if (!ImageFile.isEmpty() && !RegTryRemoveValue(ImageFile))
        ShowInfo("QXSOFTWARE键打开或建立错误", owner_);
}
