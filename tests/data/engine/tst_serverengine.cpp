/*
 * Tests the PostgreSQL side of the engine layer. Pure text translations are checked without a
 * server: `IFNULL` and `LIKE`, numbered placeholders, casts for bound numbers, null ordering and
 * column types. The error-state mapping is checked the same way. Tests that need a live server
 * skip themselves unless `TTestInstallation::OnServer()` is true. Those tests open a second seat
 * through `OpenSeatB`, a separate connection named by `SeatB` to the same database, and drive two
 * `TQXQuery` objects against one table. `cleanup` drops that connection after each test. The
 * `BeforePost` hook lets one seat's save run in the middle of the other's, which reproduces
 * simultaneous saves deterministically.
 */
#include "DatabaseEngine.h"
#include "InstallationSchema.h"
#include "Installer.h"
#include "MessageRecorder.h"
#include "QXQuery.h"
#include "QueryFixture.h"
#include "QueryShortcuts.h"
#include "ServerOrdering.h"
#include "ServerSchema.h"
#include "ServerSql.h"
#include "TestInstallation.h"

#include <QTest>
#include <memory>
#include <optional>

// Registering `TInsertData` as a metatype allows it to be used as a column in
// `numbersGivenAtTheSameMomentStayUnique_data`.
Q_DECLARE_METATYPE(TInsertData)

// The PostgreSQL side of the engine layer: statement and schema translation,
// error codes, and two seats working on one server database at once.
class TestServerEngine : public QObject
{
    Q_OBJECT

    const QString SeatB = "SeatB";

    // QSKIP leaves only the function it stands in: each test that needs the
    // server skips itself.
    static constexpr const char* NoServer = "needs the PostgreSQL test server (VEKORA_TEST_ENGINE=postgres)";

    // A second seat: its own connection to the same database and a data set
    // over a table on it (the work-task table unless told).
    std::unique_ptr<TQueryFixture> OpenSeatB(const TTestInstallation& installation,
                                             const QString& table = "QX_CAR_WORK_TABLE",
                                             const QString& key = "CAR_WORK_ID")
    {
        // The connection is opened from the installation's location, so seat B reaches the same
        // database as the main connection.
        TDatabaseEngine::Connect(SeatB, installation.Location());
        auto seat = std::make_unique<TQueryFixture>(table, key);
        // Pointing the query at the `SeatB` connection makes its reads and saves go through a
        // connection separate from the one the fixture used before.
        seat->Query->DatabaseName = SeatB;
        return seat;
    }

    // Writes one row through the main connection with every value bound by name. A refused row
    // throws `EDBEngineError`, which the unique-index test catches.
    static void InsertRow(const QString& table, const TParams& values)
    {
        // Columns and placeholders are both built from this one key list, so the nth column always
        // gets the nth placeholder.
        const QStringList columns = values.keys();
        TDatabaseEngine::Run(MainDatabaseName, "INSERT INTO " + table + "(" + columns.join(',') + ") VALUES(:"
                                                   + columns.join(",:") + ")",
                             values);
    }

    // Builds a check rule over a single column. With `MustNotExist` set, this rule is expected to
    // refuse a value already stored, with the given message, as
    // `typedNumberSavedMeanwhileIsRefusedWithTheRulesMessage` shows.
    static TCheckData MustBeUnique(const QString& table, const QString& column, const QString& message)
    {
        TCheckData rule;
        rule.Fields = {{column, column, {}, {}, "C"}};
        rule.Message = message;
        rule.TriggerField = column;
        rule.SelectSql = "SELECT " + column + " FROM " + table + " WHERE ";
        rule.MustNotExist = true;
        return rule;
    }

