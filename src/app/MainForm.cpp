#include "MainForm.h"

#include "AboutForm.h"
#include "AppExceptionHandler.h"
#include "BackgroundPanel.h"
#include "Clock.h"
#include "DM.h"
#include "FileRoutines.h"
#include "MessageBoxes.h"
#include "QXMain.h"
#include "QueryShortcuts.h"
#include "Session.h"
#include "SetAutoIDForm.h"
#include "SettingsStore.h"
#include "SettingsTable.h"
#include "ToolIcons.h"
#include "Version.h"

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
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry() : QRect(0, 0, 1024, 768);
}

// A settings colour value holds blue in the high byte and red in the low byte.
QColor PlatformColor(qint64 value)
{
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

} // namespace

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

    PlaceWindow();
    QXMain->DataBaseName = MainDatabaseName;
    QXMain->MainMenu = menuBar();
    ReadSessionSettings(dm);
    ReadCompany();
    ApplyWindowSettings();
    ShowDate();

    Timer.setInterval(100000);
    connect(&Timer, &QTimer::timeout, this, &TMainForm::ShowDate);
}

void TMainForm::PlaceWindow()
{
    const QRect screen = ScreenGeometry();
    setGeometry(-4, -4, screen.width() + 9, screen.height() - 35);
    setWindowState(windowState() | Qt::WindowMaximized);
}

void TMainForm::ReadSessionSettings(TDM& dm)
{
    HelpFileName = ProgramDir() + QFileInfo(HelpFileName).fileName();
    dm.Connect();
    DataDir = QDir(dm.DataDirectory()).absolutePath();
    HomeDir = QFileInfo(DataDir).absolutePath();
    TempDir = GetTempDir();
    DeleteTableFiles(HomeDir);
    RefreshWorkDate();
}

void TMainForm::ReadCompany()
{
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
    const QString picture = QXMain->BackgroundImageFile();
    if (!picture.isEmpty())
        ClientPanel->LoadPicture(picture);
    const QString color = RegReadNumber("QXMotraColor");
    if (!color.isEmpty())
        ClientPanel->SetColor(PlatformColor(color.toLongLong()));
}

void TMainForm::BuildMenu()
{
    QMenu* menu = nullptr;
    for (const TMainMenuItem& item : MainMenuItems()) {
        if (!menu || menu->title() != item.Group)
            menu = menuBar()->addMenu(item.Group);
        if (item.SeparatorBefore && !menu->isEmpty())
            menu->addSeparator();
        QAction* action = menu->addAction(item.Caption);
        action->setObjectName(item.Caption);
        action->setVisible(!item.Hidden);
        if (item.Command == TMenuCommand::Help)
            action->setShortcut(Qt::Key_F1);
        connect(action, &QAction::triggered, this, [this, item] { RunMenuItem(item); });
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
        if (caption == "关闭系统") {
            connect(button, &QAction::triggered, this, &QWidget::close);
        } else {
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
    CreditPanel->setFixedWidth(CreditPanelWidth(screenWidth));
    DatePanel->setMinimumWidth(qMax(0, screenWidth - CreditPanel->width()) / 2);
    for (QLabel* panel : {CreditPanel, DatePanel}) {
        panel->setAlignment(Qt::AlignCenter);
        panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    }
    statusBar()->setObjectName("QXStatusBar");
    statusBar()->addWidget(CreditPanel);
    statusBar()->addWidget(DatePanel, 1);
}

int TMainForm::CreditPanelWidth(int screenWidth)
{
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
    setWindowTitle(SessionCompanyName + "Vekora");
    Timer.start();
}

QAction* TMainForm::MenuAction(const QString& caption) const
{
    for (const auto& [action, item] : actions_) {
        if (item.Caption == caption)
            return action;
    }
    return nullptr;
}

void TMainForm::RunMenuItem(const TMainMenuItem& item)
{
    try {
        switch (item.Command) {
        case TMenuCommand::Exit:
            close();
            break;
        case TMenuCommand::Help:
            ShellOpen(HelpFileName);
            break;
        case TMenuCommand::About:
            about_.RunModal();
            break;
        case TMenuCommand::Numbering:
            OpenNumbering();
            break;
        default:
            // The screens and system commands join this dispatch as they are built.
            break;
        }
    } catch (const std::exception& error) {
        HandleAppException(error);
    }
}

void TMainForm::OpenNumbering()
{
    if (!IsSysUser) {
        ShowInfo("只有系统管理员才能有设置修改编号方式的权限", this);
        return;
    }
    TSetAutoIDForm form(this);
    form.RunModal();
}
