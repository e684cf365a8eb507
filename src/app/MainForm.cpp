/*
 * Builds and runs the main window: the constructor lays out the menu from the MainMenuItems list,
 * a tool bar whose buttons trigger the menu actions of the same caption, and the status bar. It
 * then claims the single-instance lock and, only if no other copy runs and the database connects,
 * reads the company record and the stored colour or picture. Every menu action goes through
 * RunMenuItem, which dispatches on the item's command to a handler that checks rights and the
 * open-screen rules kept by QXMain before creating a screen or running a dialog. Each
 * non-spontaneous show is followed, once the event loop is free, by the backup offer and the
 * startup reminders.
 */
#include "MainForm.h"

#include "AboutForm.h"
#include "AppExceptionHandler.h"
#include "BackgroundPanel.h"
#include "BackupCommand.h"
#include "Clock.h"
#include "DM.h"
#include "DatabaseEngine.h"
#include "FileRoutines.h"
#include "HelpForm.h"
#include "HelpKey.h"
#include "ImportForm.h"
#include "MessageBoxes.h"
#include "QXBaseForm.h"
#include "QXChild.h"
#include "QXMain.h"
#include "ScreenRegistry.h"
#include "SelectReportForm.h"
#include "SelectImesForm.h"
#include "SingleInstance.h"
#include "StartupReminders.h"
#include "QueryShortcuts.h"
#include "Session.h"
#include "SetAutoIDForm.h"
#include "SettingsStore.h"
#include "SettingsTable.h"
#include "ModalHook.h"
#include "ToolIcons.h"
#include "Version.h"

#include <QApplication>
#include <QCloseEvent>
#include <QColorDialog>
#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <cmath>