    // A new record on each seat: the fixed values, and its own key when the
    // key is not the number itself.
    static void AppendOn(TQXQuery& query, const QString& key, const QString& column, const TParams& fixed,
                         const QString& ownKey)
    {
        QVERIFY(query.OpenData());
        QVERIFY(query.AppendRecord());
        for (auto it = fixed.cbegin(); it != fixed.cend(); ++it)
            query.SetFieldText(it.key(), it.value().toString());
        // When the key is also the numbered column, as with the reminder and picture rows, the
        // numbering fills the key, so no own key is written.
        if (key != column)
            query.SetFieldText(key, ownKey);
    }

    // Reads a single column of the task row with the given key through the main connection, so the
    // test sees what was actually stored, not what a seat holds in memory.
    static QString Stored(const QString& column, const QString& id)
    {
        return QueryString(MainDatabaseName, "SELECT " + column + " FROM QX_CAR_WORK_TABLE WHERE CAR_WORK_ID = :ID",
                           {{"ID", id}});
    }

    static TInsertData YearCounter()
    {
        // With `PeriodYM` set to "202607", this rule yields a 10-character number made of the year
        // followed by a zero-padded counter: the first is 2026000001.
        return {.FieldName = "WORK_ID", .Caption = "任务编号", .Width = 10, .Kind = "Y"};
    }

private Q_SLOTS:
    // Runs after every test, including those that skipped before opening seat B.
    void cleanup() { TDatabaseEngine::Disconnect(SeatB); }

