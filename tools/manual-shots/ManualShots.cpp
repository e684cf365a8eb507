// vekora-manual-shots DEMO_DIR PICTURE_DIR DATE: logs into the demo fleet in
// DEMO_DIR (made by `vekora --demo`) as its administrator, on DATE (the
// demo's last day, so that the same pictures come out every run), opens every
// screen and dialog of the main menu as an operator does (choosing what a
// screen that opens empty lists), and saves a picture of each window into
// PICTURE_DIR, named after its section of the manual ("car.png"). Run it
// under a display (Xvfb); tools/manual-shots.sh does.
#include "Clock.h"
#include "DemoInstallation.h"
#include "Display.h"
#include "HelpForm.h"
#include "HelpSections.h"
#include "LogonForm.h"
#include "MainForm.h"
#include "MainMenuItems.h"
#include "MessageBoxes.h"
#include "ModalHook.h"
#include "QXMain.h"
#include "ScreenRegistry.h"
#include "SelectItemForm.h"
#include "Session.h"
#include "Startup.h"
#include "VekoraApplication.h"

#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTextStream>
#include <QTimer>
#include <QTreeWidget>

namespace {

// Messages go to the terminal; every question is answered No (no backup
// offered at start is taken).
class TTerminalMessages : public TMessageHandler
{
public:
    void Info(const QString& text, QObject*) override { QTextStream(stderr) << "提示: " << text << "\n"; }
    void Error(const QString& text, QObject*) override { QTextStream(stderr) << "错误: " << text << "\n"; }
    bool Ask(const QString& text) override
    {
        QTextStream(stderr) << "问题(答否): " << text << "\n";
        return false;
    }
};

QString PictureDir;

// Lets the window paint and its lists fill.
void Settle(int milliseconds = 400)
{
    QTest::qWait(milliseconds);
}

// 256 colours keep the pictures small; screens have few colours anyway.
void Save(QWidget& window, const QString& anchor)
{
    const QImage image = window.grab().toImage().convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither);
    const QString path = PictureDir + "/" + anchor + ".png";
    if (!image.save(path))
        QTextStream(stderr) << "不能保存 " << path << "\n";
    else
        QTextStream(stdout) << path << "\n";
}

void LogIn(QDialog& dialog)
{
    auto* logon = qobject_cast<TLogonForm*>(&dialog);
    if (!logon)
        return dialog.reject();
    Save(dialog, THelpSections::Find("LogonForm")->Anchor);
    logon->UserIDBox->setCurrentText(TDemoInstallation::AdministratorId);
    logon->PasswordEdit->setText(TDemoInstallation::Password);
    QTest::keyClick(logon->PasswordEdit, Qt::Key_F3);
}

// What has been pictured, and the section of the menu command under way when
// it opens no screen of its own (its dialog is pictured for it).
struct TShots
{
    QStringList Pictured;
    QString CommandAnchor;
};

// The import window as an operator sees it after 预览 of a small vehicle list:
// two rows to add and one refused with its reason (a category the fleet does
// not have).
void PreviewSampleImport(QDialog& dialog)
{
    const QString file = QDir::temp().filePath("车辆资料.csv");
    QFile csv(file);
    if (!csv.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return;
    csv.write("车辆牌号,车辆型号,车辆类别,所属部门\n"
              "冀A·D8801,解放J6P,重型货车,运输一分公司/一车队\n"
              "冀A·D8802,东风天龙,重型货车,运输一分公司/一车队\n"
              "冀A·D8803,徐工XZJ5,消防车,运输一分公司/二车队\n");
    csv.close();
    auto* edit = dialog.findChild<QLineEdit*>("FileEdit");
    auto* preview = dialog.findChild<QPushButton*>("PreviewButton");
    if (!edit || !preview)
        return;
    // Typed character by character: QTest::keyClicks takes only ASCII.
    for (const QChar character : file)
        QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(character), Qt::NoModifier);
    QTest::mouseClick(preview, Qt::LeftButton);
    Settle();
}

// The dialogs a menu item shows: a sort window takes its first order, the
// find window is pictured once and answered with 全部数据 (the list shows
// every row), a dialog with a section of its own or the first dialog of a
// command is pictured, everything else is closed.
void DriveDialogs(TShots& shots)
{
    TModalHook::Set([&shots](QDialog& dialog) {
        if (auto* sort = qobject_cast<TSelectItemForm*>(&dialog); sort && dialog.windowTitle() == "排序选择窗口") {
            sort->button_ok->click();
            return;
        }
        const auto own = THelpSections::Find(dialog.objectName());
        const QString anchor = own ? own->Anchor : shots.CommandAnchor;
        if (!anchor.isEmpty() && !shots.Pictured.contains(anchor)) {
            if (dialog.objectName() == "ImportForm")
                PreviewSampleImport(dialog);
            Settle(200);
            Save(dialog, anchor);
            shots.Pictured << anchor;
        }
        for (QPushButton* button : dialog.findChildren<QPushButton*>()) {
            if (button->text() == "全部数据" && button->isVisible())
                return button->click();
        }
        dialog.reject();
    });
}

