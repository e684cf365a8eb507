/*
 * Checks that each option of TOutdatedDataDeleter removes only its records dated up to the given
 * year, together with what belongs to them, while master data stays. AddData seeds one fixed set
 * of rows through the installation's main connection. Keys reads back one column per table, and
 * Snapshot turns every watched table into text for all-or-nothing comparisons. Delete works on an
 * already open connection and throws when a statement fails. The static Run opens its own
 * connection on the database file, packs afterwards and reports Deleted, Packed, Cancelled and
 * Error.
 */
#include "DatabaseEngine.h"
#include "Errors.h"
#include "OutdatedDataDeleter.h"
#include "Session.h"
#include "TestInstallation.h"

#include <QDir>
#include <QFile>
#include <QSqlRecord>
#include <QTest>

namespace {

// Runs on the installation's main connection; parameters are bound by name, so ":I" takes the "I"
// entry.
void Exec(const QString& sql, const TParams& params = {})
{
    TDatabaseEngine::Run(MainDatabaseName, sql, params);
}

void AddTask(const QString& id, const QString& start)
{
    // An empty start is stored as NULL rather than as "", so a task like CNONE has no date for any
    // year cut to match.
    Exec("INSERT INTO QX_CAR_WORK_TABLE(CAR_WORK_ID,CAR_RECORD_ID,WORK_START_DATE,STATUS) VALUES(:I,'A1',:D,'未完工')",
         {{"I", id}, {"D", start.isEmpty() ? QVariant() : QVariant(start)}});
}

void AddRepair(const QString& id, const QString& date)
{
    // Repairs, like tasks and reminders, are all tied to vehicle A1.
    Exec("INSERT INTO QX_CAR_REPAIR_TABLE(CAR_REPAIR_ID,CAR_RECORD_ID,CAR_REPAIR_DATE,STATUS) VALUES(:I,'A1',:D,'未审核')",
         {{"I", id}, {"D", date}});
}

void AddMoney(const QString& id, const QString& owner, const QString& date)
{
    // `owner` goes into CAR_WORK_ID, which ties an item to a task or repair by its ID; an empty
    // owner ties it to neither, as with M2002 and M2004. Every item takes in 1.
    Exec("INSERT INTO QX_INTO_OUT_MONEY_TABLE(MONEY_RECORD_ID,CAR_WORK_ID,MONEY_DATE,MONEY_INTO_NUMBER) VALUES(:I,:O,:D,1)",
         {{"I", id}, {"O", owner}, {"D", date}});
}

void AddReminder(const QString& id, const QString& date)
{
    Exec("INSERT INTO QX_CAR_AWAKE_TABLE(AWAKE_ID,CAR_RECORD_ID,AWAKE_DATE,STATUS) VALUES(:I,'A1',:D,'有效提醒')",
         {{"I", id}, {"D", date}});
}

// Work tasks, repairs, their money items, typed ledger entries, reminders,
// vehicles with a picture and a document (stored files beside the
// database), employees, and master data the deletion must leave alone.
void AddData(const QString& dataDir)
{
    // Tasks and repairs fall on either side of the 2003 cut, with items dated across the cut from
    // their owners, so the rows show whether an item goes by its owner or by its own date.
    AddTask("C2002", "2002-05-01");
    AddTask("C2003", "2003-12-31");
    AddTask("C2004", "2004-01-01");
    AddTask("CNONE", "");
    AddMoney("C2002a", "C2002", "2004-02-01"); // an item paid later than its task
    AddMoney("C2003a", "C2003", "2003-12-31");
    AddMoney("C2004a", "C2004", "2004-01-05");
    AddRepair("B2003", "2003-06-30");
    AddRepair("B2005", "2005-01-01");
    AddMoney("B2003a", "B2003", "2003-07-01");
    AddMoney("B2003", "B2003", "2003-06-30"); // the repair's cost entry
    AddMoney("B2005a", "B2005", "2005-01-02");
    // Ledger entries tied to nothing, one on each side of 2003: only the money option can take
    // them.
    AddMoney("M2002", "", "2002-01-01");
    AddMoney("M2004", "", "2004-12-31");
    AddReminder("W2003", "2003-01-01");
    AddReminder("W2004", "2004-03-01");
    // A1 gets the picture and A2 the document, so both vehicles carry a stored file.
    Exec("INSERT INTO QX_CAR_TABLE(CAR_TYPE_ID,CAR_RECORD_ID,CAR_ID) VALUES('T1','A1','京A1'),('T1','A2','京A2')");
    Exec("INSERT INTO QX_CAR_PICTURE_TABLE(CAR_RECORD_ID,CAR_PICTURE_ID) VALUES('A1','P1')");
    Exec("INSERT INTO QX_CAR_FILE_TABLE(FILE_RECORD_ID,CAR_RECORD_ID) VALUES('F1','A2')");
    Exec("INSERT INTO QX_EMPLOYEE_TABLE(COMPANY_ID,EMPLOYEE_ID,EMPLOYEE_NAME) VALUES('G001','E1','张三')");
    Exec("INSERT INTO QX_CAR_TYPE_TABLE(CAR_TYPE_ID,PRIOR_ID,CAR_TYPE_NAME,ORDER_ID) VALUES('T1','G001','货车',1)");
    Exec("INSERT INTO SYS_COMPANY_TABLE(COMPANY_ID,PRIOR_ID,COMPANY_NAME,ORDER_ID) VALUES('G001','G002','宏达',1)");
    Exec("INSERT INTO QX_WORK_PLACE_TABLE(WORK_PLACE) VALUES('北京')");
    // Each stored file is named by its record's ID (P1, F1) in the data folder beside the
    // database; whether it still exists later shows whether a deletion took it.
    for (const QString id : {"P1", "F1"}) {
        QFile file(QDir(dataDir).filePath(id));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("stored");
    }
}

const QStringList& WatchedTables()
{
    // Every table a deletion could touch, plus master data that must stay; Snapshot covers them
    // all. The static list is built once, on the first call.
    static const QStringList tables = {"QX_CAR_WORK_TABLE",   "QX_CAR_REPAIR_TABLE", "QX_INTO_OUT_MONEY_TABLE",
                                       "QX_CAR_AWAKE_TABLE",  "QX_CAR_TABLE",        "QX_CAR_PICTURE_TABLE",
                                       "QX_CAR_FILE_TABLE",   "QX_EMPLOYEE_TABLE",   "QX_CAR_TYPE_TABLE",
                                       "SYS_COMPANY_TABLE",   "QX_WORK_PLACE_TABLE", "SYS_PROGRAM_TABLE"};
    return tables;
}

// The first column of every row of `table`, in order.
QStringList Keys(const QString& table)
{
    QStringList keys;
    // ORDER BY 1 sorts by the first column, so the expected lists in the data rows are given in
    // that order.
    QSqlQuery query = TDatabaseEngine::Run(MainDatabaseName, "SELECT * FROM " + table + " ORDER BY 1");
    while (query.next())
        keys << query.value(table == "QX_CAR_TABLE" || table == "QX_CAR_PICTURE_TABLE" ? 1 : 0).toString();
    return keys;
}

// Every row of every watched table as text.
QString Snapshot()
{
    QStringList lines;
    for (const QString& table : WatchedTables()) {
        // Rows are taken by rowid, so two snapshots of unchanged tables come out equal; every
        // column becomes text joined with '|'.
        QSqlQuery query = TDatabaseEngine::Run(MainDatabaseName, "SELECT * FROM " + table + " ORDER BY rowid");
        while (query.next()) {
            QStringList cells;
            for (int column = 0; column < query.record().count(); ++column)
                cells << query.value(column).toString();
            lines << table + ": " + cells.join('|');
        }
    }
    return lines.join('\n');
}

void AddManyTasks(int count)
{
    // One transaction around all inserts, so thousands of rows commit at once; every row is dated
    // 2001-03-04, before any cut the tests use.
    TDatabaseEngine::BeginTransaction(MainDatabaseName);
    for (int i = 0; i < count; ++i)
        AddTask(QString("CM%1").arg(i), "2001-03-04");
    TDatabaseEngine::Commit(MainDatabaseName);
}

} // namespace