    void statementsAreTranslatedOutsideQuotes_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("expected");
        // `IFNULL` becomes `COALESCE` and the `SUM` inside it is untouched.
        QTest::newRow("ifnull") << "SELECT IFNULL(SUM(A.X),0) FROM T A" << "SELECT COALESCE(SUM(A.X),0) FROM T A";
        QTest::newRow("like ignores case") << "WHERE NAME like :NAME" << "WHERE NAME ILIKE :NAME";
        // Quoted text, including the doubled quote in 'a''LIKE', passes through unchanged; only
        // the `LIKE` outside the quotes becomes `ILIKE`.
        QTest::newRow("quoted text untouched") << "WHERE NOTE = 'like IFNULL(' AND X LIKE 'a''LIKE'"
                                               << "WHERE NOTE = 'like IFNULL(' AND X ILIKE 'a''LIKE'";
        // Only whole words are replaced, so a name that merely contains `LIKE` or `IFNULL` stays
        // as it is.
        QTest::newRow("names containing the words") << "SELECT ALIKE, LIKE_NAME, MYIFNULL(1) FROM T"
                                                    << "SELECT ALIKE, LIKE_NAME, MYIFNULL(1) FROM T";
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
        QTest::newRow("in order") << "WHERE A = :A AND B > :B_2" << "WHERE A = $1 AND B > $2" << QStringList{"A", "B_2"};
        // A name gets its number when it first appears and keeps it, so `:X` is $1 both times and
        // `Names` lists each name once.
        QTest::newRow("a name used twice") << "WHERE A = :X OR B = :Y OR C = :X" << "WHERE A = $1 OR B = $2 OR C = $1"
                                           << QStringList{"X", "Y"};
        QTest::newRow("quoted text") << "WHERE A = ':A' AND B = \":B\" AND C=:C" << "WHERE A = ':A' AND B = \":B\" AND C=$1"
                                     << QStringList{"C"};
        // The `::` cast and the colon inside '12:30' are not placeholders, and the stray
        // parenthesis after `:Y` does not end the name early.
        QTest::newRow("cast and time") << "SELECT X::TEXT, '12:30' FROM T WHERE Y=:Y)" << "SELECT X::TEXT, '12:30' FROM T WHERE Y=$1)"
                                       << QStringList{"Y"};
        QTest::newRow("none") << "SELECT 1" << "SELECT 1" << QStringList{};
    }

    void placeholdersAreNumbered()
    {
        QFETCH(QString, sql);
        QFETCH(QString, expected);
        QFETCH(QStringList, names);
        const TServerSql::TPositional positional = TServerSql::Positional(sql);
        QCOMPARE(positional.Sql, expected);
        QCOMPARE(positional.Names, names);
    }

    // Numbers are bound as numbers: where nothing around a placeholder gives
    // it a type, the server would take it for text.
    void boundNumbersAreTyped_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<TParams>("params");
        QTest::addColumn<QString>("expected");
        // The type comes from the bound value: a double gets `DOUBLE PRECISION`. The text-valued
        // `:ID` is left alone.
        QTest::newRow("number in a case") << "SET A = CASE WHEN T = '支出' THEN NULL ELSE :V END WHERE ID = :ID"
                                          << TParams{{"V", 2.5}, {"ID", "C1"}}
                                          << "SET A = CASE WHEN T = '支出' THEN NULL ELSE CAST(:V AS DOUBLE PRECISION) "
                                             "END WHERE ID = :ID";
        // Every use of a name is cast, and 1.0 is still a double while 7 becomes `BIGINT`. The key
        // ":V" with its colon is matched to `:V` in the statement.
        QTest::newRow("every use, whole numbers too")
            << "VALUES(:V,:V,:N)" << TParams{{":V", 1.0}, {"N", 7}}
            << "VALUES(CAST(:V AS DOUBLE PRECISION),CAST(:V AS DOUBLE PRECISION),CAST(:N AS BIGINT))";
        // `:VALUE` is not cast as a longer form of `:V`, and the quoted ':V' is text, not a
        // placeholder.
        QTest::newRow("longer names and quoted text untouched")
            << "WHERE X = ':V' AND Y = :VALUE AND Z = :V" << TParams{{"V", 1.5}, {"VALUE", "a"}}
            << "WHERE X = ':V' AND Y = :VALUE AND Z = CAST(:V AS DOUBLE PRECISION)";
        // Text values and NULL get no cast. A parameter named like the `::text` cast does not
        // touch that cast either.
        QTest::newRow("text, no value and the server's own casts")
            << "WHERE X = :T AND Y = :NONE AND Z = W::text" << TParams{{"T", "1.5"}, {"NONE", QVariant()}, {"text", 1}}
            << "WHERE X = :T AND Y = :NONE AND Z = W::text";
    }

    void boundNumbersAreTyped()
    {
        QFETCH(QString, sql);
        QFETCH(TParams, params);
        QFETCH(QString, expected);
        QCOMPARE(TServerSql::Translate(sql, params), expected);
    }

    // Rows without a value sort as on SQLite: first, and last when
    // descending.
    void nullsAreOrderedAsOnSqlite_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("expected");
        // Ascending keys get `NULLS FIRST` and `DESC` keys get `NULLS LAST`, which matches where
        // SQLite places NULLs.
        QTest::newRow("ascending and descending")
            << "SELECT * FROM T ORDER BY A.X DESC,B.Y" << "SELECT * FROM T ORDER BY A.X DESC NULLS LAST,B.Y NULLS FIRST";
        // A key that already names its null order is left alone, and an explicit `ASC` is treated
        // like the default ascending order.
        QTest::newRow("said already") << "SELECT * FROM T ORDER BY A NULLS LAST, B ASC"
                                      << "SELECT * FROM T ORDER BY A NULLS LAST, B ASC NULLS FIRST";
        QTest::newRow("subquery and limit")
            << "SELECT * FROM (SELECT A FROM T ORDER BY A) X ORDER BY 1 LIMIT 10"
            << "SELECT * FROM (SELECT A FROM T ORDER BY A NULLS FIRST) X ORDER BY 1 NULLS FIRST LIMIT 10";
        // Commas inside the `CASE` expression and the parentheses, and an `ORDER BY` inside quoted
        // text, do not split or start ordering keys. The trailing space is kept.
        QTest::newRow("quoted text and expressions")
            << "SELECT * FROM T WHERE N = ' ORDER BY X' ORDER BY CASE WHEN A = 'x,y' THEN 1 END, COALESCE(B, 0) DESC "
            << "SELECT * FROM T WHERE N = ' ORDER BY X' ORDER BY CASE WHEN A = 'x,y' THEN 1 END NULLS FIRST, "
               "COALESCE(B, 0) DESC NULLS LAST ";
        // An `ORDER BY` inside a window clause is rewritten too.
        QTest::newRow("window") << "SELECT ROW_NUMBER() OVER (ORDER BY A DESC) FROM T"
                                << "SELECT ROW_NUMBER() OVER (ORDER BY A DESC NULLS LAST) FROM T";
        // `BORDER`, `BY_NAME` and `GROUP BY` contain the letters but are not an ordering clause.
        QTest::newRow("no ordering") << "SELECT BORDER, BY_NAME FROM T GROUP BY A" << "SELECT BORDER, BY_NAME FROM T GROUP BY A";
    }

    void nullsAreOrderedAsOnSqlite()
    {
        QFETCH(QString, sql);
        QFETCH(QString, expected);
        QCOMPARE(TServerOrdering::NullsAsOnSqlite(sql), expected);
        // `Translate` applies the same null ordering, so a statement passed through it needs no
        // separate call.
        QCOMPARE(TServerSql::Translate(sql, {}), expected);
    }

    void schemaKeepsTheProgramsTypes()
    {
        // Text of every kind orders by its bytes, as on SQLite.
        QCOMPARE(TServerSchema::Translate("A DOUBLE,\n B DATE,\n C DATETIME,\n CREATE_DATE DATE,\n NOTE TEXT)"),
                 QString("A DOUBLE PRECISION,\n B TEXT COLLATE \"C\",\n C TEXT COLLATE \"C\",\n"
                         " CREATE_DATE TEXT COLLATE \"C\",\n NOTE TEXT COLLATE \"C\")"));
        QCOMPARE(TServerSchema::Translate("X DOUBLE PRECISION,"), QString("X DOUBLE PRECISION,"));
        // A `VARCHAR` length is dropped on the server, where only the byte collation is added.
        QCOMPARE(TServerSchema::Translate("NAME VARCHAR(20) NOT NULL,"), QString("NAME VARCHAR COLLATE \"C\" NOT NULL,"));
        QCOMPARE(TServerSchema::Translate("NOTE_TEXT VARCHAR COLLATE \"C\","),
                 QString("NOTE_TEXT VARCHAR COLLATE \"C\","));
        // The program reads field types and widths from the declared types.
        QCOMPARE(TServerSchema::DeclaredType("qx_car_work_table", "work_start_date"), QString("DATE"));
        QCOMPARE(TServerSchema::DeclaredType("SYS_USER_TABLE", "USE_ID"), QString("VARCHAR(6)"));
        QCOMPARE(TServerSchema::DeclaredType("SYS_USER_TABLE", "NO_SUCH"), QString());
        const QStringList statements = TServerSchema::Statements();
        // There are more statements than tables because the indexes are separate statements. None
        // may hold a comment or a semicolon, so each can be sent to the server as one statement.
        QVERIFY(statements.size() > AllTableNames().size());
        for (const QString& statement : statements)
            QVERIFY2(!statement.contains("--") && !statement.contains(";"), qPrintable(statement));
    }

    void serverStatesMapToTheProgramsCodes_data()
    {
        QTest::addColumn<QString>("state");
        QTest::addColumn<int>("code");
        // These are PostgreSQL SQLSTATE codes. Both serialization failure and deadlock become
        // `TableBusy`, and any state not listed here falls through to `GeneralError`, as the
        // syntax row shows.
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
        if (!TTestInstallation::OnServer())
            QSKIP(NoServer);
        TTestInstallation installation;
        TQueryFixture::InsertWorkTask("W1", "N1");
        try {
            // The second task reuses key W1 and must fail on the server with `KeyViolation` rather
            // than being written.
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
        if (!TTestInstallation::OnServer())
            QSKIP(NoServer);
        TTestInstallation installation;
        TQueryFixture::InsertWorkTask("W1", "N1");
        QString message;
        // Removing the server prefix from the location leaves the bare connection description that
        // `InstallServer` takes.
        const QString connection = installation.Location().mid(TDatabaseEngine::ServerPrefix().size());
        QVERIFY(!TInstaller::InstallServer(connection, installation.DataDir(), message));
        // The refusal gives this exact message when the database already has tables.
        QCOMPARE(message, QString("数据库服务器上的这个数据库中已经有数据表,没有做任何改动"));
        // The task row written before the second install is still the only row.
        QCOMPARE(TQueryFixture::CountRows("SELECT COUNT(*) FROM QX_CAR_WORK_TABLE"), 1);
    }

    // Two seats open the same task; the later save finds the row changed and
    // is refused instead of overwriting; re-read, the seat sees the change.
    void secondSaveOfTheSameRecordIsRefused()
    {
        if (!TTestInstallation::OnServer())
            QSKIP(NoServer);
        TTestInstallation installation;
        TQueryFixture::InsertWorkTask("W1", "N1");
        TMessageRecorder messages;
        TQueryFixture seatA;
        const std::unique_ptr<TQueryFixture> seatB = OpenSeatB(installation);
        QVERIFY(seatA.Query->OpenData());
        QVERIFY(seatB->Query->OpenData());
        QVERIFY(seatA.Query->EditRecord());
        QVERIFY(seatB->Query->EditRecord());

        seatA.Query->SetFieldText("WORK_ID", "from A");
        QVERIFY(seatA.Query->SaveRecord());
        seatB->Query->SetFieldText("NOTE", "from B");
        // Seat B's copy of the row is older than what seat A just saved, so the save is refused
        // rather than overwriting seat A's `WORK_ID`.
        QVERIFY(!seatB->Query->SaveRecord());
        QVERIFY(!seatB->Query->Succeeded);
        // The refused record stays in edit mode with seat B's change in it, and exactly one
        // message, the record-changed text, was shown.
        QCOMPARE(seatB->Query->State(), TQXQuery::Edit);
        QCOMPARE(messages.Texts(), QStringList({TDatabaseEngine::RecordChangedMessage()}));
        QCOMPARE(Stored("WORK_ID", "W1"), QString("from A"));
        QCOMPARE(Stored("NOTE", "W1"), QString());

        // Read again, the second seat works on the first seat's values.
        seatB->Query->CancelRecord();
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
        // The second and third saves added no message to the one from the first refusal.
        QCOMPARE(messages.Texts().size(), 1);
    }

    void rowDeletedByAnotherSeatIsNotWrittenBack()
    {
        if (!TTestInstallation::OnServer())
            QSKIP(NoServer);
        TTestInstallation installation;
        TQueryFixture::InsertWorkTask("W1", "N1");
        TMessageRecorder messages;
        const std::unique_ptr<TQueryFixture> seatB = OpenSeatB(installation);
        QVERIFY(seatB->Query->OpenData());
        QVERIFY(seatB->Query->EditRecord());
        // The delete goes through the main connection while seat B is still editing the row.
        ExecSql(MainDatabaseName, "DELETE FROM QX_CAR_WORK_TABLE WHERE CAR_WORK_ID = 'W1'");
        seatB->Query->SetFieldText("NOTE", "from B");
        QVERIFY(!seatB->Query->SaveRecord());
        QCOMPARE(messages.Texts(), QStringList({"该记录已被其它用户删除或在其它窗口被删除"}));
        // The refused save did not write the deleted row back.
        QCOMPARE(TQueryFixture::CountRows("SELECT COUNT(*) FROM QX_CAR_WORK_TABLE"), 0);
    }

    // Both seats number a new task at the same moment: the second save
    // finds its number taken, takes the next one, and both tasks stay.
    void tasksAddedAtTheSameMomentKeepUniqueNumbers()
    {
        if (!TTestInstallation::OnServer())
            QSKIP(NoServer);
        TTestInstallation installation;
        TMessageRecorder messages;
        TQueryFixture seatA;
        const std::unique_ptr<TQueryFixture> seatB = OpenSeatB(installation);
        int seat = 0;
        for (TQXQuery* query : {seatA.Query, seatB->Query}) {
            // With "202607" both seats compute the same first number, 2026000001, when the record
            // is appended, because neither has saved yet.
            query->PeriodYM = "202607";
            query->SetInsertRules({YearCounter()});
            query->SetCheckRules({TQueryFixture::UniqueWorkId()});
            QVERIFY(query->OpenData());
            QVERIFY(query->AppendRecord());
            query->SetFieldText("CAR_WORK_ID", "C" + QString::number(++seat));
            QCOMPARE(query->FieldText("WORK_ID"), QString("2026000001"));
        }
        QVERIFY(seatA.Query->SaveRecord());
        // Seat B's check finds 2026000001 already stored by seat A, so B takes 2026000002 and
        // saves without a message.
        QVERIFY(seatB->Query->SaveRecord());
        QCOMPARE(seatB->Query->FieldText("WORK_ID"), QString("2026000002"));
        QVERIFY(messages.Messages().isEmpty());
        QCOMPARE(Stored("WORK_ID", "C1"), QString("2026000001"));
        QCOMPARE(Stored("WORK_ID", "C2"), QString("2026000002"));
    }

    // The numbers the program keeps unique, each with the column that tells
    // two rows apart and the other values a row needs.
    void uniqueIndexesBackTheNumbers_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("distinct");
        QTest::addColumn<TParams>("fixed");
        QTest::newRow("task numbers") << "QX_CAR_WORK_TABLE" << "WORK_ID" << "CAR_WORK_ID" << TParams();
        QTest::newRow("repair numbers") << "QX_CAR_REPAIR_TABLE" << "REPAIR_ID" << "CAR_REPAIR_ID" << TParams();
        QTest::newRow("reminder numbers") << "QX_CAR_AWAKE_TABLE" << "AWAKE_ID" << "CAR_RECORD_ID" << TParams();
        QTest::newRow("employee numbers") << "QX_EMPLOYEE_TABLE" << "EMPLOYEE_ID" << "COMPANY_ID" << TParams();
        // Each row gives the table, the numbered column, a column that makes the two rows
        // otherwise distinct, and any other values the table requires.
        QTest::newRow("vehicle record ids") << "QX_CAR_TABLE" << "CAR_RECORD_ID" << "CAR_TYPE_ID" << TParams();
        QTest::newRow("vehicle numbers") << "QX_CAR_TABLE" << "CAR_ORDER_ID" << "CAR_RECORD_ID"
                                         << TParams{{"CAR_TYPE_ID", "T1"}};
        QTest::newRow("plates") << "QX_CAR_TABLE" << "CAR_ID" << "CAR_RECORD_ID" << TParams{{"CAR_TYPE_ID", "T1"}};
        QTest::newRow("picture ids") << "QX_CAR_PICTURE_TABLE" << "CAR_PICTURE_ID" << "CAR_RECORD_ID" << TParams();
    }

    // The server refuses a second row with a number, whatever wrote it;
    // rows without a number (numbering switched off) are not affected.
    void uniqueIndexesBackTheNumbers()
    {
        if (!TTestInstallation::OnServer())
            QSKIP(NoServer);
        QFETCH(QString, table);
        QFETCH(QString, column);
        QFETCH(QString, distinct);
        QFETCH(TParams, fixed);
        TTestInstallation installation;
        // Builds one row from the fixed values, the number and the distinct value, so only the
        // number is shared between the two inserts.
        const auto row = [&](const QString& number, const QString& own) {
            TParams values = fixed;
            values.insert(column, number);
            values.insert(distinct, own);
            return values;
        };
        InsertRow(table, row("N1", "K1"));
        try {
            InsertRow(table, row("N1", "K2"));
            QFAIL("two rows were written with one number");
        } catch (const EDBEngineError& error) {
            QCOMPARE(error.Errors().first().ErrorCode, TDatabaseEngine::KeyViolation);
        }
        // Two rows with an empty number are both accepted, so the uniqueness applies only to rows
        // that carry a number; one numbered row plus these two make 3.
        InsertRow(table, row("", "K3"));
        InsertRow(table, row("", "K4"));
        QCOMPARE(TQueryFixture::CountRows("SELECT COUNT(*) FROM " + table), 3);
    }

    void numbersGivenAtTheSameMomentStayUnique_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("key");
        QTest::addColumn<TInsertData>("numbering");
        QTest::addColumn<TParams>("fixed");
        // Each counter is a numbering rule. The picture row adds a prefix and a width of 12, and
        // the vehicle row uses the "C" kind with width 5.
        const auto counter = [](const QString& column, const QString& kind, int width, const QString& prefix = {}) {
            return TInsertData{.FieldName = column, .Caption = "编号", .Width = width, .Kind = kind, .Prefix = prefix};
        };
        QTest::newRow("task numbers") << "QX_CAR_WORK_TABLE" << "CAR_WORK_ID" << counter("WORK_ID", "Y", 10)
                                      << TParams();
        QTest::newRow("repair numbers") << "QX_CAR_REPAIR_TABLE" << "CAR_REPAIR_ID" << counter("REPAIR_ID", "Y", 10)
                                        << TParams();
        // Here the key column is the numbered column itself, so `AppendOn` writes no own key for
        // it.
        QTest::newRow("reminder numbers") << "QX_CAR_AWAKE_TABLE" << "AWAKE_ID" << counter("AWAKE_ID", "Y", 10)
                                          << TParams{{"CAR_RECORD_ID", "CAR_RECORD_ID"}};
        QTest::newRow("employee numbers") << "QX_EMPLOYEE_TABLE" << "EMPLOYEE_ID" << counter("EMPLOYEE_ID", "Y", 10)
                                          << TParams{{"COMPANY_ID", "D1"}};
        QTest::newRow("vehicle numbers") << "QX_CAR_TABLE" << "CAR_RECORD_ID" << counter("CAR_ORDER_ID", "C", 5)
                                         << TParams{{"CAR_TYPE_ID", "T1"}};
        QTest::newRow("picture ids") << "QX_CAR_PICTURE_TABLE" << "CAR_PICTURE_ID"
                                     << counter("CAR_PICTURE_ID", "Y", 12, "B") << TParams{{"CAR_RECORD_ID", "A1"}};
    }

    // Both seats number a new record, and both pass the check before either
    // writes: the second seat saves first, the server's unique index refuses
    // the first seat's number, and that seat takes the next free one without
    // a word. Both records stay, each with a number of its own.
    void numbersGivenAtTheSameMomentStayUnique()
    {
        if (!TTestInstallation::OnServer())
            QSKIP(NoServer);
        QFETCH(QString, table);
        QFETCH(QString, key);
        QFETCH(TInsertData, numbering);
        QFETCH(TParams, fixed);
        const QString column = numbering.FieldName;
        TTestInstallation installation;
        TMessageRecorder messages;
        TQueryFixture seatA(table, key);
        const std::unique_ptr<TQueryFixture> seatB = OpenSeatB(installation, table, key);
        int seat = 0;
        // Both seats get the same period and rules, so both append records carrying the same first
        // number.
        for (TQXQuery* query : {seatA.Query, seatB->Query}) {
            query->PeriodYM = "202607";
            query->SetInsertRules({numbering});
            query->SetCheckRules({MustBeUnique(table, column, "编号重复")});
            AppendOn(*query, key, column, fixed, "K" + QString::number(++seat));
        }
        const QString number = seatA.Query->FieldText(column);
        QVERIFY(!number.isEmpty());
        QCOMPARE(seatB->Query->FieldText(column), number);

        // The guard ensures seat B's save runs at most once, however often seat A's `BeforePost`
        // hook fires while A saves.
        std::optional<bool> savedB;
        // Seat B saves inside seat A's save, after A has passed its check but before A writes,
        // which is when the unique index has to catch the clash.
        seatA.Query->BeforePost = [&] {
            if (!savedB)
                savedB = seatB->Query->SaveRecord();
        };
        QVERIFY(seatA.Query->SaveRecord());
        QCOMPARE(savedB, std::optional<bool>(true));
        QCOMPARE(messages.Texts(), QStringList());
        // Seat B, which wrote first, keeps the shared number, while seat A ends up with a
        // different, non-empty number and no message was shown.
        QCOMPARE(seatB->Query->FieldText(column), number);
        QVERIFY(seatA.Query->FieldText(column) != number);
        QVERIFY(!seatA.Query->FieldText(column).isEmpty());
        const QString stored = "SELECT COUNT(DISTINCT " + column + ") FROM " + table;
        // Counting distinct numbers shows that both rows were stored, each with its own number.
        QCOMPARE(TQueryFixture::CountRows(stored), 2);
    }

    // A number the operator typed is never replaced: when another seat saved
    // it meanwhile, the save is refused with the rule's message and the
    // record stays to be corrected.
    void typedNumberSavedMeanwhileIsRefusedWithTheRulesMessage()
    {
        if (!TTestInstallation::OnServer())
            QSKIP(NoServer);
        TTestInstallation installation;
        TMessageRecorder messages;
        const QString table = "QX_CAR_TABLE";
        const QString plateTaken = "已有该牌号的车辆,车辆牌号重复";
        TQueryFixture seatA(table, "CAR_RECORD_ID");
        const std::unique_ptr<TQueryFixture> seatB = OpenSeatB(installation, table, "CAR_RECORD_ID");
        int seat = 0;
        for (TQXQuery* query : {seatA.Query, seatB->Query}) {
            query->SetCheckRules({MustBeUnique(table, "CAR_ID", plateTaken)});
            AppendOn(*query, "CAR_RECORD_ID", "CAR_ID", {{"CAR_TYPE_ID", "T1"}}, "K" + QString::number(++seat));
            // Both seats type the same plate, so this value was chosen by the operator and not by
            // a numbering rule.
            query->SetFieldText("CAR_ID", "冀A12345");
        }
        std::optional<bool> savedB;
        seatA.Query->BeforePost = [&] {
            if (!savedB)
                savedB = seatB->Query->SaveRecord();
        };
        // Seat B saves the plate inside seat A's save, and A's save is then refused instead of
        // renumbered.
        QVERIFY(!seatA.Query->SaveRecord());
        QCOMPARE(savedB, std::optional<bool>(true));
        QCOMPARE(messages.Texts(), QStringList({plateTaken}));
        // Seat A stays in insert mode with the typed plate unchanged, so the operator can correct
        // it. The only stored row is seat B's K2.
        QCOMPARE(seatA.Query->State(), TQXQuery::Insert);
        QCOMPARE(seatA.Query->FieldText("CAR_ID"), QString("冀A12345"));
        QCOMPARE(TQueryFixture::CountRows("SELECT COUNT(*) FROM QX_CAR_TABLE"), 1);
        QCOMPARE(QueryString(MainDatabaseName, "SELECT CAR_RECORD_ID FROM QX_CAR_TABLE"), QString("K2"));

        // Corrected, the record saves.
        seatA.Query->SetFieldText("CAR_ID", "冀A12346");
        // With a different plate the same record saves, and two distinct plates are stored.
        QVERIFY(seatA.Query->SaveRecord());
        QCOMPARE(TQueryFixture::CountRows("SELECT COUNT(DISTINCT CAR_ID) FROM QX_CAR_TABLE"), 2);
    }
};

QTEST_GUILESS_MAIN(TestServerEngine)
#include "tst_serverengine.moc"