namespace {

QRect ScreenGeometry()
{
    // Falls back to a 1024 by 768 rectangle when there is no primary screen, so the window
    // placement and the status bar widths always get a size.
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry() : QRect(0, 0, 1024, 768);
}

// A settings colour value holds blue in the high byte and red in the low byte.
QColor PlatformColor(qint64 value)
{
    // Example: 0x0080FF gives red 255, green 128, blue 0, the inverse of the packing in
    // ChooseWindowColor; the masks drop any bits above the third byte.
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

} // namespace

// Order matters: the menu is built before QXMain is given the menu bar, the single-instance check
// runs before the database is touched, and a second copy or a failed connection returns early,
// leaving the company, the colour, the date and the timer connection unset.
TMainForm::TMainForm(TDM& dm, TAboutForm& about, QWidget* parent)
    : QMainWindow(parent),
      QXMain(new TQXMain(this)),
      ClientPanel(new TBackgroundPanel(this)),
      ToolBar(new QToolBar("工具栏", this)),
      CreditPanel(new QLabel(this)),
      DatePanel(new QLabel(this)),
      about_(about)
{
    setObjectName("MainForm");
    setWindowTitle("Vekora");
    setMinimumSize(600, 460);
    setCentralWidget(ClientPanel);
    BuildMenu();
    BuildToolBar();
    BuildStatusBar();
    // The help key hands the window it was pressed in to ShowHelpFor.
    new THelpKey([this](QWidget* window) { ShowHelpFor(window); }, this); // owned by this window

    PlaceWindow();
    // QXMain needs the database name for its rights reads and the menu bar to find the
    // open-screens menu; both are set before any screen can be opened.
    TQXChild::SetMainWindow(this);
    QXMain->DataBaseName = MainDatabaseName;
    QXMain->MainMenu = menuBar();
    // The copy already running is brought forward before anything is read.
    StartSingleInstance();
    if (anotherCopyRuns_ || !ReadSessionSettings(dm))
        return;
    ReadCompany();
    ApplyWindowSettings();
    ShowDate();

    // 100000 ms, so the date panel is refreshed every 100 seconds and a change of day shows within
    // that time; the timer itself starts in showEvent.
    Timer.setInterval(100000);
    connect(&Timer, &QTimer::timeout, this, &TMainForm::ShowDate);
}

void TMainForm::PlaceWindow()
{
    const QRect screen = ScreenGeometry();
    setGeometry(-4, -4, screen.width() + 9, screen.height() - 35);
    setWindowState(windowState() | Qt::WindowMaximized);
}

bool TMainForm::ReadSessionSettings(TDM& dm)
{
    // A relative help file name is resolved against the program directory, so the manual is found
    // whatever the working directory is.
    if (QFileInfo(HelpFileName).isRelative())
        HelpFileName = ProgramDir() + HelpFileName;
    // A command (an import, a restore) writing the installation now: the
    // program waits for nothing and ends.
    if (!dm.Connect()) {
        // The same flag a running copy sets, so AnotherCopyRuns also reports true when the
        // connection fails.
        anotherCopyRuns_ = true;
        ShowInfo(dm.Problem());
        return false;
    }
    DataDir = QDir(dm.DataDirectory()).absolutePath();
    // HomeDir is the directory holding the data directory: for a data directory /a/b/data it is
    // /a/b.
    HomeDir = QFileInfo(DataDir).absolutePath();
    TempDir = GetTempDir();
    DeleteTableFiles(HomeDir);
    RefreshWorkDate();
    return true;
}

void TMainForm::ReadCompany()
{
    // Both reads use the fixed company row 'G001'; without that row the phone, fax and address
    // come out empty.
    SessionCompanyName =
        QueryString(MainDatabaseName, "SELECT COMPANY_NAME FROM  SYS_COMPANY_TABLE WHERE COMPANY_ID = 'G001'");
    const auto contact = OpenQuery(
        MainDatabaseName, "SELECT COMPANY_PHONE,COMPANY_FAX,COMPANY_ADDRESS FROM  SYS_COMPANY_TABLE WHERE COMPANY_ID = 'G001'");
    const bool found = contact->next();
    CompanyPhone = found ? contact->value(0).toString() : QString();
    CompanyFax = found ? contact->value(1).toString() : QString();
    CompanyAddress = found ? contact->value(2).toString() : QString();
}

void TMainForm::ApplyWindowSettings()
{
    // An empty picture means no key name is set or the stored file no longer exists.
    const QString picture = QXMain->BackgroundImageFile();
    if (!picture.isEmpty())
        ClientPanel->LoadPicture(picture);
    // The colour is kept as a decimal string of the packed value; a string that does not parse
    // gives 0, which is black.
    const QString color = RegReadNumber("QXMotraColor");
    if (!color.isEmpty())
        ClientPanel->SetColor(PlatformColor(color.toLongLong()));
}

void TMainForm::BuildMenu()
{
    QMenu* menu = nullptr;
    // Items of one group must stand together: a new top-level menu starts whenever the group
    // differs from the previous item's, so a group listed twice apart would get two menus.
    for (const TMainMenuItem& item : MainMenuItems()) {
        if (!menu || menu->title() != item.Group)
            menu = menuBar()->addMenu(item.Group);
        // The emptiness check means a separator never opens a menu.
        if (item.SeparatorBefore && !menu->isEmpty())
            menu->addSeparator();
        QAction* action = menu->addAction(item.Caption);
        action->setObjectName(item.Caption);
        action->setVisible(!item.Hidden);
        if (item.Command == TMenuCommand::Help)
            action->setShortcut(Qt::Key_F1);
        // The item is captured by value, so the handler holds its own copy of the command and
        // screen name.
        connect(action, &QAction::triggered, this, [this, item] { RunMenuItem(item); });
        // actions_ keeps each action with its item so MenuAction can find an action by caption for
        // the tool bar.
        actions_.append({action, item});
    }
    // Top-level item 5 (after 帮助), a single blank: the list of open screens.
    menuBar()->addMenu(" ")->setObjectName("OpenScreensMenu");
}

void TMainForm::BuildToolBar()
{
    ToolBar->setObjectName("ToolBar");
    ToolBar->setMovable(false);
    ToolBar->setIconSize(QSize(28, 28));
    addToolBar(Qt::TopToolBarArea, ToolBar);
    for (const QString& caption : ToolButtonCaptions()) {
        QAction* button = ToolBar->addAction(ToolIcon(caption), caption);
        button->setObjectName("Tool_" + caption);
        button->setToolTip(caption);
        // This caption has no menu item, so its button closes the window directly; the close still
        // passes closeEvent's open-screen check.
        if (caption == "关闭系统") {
            connect(button, &QAction::triggered, this, &QWidget::close);
        } else {
            // Every other button triggers the menu action of its caption, so RunMenuItem's rights
            // and open-screen checks apply alike; a caption with no menu item does nothing.
            connect(button, &QAction::triggered, this, [this, caption] {
                if (QAction* item = MenuAction(caption))
                    item->trigger();
            });
        }
        if (auto* widget = ToolBar->widgetForAction(button))
            widget->setCursor(Qt::PointingHandCursor);
    }
}

void TMainForm::BuildStatusBar()
{
    const int screenWidth = ScreenGeometry().width();
    CreditPanel->setObjectName("CreditPanel");
    DatePanel->setObjectName("DatePanel");
    CreditPanel->setText(QString(VekoraCreditLine) + "  ·  " + VekoraVersionLine);
    // Example on a 1366-pixel screen: the credit panel is 820 wide (819.6 rounded) and the date
    // panel at least (1366 - 820) / 2 = 273; qMax keeps that minimum at 0 if the credit panel were
    // wider than the screen.
    CreditPanel->setFixedWidth(CreditPanelWidth(screenWidth));
    DatePanel->setMinimumWidth(qMax(0, screenWidth - CreditPanel->width()) / 2);
    for (QLabel* panel : {CreditPanel, DatePanel}) {
        panel->setAlignment(Qt::AlignCenter);
        panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    }
    statusBar()->setObjectName("QXStatusBar");
    statusBar()->addWidget(CreditPanel);
    // Stretch 1 gives the date panel whatever width is left over.
    statusBar()->addWidget(DatePanel, 1);
}

int TMainForm::CreditPanelWidth(int screenWidth)
{
    // std::nearbyint rounds in the current floating-point mode, to nearest by default; 1024 gives
    // 614.4, hence 614.
    return static_cast<int>(std::nearbyint(screenWidth * 3.0 / 5.0));
}

QString TMainForm::DatePanelText(const QDate& date)
{
    return date.toString("yyyy年MM月dd日");
}

void TMainForm::ShowDate()
{
    DatePanel->setText(DatePanelText(TClock::Today()));
}

void TMainForm::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // Set on each show; when the company name was not read the title is just Vekora.
    setWindowTitle(SessionCompanyName + "Vekora");
    Timer.start();
    // After the window has painted; a restore from the task bar is no first show.
    // Shows in quick succession run the steps once.
    if (!event->spontaneous() && !firstShowPending_) {
        firstShowPending_ = true;
        // singleShot(0) runs the steps once the event loop regains control, after this show has
        // been painted.
        QTimer::singleShot(0, this, &TMainForm::RunFirstShowSteps);
    }
}

