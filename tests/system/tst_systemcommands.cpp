/*
 * Exercises backup, restore and the backup-folder checks from the main window's menu and at
 * start-up, the start-up reminder range choice, and the built program's command line. Tests set
 * the company name and store the backup folder under "QXMotraData" with RegWriteString. They queue
 * message-box answers with Messages.Answer and install dialog handlers with DriveDialogs in the
 * order the program will ask. They then fire the action and compare the recorded messages, files
 * and QX_WORK_PLACE_TABLE counts. Messages() entries carry a kind prefix such as "ask: " or "done:
 * ", while Texts() holds the text alone. Start-up checks are raised by hiding and showing the main
 * window.
 */
#include "BackupFolder.h"
#include "DataBackup.h"
#include "CarAwakeForm.h"
#include "DatabaseEngine.h"
#include "DirOpenForm.h"
#include "LateStop.h"
#include "QXMain.h"
#include "QXQuery.h"
#include "ScreenFixture.h"
#include "SelectItemQueryForm.h"
#include "Session.h"
#include "SettingsStore.h"
#include "SettingsTable.h"
#include "VekoraCommand.h"

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Every archive path in these tests is the backup folder, then the company name, then this suffix.
const QString ArchiveAt903 = "工程车辆2026-07-03 09.00备份文件";

void AddPlaces(int count)
{
    // Rows are named 工地0, 工地1 and so on; AddPlaces(20) gives 工地0 to 工地19, and
    // damagedArchiveLeavesTheDataIntact deletes 工地1 from them.
    for (int i = 0; i < count; ++i)
        ExecSql(MainDatabaseName, "INSERT INTO QX_WORK_PLACE_TABLE(WORK_PLACE) VALUES(:PLACE)",
                {{"PLACE", "工地" + QString::number(i)}});
}

int Places()
{
    return TScreenFixture::Count("SELECT COUNT(*) FROM QX_WORK_PLACE_TABLE");
}

void Run(TScreenFixture& fixture, const QString& caption)
{
    // Settle runs after the action, so its messages are recorded before the caller compares them.
    fixture.Main().MenuAction(caption)->trigger();
    TScreenFixture::Settle();
}

// The file dialog of 数据恢复 answered with `archive`.
void ChooseFile(TScreenFixture& fixture, const QString& archive)
{
    fixture.DriveDialogs([archive](QDialog& dialog) {
        // A dialog of any other type throws std::bad_cast from the reference cast.
        auto& files = dynamic_cast<QFileDialog&>(dialog);
        files.selectFile(archive);
        // accept() is called through QDialog, where it is public; the call stays virtual, so the
        // file dialog's own accept runs with the selected file.
        static_cast<QDialog&>(files).accept();
    });
}

// Runs the built program with the fixture's settings; its exit code, and
// what it printed in `output`.
int RunVekora(const QString& settingsFile, const QStringList& arguments, QString* output = nullptr)
{
    // The program runs with the given settings file; its output is copied out only when output is
    // not null.
    TVekoraCommand vekora{settingsFile};
    const int code = vekora.Run(arguments);
    if (output)
        *output = vekora.Output;
    return code;
}

} // namespace

