/*
 * Exercises settings kept as name/value rows in SYS_ID_TABLE, with NAME_ID as the name and AUTO_ID
 * as the value. ReadSetting returns an empty string for an absent name, and SettingIsOn holds only
 * for the exact value "是". WriteSetting keeps one row per name and reports a refused write through
 * an info message. Each test runs on a fresh TTestInstallation built in init and destroyed in
 * cleanup, which also releases any clock fixed by TClock::Fix.
 */
#include "Clock.h"
#include "MessageRecorder.h"
#include "QueryShortcuts.h"
#include "Session.h"
#include "SettingsTable.h"
#include "TestInstallation.h"
#include "TestSql.h"

#include <QTest>
#include <memory>

namespace {

// QueryNumber gives a double, as the 2.0 comparison below shows, so the count is cast to int; the
// name is bound as a parameter.
int RowsNamed(const QString& name)
{
    return int(
        QueryNumber(MainDatabaseName, "SELECT COUNT(*) FROM SYS_ID_TABLE WHERE NAME_ID = :NAME", {{"NAME", name}}));
}

} // namespace

class TestSettingsTable : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TTestInstallation> installation_;

private Q_SLOTS:
    void init() { installation_ = std::make_unique<TTestInstallation>(); }
    void cleanup()
    {
        installation_.reset();
        TClock::Release();
    }

    void missingSetting()
    {
        TMessageRecorder recorder;
        // An absent setting reads as empty and is simply off, with no message raised.
        QCOMPARE(ReadSetting("车辆编号"), QString());
        QVERIFY(!SettingIsOn("车辆编号"));
        QCOMPARE(recorder.Messages(), QStringList());
    }

    void settingIsOn_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("on");

        QTest::newRow("是") << "是" << true;
        QTest::newRow("否") << "否" << false;
        QTest::newRow("empty") << "" << false;
        // No trimming happens: a trailing blank makes the value differ from "是".
        QTest::newRow("trailing blank") << "是 " << false;
        QTest::newRow("one") << "1" << false;
        QTest::newRow("yes") << "yes" << false;
    }

    void settingIsOn()
    {
        QFETCH(QString, value);
        QFETCH(bool, on);
        // The row is inserted with direct SQL, so ReadSetting and SettingIsOn are checked apart
        // from WriteSetting.
        QVERIFY(ExecSql(MainDatabaseName, "INSERT INTO SYS_ID_TABLE(NAME_ID,AUTO_ID) VALUES('任务编号',:VALUE)",
                        {{"VALUE", value}}));
        QCOMPARE(ReadSetting("任务编号"), value);
        QCOMPARE(SettingIsOn("任务编号"), on);
        QVERIFY(!SettingIsOn("维修编号"));
    }

    void writeTwiceKeepsOneRow()
    {
        TMessageRecorder recorder;
        WriteSetting("车辆显示方式", "1");
        QCOMPARE(RowsNamed("车辆显示方式"), 1);
        // A second write to the same name must update the row, not add another.
        WriteSetting("车辆显示方式", "2");
        QCOMPARE(RowsNamed("车辆显示方式"), 1);
        QCOMPARE(ReadSetting("车辆显示方式"), QString("2"));

        WriteSetting("员工编号", "是");
        QVERIFY(SettingIsOn("员工编号"));
        QCOMPARE(ReadSetting("车辆显示方式"), QString("2"));
        QCOMPARE(QueryNumber(MainDatabaseName, "SELECT COUNT(*) FROM SYS_ID_TABLE"), 2.0);
        QCOMPARE(recorder.Messages(), QStringList());
    }

    void namesAreTakenAsTyped()
    {
        // Quotes in a name are stored and matched as plain text, so they never change the query.
        WriteSetting("' OR '1'='1", "是");
        WriteSetting("车辆编号", "否");
        QCOMPARE(RowsNamed("' OR '1'='1"), 1);
        QVERIFY(SettingIsOn("' OR '1'='1"));
        QVERIFY(!SettingIsOn("车辆编号"));
        QVERIFY(!SettingIsOn("' OR NAME_ID = '' OR '1'='1"));
    }

    void failedWriteIsReported()
    {
        // The table refuses every change; reading still works.
        QVERIFY(TTestSql::RefuseChanges("REFUSE_INSERT", "INSERT", "SYS_ID_TABLE"));
        QVERIFY(TTestSql::RefuseChanges("REFUSE_UPDATE", "UPDATE", "SYS_ID_TABLE"));
        TMessageRecorder recorder;
        WriteSetting("车辆编号", "是");
        QCOMPARE(recorder.Messages(), QStringList({"info: 参数保存过程发生错误"}));
        QCOMPARE(ReadSetting("车辆编号"), QString());

        // An existing row goes through UPDATE, which fails as well.
        QVERIFY(TTestSql::DropTrigger("REFUSE_INSERT", "SYS_ID_TABLE"));
        // This write finds no row and, with the insert trigger gone, stores "否"; the write after
        // it then meets the still-refused UPDATE.
        WriteSetting("车辆编号", "否");
        recorder.Clear();
        WriteSetting("车辆编号", "是");
        QCOMPARE(recorder.Messages(), QStringList({"info: 参数保存过程发生错误"}));
        QCOMPARE(ReadSetting("车辆编号"), QString("否"));
    }

    void refreshWorkDate()
    {
        // The time is one second before midnight, and WorkDate is expected to hold the fixed date
        // in yyyy-MM-dd form.
        TClock::Fix(QDateTime(QDate(2006, 1, 2), QTime(23, 59, 59)));
        WorkDate.clear();
        RefreshWorkDate();
        QCOMPARE(WorkDate, QString("2006-01-02"));
    }
};

QTEST_GUILESS_MAIN(TestSettingsTable)
#include "tst_settingstable.moc"
