/*
 * Tests how the main window opens and tracks program screens: opening them from menu captions, the
 * list of open screens in the sixth menu, the tool bar that hides while a screen is shown, browse
 * rights and administrator-only commands, the exclusive deletion screen, background picture and
 * colour settings, and the single-instance lock. initTestCase registers sample screens by name
 * once, and the registry builds them when a caption is run. init writes rights rows for the
 * ordinary user U1 before showing the window. Shows and closes reach the screen manager through
 * queued reports, so most steps call Settle before checking OpenScreens or the menus.
 */
#include "AboutForm.h"
#include "DM.h"
#include "MainForm.h"
#include "MessageRecorder.h"
#include "ModalHook.h"
#include "QXChild.h"
#include "QXDForm.h"
#include "QXMain.h"
#include "QueryShortcuts.h"
#include "ScreenRegistry.h"
#include "Session.h"
#include "SettingsTable.h"
#include "SettingsStore.h"
#include "SelectImesForm.h"
#include "SelectReportForm.h"
#include "SingleInstance.h"
#include "BackgroundPanel.h"
#include "QXComboBox.h"
#include "TestInstallation.h"

#include <QColorDialog>
#include <QApplication>
#include <QFileDialog>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QToolBar>
#include <memory>

namespace {

// A screen as the menu opens it.
class TSampleScreen : public TQXDForm
{
public:
    // The group and program pair set here is the pair CanBrowse checks rights against. The title
    // is the program name, the same text the open-screens menu entry shows later.
    TSampleScreen(QWidget* owner, const QString& group, const QString& program) : TQXDForm(owner)
    {
        ComposeName = group;
        ProgramName = program;
        setWindowTitle(program);
    }
};

// Registers a factory under the screen name. group and program are captured by value, so every
// screen built from it gets this pair.
void RegisterSample(const QString& name, const QString& group, const QString& program)
{
    TScreenRegistry::RegisterScreen(name, [group, program](QWidget* owner) {
        return new TSampleScreen(owner, group, program);
    });
}

// Inserts one rights row for the user, group number and program number. browse defaults to 是 and
// ADD_RIGHT is always 是. The values go in as bound parameters, never spliced into the SQL.
void GrantBrowse(const QString& user, int group, int program, const QString& browse = "是")
{
    ExecSql(MainDatabaseName,
            "INSERT INTO SYS_RIGHT_TABLE(USE_ID,COMPOSE_ID,PROGRAM_ID,BROWSE_RIGHT,ADD_RIGHT) VALUES(:U,:G,:P,:B,'是')",
            {{"U", user}, {"G", group}, {"P", program}, {"B", browse}});
}

} // namespace

class TestMainForm : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TTestInstallation> installation_;
    std::unique_ptr<TDM> dm_;
    std::unique_ptr<TAboutForm> about_;
    // main_ is built from references to *dm_ and *about_, so cleanup resets it before both of
    // them.
    std::unique_ptr<TMainForm> main_;

    // Index 5 is the sixth top-level menu, the open-screens list. mainWindowFrame in the start-up
    // tests sees it titled with a single blank while no screen is open.
    QMenu* OpenScreensMenu() const { return main_->menuBar()->actions().at(5)->menu(); }

    // The screen manager hears of shows and closes through queued reports.
    static void Settle() { QCoreApplication::processEvents(); }

    void Run(const QString& caption) { main_->MenuAction(caption)->trigger(); }