class TestOutdatedDataDeleter : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void optionDeletesItsRecordsAndWhatBelongsToThem_data()
    {
        QTest::addColumn<int>("option");
        QTest::addColumn<int>("year");
        QTest::addColumn<QString>("table");
        // "left" lists the keys that must remain in `table`, in the order Keys returns them.
        QTest::addColumn<QStringList>("left");
        using D = TOutdatedDataDeleter;
        // Tasks up to 2003 go with their items, whenever those were paid;
        // the task without a date stays.
        QTest::newRow("tasks: tasks") << int(D::WorkTasks) << 2003 << "QX_CAR_WORK_TABLE" << QStringList{"C2004", "CNONE"};
        // Items go with their task: C2002a, paid in 2004, goes with C2002, while C2004a stays with
        // C2004; M2002 from 2002 stays because it has no task, and repair items are untouched.
        QTest::newRow("tasks: ledger")
            << int(D::WorkTasks) << 2003 << "QX_INTO_OUT_MONEY_TABLE"
            << QStringList{"B2003", "B2003a", "B2005a", "C2004a", "M2002", "M2004"};
        // WorkTasks leaves repairs alone.
        QTest::newRow("tasks: repairs") << int(D::WorkTasks) << 2003 << "QX_CAR_REPAIR_TABLE" << QStringList{"B2003", "B2005"};
        // A repair goes with its payments and its cost entry.
        QTest::newRow("repairs: repairs") << int(D::Repairs) << 2003 << "QX_CAR_REPAIR_TABLE" << QStringList{"B2005"};
        // B2003 goes with its payment B2003a and its cost entry, whose ID is the repair's own;
        // task items and untied entries stay, whatever their dates.
        QTest::newRow("repairs: ledger")
            << int(D::Repairs) << 2003 << "QX_INTO_OUT_MONEY_TABLE"
            << QStringList{"B2005a", "C2002a", "C2003a", "C2004a", "M2002", "M2004"};
        QTest::newRow("repairs: tasks") << int(D::Repairs) << 2003 << "QX_CAR_WORK_TABLE"
                                        << QStringList{"C2002", "C2003", "C2004", "CNONE"};
        // The money option goes by each entry's own date, whatever it belongs to: B2003, B2003a,
        // C2003a and M2002 go; C2002a, paid in 2004, stays though its task is from 2002.
        QTest::newRow("money: ledger") << int(D::MoneyMovements) << 2003 << "QX_INTO_OUT_MONEY_TABLE"
                                       << QStringList{"B2005a", "C2002a", "C2004a", "M2004"};
        // Entries go, the tasks they were paid to stay.
        QTest::newRow("money: tasks stay") << int(D::MoneyMovements) << 2003 << "QX_CAR_WORK_TABLE"
                                           << QStringList{"C2002", "C2003", "C2004", "CNONE"};
        // The cut takes the whole year: W2003, dated 2003-01-01, goes with 2003.
        QTest::newRow("reminders") << int(D::Reminders) << 2003 << "QX_CAR_AWAKE_TABLE" << QStringList{"W2004"};
        // With 2002 the same reminder stays, so nothing later than the given year is taken.
        QTest::newRow("reminders: a year before all") << int(D::Reminders) << 2002 << "QX_CAR_AWAKE_TABLE"
                                                      << QStringList{"W2003", "W2004"};
        // Even with a year past every date, CNONE stays, since its NULL date matches no cut.
        QTest::newRow("a future year takes every task") << int(D::WorkTasks) << 2100 << "QX_CAR_WORK_TABLE"
                                                        << QStringList{"CNONE"};
        // One row per table AllData must empty, vehicles, employees and stored-file records
        // included; year 0 is passed.
        for (const QString table : {"QX_CAR_WORK_TABLE", "QX_CAR_REPAIR_TABLE", "QX_INTO_OUT_MONEY_TABLE",
                                     "QX_CAR_AWAKE_TABLE", "QX_CAR_TABLE", "QX_EMPLOYEE_TABLE", "QX_CAR_PICTURE_TABLE",
                                     "QX_CAR_FILE_TABLE"})
            QTest::newRow(qPrintable("all data: " + table)) << int(D::AllData) << 0 << table << QStringList{};
        // Categories, the company and look-up lists stay whole under AllData.
        QTest::newRow("all data: categories stay") << int(D::AllData) << 0 << "QX_CAR_TYPE_TABLE" << QStringList{"T1"};
        QTest::newRow("all data: company stays") << int(D::AllData) << 0 << "SYS_COMPANY_TABLE" << QStringList{"G001"};
        QTest::newRow("all data: look-up lists stay") << int(D::AllData) << 0 << "QX_WORK_PLACE_TABLE"
                                                      << QStringList{"北京"};
    }

    void optionDeletesItsRecordsAndWhatBelongsToThem()
    {
        QFETCH(int, option);
        QFETCH(int, year);
        QFETCH(QString, table);
        QFETCH(QStringList, left);
        TTestInstallation installation;
        AddData(installation.DataDir());
        // Built on the already open main connection and the data folder where the stored files
        // lie.
        TOutdatedDataDeleter deleter(MainDatabaseName, installation.DataDir());
        deleter.Delete(option, year);
        QCOMPARE(Keys(table), left);
        // FilesLeft must be empty after every option in the table above.
        QVERIFY(deleter.FilesLeft().isEmpty());
    }

    // Deleting old money movements leaves the tasks and repairs they were
    // paid to with the paid and owed amounts of the items they keep (a
    // repair's cost entry follows), stamped by the operator.
    void moneyDeletionKeepsTheBalancesOfWhatStays()
    {
        TTestInstallation installation;
        // The stamp on the edited task and repair is checked below against SessionUserName.
        SessionUserName = "王经理";
        WorkDate = "2026-07-03";
        // Task CT: total 100, paid 50, owed 50.
        Exec("INSERT INTO QX_CAR_WORK_TABLE(CAR_WORK_ID,CAR_RECORD_ID,WORK_START_DATE,WORK_MONEY,WORK_PAY_MONEY,"
             "WORK_OWE_MONEY,STATUS) VALUES('CT','A1','2003-05-01',100,50,50,'已完工')");
        // Repair BR: total 500, paid 300, owed 200.
        Exec("INSERT INTO QX_CAR_REPAIR_TABLE(CAR_REPAIR_ID,CAR_RECORD_ID,CAR_REPAIR_DATE,CAR_REPAIR_MONEY,"
             "CAR_REPAIR_PAY_MONEY,CAR_REPAIR_OWE_MONEY,STATUS) VALUES('BR','A1','2005-01-01',500,300,200,'已审核')");
        const auto money = [](const QString& id, const QString& owner, const QString& date, const QString& column,
                              double amount) {
            // `column` is spliced into the SQL as a column name; MONEY_TYPE follows it, out
            // amounts marked as spending and the others as income.
            Exec("INSERT INTO QX_INTO_OUT_MONEY_TABLE(MONEY_RECORD_ID,CAR_WORK_ID,MONEY_DATE,MONEY_TYPE," + column
                     + ") VALUES(:I,:O,:D,:T,:A)",
                 {{"I", id}, {"O", owner}, {"D", date},
                  {"T", column == "MONEY_OUT_NUMBER" ? "支出" : "收入"}, {"A", amount}});
        };
        // With 2003: CTa goes and CTb stays; BRa goes, while BRb and the cost entry, both from
        // 2005, stay.
        money("CTa", "CT", "2003-06-01", "MONEY_INTO_NUMBER", 30);
        money("CTb", "CT", "2004-06-01", "MONEY_INTO_NUMBER", 20);
        money("BRa", "BR", "2003-12-01", "MONEY_OUT_NUMBER", 200);
        money("BRb", "BR", "2005-02-01", "MONEY_OUT_NUMBER", 100);
        money("BR", "BR", "2005-01-01", "MONEY_OUT_NUMBER", 200); // the cost entry: what is owed

        // Run takes the file path, not a connection name, and opens its own connection; the main
        // connection still sees the result below.
        const auto result = TOutdatedDataDeleter::Run(TDatabaseEngine::DatabaseFile(installation.DataDir()),
                                                      installation.DataDir(), TOutdatedDataDeleter::MoneyMovements,
                                                      2003);
        QVERIFY2(result.Deleted, qPrintable(result.Error));
        const auto stored = [](const QString& sql) {
            QSqlQuery query = TDatabaseEngine::Run(MainDatabaseName, sql);
            return query.next() ? query.value(0).toString() : QString();
        };
        // Worked: CT's paid becomes the kept income, 20, and its owed becomes 100 - 20 = 80.
        QCOMPARE(stored("SELECT printf('%.2f/%.2f ', WORK_PAY_MONEY, WORK_OWE_MONEY) || EDIT_NAME "
                        "FROM QX_CAR_WORK_TABLE"),
                 QString("20.00/80.00 王经理"));
        // BR's paid becomes the kept payment BRb, 100, the cost entry not counted; owed becomes
        // 500 - 100 = 400.
        QCOMPARE(stored("SELECT printf('%.2f/%.2f ', CAR_REPAIR_PAY_MONEY, CAR_REPAIR_OWE_MONEY) || EDIT_NAME "
                        "FROM QX_CAR_REPAIR_TABLE"),
                 QString("100.00/400.00 王经理"));
        // The cost entry follows the new owed amount, 400, up from 200.
        QCOMPARE(stored("SELECT printf('%.2f', MONEY_OUT_NUMBER) FROM QX_INTO_OUT_MONEY_TABLE "
                        "WHERE MONEY_RECORD_ID = 'BR'"),
                 QString("400.00"));
    }

    // The stored copies of the pictures and documents go with all data, and
    // stay with every other option.
    void storedFilesGoWithTheirVehicles_data()
    {
        QTest::addColumn<int>("option");
        QTest::addColumn<bool>("filesLeft");
        // The test uses year 2100, which covers every dated record, so only the option decides
        // whether the files go.
        QTest::newRow("all data") << int(TOutdatedDataDeleter::AllData) << false;
        QTest::newRow("tasks") << int(TOutdatedDataDeleter::WorkTasks) << true;
        QTest::newRow("money") << int(TOutdatedDataDeleter::MoneyMovements) << true;
    }

    void storedFilesGoWithTheirVehicles()
    {
        QFETCH(int, option);
        QFETCH(bool, filesLeft);
        TTestInstallation installation;
        AddData(installation.DataDir());
        const QDir data(installation.DataDir());
        TOutdatedDataDeleter(MainDatabaseName, installation.DataDir()).Delete(option, 2100);
        QCOMPARE(QFile::exists(data.filePath("P1")), filesLeft);
        QCOMPARE(QFile::exists(data.filePath("F1")), filesLeft);
        // The database file sits in the same folder as the stored files and must survive their
        // removal.
        QVERIFY(QFile::exists(TDatabaseEngine::DatabaseFile(installation.DataDir())));
    }

    // A statement that fails part way (a trigger raises an error on the
    // option's last delete) leaves every table and stored file as it was.
    void failingStatementLeavesEverythingAsItWas_data()
    {
        QTest::addColumn<int>("option");
        QTest::addColumn<QString>("failingTable");
        using D = TOutdatedDataDeleter;
        QTest::newRow("tasks") << int(D::WorkTasks) << "QX_CAR_WORK_TABLE";
        QTest::newRow("repairs") << int(D::Repairs) << "QX_CAR_REPAIR_TABLE";
        QTest::newRow("money") << int(D::MoneyMovements) << "QX_INTO_OUT_MONEY_TABLE";
        QTest::newRow("reminders") << int(D::Reminders) << "QX_CAR_AWAKE_TABLE";
        // For AllData the trigger goes once on the last table and once on one in the middle, so a
        // failure after earlier tables were emptied is covered.
        QTest::newRow("all data, last table") << int(D::AllData) << "QX_INTO_OUT_MONEY_TABLE";
        QTest::newRow("all data, middle table") << int(D::AllData) << "QX_EMPLOYEE_TABLE";
    }

    void failingStatementLeavesEverythingAsItWas()
    {
        QFETCH(int, option);
        QFETCH(QString, failingTable);
        TTestInstallation installation;
        AddData(installation.DataDir());
        // RAISE(ABORT) makes the first delete on that table fail inside SQLite; Delete then throws
        // EDBEngineError.
        Exec("CREATE TRIGGER FAIL_DELETE BEFORE DELETE ON " + failingTable
             + " BEGIN SELECT RAISE(ABORT, 'deletion refused'); END");
        const QString before = Snapshot();
        TOutdatedDataDeleter deleter(MainDatabaseName, installation.DataDir());
        QVERIFY_THROWS_EXCEPTION(EDBEngineError, deleter.Delete(option, 2100));
        // Equal snapshots mean the deletes done before the failing one were undone too, so an
        // option's statements stand or fall together.
        QCOMPARE(Snapshot(), before);
        // For AllData too the stored files remain after the failure.
        QVERIFY(QFile::exists(QDir(installation.DataDir()).filePath("P1")));
        QVERIFY(QFile::exists(QDir(installation.DataDir()).filePath("F1")));
        // The connection is usable and outside any transaction afterwards.
        Exec("DROP TRIGGER FAIL_DELETE");
        // The same call now succeeds, and the changed snapshot proves rows went.
        deleter.Delete(option, 2100);
        QVERIFY(Snapshot() != before);
    }

    // The whole run works on a connection of its own and packs afterwards.
    void runDeletesAndPacks()
    {
        TTestInstallation installation;
        AddData(installation.DataDir());
        // 3000 old tasks free many pages for the pack to return.
        AddManyTasks(3000);
        const QString file = TDatabaseEngine::DatabaseFile(installation.DataDir());
        const auto result = TOutdatedDataDeleter::Run(file, installation.DataDir(), TOutdatedDataDeleter::WorkTasks, 2003);
        QVERIFY2(result.Error.isEmpty(), qPrintable(result.Error));
        QVERIFY(result.Deleted);
        QVERIFY(result.Packed);
        QVERIFY(!result.Cancelled);
        QCOMPARE(Keys("QX_CAR_WORK_TABLE"), (QStringList{"C2004", "CNONE"}));
        // freelist_count counts unused pages in the file; 0 means the pack gave back all space the
        // deletes freed.
        QSqlQuery free = TDatabaseEngine::Run(MainDatabaseName, "PRAGMA freelist_count");
        QVERIFY(free.next());
        QCOMPARE(free.value(0).toInt(), 0);
    }

    // "停止" while the deletes run: they stop and nothing is deleted.
    void stopDuringTheDeletesLeavesTheData()
    {
        TTestInstallation installation;
        AddData(installation.DataDir());
        AddManyTasks(3000);
        const QString before = Snapshot();
        const QString file = TDatabaseEngine::DatabaseFile(installation.DataDir());
        // The stop callback answers true whenever asked, so the run stops at its first check.
        const auto result = TOutdatedDataDeleter::Run(file, installation.DataDir(), TOutdatedDataDeleter::WorkTasks,
                                                      2100, [] { return true; });
        QVERIFY(result.Cancelled);
        QVERIFY(!result.Deleted);
        // A stopped run still reports an Error text.
        QVERIFY(!result.Error.isEmpty());
        // Nothing at all is deleted, not just part of it.
        QCOMPARE(Snapshot(), before);
    }

    void missingDatabaseIsAFailure()
    {
        // No installation exists here; option 0 is passed.
        const auto result = TOutdatedDataDeleter::Run("/nonexistent/vekora.db", "/nonexistent", 0, 2003);
        QVERIFY(!result.Deleted);
        QVERIFY(!result.Cancelled);
        QVERIFY(!result.Error.isEmpty());
    }
};

QTEST_MAIN(TestOutdatedDataDeleter)
#include "tst_outdateddatadeleter.moc"
