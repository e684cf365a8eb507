/*
 * Tests the PostgreSQL side of the engine layer. The pure translation and mapping functions,
 * TServerSql::Translate and Positional, TServerSchema and ProgramCodeOfState, run without a
 * server. Tests that call RequireServer are skipped unless TTestInstallation::OnServer() is true.
 * The server tests work with TQueryFixture seats: a default one, and a second one from OpenSeatB
 * whose query uses the SeatB connection to the same database, which cleanup disconnects after each
 * test. They check error-code mapping, a refused second install, refused saves of rows changed or
 * deleted by another seat, unique task numbers under concurrent adds, and the server's unique
 * index on the number.
 */
#include "DatabaseEngine.h"
#include "InstallationSchema.h"
#include "Installer.h"
#include "MessageRecorder.h"
#include "QXQuery.h"
#include "QueryFixture.h"
#include "QueryShortcuts.h"
#include "ServerSchema.h"
#include "ServerSql.h"
#include "TestInstallation.h"

#include <QTest>
#include <memory>

// The PostgreSQL side of the engine layer: statement and schema translation,
// error codes, and two seats working on one server database at once.
class TestServerEngine : public QObject
{
    Q_OBJECT

    const QString SeatB = "SeatB";

    // Called first by every test that needs a live server.
    void RequireServer()
    {
        if (!TTestInstallation::OnServer())
            QSKIP("needs the PostgreSQL test server (VEKORA_TEST_ENGINE=postgres)");
    }

    // A second seat: its own connection to the same database and a data set
    // over the work-task table on it.
    std::unique_ptr<TQueryFixture> OpenSeatB(const TTestInstallation& installation)
    {
        // Connects SeatB to the same location as the installation, so both seats see the same
        // rows.
        TDatabaseEngine::Connect(SeatB, installation.Location());
        auto seat = std::make_unique<TQueryFixture>();
        // The seat's query goes through SeatB instead of the fixture's default connection.
        seat->Query->DatabaseName = SeatB;
        return seat;
    }

    static QString Stored(const QString& column, const QString& id)
    {
        // Reads one column of one task through the main connection. The column name is pasted into
        // the SQL while the ID is bound.
        return QueryString(MainDatabaseName, "SELECT " + column + " FROM QX_CAR_WORK_TABLE WHERE CAR_WORK_ID = :ID",
                           {{"ID", id}});
    }

    static TInsertData YearCounter()
    {
        // Kind "Y" numbers WORK_ID per year within width 10. With PeriodYM "202607" the first
        // number is the year followed by a 6-digit counter: 2026000001.
        return {.FieldName = "WORK_ID", .Caption = "任务编号", .Width = 10, .Kind = "Y"};
    }

private Q_SLOTS:
    // Disconnects the second seat after every test, so each test starts without it.
    void cleanup() { TDatabaseEngine::Disconnect(SeatB); }