private Q_SLOTS:
    // Runs once for the whole case, so the registrations outlive each test's main window.
    void initTestCase()
    {
        RegisterSample("CarTypeForm", "基本数据录入编辑", "车辆类别资料录入编辑");
        RegisterSample("DeptForm", "基本数据录入编辑", "单位部门资料录入编辑");
        RegisterSample("DeleteDataForm", "系统管理", "过时数据删除");
        RegisterSample("UserForm", "系统管理", "用户管理");
    }

    void init()
    {
        installation_ = std::make_unique<TTestInstallation>(false);
        dm_ = std::make_unique<TDM>();
        about_ = std::make_unique<TAboutForm>();
        main_ = std::make_unique<TMainForm>(*dm_, *about_);
        // Set after the main window is built. U1 is not a system user, so every open goes through
        // the rights rows below.
        SessionUserId = "U1";
        IsSysUser = false;
        GrantBrowse("U1", 3, 1); // 车辆类别资料录入编辑
        GrantBrowse("U1", 3, 5); // 单位部门资料录入编辑
        GrantBrowse("U1", 4, 2); // 过时数据删除
        // A row whose browse right is 否 counts as no right. The 车辆工作任务类别录入编辑 refusal row and
        // canBrowse both expect refusal for it.
        GrantBrowse("U1", 3, 2, "否");
        WriteSetting("不自动数据备份", "是"); // no backup offer at each show
        main_->show();
    }

    void cleanup()
    {
        main_.reset(); // open screens go with their owner
        // Lets the queued close reports from the destroyed screens run before the data module they
        // may reach is gone.
        Settle();
        about_.reset();
        dm_.reset();
        installation_.reset();
    }

    void openingTwiceBringsTheScreenForward()
    {
        QVERIFY(main_->ToolBar->isVisible());
        Run("车辆类别资料录入编辑");
        Settle();
        // One screen is open and listed once, and the tool bar hides while it is visible.
        QCOMPARE(main_->QXMain->OpenScreens().size(), 1);
        QWidget* screen = main_->QXMain->OpenScreen("CarTypeForm");
        QVERIFY(screen && screen->isVisible());
        QVERIFY(!main_->ToolBar->isVisible());
        QCOMPARE(OpenScreensMenu()->title(), QString("打开的窗口"));
        QCOMPARE(OpenScreensMenu()->actions().size(), 1);

        screen->showMinimized();
        // Running the caption again while the screen is minimised restores the same widget instead
        // of building a second one.
        Run("车辆类别资料录入编辑");
        Settle();
        QCOMPARE(main_->QXMain->OpenScreens().size(), 1);
        QCOMPARE(OpenScreensMenu()->actions().size(), 1);
        QCOMPARE(main_->QXMain->OpenScreen("CarTypeForm"), screen);
        QVERIFY(!screen->isMinimized());

        // The list's own menu item brings it forward too.
        OpenScreensMenu()->actions().first()->trigger();
        // The list entry restores the screen but does not add another.
        Settle();
        QCOMPARE(main_->QXMain->OpenScreens().size(), 1);
    }

    void closingScreensUpdatesListMenuAndToolBar()
    {
        Run("车辆类别资料录入编辑");
        Run("单位部门资料录入编辑");
        Settle();
        QCOMPARE(main_->QXMain->OpenScreens().size(), 2);
        QCOMPARE(main_->QXMain->OpenScreens().first().Name, QString("DeptForm")); // newest first
        // Closing the older screen leaves the newer one as the only menu entry, titled with its
        // program name.
        main_->QXMain->OpenScreen("CarTypeForm")->close();
        Settle();
        QCOMPARE(main_->QXMain->OpenScreens().size(), 1);
        QCOMPARE(OpenScreensMenu()->actions().size(), 1);
        QCOMPARE(OpenScreensMenu()->actions().first()->text(), QString("单位部门资料录入编辑"));
        QVERIFY(!main_->ToolBar->isVisible());

        main_->QXMain->OpenScreen("DeptForm")->close();
        Settle();
        QVERIFY(main_->QXMain->OpenScreens().isEmpty());
        // With no screen left, the list menu itself is hidden and the tool bar comes back.
        QVERIFY(!OpenScreensMenu()->menuAction()->isVisible());
        QVERIFY(main_->ToolBar->isVisible());
    }

    // A screen opened from the menu has the keyboard at once: its function
    // keys work without a click into it. Closing one gives the keyboard to
    // the one opened before it, which is still shown.
    void screensKeepTheKeyboardAndStayInFront()
    {
        // The main window must be active first, or the hand-over of activation to the screens
        // cannot be observed.
        QVERIFY(QTest::qWaitForWindowActive(main_.get()));
        Run("车辆类别资料录入编辑");
        Settle();
        QWidget* first = main_->QXMain->OpenScreen("CarTypeForm");
        QVERIFY(first);
        // QTRY polls because activation arrives through the window system, not synchronously.
        QTRY_COMPARE(QApplication::activeWindow(), first);

        Run("单位部门资料录入编辑");
        Settle();
        QWidget* second = main_->QXMain->OpenScreen("DeptForm");
        QTRY_COMPARE(QApplication::activeWindow(), second);
        QVERIFY(first->isVisible() && !first->isMinimized());
        QWidget* keys = QApplication::focusWidget() ? QApplication::focusWidget() : QApplication::activeWindow();
        // F12 closes the screen that receives it; the keys go to the focused widget or, lacking
        // one, to the active window.
        QTest::keyClick(keys, Qt::Key_F12);
        Settle();
        // Only the second screen closed. The first stays shown and gets activation back.
        QCOMPARE(main_->QXMain->OpenScreens().size(), 1);

        QVERIFY(first->isVisible());
        QTRY_COMPARE(QApplication::activeWindow(), first);
        keys = QApplication::focusWidget() ? QApplication::focusWidget() : QApplication::activeWindow();
        QTest::keyClick(keys, Qt::Key_F12);
        Settle();
        QVERIFY(main_->QXMain->OpenScreens().isEmpty());
    }

    void minimisingEveryScreenBringsTheToolBarBack()
    {
        Run("车辆类别资料录入编辑");
        Settle();
        QWidget* screen = main_->QXMain->OpenScreen("CarTypeForm");
        // Minimising through setWindowState counts too: with every open screen minimised the tool
        // bar shows, yet the screen stays in the list.
        screen->setWindowState(Qt::WindowMinimized);
        Settle();
        QVERIFY(main_->ToolBar->isVisible());
        QCOMPARE(main_->QXMain->OpenScreens().size(), 1);
        screen->setWindowState(Qt::WindowNoState);
        Settle();
        QVERIFY(!main_->ToolBar->isVisible());
    }

    void aScreenGoneWithoutReportIsForgotten()
    {
        Run("车辆类别资料录入编辑");
        Settle();
        // Deleted directly, so no close report is queued. The manager drops it even without
        // Settle, and a later run builds a fresh screen.
        delete main_->QXMain->OpenScreen("CarTypeForm");
        QVERIFY(!main_->QXMain->IsScreenOpen("CarTypeForm"));
        QVERIFY(main_->QXMain->OpenScreens().isEmpty());
        Run("车辆类别资料录入编辑");
        Settle();
        QCOMPARE(main_->QXMain->OpenScreens().size(), 1);
    }

    // Each row pairs a caption U1 may not open with the one message expected. Numbering and
    // restore have an administrator-only text instead of the general no-right text.
    void rightsRefusals_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("message");
        QTest::newRow("browse right 否") << "车辆工作任务类别录入编辑" << "您没有在程序\"车辆工作任务类别录入编辑\"中的权限";
        // U1 has no rights row at all for this program, which refuses just like a 否 row.
        QTest::newRow("no rights row") << "单位员工资料录入编辑" << "您没有在程序\"单位员工资料录入编辑\"中的权限";
        // Refused for an ordinary user although UserForm is registered;
        // administratorsOpenUserManagement opens it with IsSysUser set.
        QTest::newRow("user management") << "用户管理" << "您没有在程序\"用户管理\"中的权限";
        QTest::newRow("numbering") << "编号方式设置和修改" << "只有系统管理员才能有设置修改编号方式的权限";
        QTest::newRow("restore") << "数据恢复" << "只有系统管理员才能有恢复数据库的权限";
        // Repair and backup give the general rights text, unlike restore.
        QTest::newRow("repair") << "数据修复" << "您没有在程序\"数据修复\"中的权限";
        QTest::newRow("backup") << "数据备份" << "您没有在程序\"数据备份\"中的权限";
    }

    void rightsRefusals()
    {
        QFETCH(QString, caption);
        QFETCH(QString, message);
        TMessageRecorder messages;
        Run(caption);
        Settle();
        QCOMPARE(messages.Texts(), QStringList({message}));
        // A refused caption opens nothing.
        QVERIFY(main_->QXMain->OpenScreens().isEmpty());
    }

    void administratorsOpenUserManagement()
    {
        IsSysUser = true;
        Run("用户管理");
        Settle();
        QVERIFY(main_->QXMain->OpenScreen("UserForm"));
    }

    void canBrowse()
    {
        QVERIFY(main_->QXMain->CanBrowse("基本数据录入编辑", "车辆类别资料录入编辑", "U1"));
        QVERIFY(!main_->QXMain->CanBrowse("基本数据录入编辑", "车辆工作任务类别录入编辑", "U1"));
        // U2 has no rights rows, so even the granted program fails for U2.
        QVERIFY(!main_->QXMain->CanBrowse("基本数据录入编辑", "车辆类别资料录入编辑", "U2"));
        // An unknown group refuses although the program name matches a granted row.
        QVERIFY(!main_->QXMain->CanBrowse("不存在", "车辆类别资料录入编辑", "U1"));
        // A program name holding quotes and SQL text matches no row.
        QVERIFY(!main_->QXMain->CanBrowse("基本数据录入编辑", "' OR '1'='1", "U1"));
    }

    // 过时数据删除 opens only when no other screen is up. While it is open, it blocks every caption
    // except its own.
    void outdatedDataDeletionIsExclusive()
    {
        TMessageRecorder messages;
        Run("车辆类别资料录入编辑");
        Settle();
        Run("过时数据删除");
        // The refusal message comes at once, without Settle.
        QCOMPARE(messages.Texts(), QStringList({"请先关闭其它的窗口"}));
        main_->QXMain->OpenScreen("CarTypeForm")->close();
        Settle();

        messages.Clear();
        Run("过时数据删除");
        Settle();
        QVERIFY(main_->QXMain->ExclusiveOpen);
        QWidget* deletion = main_->QXMain->OpenScreen("DeleteDataForm");
        QVERIFY(deletion);
        Run("单位部门资料录入编辑");
        // Any other caption is refused with this text while ExclusiveOpen is set.
        QCOMPARE(messages.Texts(), QStringList({"当数据备份与恢复窗口打开时,不能打开其它的窗口"}));
        // Running its own caption again restores the deletion screen instead of refusing.
        Run("过时数据删除"); // brings itself forward
        Settle();
        QCOMPARE(main_->QXMain->OpenScreens().size(), 1);
        deletion->close();
        Settle();
        // The flag is cleared once the close report has been processed.
        QVERIFY(!main_->QXMain->ExclusiveOpen);
        Run("单位部门资料录入编辑");
        Settle();
        QVERIFY(main_->QXMain->OpenScreen("DeptForm"));
    }

    void mainWindowStaysWhileAScreenIsOpen()
    {
        TMessageRecorder messages;
        Run("车辆类别资料录入编辑");
        Settle();
        // close() returns false while any screen is open. The main window stays visible and gives
        // one message.
        QVERIFY(!main_->close());
        QVERIFY(main_->isVisible());
        QCOMPARE(messages.Texts(), QStringList({"请先关闭打开的全部子程序后,才能退出系统"}));
        main_->QXMain->OpenScreen("CarTypeForm")->close();
        Settle();
        QVERIFY(main_->close());
    }

    // ChooseBackgroundImage shows a file dialog, stores the chosen path under QXBank and returns
    // it.
    void backgroundPicture()
    {
        TMessageRecorder messages;
        const QString picture = installation_->Root() + "/road.jpg";
        QImage(40, 30, QImage::Format_RGB32).save(picture);
        // The hook answers the modal file dialog in place of a user: it selects the picture and
        // accepts.
        TModalHook::Set([&picture](QDialog& dialog) {
            auto& files = dynamic_cast<QFileDialog&>(dialog);
            files.selectFile(picture);
            static_cast<QDialog&>(files).accept();
        });
        QCOMPARE(main_->QXMain->ChooseBackgroundImage(), picture);
        TModalHook::Clear();
        QCOMPARE(RegReadString("QXBank"), picture);
        QCOMPARE(main_->QXMain->BackgroundImageFile(), picture);
        QFile::remove(picture);
        // Once the file is gone, BackgroundImageFile gives an empty path. ClearBackgroundImage
        // then empties the stored setting.
        QCOMPARE(main_->QXMain->BackgroundImageFile(), QString());
        main_->QXMain->ClearBackgroundImage();
        QCOMPARE(RegReadString("QXBank"), QString());
        QVERIFY(messages.Messages().isEmpty());
    }

    // A file that is no readable image is refused, and the setting keeps the
    // picture it had.
    void backgroundPictureThatIsNoImage()
    {
        TMessageRecorder messages;
        RegWriteString("QXBank", "/earlier/picture.jpg");
        const QString fake = installation_->Root() + "/notes.jpg";
        QFile file(fake);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("这不是图像");
        file.close();
        TModalHook::Set([&fake](QDialog& dialog) {
            auto& files = dynamic_cast<QFileDialog&>(dialog);
            files.selectFile(fake);
            static_cast<QDialog&>(files).accept();
        });
        // A file that cannot be read as an image returns an empty path and gives one message, and
        // QXBank keeps its earlier value.
        QCOMPARE(main_->QXMain->ChooseBackgroundImage(), QString());
        TModalHook::Clear();
        QCOMPARE(messages.Texts().size(), 1);
        QVERIFY(messages.Texts().first().startsWith("不是可以显示的图像文件"));
        QCOMPARE(RegReadString("QXBank"), QString("/earlier/picture.jpg"));
    }

    // A peer started under the same name exits with code 3 and makes the first holder's OnActivate
    // run once. After the first holder is destroyed, a new peer gets the lock and exits with 0.
    void secondCopyIsRefusedAndBringsTheFirstForward()
    {
        // The pid in the name keeps test runs that overlap from sharing one lock.
        const QString name = "QXVekoraTest-" + QString::number(QCoreApplication::applicationPid());
        int activations = 0;
        {
            TSingleInstance first(name);
            first.OnActivate = [&activations] { ++activations; };
            QVERIFY(first.Acquire());
            QProcess peer;
            peer.start(VEKORA_SINGLE_INSTANCE_PEER, {name});
            QVERIFY(peer.waitForStarted());
            // Allows the peer up to ten seconds to end.
            QTRY_VERIFY_WITH_TIMEOUT(peer.state() == QProcess::NotRunning, 10000);
            QCOMPARE(peer.exitCode(), 3);
            QTRY_COMPARE(activations, 1);
        }
        QProcess peer;
        peer.start(VEKORA_SINGLE_INSTANCE_PEER, {name});
        QVERIFY(peer.waitForFinished(10000));
        QCOMPARE(peer.exitCode(), 0);
    }

    // One copy per database file: a copy of the settings file leads to the
    // same database and so to the same lock; another installation does not.
    void oneCopyPerDatabaseFile()
    {
        // The name is derived from the settings file in use. The copy leads to the same database,
        // so it must give the same name.
        const QString name = TSingleInstance::InstallationName();
        const QString copy = installation_->Root() + "/copy.ini";
        QVERIFY(QFile::copy(installation_->SettingsFile(), copy));
        qputenv("VEKORA_SETTINGS", copy.toLocal8Bit());
        const QString throughTheCopy = TSingleInstance::InstallationName();
        // The variable is restored before any check, so a failing compare cannot leave the copy in
        // force for later tests.
        qputenv("VEKORA_SETTINGS", installation_->SettingsFile().toLocal8Bit());
        QCOMPARE(throughTheCopy, name);
        TSingleInstance second(throughTheCopy);
        QVERIFY(!second.AcquireQuietly()); // the main window holds it
    }

    void backgroundPictureCommand()
    {
        const QString picture = installation_->Root() + "/road.jpg";
        QImage(40, 30, QImage::Format_RGB32).save(picture);
        // Builds a hook for the dialogs the command may show: the choice list gets entry choice
        // and OK, and a file dialog, if one follows, gets the picture.
        auto answer = [&picture](int choice) {
            TModalHook::Set([&picture, choice](QDialog& dialog) {
                if (auto* choose = qobject_cast<TSelectReportForm*>(&dialog)) {
                    choose->SetItemIndex(choice);
                    choose->button_ok->click();
                } else if (auto* files = qobject_cast<QFileDialog*>(&dialog)) {
                    files->selectFile(picture);
                    static_cast<QDialog*>(files)->accept();
                }
            });
        };
        // Entry 0 sets a picture through the file dialog; entry 1 below clears the picture and
        // empties QXBank.
        answer(0);
        Run("设置窗口图像");
        QVERIFY(main_->ClientPanel->HasPicture());
        QCOMPARE(RegReadString("QXBank"), picture);
        answer(1);
        Run("设置窗口图像");
        TModalHook::Clear();
        QVERIFY(!main_->ClientPanel->HasPicture());
        QCOMPARE(RegReadString("QXBank"), QString());
    }

    void windowColourAndInputMethod()
    {
        TMessageRecorder messages;
        TModalHook::Set([](QDialog& dialog) {
            if (auto* colors = qobject_cast<QColorDialog*>(&dialog)) {
                colors->setCurrentColor(QColor(10, 20, 30));
                colors->accept();
            } else if (auto* imes = qobject_cast<TSelectImesForm*>(&dialog)) {
                imes->QXComboBox1->setCurrentIndex(imes->QXComboBox1->count() - 1); // an empty entry: none
                QTest::keyClick(imes, Qt::Key_F3);
            }
        });
        // Set to a non-empty name so that choosing none is visible in the session.
        SessionImeName = "拼音";
        Run("改变主窗口颜色");
        Run("设置输入法");
        TModalHook::Clear();
        // Only the colour command gives a message, the notice about the background picture; the
        // input-method dialog adds none.
        QCOMPARE(messages.Texts(), QStringList({"如果有主窗口图像，只有在\"改变主窗口图像\"菜单里清除窗口背景图像，"
                                                "才能看到主窗口颜色"}));
        QCOMPARE(main_->ClientPanel->Color(), QColor(10, 20, 30));
        // The colour is stored as red + green*256 + blue*65536: 10 + 5120 + 1966080 = 1971210.
        QCOMPARE(RegReadString("QXMotraColor"), QString::number(10 + 20 * 256 + 30 * 65536));
        // Choosing the empty entry clears both the session input method and its setting.
        QCOMPARE(SessionImeName, QString());
        QCOMPARE(RegReadString("QXMotraImes"), QString());
    }
};

QTEST_MAIN(TestMainForm)
#include "tst_mainform.moc"