// A screen that lists nothing until the operator chooses what to list, and
// the node of its tree he clicks first: the reminders of next month, as in
// the manual's example.
struct TFirstChoice
{
    QString Screen;
    QString Tree;
    QString Node;
};

const TFirstChoice FirstChoices[] = {{"CarAwakeForm", "DateTree", "下月事务"}};

// Clicks the screen's first choice in its tree with the mouse, as the
// operator does.
void MakeFirstChoice(const QString& screenName, QWidget& screen)
{
    for (const TFirstChoice& choice : FirstChoices) {
        if (choice.Screen != screenName)
            continue;
        auto* tree = screen.findChild<QTreeWidget*>(choice.Tree);
        const QList<QTreeWidgetItem*> nodes =
            tree ? tree->findItems(choice.Node, Qt::MatchExactly) : QList<QTreeWidgetItem*>();
        if (nodes.isEmpty()) {
            QTextStream(stderr) << screenName << " 中没有 " << choice.Node << "\n";
            continue;
        }
        tree->scrollToItem(nodes.first());
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(nodes.first()).center());
        Settle();
    }
}

void CloseScreens(TMainForm& main)
{
    const QList<TQXMain::TOpenScreen> screens = main.QXMain->OpenScreens();
    for (const TQXMain::TOpenScreen& open : screens) {
        if (open.Screen)
            open.Screen->close();
    }
    Settle(200);
}

bool Pictured(const TMainMenuItem& item)
{
    switch (item.Command) {
    case TMenuCommand::OpenScreen:
    case TMenuCommand::DeleteOutdated:
    case TMenuCommand::Repair:
    case TMenuCommand::Numbering:
    case TMenuCommand::Import:
        return !item.Hidden;
    default:
        return false; // folder, file and colour choosers (they show this computer's files), leaving, the manual
    }
}

void PictureMenuItem(TMainForm& main, const TMainMenuItem& item, TShots& shots)
{
    const auto section = THelpSections::Find(THelpSections::KeyOf(item));
    if (!section) {
        QTextStream(stderr) << "手册中没有 " << item.Caption << "\n";
        return;
    }
    shots.CommandAnchor = item.ScreenName.isEmpty() ? section->Anchor : QString();
    main.MenuAction(item.Caption)->trigger();
    Settle();
    QWidget* screen = item.ScreenName.isEmpty() ? nullptr : main.QXMain->OpenScreen(item.ScreenName);
    if (screen && !shots.Pictured.contains(section->Anchor)) {
        screen->raise();
        screen->activateWindow();
        Settle(800);
        MakeFirstChoice(item.ScreenName, *screen);
        Save(*screen, section->Anchor);
        shots.Pictured << section->Anchor;
    }
    CloseScreens(main);
}

// The manual itself, open at the vehicle screen's section as F1 there shows it.
void PictureHelp(TMainForm& main)
{
    // The pages beside the pictures just taken, not the copy in the build.
    HelpFileName = QFileInfo(PictureDir + "/../index.html").absoluteFilePath();
    main.ShowHelp(*THelpSections::Find("CarForm"));
    Settle(800);
    if (auto* help = main.findChild<THelpForm*>())
        Save(*help, THelpSections::Find("帮助")->Anchor);
}

} // namespace

int main(int argc, char** argv)
{
    const QDate day = argc == 4 ? QDate::fromString(argv[3], Qt::ISODate) : QDate();
    if (!day.isValid()) {
        QTextStream(stderr) << "用法: vekora-manual-shots 演示数据目录 图片目录 日期YYYY-MM-DD\n";
        return 2;
    }
    const QString demo = QString::fromLocal8Bit(argv[1]);
    PictureDir = QString::fromLocal8Bit(argv[2]);
    qputenv("VEKORA_SETTINGS", TDemoInstallation::SettingsFile(demo).toLocal8Bit());
    TVekoraApplication app(argc, argv);
    TTerminalMessages messages;
    SetMessageHandler(&messages);
    QDir().mkpath(PictureDir);
    RegisterProgramScreens();
    TClock::Fix(QDateTime(day, QTime(9, 0)));

    TQtDisplay display;
    TStartup startup(display, 0);
    TModalHook::Set(LogIn);
    if (!startup.Prepare())
        return 1;
    TMainForm& main = *startup.MainForm();
    TShots shots;
    DriveDialogs(shots);
    Settle(1000);
    CloseScreens(main); // the reminders the start may have opened
    Save(main, THelpSections::Find("MainForm")->Anchor);

    for (const TMainMenuItem& item : MainMenuItems()) {
        if (Pictured(item))
            PictureMenuItem(main, item, shots);
    }
    PictureHelp(main);
    TModalHook::Clear();
    SetMessageHandler(nullptr);
    return 0;
}
