/*
 * System tests of the data repair screen, driven through the menu of a TScreenFixture. Repair
 * answers each modal dialog by its type: it presses repair in the repair window, answers the
 * directory picker, and reads the message-list window. Into a TRun it records what was visible
 * while the repair ran and after it. The tests damage the database file by overwriting bytes while
 * disconnected, then check the message boxes, the listed lines, the safety copy and the rows that
 * remain. init and cleanup give each test an empty copy directory of its own.
 */
#include "DataRebuildForm.h"
#include "DatabaseEngine.h"
#include "DatabaseDamage.h"
#include "DirOpenForm.h"
#include "ErrorMsgForm.h"
#include "LateStop.h"
#include "ScreenFixture.h"
#include "Session.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

namespace {

// All rows go in one transaction. IDs are zero-padded to 12 digits after "C", e.g. i = 7 gives
// "C000000000007". Each row gets an 80-character note.
void AddTasks(int count)
{
    QVERIFY(ExecSql(MainDatabaseName, "BEGIN"));
    for (int i = 0; i < count; ++i)
        QVERIFY(ExecSql(MainDatabaseName,
                        "INSERT INTO QX_CAR_WORK_TABLE(CAR_WORK_ID,WORK_ID,WORK_START_DATE,NOTE) VALUES(:ID,:W,'2026-01-01',:N)",
                        {{"ID", QString("C%1").arg(i, 12, 10, QChar('0'))},
                         {"W", QString::number(i)},
                         {"N", QString(80, QChar('n'))}}));
    QVERIFY(ExecSql(MainDatabaseName, "COMMIT"));
}

int Tasks()
{
    return TScreenFixture::Count("SELECT COUNT(*) FROM QX_CAR_WORK_TABLE");
}

QString DatabaseFile()
{
    return TDatabaseEngine::DatabaseFile(DataDir);
}

// What the dialogs of a repair saw.
struct TRun
{
    QStringList ListLines; // the message-list window's lines; empty when it did not show
    // True when, as the list showed, the repair window's progress bar was visible and full.
    bool ProgressShownWhileRepairing = false;
    // True when, after repair returned, the explanation label was back and the progress bar hidden
    // again.
    bool ExplanationBackAfterwards = false;
};

} // namespace

class TestDataRebuildForm : public QObject
{
    Q_OBJECT

private:
    QString backups_;

    // Chooses 数据修复 in the menu, presses "修复", answers the directory
    // picker with `directory` (cancels it when empty) and closes the repair
    // window at the end.
    TRun Repair(TScreenFixture& fixture, const QString& directory)
    {
        TRun run;
        // The callback runs for each modal dialog. The picker and the list open inside the repair
        // click, so by the time the click returns both have been answered.
        fixture.DriveDialogs([&](QDialog& dialog) {
            if (auto* form = dynamic_cast<TDataRebuildForm*>(&dialog)) {
                QCOMPARE(form->windowTitle(), QString("数据修复管理窗口"));
                QVERIFY(form->Label1->isVisible());
                QVERIFY(!form->PBProgressBar->isVisible());
                QTest::mouseClick(form->button_repair, Qt::LeftButton);
                // Read before close is pressed, while the repair window still shows its final
                // state.
                run.ExplanationBackAfterwards = form->Label1->isVisible() && !form->PBProgressBar->isVisible();
                QTest::mouseClick(form->button_close, Qt::LeftButton);
            } else if (auto* picker = dynamic_cast<TDirOpenForm*>(&dialog)) {
                if (directory.isEmpty()) {
                    QTest::mouseClick(picker->button_cancel, Qt::LeftButton);
                    return;
                }
                picker->EditPath->setText(directory);
                QTest::mouseClick(picker->button_ok, Qt::LeftButton);
            } else if (auto* list = dynamic_cast<TErrorMsgForm*>(&dialog)) {
                run.ListLines = list->Lines();
                // The list is expected to be a child of the repair window; when it is not, the
                // progress check stays false.
                auto* rebuild = qobject_cast<TDataRebuildForm*>(list->parentWidget());
                run.ProgressShownWhileRepairing = rebuild && rebuild->PBProgressBar->isVisible()
                                                  && rebuild->PBProgressBar->value() == rebuild->PBProgressBar->maximum();
                list->accept();
            }
        });
        fixture.OpenScreen("数据修复");
        fixture.StopDrivingDialogs();
        return run;
    }