void TMainForm::RunFirstShowSteps()
{
    // Cleared first so a later non-spontaneous show, such as the hide and show after a new
    // background picture, schedules the steps again; a window hidden meanwhile skips them.
    firstShowPending_ = false;
    if (!isVisible())
        return;
    try {
        // A server's data is saved with the server's own tools: no offer here.
        if (!TDatabaseEngine::IsServer(MainDatabaseName) && !SettingIsOn("不自动数据备份") && AskYes("是否备份数据"))
            TBackupCommand::RunAtStart(this);
        // The reminders run after the backup offer whether or not it was accepted; a
        // std::exception from either goes to HandleAppException instead of leaving the event loop.
        TStartupReminders::Run(*this);
    } catch (const std::exception& error) {
        HandleAppException(error);
    }
}

QAction* TMainForm::MenuAction(const QString& caption) const
{
    // First action whose item caption matches; nullptr when none does.
    for (const auto& [action, item] : actions_) {
        if (item.Caption == caption)
            return action;
    }
    return nullptr;
}

void TMainForm::closeEvent(QCloseEvent* event)
{
    // QXMain refuses while the newest open screen still has its window and shows its own message;
    // the close is ignored so the window stays.
    if (!QXMain->MayCloseMainWindow()) {
        event->ignore();
        return;
    }
    QMainWindow::closeEvent(event);
}

// One copy per database file, whichever settings file names it.
void TMainForm::StartSingleInstance()
{
    // The lock is keyed by the installation name, so two copies started on the same installation
    // collide.
    instance_ = new TSingleInstance(TSingleInstance::InstallationName(), this);
    // Runs in this copy when a later copy asks; a minimised window is restored first, since
    // raising alone would leave it minimised.
    instance_->OnActivate = [this] {
        if (isMinimized())
            showNormal();
        raise();
        activateWindow();
    };
    // A failed Acquire only marks this copy and shows a message; the constructor's early return
    // does the rest.
    if (!instance_->Acquire()) {
        anotherCopyRuns_ = true;
        ShowInfo("程序已经运行");
    }
}

