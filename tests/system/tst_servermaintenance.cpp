/*
 * Runs only against a PostgreSQL test server; init skips every test otherwise. Each test triggers
 * backup, restore, deletion or repair through the menu, the deletion screen or the repair dialog.
 * It expects the text TDatabaseEngine::ServerToolsMessage builds for that action. Where a work
 * task was seeded, the count must still be 1 afterwards.
 */
#include "DataRebuildForm.h"
#include "DatabaseEngine.h"
#include "DeleteDataForm.h"
#include "ScreenFixture.h"
#include "Session.h"
#include "TestInstallation.h"

#include <QPushButton>
#include <QTest>

// On a server installation the work the program does only on an SQLite file
// (backup, restore, outdated-data deletion, table repair) says so plainly and
// changes nothing.
class TestServerMaintenance : public QObject
{
    Q_OBJECT

    static void AddTask()
    {
        QVERIFY(ExecSql(MainDatabaseName, "INSERT INTO QX_CAR_WORK_TABLE(CAR_WORK_ID,WORK_START_DATE,STATUS) "
                                          "VALUES('C1','2003-04-01','未完工')"));
    }

    // Counts the seeded task, which must still be 1 after a refused action.
    static int Tasks() { return TScreenFixture::Count("SELECT COUNT(*) FROM QX_CAR_WORK_TABLE"); }

private Q_SLOTS:
    void init()
    {
        if (!TTestInstallation::OnServer())
            QSKIP("needs the PostgreSQL test server (VEKORA_TEST_ENGINE=postgres)");
    }

    void backupAndRestoreFromTheMenuRefuse()
    {
        TScreenFixture fixture;
        AddTask();
        fixture.Main().MenuAction("数据备份")->trigger();
        TScreenFixture::Settle();
        fixture.Main().MenuAction("数据恢复")->trigger();
        TScreenFixture::Settle();
        QCOMPARE(fixture.Messages.Texts(), (QStringList{TDatabaseEngine::ServerToolsMessage("备份数据"),
                                                        TDatabaseEngine::ServerToolsMessage("恢复数据")}));
        QCOMPARE(Tasks(), 1);
    }

    void deletionRefusesBeforeAsking()
    {
        TScreenFixture fixture;
        AddTask();
        auto* form = fixture.Open<TDeleteDataForm>("过时数据删除");
        QVERIFY(form);
        QVERIFY(QTest::qWaitForWindowExposed(form));
        // No option is chosen, yet the server message comes instead of the option refusal, so the
        // server check runs first.
        QTest::mouseClick(form->button_ok, Qt::LeftButton);
        QCOMPARE(fixture.Messages.Texts(), QStringList{TDatabaseEngine::ServerToolsMessage("删除过时数据")});
        QCOMPARE(Tasks(), 1);
    }

    void repairRefusesBeforeCopying()
    {
        TScreenFixture fixture;
        fixture.DriveDialogs([](QDialog& dialog) {
            if (auto* form = dynamic_cast<TDataRebuildForm*>(&dialog)) {
                // The handler presses repair, then close; the repair must raise no other dialog.
                QTest::mouseClick(form->button_repair, Qt::LeftButton);
                QTest::mouseClick(form->button_close, Qt::LeftButton);
            } else {
                // Rejecting first closes the unexpected dialog so the test cannot hang before
                // QFAIL ends it.
                dialog.reject(); // no directory picker may come up
                QFAIL("the repair asked for a directory");
            }
        });
        fixture.OpenScreen("数据修复");
        // Driving stops here so the handler does not answer dialogs after the screen has run.
        fixture.StopDrivingDialogs();
        QCOMPARE(fixture.Messages.Texts(), QStringList{TDatabaseEngine::ServerToolsMessage("修复数据表")});
    }
};

QTEST_MAIN(TestServerMaintenance)
#include "tst_servermaintenance.moc"