    // The file name expected for the safety copy in the chosen directory.
    static QString CopyName()
    {
        return "Vekora数据修复前2026-07-03 09.00备份文件";
    }

private Q_SLOTS:
    void init()
    {
        // The process ID in the path keeps parallel test runs apart; the directory is emptied and
        // made anew before each test.
        backups_ = QDir::tempPath() + "/vekora-repair-copies-" + QString::number(QCoreApplication::applicationPid());
        QDir(backups_).removeRecursively();
        QVERIFY(QDir().mkpath(backups_));
    }

    void cleanup()
    {
        QDir(backups_).removeRecursively();
    }

    void cancelledPickerChangesNothing()
    {
        TScreenFixture fixture;
        const TRun run = Repair(fixture, QString());
        // Only the request to choose a place appears: no copy, no list, and the copy directory
        // stays empty.
        QCOMPARE(fixture.Messages.Texts(), QStringList{"修复前需要备份一下数据库文件,请选择保存备份文件的位置"});
        QVERIFY(run.ListLines.isEmpty());
        QCOMPARE(QDir(backups_).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList{});
    }

    // Sound tables: the safety copy, then "数据库文件修复完成" and no list.
    void soundDatabaseIsCopiedAndFound()
    {
        TScreenFixture fixture;
        AddTasks(50);
        const TRun run = Repair(fixture, backups_);
        // The message shows the path with native separators, so the expected text is built the
        // same way.
        const QString copy = QDir::toNativeSeparators(backups_ + "/") + CopyName();
        QCOMPARE(fixture.Messages.Texts(), (QStringList{"修复前需要备份一下数据库文件,请选择保存备份文件的位置",
                                                        "数据库文件成功备份到：" + copy, "数据库文件修复完成"}));
        QVERIFY(run.ListLines.isEmpty());
        QVERIFY(run.ExplanationBackAfterwards);
        // The copy is checked as a database file under that name, and it must not be empty.
        QVERIFY(QFileInfo(TDatabaseEngine::DatabaseFile(copy)).size() > 0);
        QCOMPARE(Tasks(), 50);
    }

    // A damaged page of the work tasks: the copy keeps the damaged file,
    // the table is rebuilt with every other row and the loss is listed;
    // "停止" pressed once the last table is done stops nothing.
    void damagedTableIsRebuiltAndListed_data()
    {
        QTest::addColumn<bool>("lateStop");
        QTest::newRow("repaired") << false;
        QTest::newRow("停止 at the last moment") << true;
    }

    void damagedTableIsRebuiltAndListed()
    {
        QFETCH(bool, lateStop);
        TScreenFixture fixture;
        AddTasks(3000);
        // Finds a leaf page of the work-task table in the middle of the file, with its file offset
        // and the rowids stored on it; the rows on that page are the ones the repair loses.
        const auto leaf = TDatabaseDamage::MiddleLeaf(MainDatabaseName, DatabaseFile(), "QX_CAR_WORK_TABLE");
        QVERIFY(leaf.Offset > 0);
        // The connection is closed while the file is overwritten and opened again afterwards, so
        // the damage is what the program reads.
        TDatabaseEngine::Disconnect(MainDatabaseName);
        QVERIFY(TDatabaseDamage::Overwrite(DatabaseFile(), leaf.Offset, 8));
        TDatabaseEngine::Connect(MainDatabaseName, DataDir);

        // The stopper lives through the whole repair, and it must have pressed exactly once.
        std::unique_ptr<TLateStop> stop(lateStop ? new TLateStop : nullptr);
        const TRun run = Repair(fixture, backups_);

        QCOMPARE(stop ? stop->Presses() : 0, lateStop ? 1 : 0);
        const QString lost = QString::number(leaf.Rowids.size());
        QCOMPARE(run.ListLines, (QStringList{"QX_CAR_WORK_TABLE 数据文件已修复，有 " + lost + " 条记录不能读出",
                                             "---------------------------------------------------",
                                             "数据库文件修复完成"}));
        QVERIFY(run.ProgressShownWhileRepairing);
        QVERIFY(run.ExplanationBackAfterwards);
        QCOMPARE(Tasks(), 3000 - int(leaf.Rowids.size()));
        // A sound database gives one "ok" row from the integrity check, so zero other rows means
        // the rebuilt file is whole.
        QCOMPARE(TScreenFixture::Count("SELECT COUNT(*) FROM pragma_integrity_check WHERE integrity_check <> 'ok'"), 0);
        // The completion text goes to the list instead of a message box.
        QCOMPARE(fixture.Messages.Texts().size(), 2); // the request and the copy
    }