void TMainForm::RunMenuItem(const TMainMenuItem& item)
{
    // One try around every command, so a failing screen or dialog is reported and the menu stays
    // usable.
    try {
        switch (item.Command) {
        case TMenuCommand::OpenScreen:
            OpenScreen(item);
            break;
        case TMenuCommand::DeleteOutdated:
            OpenDeleteOutdated(item);
            break;
        case TMenuCommand::Repair:
            OpenRepair();
            break;
        case TMenuCommand::Numbering:
            OpenNumbering();
            break;
        case TMenuCommand::Import:
            OpenImport();
            break;
        case TMenuCommand::Backup:
            RunBackup();
            break;
        case TMenuCommand::Restore:
            RunRestore();
            break;
        case TMenuCommand::InputMethod:
            ChooseInputMethod();
            break;
        case TMenuCommand::BackgroundPicture:
            ChooseBackgroundPicture();
            break;
        case TMenuCommand::WindowColor:
            ChooseWindowColor();
            break;
        case TMenuCommand::Exit:
            close();
            break;
        case TMenuCommand::Help:
            ShowHelp(THelpSections::Contents());
            break;
        case TMenuCommand::About:
            about_.RunModal();
            break;
        }
    } catch (const std::exception& error) {
        HandleAppException(error);
    }
}

void TMainForm::ShowHelp(const THelpSection& section)
{
    // While a modal dialog runs only its own windows take input: the manual
    // then belongs to the dialog, so that it can be read and scrolled.
    QWidget* owner = QApplication::activeModalWidget() ? QApplication::activeModalWidget() : this;
    // help_ is a QPointer and turns null when the help window is destroyed; a window under another
    // owner is deleted and recreated under the current one.
    if (help_ && help_->parentWidget() != owner)
        delete help_;
    if (!help_)
        help_ = new THelpForm(owner);
    help_->ShowSection(section);
}

void TMainForm::ShowHelpFor(const QWidget* window)
{
    // F1 pressed in the help window itself does nothing, so the section being read is not
    // reloaded.
    if (window == help_)
        return;
    // A window with no section of its own opens the contents.
    ShowHelp(THelpSections::ForWidget(window).value_or(THelpSections::Contents()));
}

void TMainForm::RefuseRight(const QString& program)
{
    ShowInfo("您没有在程序\"" + program + "\"中的权限", this);
}

// An open screen comes forward; false when it is not open (any more).
bool TMainForm::ShowOpenScreen(const QString& name)
{
    // IsScreenOpen already restores and raises the window, or drops an entry whose window is gone.
    if (!QXMain->IsScreenOpen(name))
        return false;
    QWidget* screen = QXMain->OpenScreen(name);
    auto* child = screen ? screen->findChild<TQXChild*>() : nullptr;
    // A ShowScreen result of 0 counts as failure: the entry is dropped and false lets the caller
    // create the screen afresh.
    if (child && child->ShowScreen(90) != 0)
        return true;
    QXMain->RemoveScreen(name);
    return false;
}

// User management is for administrators, the password change for everyone,
// every other screen for operators with its browse right.
bool TMainForm::MayOpen(const TMainMenuItem& item)
{
    bool allowed = false;
    if (item.ScreenName == "UserForm")
        allowed = IsSysUser;
    else if (item.ScreenName == "PasswordChangeForm")
        allowed = true;
    else
        allowed = QXMain->CanBrowse(item.Group, item.Caption, SessionUserId);
    // The refusal message is shown here, so callers only return.
    if (!allowed)
        RefuseRight(item.Caption);
    return allowed;
}

void TMainForm::CreateAndShow(const TMainMenuItem& item)
{
    // Null for a name with no registered factory.
    TQXBaseForm* screen = TScreenRegistry::CreateScreen(item.ScreenName, this);
    if (!screen)
        return; // this screen is not part of the program yet
    screen->QXChild->NotTopShow = item.OwnedByMain;
    // Watched before ShowScreen; the signals are queued, so the shown notice arrives after
    // RegisterScreen below has listed the screen and its id can be found.
    QXMain->Watch(screen->QXChild);
    const int id = screen->QXChild->ShowScreen(90);
    // The open-screens menu entry reruns this same menu item, which finds the screen open and
    // brings it forward.
    QXMain->RegisterScreen(item.ScreenName, id, [this, item] { RunMenuItem(item); }, item.Caption, screen);
}

void TMainForm::OpenScreen(const TMainMenuItem& item)
{
    if (QXMain->ExclusiveOpen) {
        ShowInfo("当数据备份与恢复窗口打开时,不能打开其它的窗口", this);
        return;
    }
    // An open screen comes forward without a new rights check; only a new one is checked.
    if (ShowOpenScreen(item.ScreenName) || !MayOpen(item))
        return;
    CreateAndShow(item);
}