    void statementsAreTranslatedOutsideQuotes_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("expected");
        // IFNULL becomes COALESCE, and LIKE becomes ILIKE, so matching ignores case on the server.
        QTest::newRow("ifnull") << "SELECT IFNULL(SUM(A.X),0) FROM T A" << "SELECT COALESCE(SUM(A.X),0) FROM T A";
        QTest::newRow("like ignores case") << "WHERE NAME like :NAME" << "WHERE NAME ILIKE :NAME";
        // Text in single quotes, including the doubled-quote escape in 'a''LIKE', is copied
        // unchanged; only whole words outside quotes are replaced.
        QTest::newRow("quoted text untouched") << "WHERE NOTE = 'like IFNULL(' AND X LIKE 'a''LIKE'"
                                               << "WHERE NOTE = 'like IFNULL(' AND X ILIKE 'a''LIKE'";
        QTest::newRow("names containing the words") << "SELECT ALIKE, LIKE_NAME, MYIFNULL(1) FROM T"
                                                    << "SELECT ALIKE, LIKE_NAME, MYIFNULL(1) FROM T";
        // Existing ILIKE is not turned into IILIKE.
        QTest::newRow("already ilike") << "WHERE X ILIKE 'a'" << "WHERE X ILIKE 'a'";
    }

    void statementsAreTranslatedOutsideQuotes()
    {
        QFETCH(QString, sql);
        QFETCH(QString, expected);
        QCOMPARE(TServerSql::Translate(sql), expected);
    }

    // Statements sent to the server directly number their placeholders;
    // quoted text and the server's casts are no placeholders.
    void placeholdersAreNumbered_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QStringList>("names");
        // Numbers follow the first appearance of each name, and a repeated name reuses its number.
        // So :X, :Y, :X give $1, $2, $1, and Names lists X and Y once each.
        QTest::newRow("in order") << "WHERE A = :A AND B > :B_2" << "WHERE A = $1 AND B > $2" << QStringList{"A", "B_2"};
        QTest::newRow("a name used twice") << "WHERE A = :X OR B = :Y OR C = :X" << "WHERE A = $1 OR B = $2 OR C = $1"
                                           << QStringList{"X", "Y"};
        // Single-quoted text and double-quoted identifiers are skipped, so only :C counts as a
        // placeholder.
        QTest::newRow("quoted text") << "WHERE A = ':A' AND B = \":B\" AND C=:C" << "WHERE A = ':A' AND B = \":B\" AND C=$1"
                                     << QStringList{"C"};
        // The cast X::TEXT and the ':30' inside '12:30' are not placeholders.
        QTest::newRow("cast and time") << "SELECT X::TEXT, '12:30' FROM T WHERE Y=:Y)" << "SELECT X::TEXT, '12:30' FROM T WHERE Y=$1)"
                                       << QStringList{"Y"};
        QTest::newRow("none") << "SELECT 1" << "SELECT 1" << QStringList{};
    }

    void placeholdersAreNumbered()
    {
        QFETCH(QString, sql);
        QFETCH(QString, expected);
        QFETCH(QStringList, names);
        // Names[k] is the bound name for $k+1.
        const TServerSql::TPositional positional = TServerSql::Positional(sql);
        QCOMPARE(positional.Sql, expected);
        QCOMPARE(positional.Names, names);
    }

    void schemaKeepsTheProgramsTypes()
    {
        // Text of every kind orders by its bytes, as on SQLite.
        QCOMPARE(TServerSchema::Translate("A DOUBLE,\n B DATE,\n C DATETIME,\n CREATE_DATE DATE,\n NOTE TEXT)"),
                 QString("A DOUBLE PRECISION,\n B TEXT COLLATE \"C\",\n C TEXT COLLATE \"C\",\n"
                         " CREATE_DATE TEXT COLLATE \"C\",\n NOTE TEXT COLLATE \"C\")"));
        // A type that is already DOUBLE PRECISION is not widened a second time.
        QCOMPARE(TServerSchema::Translate("X DOUBLE PRECISION,"), QString("X DOUBLE PRECISION,"));
        // The width is dropped, the C collation is added, and NOT NULL stays.
        QCOMPARE(TServerSchema::Translate("NAME VARCHAR(20) NOT NULL,"), QString("NAME VARCHAR COLLATE \"C\" NOT NULL,"));
        // A column already declared with COLLATE "C" is left as it is.
        QCOMPARE(TServerSchema::Translate("NOTE_TEXT VARCHAR COLLATE \"C\","),
                 QString("NOTE_TEXT VARCHAR COLLATE \"C\","));
        // The program reads field types and widths from the declared types.
        QCOMPARE(TServerSchema::DeclaredType("qx_car_work_table", "work_start_date"), QString("DATE"));
        QCOMPARE(TServerSchema::DeclaredType("SYS_USER_TABLE", "USE_ID"), QString("VARCHAR(6)"));
        QCOMPARE(TServerSchema::DeclaredType("SYS_USER_TABLE", "NO_SUCH"), QString());
        const QStringList statements = TServerSchema::Statements();
        // There are more statements than tables, and none holds a comment marker or a semicolon.
        QVERIFY(statements.size() > AllTableNames().size());
        for (const QString& statement : statements)
            QVERIFY2(!statement.contains("--") && !statement.contains(";"), qPrintable(statement));
    }

    void serverStatesMapToTheProgramsCodes_data()
    {
        QTest::addColumn<QString>("state");
        QTest::addColumn<int>("code");
        // Standard SQLSTATE codes: 23505 unique, 23503 foreign key, 40001 and 40P01 concurrency
        // failures, 22001 value too long, 3D000 unknown database, 08006 lost connection. The
        // syntax error 42601 has no particular mapping and gives GeneralError.
        QTest::newRow("unique") << "23505" << TDatabaseEngine::KeyViolation;
        QTest::newRow("foreign key") << "23503" << TDatabaseEngine::ReferenceExists;
        QTest::newRow("serialization") << "40001" << TDatabaseEngine::TableBusy;
        QTest::newRow("deadlock") << "40P01" << TDatabaseEngine::TableBusy;
        QTest::newRow("too long") << "22001" << TDatabaseEngine::ValueTooBig;
        QTest::newRow("no database") << "3D000" << TDatabaseEngine::CannotOpen;
        QTest::newRow("connection lost") << "08006" << TDatabaseEngine::CannotOpen;
        QTest::newRow("syntax") << "42601" << TDatabaseEngine::GeneralError;
    }

    void serverStatesMapToTheProgramsCodes()
    {
        QFETCH(QString, state);
        QFETCH(int, code);
        QCOMPARE(TDatabaseEngine::ProgramCodeOfState(state), code);
    }

    void failuresOnTheServerCarryTheProgramsCodes()
    {
        RequireServer();
        TTestInstallation installation;
        TQueryFixture::InsertWorkTask("W1", "N1");
        try {
            // A second row with key W1 raises EDBEngineError; its first entry carries the mapped
            // code.
            TQueryFixture::InsertWorkTask("W1", "N2");
            QFAIL("a second row with the same key was written");
        } catch (const EDBEngineError& error) {
            QCOMPARE(error.Errors().first().ErrorCode, TDatabaseEngine::KeyViolation);
        }
        // A database that is not there cannot be opened.
        const QString missing = TDatabaseEngine::ServerPrefix() + TTestInstallation::ServerConnection("no_such_db");
        try {
            TDatabaseEngine::Connect(SeatB, missing);
            QFAIL("connected to a database that does not exist");
        } catch (const EDBEngineError& error) {
            QCOMPARE(error.Errors().first().ErrorCode, TDatabaseEngine::CannotOpen);
        }
    }

    void installingTwiceChangesNothing()
    {
        RequireServer();
        TTestInstallation installation;
        TQueryFixture::InsertWorkTask("W1", "N1");
        QString message;
        // Strips the server prefix to get the bare connection the installer takes.
        const QString connection = installation.Location().mid(TDatabaseEngine::ServerPrefix().size());
        // The installer refuses a database that already has tables, returns this message and
        // leaves the one existing row alone.
        QVERIFY(!TInstaller::InstallServer(connection, installation.DataDir(), message));
        QCOMPARE(message, QString("数据库服务器上的这个数据库中已经有数据表,没有做任何改动"));
        QCOMPARE(TQueryFixture::CountRows("SELECT COUNT(*) FROM QX_CAR_WORK_TABLE"), 1);
    }

    // Two seats open the same task; the later save finds the row changed and
    // is refused instead of overwriting; re-read, the seat sees the change.
    void secondSaveOfTheSameRecordIsRefused()
    {
        RequireServer();
        TTestInstallation installation;
        TQueryFixture::InsertWorkTask("W1", "N1");
        TMessageRecorder messages;
        TQueryFixture seatA;
        const std::unique_ptr<TQueryFixture> seatB = OpenSeatB(installation);
        QVERIFY(seatA.Query->OpenData());
        QVERIFY(seatB->Query->OpenData());
        // Both seats are editing the same row before either saves.
        QVERIFY(seatA.Query->EditRecord());
        QVERIFY(seatB->Query->EditRecord());

        seatA.Query->SetFieldText("WORK_ID", "from A");
        QVERIFY(seatA.Query->SaveRecord());
        seatB->Query->SetFieldText("NOTE", "from B");
        // B's save is refused even though B changed a different column than A.
        QVERIFY(!seatB->Query->SaveRecord());
        QVERIFY(!seatB->Query->Succeeded);
        // B stays in Edit, keeping its change, and gets exactly the record-changed message.
        QCOMPARE(seatB->Query->State(), TQXQuery::Edit);
        QCOMPARE(messages.Texts(), QStringList({TDatabaseEngine::RecordChangedMessage()}));
        QCOMPARE(Stored("WORK_ID", "W1"), QString("from A"));
        // The row keeps A's value and an empty NOTE, so nothing of B was written.
        QCOMPARE(Stored("NOTE", "W1"), QString());

        // Read again, the second seat works on the first seat's values.
        seatB->Query->CancelRecord();
        // Closing and reopening makes B read the current row, with A's value.
        seatB->Query->CloseData();
        QVERIFY(seatB->Query->OpenData());
        QCOMPARE(seatB->Query->FieldText("WORK_ID"), QString("from A"));
        QVERIFY(seatB->Query->EditRecord());
        seatB->Query->SetFieldText("NOTE", "from B");
        QVERIFY(seatB->Query->SaveRecord());
        QCOMPARE(Stored("WORK_ID", "W1"), QString("from A"));
        QCOMPARE(Stored("NOTE", "W1"), QString("from B"));

        // A seat saving its own record twice is not in its own way.
        QVERIFY(seatB->Query->EditRecord());
        seatB->Query->SetFieldText("NOTE", "again");
        QVERIFY(seatB->Query->SaveRecord());
        QCOMPARE(Stored("NOTE", "W1"), QString("again"));
        QCOMPARE(messages.Texts().size(), 1);
    }

    void rowDeletedByAnotherSeatIsNotWrittenBack()
    {
        RequireServer();
        TTestInstallation installation;
        TQueryFixture::InsertWorkTask("W1", "N1");
        TMessageRecorder messages;
        const std::unique_ptr<TQueryFixture> seatB = OpenSeatB(installation);
        QVERIFY(seatB->Query->OpenData());
        QVERIFY(seatB->Query->EditRecord());
        // The row is deleted through the main connection while B is still editing it.
        ExecSql(MainDatabaseName, "DELETE FROM QX_CAR_WORK_TABLE WHERE CAR_WORK_ID = 'W1'");
        seatB->Query->SetFieldText("NOTE", "from B");
        QVERIFY(!seatB->Query->SaveRecord());
        QCOMPARE(messages.Texts(), QStringList({"该记录已被其它用户删除或在其它窗口被删除"}));
        // The refused save does not insert the row again.
        QCOMPARE(TQueryFixture::CountRows("SELECT COUNT(*) FROM QX_CAR_WORK_TABLE"), 0);
    }

    // Both seats number a new task at the same moment: the second save
    // finds its number taken, takes the next one, and both tasks stay.
    void tasksAddedAtTheSameMomentKeepUniqueNumbers()
    {
        RequireServer();
        TTestInstallation installation;
        TMessageRecorder messages;
        TQueryFixture seatA;
        const std::unique_ptr<TQueryFixture> seatB = OpenSeatB(installation);
        int seat = 0;
        // Both seats get the same period and rules, append a record, and compute 2026000001 before
        // either one saves.
        for (TQXQuery* query : {seatA.Query, seatB->Query}) {
            query->PeriodYM = "202607";
            query->SetInsertRules({YearCounter()});
            query->SetCheckRules({TQueryFixture::UniqueWorkId()});
            QVERIFY(query->OpenData());
            QVERIFY(query->AppendRecord());
            // Different keys C1 and C2, so only the task number collides.
            query->SetFieldText("CAR_WORK_ID", "C" + QString::number(++seat));
            QCOMPARE(query->FieldText("WORK_ID"), QString("2026000001"));
        }
        QVERIFY(seatA.Query->SaveRecord());
        // B's save finds 2026000001 taken, moves its record to 2026000002 and succeeds without any
        // message.
        QVERIFY(seatB->Query->SaveRecord());
        QCOMPARE(seatB->Query->FieldText("WORK_ID"), QString("2026000002"));
        QVERIFY(messages.Messages().isEmpty());
        QCOMPARE(Stored("WORK_ID", "C1"), QString("2026000001"));
        QCOMPARE(Stored("WORK_ID", "C2"), QString("2026000002"));
    }

    // When both seats pass the check before either writes, the server's
    // unique index refuses the second task; nothing is overwritten and the
    // seat keeps its record to save again with a fresh number.
    void uniqueIndexBacksTheTaskNumbers()
    {
        RequireServer();
        TTestInstallation installation;
        // A direct insert skips the query's check rules, so only the server's unique index can
        // refuse the second number.
        TQueryFixture::InsertWorkTask("W1", "2026000001");
        try {
            TQueryFixture::InsertWorkTask("W2", "2026000001");
            QFAIL("two tasks were written with one number");
        } catch (const EDBEngineError& error) {
            QCOMPARE(error.Errors().first().ErrorCode, TDatabaseEngine::KeyViolation);
        }
        // Tasks without a number (numbering switched off) are not affected.
        TQueryFixture::InsertWorkTask("W3", "");
        // Two tasks with an empty number are both stored, so the uniqueness does not cover the
        // empty value.
        TQueryFixture::InsertWorkTask("W4", "");
        // W1, W3 and W4 remain; W2 was refused.
        QCOMPARE(TQueryFixture::CountRows("SELECT COUNT(*) FROM QX_CAR_WORK_TABLE"), 3);
    }
};

QTEST_GUILESS_MAIN(TestServerEngine)
#include "tst_serverengine.moc"