    // A table that cannot be rebuilt (its rows break its unique index) is
    // listed and stays as it was; the damaged work tasks are repaired.
    void tableThatCannotBeRebuiltIsListedTheOthersRepaired()
    {
        TScreenFixture fixture;
        AddTasks(3000);
        // Two rows with the same user, group and program differ only in their right. Turning the
        // index unique afterwards makes that table impossible to rebuild.
        for (const QString right : {"是", "否"})
            QVERIFY(ExecSql(MainDatabaseName,
                            "INSERT INTO SYS_RIGHT_TABLE(USE_ID,COMPOSE_ID,PROGRAM_ID,ADD_RIGHT) VALUES('C1',1,1,:R)",
                            {{"R", right}}));
        const auto leaf = TDatabaseDamage::MiddleLeaf(MainDatabaseName, DatabaseFile(), "QX_CAR_WORK_TABLE");
        QVERIFY(leaf.Offset > 0);
        TDatabaseEngine::Disconnect(MainDatabaseName);
        QVERIFY(TDatabaseDamage::Overwrite(DatabaseFile(), leaf.Offset, 8));
        QVERIFY(TDatabaseDamage::MakeIndexUnique(DatabaseFile(), "IX_SYS_RIGHT_USE"));
        TDatabaseEngine::Connect(MainDatabaseName, DataDir);

        const TRun run = Repair(fixture, backups_);

        const QString lost = QString::number(leaf.Rowids.size());
        QCOMPARE(run.ListLines, (QStringList{"QX_CAR_WORK_TABLE 数据文件已修复，有 " + lost + " 条记录不能读出",
                                             "---------------------------------------------------",
                                             "SYS_RIGHT_TABLE 数据文件修复失败！",
                                             "---------------------------------------------------",
                                             "能修复的数据表已修复,不能修复的数据表保持原样"}));
        QCOMPARE(Tasks(), 3000 - int(leaf.Rowids.size()));
        // Both rows are still there, so the failed table was left as it was.
        QCOMPARE(TScreenFixture::Count("SELECT COUNT(*) FROM SYS_RIGHT_TABLE WHERE USE_ID = 'C1'"), 2);
    }

    // The table list damaged while the program runs: reported in the
    // list, not left to end silently or crash.
    void unreadableTableListIsListed()
    {
        TScreenFixture fixture;
        // The checkpoint empties the write-ahead log into the file. Bytes 100 to 139 are then
        // overwritten while the program stays connected; they lie just past SQLite's 100-byte file
        // header, on the page that holds the table list.
        QVERIFY(ExecSql(MainDatabaseName, "PRAGMA wal_checkpoint(TRUNCATE)"));
        QVERIFY(TDatabaseDamage::Overwrite(DatabaseFile(), 100, 40));
        const TRun run = Repair(fixture, backups_);
        // On failure the message prints the lines that were shown.
        QVERIFY2(run.ListLines.size() == 2, qPrintable(run.ListLines.join('\n')));
        QVERIFY2(run.ListLines.first().contains("已损坏") && run.ListLines.first().contains("不能修复！"),
                 qPrintable(run.ListLines.first()));
    }

    void missingDataDirectoryIsReported()
    {
        TScreenFixture fixture;
        // DataDir is restored before the checks, so a failed comparison does not leave the missing
        // directory for later tests.
        const QString kept = DataDir;
        DataDir = fixture.Installation.Root() + "/没有的目录";
        const TRun run = Repair(fixture, backups_);
        DataDir = kept;
        QCOMPARE(fixture.Messages.Texts(), (QStringList{"修复前需要备份一下数据库文件,请选择保存备份文件的位置",
                                                        "数据库目录不存在,不能修复: " + fixture.Installation.Root()
                                                            + "/没有的目录"}));
        QVERIFY(run.ListLines.isEmpty());
    }

    // A copy into the data directory itself would never end: refused.
    void copyIntoTheDataDirectoryFails()
    {
        TScreenFixture fixture;
        // Repair is called only for its messages; the copy fails and no repair follows.
        Repair(fixture, DataDir);
        QCOMPARE(fixture.Messages.Texts(), (QStringList{"修复前需要备份一下数据库文件,请选择保存备份文件的位置",
                                                        "数据库文件备份失败"}));
    }

    void onlyAdministratorsRepair()
    {
        TScreenFixture fixture;
        // Without administrator rights no dialog may open; the menu only reports the missing
        // right.
        IsSysUser = false;
        bool shown = false;
        fixture.DriveDialogs([&shown](QDialog&) { shown = true; });
        fixture.OpenScreen("数据修复");
        QVERIFY(!shown);
        QCOMPARE(fixture.Messages.Texts(), QStringList{"您没有在程序\"数据修复\"中的权限"});
    }
};

QTEST_MAIN(TestDataRebuildForm)
#include "tst_datarebuildform.moc"
