/*
 * Builds a logged-in program for screen tests. It fixes the clock, registers the screens, creates
 * and shows the main window, and adds operator A1 with a right row for every program. Screens are
 * opened through menu actions, and modal dialogs are handed to a driver through TModalHook. The
 * destructor undoes the hook, the main window and the clock in that order. Static helpers let
 * queued events run, count rows and walk tree captions.
 */
#include "ScreenFixture.h"

#include "Clock.h"
#include "FileRoutines.h"
#include "MainMenuItems.h"
#include "PrevForm.h"
#include "Report.h"
#include "ModalHook.h"
#include "QXMain.h"
#include "QXTreeView.h"
#include "ScreenRegistry.h"
#include "SelectItemForm.h"
#include "Session.h"
#include "SettingsTable.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QPushButton>

const QDateTime TScreenFixture::DefaultNow(QDate(2026, 7, 3), QTime(9, 0, 0));

namespace {

void GrantEveryRight(const QString& userId)
{
    // Inserts one row per program in SYS_PROGRAM_TABLE, with every right column set to "是".
    ExecSql(MainDatabaseName,
            "INSERT INTO SYS_RIGHT_TABLE(USE_ID,COMPOSE_ID,PROGRAM_ID,ADD_RIGHT,EDIT_RIGHT,DELETE_RIGHT,BROWSE_RIGHT,"
            "PRINT_RIGHT,VERIFY_RIGHT,CURRENCY_RIGHT) SELECT :USER,COMPOSE_ID,PROGRAM_ID,'是','是','是','是','是','是','是' "
            "FROM SYS_PROGRAM_TABLE",
            {{"USER", userId}});
}

} // namespace

TScreenFixture::TScreenFixture(const QDateTime& now) : Installation(false)
{
    // The clock is fixed before the main window exists, so anything it reads while being built
    // sees `now`.
    TClock::Fix(now);
    RegisterProgramScreens();
    main_ = std::make_unique<TMainForm>(dm_, about_);
    Installation.AddUser("A1", "王经理", "pw", true);
    GrantEveryRight("A1");
    SessionUserId = "A1";
    SessionUserName = "王经理";
    IsSysUser = true;
    // The backup offered at start is asked for only by the tests of it.
    WriteSetting("不自动数据备份", "是");
    main_->show();
}

TScreenFixture::~TScreenFixture()
{
    // The hook goes first, so no dialog shown while the main window is destroyed reaches a driver;
    // the clock is released last.
    StopDrivingDialogs();
    main_.reset();
    Settle();
    TClock::Release();
}

QWidget* TScreenFixture::OpenScreen(const QString& caption)
{
    QAction* action = main_->MenuAction(caption);
    if (!action)
        return nullptr;
    action->trigger();
    Settle();
    // Triggering the action returns no widget, so the screen is looked up by the ScreenName of the
    // menu item with this caption; a caption without an action or a ScreenName gives nullptr.
    for (const TMainMenuItem& item : MainMenuItems()) {
        if (item.Caption == caption && !item.ScreenName.isEmpty())
            return main_->QXMain->OpenScreen(item.ScreenName);
    }
    return nullptr;
}

void TScreenFixture::DriveDialogs(std::function<void(QDialog& dialog)> drive)
{
    // The lambda holds its own copy of `drive` and captures `this` to count DialogsLeftOpen.
    TModalHook::Set([this, drive](QDialog& dialog) {
        drive(dialog);
        // Only a dialog still visible after `drive` is counted; one that `drive` accepted or
        // rejected is not.
        if (dialog.isVisible()) {
            ++DialogsLeftOpen;
            dialog.QDialog::done(-1); // past any close check of the dialog
        }
    });
}

void TScreenFixture::StopDrivingDialogs()
{
    TModalHook::Clear();
}

QStringList TScreenFixture::ExportWorkbooks(TPrevForm& preview)
{
    // During the click the shell opener only reports success, so the workbook is not opened; the
    // opener is set back to nullptr afterwards.
    SetShellOpener([](const QString&) { return true; });
    preview.Button_Excel->click();
    SetShellOpener(nullptr);
    QStringList paths;
    const QDir folder(Installation.ExportDir());
    // Every .xlsx in the folder is listed, including ones from earlier exports in the same test; a
    // folder not yet made gives an empty list.
    for (const QString& name : folder.entryList({"*.xlsx"}))
        paths << folder.filePath(name);
    return paths;
}

void TScreenFixture::Settle()
{
    QCoreApplication::processEvents();
}

int TScreenFixture::Count(const QString& sql, const TParams& params)
{
    return static_cast<int>(QueryNumber(MainDatabaseName, sql, params));
}

QTreeWidgetItem* TScreenFixture::Node(TQXTreeView* tree, const QStringList& path, bool expand)
{
    QTreeWidgetItem* node = tree->Root();
    for (const QString& caption : path) {
        // Each node on the way is expanded before its children are searched; on duplicate captions
        // the first child wins, and an empty path returns the root.
        node->setExpanded(true);
        QTreeWidgetItem* found = nullptr;
        for (int i = 0; i < node->childCount() && !found; ++i) {
            if (node->child(i)->text(0) == caption)
                found = node->child(i);
        }
        if (!found)
            return nullptr;
        node = found;
    }
    if (expand)
        node->setExpanded(true);
    return node;
}

QStringList TScreenFixture::Captions(const QTreeWidgetItem* node)
{
    QStringList captions;
    for (int i = 0; i < node->childCount(); ++i)
        captions << node->child(i)->text(0);
    return captions;
}

void TScreenFixture::Select(TQXTreeView* tree, QTreeWidgetItem* node)
{
    tree->setCurrentItem(node);
}

QWidget* TScreenFixture::OpenScreenSorted(const QString& caption, int order)
{
    DriveDialogs([order](QDialog& dialog) {
        // Only a TSelectItemForm titled "排序选择窗口" gets the choice; every other dialog is rejected.
        if (auto* sort = dynamic_cast<TSelectItemForm*>(&dialog); sort && dialog.windowTitle() == "排序选择窗口") {
            sort->SetItemIndex(order);
            sort->button_ok->click();
            return;
        }
        dialog.reject();
    });
    QWidget* screen = OpenScreen(caption);
    // The hook is cleared even when no screen opened, which also removes any driver the test had
    // set before.
    StopDrivingDialogs();
    return screen;
}
