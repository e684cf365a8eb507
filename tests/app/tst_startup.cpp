/*
 * Tests what TStartup::Prepare does before the main window exists, and the frame it builds after.
 * It covers the screen-resolution check, ending on a missing alias, a missing database or a held
 * installation lock, and whether enrolment or login comes first. It also covers the splash delay,
 * the read-only database notice, and how HandleAppException turns engine and other errors into
 * messages. Start installs a TModalHook around Prepare that records each modal dialog's object
 * name in dialogs_ and hands the dialog to a script. init fixes the clock and replaces the shell
 * opener so dates and opened paths can be checked, and cleanup undoes both.
 */
#include "AppExceptionHandler.h"
#include "BackgroundPanel.h"
#include "Clock.h"
#include "DatabaseEngine.h"
#include "InstallationLock.h"
#include "Display.h"
#include "EnrolForm.h"
#include "FileRoutines.h"
#include "HelpForm.h"
#include "LogonForm.h"
#include "MainForm.h"
#include "MessageRecorder.h"
#include "ModalHook.h"
#include "QueryShortcuts.h"
#include "Session.h"
#include "SetAutoIDForm.h"
#include "SettingsStore.h"
#include "Startup.h"
#include "TestInstallation.h"
#include "TestKeys.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QProcess>
#include <QPushButton>
#include <QStatusBar>
#include <QTextBrowser>
#include <QTest>
#include <QToolBar>
#include <memory>

namespace {

// Display whose width and mode readability are given; each mode switch is recorded as
// WIDTHxHEIGHTxBITS instead of changing the screen.
class TFakeDisplay : public TDisplay
{
public:
    explicit TFakeDisplay(int width, bool readable = true) : width_(width), readable_(readable) {}
    int ScreenWidth() const override { return width_; }
    // false makes ReadMode report that the current mode cannot be read, which must suppress both
    // message and switch.
    bool ReadMode() const override { return readable_; }
    void SwitchMode(int width, int height, int bits) override { switches << QString("%1x%2x%3").arg(width).arg(height).arg(bits); }
    QStringList switches;

private:
    int width_;
    bool readable_;
};

// What the scripted operator does in the login or enrolment dialog.
using TDialogScript = std::function<void(QDialog&)>;

void Login(QDialog& dialog, const QString& id, const QString& password)
{
    // Reached through the QDialog the hook passes, so dynamic_cast throws std::bad_cast if a
    // dialog other than the login comes.
    auto& logon = dynamic_cast<TLogonForm&>(dialog);
    ReplaceText(logon.UserIDBox, id);
    ReplaceText(logon.PasswordEdit, password);
    QTest::keyClick(logon.PasswordEdit, Qt::Key_F3);
}

void Enrol(QDialog& dialog)
{
    // The numbering dialog that follows enrolment is left with Escape.
    if (qobject_cast<TSetAutoIDForm*>(&dialog)) {
        QTest::keyClick(&dialog, Qt::Key_Escape);
        return;
    }
    auto& enrol = dynamic_cast<TEnrolForm&>(dialog);
    TypeText(enrol.CompanyNameEdit, "宏达运输");
    TypeText(enrol.PhoneEdit, "6111");
    TypeText(enrol.AddressEdit, "长安街1号");
    // Typed as a1, yet newDatabaseRunsEnrolmentThenLogin later logs in as A1 and succeeds.
    TypeText(enrol.UserIdEdit, "a1");
    TypeText(enrol.UserNameEdit, "王经理");
    TypeText(enrol.PasswordEdit, "pw");
    TypeText(enrol.PasswordConfirmEdit, "pw");
    // F3 on the last field submits the enrolment.
    QTest::keyClick(enrol.PasswordConfirmEdit, Qt::Key_F3);
}

} // namespace

class TestStartup : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TTestInstallation> installation_;
    // Object names of the modal dialogs seen during the last Start, in the order they appeared.
    QStringList dialogs_;

    // Runs the start-up with a 1280-pixel display, answering each modal dialog with `script`.
    bool Start(TStartup& startup, TDialogScript script)
    {
        dialogs_.clear();
        TModalHook::Set([this, script](QDialog& dialog) {
            dialogs_ << dialog.objectName();
            script(dialog);
        });
        // Prepare runs the whole start-up and returns whether a main window came of it. The hook
        // is cleared afterwards, so later dialogs in a test are not scripted by it.
        const bool ok = startup.Prepare();
        TModalHook::Clear();
        return ok;
    }