void TMainForm::OpenDeleteOutdated(const TMainMenuItem& item)
{
    // Other screens must be closed first; with ExclusiveOpen set the open one is the delete screen
    // itself, which ShowOpenScreen brings forward.
    if (!QXMain->ExclusiveOpen && !QXMain->OpenScreens().isEmpty()) {
        ShowInfo("请先关闭其它的窗口", this);
        return;
    }
    if (ShowOpenScreen(item.ScreenName))
        return;
    // Rights are read for this fixed group and program, not for the item's own group and caption.
    if (!QXMain->CanBrowse("系统管理", "过时数据删除", SessionUserId)) {
        RefuseRight(item.Caption);
        return;
    }
    // Checked before ExclusiveOpen is set, so an unregistered screen never leaves the flag on;
    // QXMain clears it when a screen closes.
    if (!TScreenRegistry::HasScreen(item.ScreenName))
        return;
    QXMain->ExclusiveOpen = true;
    CreateAndShow(item);
}

void TMainForm::OpenRepair()
{
    // Same rule as the delete screen, then administrators only; the repair dialog runs modally.
    if (!QXMain->ExclusiveOpen && !QXMain->OpenScreens().isEmpty()) {
        ShowInfo("请先关闭其它的窗口", this);
        return;
    }
    if (!IsSysUser) {
        RefuseRight("数据修复");
        return;
    }
    TScreenRegistry::RunDialog("DataRebuildForm", this);
}

void TMainForm::OpenNumbering()
{
    // Administrators only, checked before the open-screen rule; here ExclusiveOpen gives no
    // exemption.
    if (!IsSysUser) {
        ShowInfo("只有系统管理员才能有设置修改编号方式的权限", this);
        return;
    }
    if (!QXMain->OpenScreens().isEmpty()) {
        ShowInfo("请先关闭其它的窗口", this);
        return;
    }
    TSetAutoIDForm form(this);
    form.RunModal();
}

void TMainForm::OpenImport()
{
    // An empty list of import kinds means nothing may be imported, so the form is not opened.
    if (TImportForm::AllowedKinds().isEmpty()) {
        RefuseRight("从电子表格导入资料");
        return;
    }
    TImportForm form(this);
    form.RunModal();
}

void TMainForm::RunBackup()
{
    if (!QXMain->CanBrowse("系统管理", "数据备份", SessionUserId)) {
        RefuseRight("数据备份");
        return;
    }
    TScreenRegistry::RunDialog("Backup", this);
}

void TMainForm::RunRestore()
{
    if (!IsSysUser) {
        ShowInfo("只有系统管理员才能有恢复数据库的权限", this);
        return;
    }
    TScreenRegistry::RunDialog("Restore", this);
}

void TMainForm::ChooseInputMethod()
{
    TSelectImesForm form(this);
    if (form.RunModal() != QDialog::Accepted)
        return;
    // Kept for the session and written to the settings for later sessions.
    SessionImeName = form.ImeName();
    RegWriteString("QXMotraImes", SessionImeName);
}

void TMainForm::ChooseBackgroundPicture()
{
    // Choice 1 clears, 0 sets a new picture; any other result changes nothing.
    const int choice = AskReportChoice("操作选择窗口", {"设置新的窗口背景图像", "清除窗口背景图像"});
    if (choice == 1) {
        // A failed removal of the settings value shows a message, but the panel is cleared anyway.
        QXMain->ClearBackgroundImage();
        ClientPanel->ClearPicture();
        return;
    }
    if (choice != 0)
        return;
    const QString path = QXMain->ChooseBackgroundImage();
    // An empty path covers a cancelled dialog, a rejected file or an empty key name; a picture the
    // panel cannot load leaves the old one.
    if (path.isEmpty() || !ClientPanel->LoadPicture(path))
        return;
    // Shown again: repainted, and the first-show steps run once more.
    hide();
    show();
}

void TMainForm::ChooseWindowColor()
{
    QColorDialog dialog(ClientPanel->Color(), this);
    dialog.setObjectName("ColorDialog");
    dialog.setOption(QColorDialog::DontUseNativeDialog);
    // Anything but Accepted leaves the colour unchanged.
    if (TModalHook::Exec(dialog) != QDialog::Accepted)
        return;
    ShowInfo("如果有主窗口图像，只有在\"改变主窗口图像\"菜单里清除窗口背景图像，才能看到主窗口颜色", this);
    const QColor color = dialog.selectedColor();
    ClientPanel->SetColor(color);
    // Stored as the platform colour value: blue in the high byte, red in the low.
    const qint64 value = color.red() | (color.green() << 8) | (qint64(color.blue()) << 16);
    RegWriteString("QXMotraColor", QString::number(value));
}