class TestSystemCommands : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // The single-instance name the command line uses as well.
        QCoreApplication::setApplicationName("Vekora");
    }

    // Backed up from the menu, rows deleted, restored from the menu: every
    // row is back and the database is connected again.
    void menuBackupThenRestoreBringsEveryRowBack()
    {
        TScreenFixture fixture;
        // The company name becomes part of the archive name checked below.
        SessionCompanyName = "冀运通达";
        AddPlaces(30);
        QTemporaryDir folder;
        // The stored folder ends in a slash, and the question quotes it in that form.
        RegWriteString("QXMotraData", folder.path() + "/");
        fixture.Messages.Answer(true); // 是否备份文件保存到
        Run(fixture, "数据备份");
        const QString archive = folder.path() + "/冀运通达" + ArchiveAt903;
        QCOMPARE(fixture.Messages.Messages(),
                 QStringList({"ask: 是否备份文件保存到:\n" + folder.path() + "/", "done: 数据库成功备份到：" + archive}));
        // A non-empty file at the expected path shows that the archive was written.
        QVERIFY(QFileInfo(archive).size() > 0);

        ExecSql(MainDatabaseName, "DELETE FROM QX_WORK_PLACE_TABLE");
        QCOMPARE(Places(), 0);
        fixture.Messages.Clear();
        QString shownFolder;
        // The handler records the folder the dialog opened in, then picks the archive and accepts.
        fixture.DriveDialogs([&shownFolder, archive](QDialog& dialog) {
            auto& files = dynamic_cast<QFileDialog&>(dialog);
            shownFolder = files.directory().absolutePath();
            files.selectFile(archive);
            static_cast<QDialog&>(files).accept();
        });
        fixture.Messages.Answer(true);
        Run(fixture, "数据恢复");
        // The file dialog opened in the backup folder.
        QCOMPARE(shownFolder, QDir(folder.path()).absolutePath());
        QCOMPARE(fixture.Messages.Messages(),
                 QStringList({"ask: 如果进行恢复操作，该备份文件以后进行的数据库操作的数据会丢失，\n是否用文件：\"" + archive
                                  + "\" 恢复数据库",
                              "done: 备份的数据库文件已成功恢复"}));
        QCOMPARE(Places(), 30);
        // SQLite's integrity check returns the single row "ok" when the restored file is sound.
        QCOMPARE(QueryString(MainDatabaseName, "PRAGMA integrity_check"), QString("ok"));
    }

    // A link in the data folder that leads out of it is left out of the
    // archive, and the success message names it.
    void menuBackupNamesTheLinksLeftOut()
    {
        TScreenFixture fixture;
        SessionCompanyName = "冀运通达";
        const QString outside = fixture.Installation.Root() + "/elsewhere.jpg";
        QFile picture(outside);
        // The file holds 8 bytes and lies in the installation root, outside DataDir.
        QVERIFY(picture.open(QIODevice::WriteOnly) && picture.write("not ours") == 8);
        picture.close();
        // A symbolic link inside DataDir points at that outside file.
        QVERIFY(QFile::link(outside, DataDir + "/B260101000005.jpg"));
        QTemporaryDir folder;
        RegWriteString("QXMotraData", folder.path() + "/");
        fixture.Messages.Answer(true); // 是否备份文件保存到
        Run(fixture, "数据备份");
        const QString archive = folder.path() + "/冀运通达" + ArchiveAt903;
        // The link's name follows the archive path on a second line of the success message.
        QCOMPARE(fixture.Messages.Messages(),
                 QStringList({"ask: 是否备份文件保存到:\n" + folder.path() + "/",
                              "done: 数据库成功备份到：" + archive
                                  + "\n以下链接指向数据目录以外或已失效,没有备份: B260101000005.jpg"}));
    }

    // A backup folder inside the data folder: refused with a message naming
    // the archive, before anything is written or packed.
    void backupFolderInsideTheDataFolderIsRefused()
    {
        TScreenFixture fixture;
        SessionCompanyName = "冀运通达";
        // The backup folder is made inside DataDir itself.
        const QString folder = DataDir + "/备份";
        QVERIFY(QDir().mkpath(folder));
        RegWriteString("QXMotraData", folder + "/");
        fixture.Messages.Answer(true); // 是否备份文件保存到
        Run(fixture, "数据备份");
        const QString archive = folder + "/冀运通达" + ArchiveAt903;
        QCOMPARE(fixture.Messages.Messages(),
                 QStringList({"ask: 是否备份文件保存到:\n" + folder + "/",
                              "error: 备份文件不能保存在数据目录里,否则会覆盖数据库自己的文件: " + archive,
                              "info: 数据备份失败"}));
        // The folder is still empty, hidden entries included, so nothing was written before the
        // refusal.
        QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
    }

    void restoreAnsweredNoChangesNothing()
    {
        TScreenFixture fixture;
        AddPlaces(3);
        const QString archive = fixture.Installation.Root() + "/archive";
        TDataBackup job;
        // The archive is made directly with TDataBackup, without the menu.
        QVERIFY(job.Backup(fixture.Installation.DataDir(), archive));
        ExecSql(MainDatabaseName, "DELETE FROM QX_WORK_PLACE_TABLE");
        ChooseFile(fixture, archive);
        // No is the answer to the restore question.
        fixture.Messages.Answer(false);
        Run(fixture, "数据恢复");
        // Only the question was shown, and the deleted rows stay gone.
        QCOMPARE(fixture.Messages.Messages().size(), 1);
        QCOMPARE(Places(), 0);
    }

    // A damaged archive: the reason, then the failure, and the data as it was.
    void damagedArchiveLeavesTheDataIntact()
    {
        TScreenFixture fixture;
        AddPlaces(20);
        const QString archive = fixture.Installation.Root() + "/archive";
        TDataBackup job;
        QVERIFY(job.Backup(fixture.Installation.DataDir(), archive));
        QFile file(archive);
        QVERIFY(file.open(QIODevice::ReadWrite));
        // Cutting the file to half its size damages the archive.
        file.resize(file.size() / 2);
        file.close();
        ExecSql(MainDatabaseName, "DELETE FROM QX_WORK_PLACE_TABLE WHERE WORK_PLACE = '工地1'");

        ChooseFile(fixture, archive);
        fixture.Messages.Answer(true);
        Run(fixture, "数据恢复");
        const QStringList messages = fixture.Messages.Messages();
        // There are three messages: the restore question, an error giving the reason, and the
        // failure notice.
        QCOMPARE(messages.size(), 3);
        QVERIFY(messages.at(1).startsWith("error: "));
        QCOMPARE(messages.at(2), QString("info: 备份的数据库文件恢复失败"));
        // Of the 20 rows only 工地1 was deleted before the restore, so 19 shows the data as it
        // stood.
        QCOMPARE(Places(), 19);
    }

    // "停止" pressed when the work is already done: the outcome is reported
    // as it came, for a backup and for a restore.
    void stopInTheLastMomentReportsWhatHappened()
    {
        TScreenFixture fixture;
        SessionCompanyName = "冀运通达";
        AddPlaces(30);
        QTemporaryDir folder;
        RegWriteString("QXMotraData", folder.path() + "/");
        const QString archive = folder.path() + "/冀运通达" + ArchiveAt903;
        {
            // Each TLateStop is scoped to one run; Presses() must count a single press.
            TLateStop stop;
            fixture.Messages.Answer(true); // 是否备份文件保存到
            Run(fixture, "数据备份");
            QCOMPARE(stop.Presses(), 1);
        }
        // The last message is the ordinary success, so the late stop did not turn it into a
        // cancellation.
        QCOMPARE(fixture.Messages.Messages().last(), "done: 数据库成功备份到：" + archive);

        ExecSql(MainDatabaseName, "DELETE FROM QX_WORK_PLACE_TABLE");
        fixture.Messages.Clear();
        {
            TLateStop stop;
            ChooseFile(fixture, archive);
            fixture.Messages.Answer(true);
            Run(fixture, "数据恢复");
            QCOMPARE(stop.Presses(), 1);
        }
        QCOMPARE(fixture.Messages.Messages().last(), QString("done: 备份的数据库文件已成功恢复"));
        // All 30 rows came back despite the stop.
        QCOMPARE(Places(), 30);
    }

    void backupAndRestoreRefusedWhileAScreenIsOpen()
    {
        TScreenFixture fixture;
        QVERIFY(fixture.OpenScreen("车辆类别资料录入编辑"));
        // With a screen open, both menu commands get the same refusal.
        for (const QString& caption : {"数据备份", "数据恢复"}) {
            fixture.Messages.Clear();
            Run(fixture, caption);
            QCOMPARE(fixture.Messages.Texts(), QStringList({"请先关闭其它的窗口"}));
        }
    }

    // The backup offered when the main window is shown, accepted, with the
    // stored folder being the data folder: the archive goes to its parent.
    void backupOfferedAtStartAccepted()
    {
        TScreenFixture fixture;
        // Setting "不自动数据备份" to "否" turns the start-up backup offer on.
        WriteSetting("不自动数据备份", "否");
        RegWriteString("QXMotraData", DataDir + "/");
        SessionCompanyName = "甲";
        // Hiding and showing the window again raises the start-up checks, so the answer is queued
        // between the two calls.
        fixture.Main().hide();
        fixture.Messages.Answer(true);
        fixture.Main().show();
        TScreenFixture::Settle();
        // The stored folder is DataDir itself, and the archive is expected under HomeDir instead.
        const QString archive = HomeDir + "/甲" + ArchiveAt903;
        // Joining the lists makes a failure print the whole sequence as one string.
        QCOMPARE(fixture.Messages.Messages().join(" | "),
                 QStringList({"ask: 是否备份数据", "done: 数据库成功备份到：" + archive}).join(" | "));
        QVERIFY(QFileInfo::exists(archive));
    }

    // At start a deleted folder may be replaced by a new one, which is stored.
    void missingFolderChosenAnewAtStart()
    {
        TScreenFixture fixture;
        WriteSetting("不自动数据备份", "否");
        // The stored folder does not exist.
        RegWriteString("QXMotraData", fixture.Installation.Root() + "/gone/");
        QTemporaryDir chosen;
        // The folder dialog is answered with the temporary folder and confirmed.
        fixture.DriveDialogs([&chosen](QDialog& dialog) {
            auto& form = dynamic_cast<TDirOpenForm&>(dialog);
            form.EditPath->setText(chosen.path());
            form.button_ok->click();
        });
        fixture.Main().hide();
        fixture.Messages.Answer(true); // 是否备份数据
        fixture.Messages.Answer(true); // choose a new folder
        fixture.Main().show();
        TScreenFixture::Settle();
        // The new folder is stored with a trailing slash.
        QCOMPARE(RegReadString("QXMotraData"), chosen.path() + "/");
        QVERIFY(QFileInfo::exists(chosen.path() + "/" + SessionCompanyName + ArchiveAt903));
        // The second message names the missing folder without its trailing slash.
        QCOMPARE(fixture.Messages.Texts().at(1),
                 "指定保存数据备份文件的路径是:" + fixture.Installation.Root() + "/gone\n"
                     "此路径不存在,是否选择新的保存数据备份文件的路径");
    }

    void folderRoutines()
    {
        TScreenFixture fixture;
        QTemporaryDir folder;
        // An existing folder comes back unchanged.
        QCOMPARE(TBackupFolder::CheckBackupDir("QXMotraData", folder.path() + "/", false), folder.path() + "/");
        // Asked with a stored folder, answered No and the picker cancelled:
        // nothing, and the stored value stays.
        RegWriteString("QXMotraData", folder.path() + "/");
        // Every dialog is rejected, which cancels the picker.
        fixture.DriveDialogs([](QDialog& dialog) { dialog.reject(); });
        fixture.Messages.Answer(false);
        QCOMPARE(TBackupFolder::ChooseBackupDir("QXMotraData", true), QString());
        QCOMPARE(RegReadString("QXMotraData"), folder.path() + "/");
        // From the menu a missing folder is refused without a choice.
        fixture.Messages.Clear();
        QCOMPARE(TBackupFolder::CheckBackupDir("QXMotraData", folder.path() + "/no/", false), QString());
        QCOMPARE(fixture.Messages.Texts(),
                 QStringList({"指定保存数据备份文件的路径是:" + folder.path() + "/no\n此路径不存在,不能保存数据备份文件"}));
    }

    void reminderCheckAtStart_data()
    {
        QTest::addColumn<int>("choice");
        QTest::addColumn<int>("range");
        QTest::addColumn<QStringList>("listed");
        // 2026-07-03 is a Friday: the week runs from 06-29 to 07-05.
        QTest::newRow("到期事务") << 0 << 0 << QStringList({"2026000001", "2026000002"});
        // 2026000002 and 2026000003 fall in the week; 2026000005 does too, but it is a void
        // reminder and is left out.
        QTest::newRow("本周事务") << 2 << 4 << QStringList({"2026000002", "2026000003"});
        // The month row keeps 2026000003 and 2026000004, and again excludes the void 2026000005.
        QTest::newRow("本月事务") << 3 << 7 << QStringList({"2026000003", "2026000004"});
    }

    void reminderCheckAtStart()
    {
        QFETCH(int, choice);
        QFETCH(int, range);
        QFETCH(QStringList, listed);
        TScreenFixture fixture;
        const QList<QPair<QString, QString>> reminders = {
            {"2026000001", "2026-06-15"}, {"2026000002", "2026-06-30"}, {"2026000003", "2026-07-05"},
            {"2026000004", "2026-07-31"}, {"2026000005", "2026-07-01"}};
        // Only 2026000005 ends in 5, so it alone gets the status "作废提醒"; all the others are
        // "有效提醒".
        for (const auto& [id, date] : reminders)
            ExecSql(MainDatabaseName,
                    "INSERT INTO QX_CAR_AWAKE_TABLE(AWAKE_ID,CAR_RECORD_ID,AWAKE_DATE,AWAKE_NAME,AWAKE_EMPLOYEE_NAME,"
                    "STATUS) VALUES(:ID,'CAR_RECORD_ID',:DATE,'年检','张三',:STATUS)",
                    {{"ID", id}, {"DATE", date}, {"STATUS", id.endsWith('5') ? "作废提醒" : "有效提醒"}});
        // The start-up reminder check is switched on.
        WriteSetting("启动事务提醒", "是");
        fixture.DriveDialogs([choice](QDialog& dialog) {
            auto& form = dynamic_cast<TSelectItemQueryForm&>(dialog);
            QCOMPARE(form.windowTitle(), QString("事务提醒范围选择"));
            // The row's choice is picked in the range dialog and confirmed.
            form.SetItemIndex(choice);
            form.button_ok->click();
        });
        fixture.Main().hide();
        fixture.Main().show();
        TScreenFixture::Settle();
        // Driving stops before the reminder screen is inspected.
        fixture.StopDrivingDialogs();
        auto* screen = qobject_cast<TCarAwakeForm*>(fixture.Main().QXMain->OpenScreen("CarAwakeForm"));
        QVERIFY(screen);
        QCOMPARE(screen->SelectedRange(), range);
        // The screen filters on status "有效提醒", which keeps the void reminder out of every row.
        QCOMPARE(screen->FindBanner->text(), QString("查找条件：状态 等于 有效提醒"));
        QStringList ids;
        // The ids are read row by row through the query, in its order.
        for (int row = 0; row < screen->Query->RecordCount(); ++row) {
            screen->Query->MoveTo(row);
            ids << screen->Query->FieldText("AWAKE_ID");
        }
        QCOMPARE(ids, listed);
        // No message box came up along the way.
        QVERIFY(fixture.Messages.Messages().isEmpty());
    }

    void reminderCheckWithNothingDue()
    {
        TScreenFixture fixture;
        WriteSetting("启动事务提醒", "是");
        fixture.DriveDialogs([](QDialog& dialog) {
            auto& form = dynamic_cast<TSelectItemQueryForm&>(dialog);
            // Choice 1 runs over a table with no reminders.
            form.SetItemIndex(1);
            form.button_ok->click();
        });
        fixture.Main().hide();
        fixture.Main().show();
        TScreenFixture::Settle();
        QCOMPARE(fixture.Messages.Texts().join(" | "), QString("没有符合条件的事务提醒记录"));
        // With nothing found, only the message appears and the reminder screen stays closed.
        QVERIFY(!fixture.Main().QXMain->OpenScreen("CarAwakeForm"));
    }

    // The command line writes the same archive (unpacked while the program
    // runs), refuses a restore and an import while the program runs on the
    // installation, and fails with exit code 1.
    void commandLine()
    {
        QString output;
        {
            TScreenFixture fixture;
            const QString settings = fixture.Installation.SettingsFile();
            const QString archive = fixture.Installation.Root() + "/archive";
            // While the fixture's program holds the installation, a backup still exits with 0 but
            // reports that the database was not compressed.
            QCOMPARE(RunVekora(settings, {"--backup", archive}, &output), 0);
            QVERIFY2(output.contains("数据库成功备份到：" + archive), qPrintable(output));
            QVERIFY2(output.contains("数据库没有压缩: 另一个程序正在使用数据库"), qPrintable(output));
            // A restore is refused with exit code 1 for the same reason.
            QCOMPARE(RunVekora(settings, {"--restore", archive}, &output), 1);
            QVERIFY2(output.contains("另一个程序正在使用数据库"), qPrintable(output));
            const QString departments = fixture.Installation.Root() + "/departments.csv";
            {
                QFile file(departments);
                QVERIFY(file.open(QIODevice::WriteOnly));
                // A header line and one department name.
                file.write("部门名称\n窗口开着时导入的部门\n");
            }
            QCOMPARE(RunVekora(settings, {"--import", "departments", departments}, &output), 1);
            QVERIFY2(output.contains("另一个程序正在使用数据库"), qPrintable(output));
            // The refused import left no row behind.
            QCOMPARE(QueryNumber(MainDatabaseName,
                                 "SELECT COUNT(*) FROM SYS_COMPANY_TABLE WHERE COMPANY_NAME = '窗口开着时导入的部门'"),
                     0.0);
            // One program per database file, whichever settings file leads to it.
            const QString copy = fixture.Installation.Root() + "/copy.ini";
            QVERIFY(QFile::copy(settings, copy));
            // A copy of the settings file leads to the same database, and the restore is still
            // refused.
            QCOMPARE(RunVekora(copy, {"--restore", archive}, &output), 1);
            QVERIFY2(output.contains("另一个程序正在使用数据库"), qPrintable(output));
            // A target folder that does not exist fails the backup with 1.
            QCOMPARE(RunVekora(settings, {"--backup", fixture.Installation.Root() + "/no/such/folder/x"}), 1);
        }
        // No program runs on this installation.
        TTestInstallation installation;
        // A new installation that no fixture holds, so the command line may restore into it.
        const QString settings = installation.SettingsFile();
        AddPlaces(12);
        const QString archive = installation.Root() + "/archive";
        QCOMPARE(RunVekora(settings, {"--backup", archive}), 0);
        ExecSql(MainDatabaseName, "DELETE FROM QX_WORK_PLACE_TABLE");
        // The test's own connection is dropped before the restore replaces the file, and it is
        // opened again afterwards to count the rows.
        TDatabaseEngine::Disconnect(MainDatabaseName);
        QCOMPARE(RunVekora(settings, {"--restore", archive}, &output), 0);
        QVERIFY2(output.contains("备份的数据库文件已成功恢复"), qPrintable(output));
        // A missing archive fails the restore with exit code 1.
        QCOMPARE(RunVekora(settings, {"--restore", installation.Root() + "/nothing"}), 1);
        TDatabaseEngine::Connect(MainDatabaseName, installation.DataDir());
        // All 12 rows are back.
        QCOMPARE(Places(), 12);
    }
};

QTEST_MAIN(TestSystemCommands)
#include "tst_systemcommands.moc"