private Q_SLOTS:
    void init()
    {
        // The start-up connects by itself through the alias.
        installation_ = std::make_unique<TTestInstallation>(false);
        // The shell opener reports success for any path and opens nothing.
        SetShellOpener([](const QString&) { return true; });
        // The clock is fixed so the date panel and WorkDate can be compared with exact text.
        TClock::Fix(QDateTime(QDate(2026, 1, 2), QTime(9, 0)));
    }

    void cleanup()
    {
        TModalHook::Clear();
        SetShellOpener(nullptr);
        TClock::Release();
        installation_.reset();
    }

    // Widths of 1024 and up pass silently. 800 gives one message and one switch to 1024x768x24. An
    // unreadable mode gives neither, even at 800.
    void screenResolution_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("readable");
        QTest::addColumn<int>("messages");
        QTest::addColumn<QStringList>("switches");
        QTest::newRow("wide screen") << 1280 << true << 0 << QStringList();
        QTest::newRow("exactly 1024") << 1024 << true << 0 << QStringList();
        QTest::newRow("800 pixels") << 800 << true << 1 << QStringList({"1024x768x24"});
        QTest::newRow("mode unreadable") << 800 << false << 0 << QStringList();
    }

    void screenResolution()
    {
        QFETCH(int, width);
        QFETCH(bool, readable);
        QFETCH(int, messages);
        QFETCH(QStringList, switches);
        TMessageRecorder recorder;
        TFakeDisplay display(width, readable);
        // Returns the width it read, not the width switched to.
        QCOMPARE(CheckScreenResolution(display), width);
        QCOMPARE(recorder.Messages().size(), messages);
        if (messages) {
            QVERIFY(recorder.Texts().first().startsWith("系统需要1024 × 768的屏幕分辨率才能正常显示"));
            QVERIFY(recorder.Texts().first().contains(QString::number(width) + "像素"));
            QVERIFY(!recorder.Texts().first().contains("系统要调整分辨率")); // nothing it cannot keep
        }
        QCOMPARE(display.switches, switches);
    }

    void missingAliasEndsTheProgram()
    {
        // Points the settings at a file that does not exist, so no alias is found.
        qputenv("VEKORA_SETTINGS", (installation_->Root() + "/other.ini").toLocal8Bit());
        TMessageRecorder messages;
        TFakeDisplay display(1280);
        // Every test except splashStaysUpThreeSeconds passes 0 here. That test leaves the argument
        // out and sees its first dialog only after three seconds.
        TStartup startup(display, 0);
        // The script fails the test if any dialog appears at all.
        QVERIFY(!Start(startup, [](QDialog&) { QFAIL("no dialog expected"); }));
        QCOMPARE(messages.Texts().size(), 1);
        QVERIFY(messages.Texts().first().startsWith("没有找到软件设置的数据库连接参数"));
        // The message names the command that writes the missing settings.
        QVERIFY(messages.Texts().first().contains("vekora --install"));
        QVERIFY(dialogs_.isEmpty());
        QVERIFY(!startup.MainForm());
    }

    void aliasWithoutDatabaseEndsWithTheOpenMessage()
    {
        RegisterAlias(MainAliasName, installation_->Root() + "/empty");
        TMessageRecorder messages;
        TFakeDisplay display(1280);
        TStartup startup(display, 0);
        QVERIFY(!Start(startup, [](QDialog&) { QFAIL("no dialog expected"); }));
        QCOMPARE(messages.Messages().size(), 1);
        QVERIFY(messages.Messages().first().startsWith("info: 数据库打开过程发生错误\n"));
        QVERIFY(messages.Messages().first().contains(installation_->Root() + "/empty"));
        // A failed open must not create a database file in that folder.
        QVERIFY(!QFile::exists(installation_->Root() + "/empty/" + TDatabaseEngine::DatabaseFileName()));
    }

    // A command (an import, a restore) writing the installation: the program
    // says so and ends before the login, writing nothing.
    void installationHeldByACommandEndsTheProgram()
    {
        // The data folder's lock is taken before start-up runs, as a running command would hold
        // it.
        TInstallationLock command(installation_->DataDir());
        QVERIFY(command.Acquire());
        TMessageRecorder messages;
        TFakeDisplay display(1280);
        TStartup startup(display, 0);
        QVERIFY(!Start(startup, [](QDialog&) { QFAIL("no dialog expected"); }));
        QCOMPARE(messages.Texts().size(), 1);
        QVERIFY2(messages.Texts().first().startsWith("另一个程序正在使用数据库 " + installation_->DataDir()),
                 qPrintable(messages.Texts().first()));
        QVERIFY(!startup.MainForm());
    }

    void newDatabaseRunsEnrolmentThenLogin()
    {
        TMessageRecorder messages;
        {
            TFakeDisplay display(1280);
            TStartup startup(display, 0);
            QVERIFY(Start(startup, Enrol));
            // A new database shows enrolment and then the numbering dialog, with no login.
            QCOMPARE(dialogs_, QStringList({"EnrolForm", "SetAutoIDForm"}));
            QVERIFY(startup.MainForm()->isVisible());
            // The caption is the enrolled company name followed by Vekora.
            QCOMPARE(startup.MainForm()->windowTitle(), QString("宏达运输Vekora"));
            QCOMPARE(StartScreenWidth, 1280);
        }
        // The session is reset between the two runs. The second start finds the enrolled
        // administrator and shows the login only.
        ResetSession();
        {
            TFakeDisplay display(1280);
            TStartup startup(display, 0);
            QVERIFY(Start(startup, [](QDialog& dialog) { Login(dialog, "A1", "pw"); }));
            QCOMPARE(dialogs_, QStringList({"LogonForm"}));
            QCOMPARE(SessionUserId, QString("A1"));
            QVERIFY(IsSysUser);
            QCOMPARE(startup.MainForm()->windowTitle(), QString("宏达运输Vekora"));
        }
    }

    // F4 cancels whichever dialog comes first: enrolment when no system user exists, login when
    // one does.
    void cancellingEndsWithoutMainWindow_data()
    {
        QTest::addColumn<bool>("withAdministrator");
        QTest::newRow("enrolment") << false;
        QTest::newRow("login") << true;
    }

    void cancellingEndsWithoutMainWindow()
    {
        QFETCH(bool, withAdministrator);
        if (withAdministrator) {
            // Connected by hand so the user can be added before start-up runs.
            TDatabaseEngine::Connect(MainDatabaseName, installation_->DataDir());
            installation_->AddUser("A1", "王经理", "pw", true);
        }
        TFakeDisplay display(1280);
        TStartup startup(display, 0);
        QVERIFY(!Start(startup, [](QDialog& dialog) { QTest::keyClick(&dialog, Qt::Key_F4); }));
        QCOMPARE(dialogs_, QStringList({withAdministrator ? "LogonForm" : "EnrolForm"}));
        QVERIFY(!startup.MainForm());
    }

    void administratorOnlyCountsWithSysUserYes()
    {
        // An ordinary user alone does not make a login possible: enrolment comes.
        TDatabaseEngine::Connect(MainDatabaseName, installation_->DataDir());
        installation_->AddUser("U1", "李四", "pw", false);
        TFakeDisplay display(1280);
        TStartup startup(display, 0);
        QVERIFY(!Start(startup, [](QDialog& dialog) { QTest::keyClick(&dialog, Qt::Key_F4); }));
        QCOMPARE(dialogs_, QStringList({"EnrolForm"}));
    }

    void fourWrongPasswordsEndTheProgram()
    {
        TDatabaseEngine::Connect(MainDatabaseName, installation_->DataDir());
        installation_->AddUser("A1", "王经理", "pw", true);
        TMessageRecorder messages;
        TFakeDisplay display(1280);
        TStartup startup(display, 0);
        QVERIFY(!Start(startup, [](QDialog& dialog) {
            // All four attempts happen inside one login dialog, and the fourth failure ends it.
            for (int attempt = 0; attempt < 4; ++attempt)
                Login(dialog, "A1", "nope");
        }));
        // Four messages: three refusals and the closing notice.
        QCOMPARE(messages.Texts().size(), 4);
        QCOMPARE(messages.Texts().last(), QString("您可能是非法的用户,不能登陆系统"));
        QVERIFY(!startup.MainForm());
    }

    // Real elapsed time is measured, so this test takes at least three seconds.
    void splashStaysUpThreeSeconds()
    {
        TFakeDisplay display(1280);
        TStartup startup(display);
        QElapsedTimer clock;
        clock.start();
        qint64 dialogShownAfter = -1;
        QVERIFY(!Start(startup, [&](QDialog& dialog) {
            dialogShownAfter = clock.elapsed();
            QTest::keyClick(&dialog, Qt::Key_F4);
        }));
        QVERIFY2(dialogShownAfter >= 3000, qPrintable(QString::number(dialogShownAfter)));
    }

    // A database file nobody may write (not even the administrator of the
    // machine) is said at start with its path; the program goes on.
    void readOnlyDatabaseIsReportedAtStart()
    {
        TDatabaseEngine::Connect(MainDatabaseName, installation_->DataDir());
        installation_->AddUser("A1", "王经理", "pw", true);
        TDatabaseEngine::Disconnect(MainDatabaseName);
        const QString file = TDatabaseEngine::DatabaseFile(installation_->DataDir());
        // chattr +i marks the file immutable. Where that fails, for lack of file-system support or
        // permission, the test is skipped.
        if (QProcess::execute("chattr", {"+i", file}) != 0)
            QSKIP("this file system cannot make a file unwritable for every user");
        // Clears the immutable flag whenever the test function leaves, including after a failed
        // check, so the installation can be removed afterwards.
        struct TWritableAgain
        {
            QString File;
            ~TWritableAgain() { QProcess::execute("chattr", {"-i", File}); }
        } writableAgain{file};

        TMessageRecorder messages;
        TFakeDisplay display(1280);
        TStartup startup(display, 0);
        QVERIFY(Start(startup, [](QDialog& dialog) { Login(dialog, "A1", "pw"); }));
        QVERIFY(!messages.Messages().isEmpty());
        // The path appears with native separators, and the program still goes on to its main
        // window.
        QVERIFY(messages.Messages().first().startsWith("error: 数据库不能写入: " + QDir::toNativeSeparators(file)));
        QVERIFY(startup.MainForm()->isVisible());
    }

    void mainWindowFrame()
    {
        TDatabaseEngine::Connect(MainDatabaseName, installation_->DataDir());
        // A1 is not a system user. S1 is added only so that start-up goes to login instead of
        // enrolment.
        installation_->AddUser("A1", "王经理", "pw", false);
        installation_->AddUser("S1", "管理员", "pw", true);
        TMessageRecorder messages;
        TFakeDisplay display(1280);
        TStartup startup(display, 0);
        QVERIFY(Start(startup, [](QDialog& dialog) { Login(dialog, "A1", "pw"); }));
        TMainForm& main = *startup.MainForm();

        // No company row yet: the caption is the product name alone.
        QCOMPARE(main.windowTitle(), QString("Vekora"));
        QStringList tops;
        for (QAction* top : main.menuBar()->actions())
            tops << top->text();
        // Five named menus, then the open-screens list, titled with a single blank while no screen
        // is open.
        QCOMPARE(tops, QStringList({"车辆管理", "数据统计报表", "基本数据录入编辑", "系统管理", "帮助[F1]", " "}));
        for (const TMainMenuItem& item : MainMenuItems())
            QVERIFY2(main.MenuAction(item.Caption), qPrintable(item.Caption));
        // The input-method entry exists but is hidden.
        QVERIFY(!main.MenuAction("设置输入法")->isVisible());
        QCOMPARE(main.MenuAction("帮助")->shortcut(), QKeySequence(Qt::Key_F1));

        QStringList tools;
        for (QAction* button : main.ToolBar->actions())
            tools << button->toolTip();
        // The tool-tip order must match ToolButtonCaptions exactly.
        QCOMPARE(tools, ToolButtonCaptions());
        QCOMPARE(main.ToolBar->iconSize(), QSize(28, 28));

        QCOMPARE(main.DatePanel->text(), QString("2026年01月02日"));
        // The credit panel width follows the primary screen's width; for a 1024-pixel screen it is
        // 614.
        QCOMPARE(main.CreditPanel->width(), TMainForm::CreditPanelWidth(QGuiApplication::primaryScreen()->geometry().width()));
        QCOMPARE(TMainForm::CreditPanelWidth(1024), 614);
        // An interval of 100000 ms is 100 seconds.
        QCOMPARE(main.Timer.interval(), 100000);
        QVERIFY(main.Timer.isActive());
        // DataDir and HomeDir are kept as absolute paths.
        QCOMPARE(DataDir, QDir(installation_->DataDir()).absolutePath());
        QCOMPARE(HomeDir, QDir(installation_->Root()).absolutePath());
        QCOMPARE(WorkDate, QString("2026-01-02"));

        // The numbering dialog is for administrators only.
        main.MenuAction("编号方式设置和修改")->trigger();
        QCOMPARE(messages.Last(), QString("info: 只有系统管理员才能有设置修改编号方式的权限"));
    }

    void mainWindowReadsCompanyAndColour()
    {
        TDatabaseEngine::Connect(MainDatabaseName, installation_->DataDir());
        installation_->AddUser("S1", "管理员", "pw", true);
        TDatabaseEngine::Run(MainDatabaseName,
                             "INSERT INTO SYS_COMPANY_TABLE(COMPANY_ID,COMPANY_NAME,COMPANY_PHONE,COMPANY_FAX,COMPANY_ADDRESS) "
                             "VALUES('G001','远航物流','123','456','港口路')");
        RegWriteString("QXMotraColor", "255"); // red in the low byte
        TFakeDisplay display(1280);
        TStartup startup(display, 0);
        QStringList opened;
        // Records every path sent to the shell, so the help command can be shown to open none.
        SetShellOpener([&opened](const QString& path) {
            opened << path;
            return true;
        });
        QVERIFY(Start(startup, [](QDialog& dialog) { Login(dialog, "S1", "pw"); }));
        TMainForm& main = *startup.MainForm();
        QCOMPARE(main.windowTitle(), QString("远航物流Vekora"));
        QCOMPARE(CompanyPhone, QString("123"));
        QCOMPARE(CompanyFax, QString("456"));
        QCOMPARE(CompanyAddress, QString("港口路"));
        // The stored 255 becomes pure red.
        QCOMPARE(main.ClientPanel->Color(), QColor(255, 0, 0));

        // 帮助 shows the manual beside the program in a window of its own, no browser.
        main.MenuAction("帮助")->trigger();
        QVERIFY(opened.isEmpty());
        auto* help = main.findChild<THelpForm*>();
        QVERIFY(help && help->isVisible());
        // The manual is loaded from manual/index.html in the program folder.
        QCOMPARE(help->Browser->source(), QUrl::fromLocalFile(ProgramDir() + "manual/index.html"));

        QStringList shown;
        TModalHook::Set([&shown](QDialog& dialog) {
            shown << dialog.objectName();
            QTest::keyClick(&dialog, Qt::Key_Escape);
        });
        main.MenuAction("编号方式设置和修改")->trigger();
        main.MenuAction("关于")->trigger();
        // As a system user, S1 gets the numbering dialog instead of the refusal seen in
        // mainWindowFrame.
        QCOMPARE(shown, QStringList({"SetAutoIDForm", "AboutForm"}));
    }

    // Each row gives an engine error code, built with the text 'disk full', and the messages
    // HandleAppException must give. Mapped codes give one info message; 'cannot open' puts the
    // error text on a second line of it.
    void engineErrorsBecomeTheProgramsMessages_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("reference") << 9734 << QStringList({"info: 其它的数据库表中存在对该纪录的引用,纪录不能删除"});
        // What could not be opened is named after the message.
        QTest::newRow("cannot open") << 10770 << QStringList({"info: 数据库打开过程发生错误\ndisk full"});
        QTest::newRow("duplicate key") << 9729 << QStringList({"info: 数据库主键重复"});
        QTest::newRow("changed by another")
            << 10763 << QStringList({"info: 数据已被其它用户修改,请重新查找刷新该记录,查看其它用户修改后的数据"});
        QTest::newRow("too big") << 10029 << QStringList({"info: 数据太大,不能保存数据"});
        QTest::newRow("busy") << 10243 << QStringList({"info: 有未关闭的数据表"});
        QTest::newRow("disk full") << 0x2103 << QStringList({"info: 磁盘空间已满,数据不能保存"});
        // A code with no mapping gives the general info message plus an error line with the kind,
        // the code fields, the text and a trailing \r.
        QTest::newRow("unmapped")
            << 0x2101
            << QStringList({"info: 数据库操作错误", "error: EDBEngineError:ErrorCode: (8449,33,1,0)\tdisk full\r"});
    }

    void engineErrorsBecomeTheProgramsMessages()
    {
        QFETCH(int, code);
        QFETCH(QStringList, expected);
        TMessageRecorder messages;
        HandleAppException(TDatabaseEngine::MakeError(code, "disk full"));
        QCOMPARE(messages.Messages(), expected);
    }

    // Date and format conversion errors get fixed replacement texts, while other conversion errors
    // are shown as their own text.
    void otherErrorsAreShownByKind()
    {
        TMessageRecorder messages;
        HandleAppException(EDBEngineError("x", {}));
        HandleAppException(EConvertError("'2006-13-01' is not a valid date"));
        HandleAppException(EConvertError("Format '%d' invalid or incompatible with argument"));
        HandleAppException(EConvertError("其它转换错误"));
        HandleAppException(EDatabaseError("field not found"));
        HandleAppException(ERangeError("index out of range"));
        // EAbort gives no message: eight exceptions produce seven messages.
        HandleAppException(EAbort());
        // A plain std::exception is shown with the kind 'Exception'.
        HandleAppException(std::runtime_error("boom"));
        QCOMPARE(messages.Messages(), QStringList({"error: EDBEngineError:ErrorCode:\t",
                                                   "info: 请按格式YYYY-MM-DD 输入日期",
                                                   "info: 指定的格式与参数类型不匹配!",
                                                   "info: 其它转换错误",
                                                   "error: EDatabaseError:field not found",
                                                   "error: ERangeError:index out of range",
                                                   "error: Exception:boom"}));
    }

    void realEngineErrorIsMapped()
    {
        TDatabaseEngine::Connect(MainDatabaseName, installation_->DataDir());
        installation_->AddUser("A1", "王经理", "pw", true);
        TMessageRecorder messages;
        try {
            // Adding A1 again breaks the primary key, and the real engine error must map like the
            // duplicate-key row.
            installation_->AddUser("A1", "重复", "pw", false);
            QFAIL("a duplicate key must fail");
        } catch (const std::exception& error) {
            HandleAppException(error);
        }
        QCOMPARE(messages.Messages(), QStringList({"info: 数据库主键重复"}));
    }

    // A save the disk has no room for says so (the database is held to its
    // present size, as a full disk would).
    void fullDiskOnASaveSaysSo()
    {
        TDatabaseEngine::Connect(MainDatabaseName, installation_->DataDir());
        const int pages = int(QueryNumber(MainDatabaseName, "PRAGMA page_count"));
        // max_page_count is set to the current page count, so any write that needs a new page
        // fails.
        ExecSql(MainDatabaseName, "PRAGMA max_page_count = " + QString::number(pages));
        TMessageRecorder messages;
        try {
            // 100000 characters cannot fit in the pages already there.
            TDatabaseEngine::Run(MainDatabaseName, "INSERT INTO QX_WORK_PLACE_TABLE(WORK_PLACE) VALUES(:P)",
                                 {{"P", QString(100000, QChar('x'))}});
            QFAIL("a write beyond the room left must fail");
        } catch (const std::exception& error) {
            HandleAppException(error);
        }
        QCOMPARE(messages.Messages(), QStringList({"info: 磁盘空间已满,数据不能保存"}));
    }
};

QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
