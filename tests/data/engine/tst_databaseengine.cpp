/*
 * Exercises the database engine wrapper through Qt Test, against a fresh test installation that is
 * created before each test function and destroyed after it. It checks how engine errors carry
 * native codes split into category and subcode, and how failed opens leave bad or missing files
 * untouched. It also covers waiting on a lock held by another handle, binding named values,
 * caching of prepared statements and transactions. The remaining tests cover schema queries,
 * packing and per-table integrity checks, and the mapping of raw SQLite result codes to program
 * codes. Helpers in the anonymous namespace turn a thrown EDBEngineError into an optional, read
 * and write files, bulk-insert rows and count live prepared statements through the SQLite API.
 */
#include "DatabaseEngine.h"
#include "InstallationSchema.h"
#include "QueryShortcuts.h"
#include "Session.h"
#include "SqliteStatement.h"
#include "StatementCache.h"
#include "TestInstallation.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <optional>
#include <sqlite3.h>
#include <thread>

namespace {

// Runs sql on the main database and returns the engine error it throws, or nullopt when it
// succeeds. Exceptions of other types are not caught and fail the test.
std::optional<EDBEngineError> ErrorOf(const QString& sql, const TParams& params = {})
{
    try {
        TDatabaseEngine::Run(MainDatabaseName, sql, params);
    } catch (const EDBEngineError& error) {
        return error;
    }
    return std::nullopt;
}

// Tries a separate connection named EngineTestDataBase on directory. On success it disconnects at
// once, so the name is free for the next call, and returns nullopt.
std::optional<EDBEngineError> ConnectError(const QString& directory)
{
    try {
        TDatabaseEngine::Connect("EngineTestDataBase", directory);
    } catch (const EDBEngineError& error) {
        return error;
    }
    TDatabaseEngine::Disconnect("EngineTestDataBase");
    return std::nullopt;
}

double Number(const QString& sql)
{
    return QueryNumber(MainDatabaseName, sql);
}

// An unopenable file gives an empty array, so a missing file compares equal to empty content.
QByteArray FileBytes(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// True only when the file opened and the write count matches. An empty array still counts as
// written, which the empty-file row of notADatabase needs.
bool WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Fills the work places with `count` rows of about 200 bytes each.
void FillWorkPlaces(int count)
{
    TDatabaseEngine::BeginTransaction(MainDatabaseName);
    for (int i = 0; i < count; ++i) {
        // Each name is 工地 plus i zero-padded to five digits plus 90 padding characters, e.g. i = 7
        // gives 工地00007 and the padding. The padding keeps text order equal to insert order, which
        // the >= '工地00010' delete in packRemovesDeletedRows relies on to keep exactly rows 0 to 9.
        TDatabaseEngine::Run(MainDatabaseName, "INSERT INTO QX_WORK_PLACE_TABLE(WORK_PLACE,CREATE_NAME) VALUES(:P,:N)",
                             {{"P", QString("工地%1").arg(i, 5, 10, QChar('0')) + QString(90, QChar(u'路'))},
                              {"N", "系统操作员"}});
    }
    TDatabaseEngine::Commit(MainDatabaseName);
}

// Statements the connection has prepared and not finalised.
int OpenStatements()
{
    int count = 0;
    // Walks the connection's list of prepared statements from null, so statements held by a live
    // cache are counted too.
    sqlite3* handle = TSqliteStatement::Handle(MainDatabaseName);
    for (sqlite3_stmt* statement = sqlite3_next_stmt(handle, nullptr); statement;
         statement = sqlite3_next_stmt(handle, statement))
        ++count;
    return count;
}

QStringList ReadTexts(TSqliteStatement& statement)
{
    QStringList texts;
    QVariant cell;
    // Steps until no row is left, reading each row into one QVariant. A NULL cell becomes an empty
    // string through toString.
    while (statement.Step()) {
        statement.ReadRow(&cell);
        texts << cell.toString();
    }
    return texts;
}

} // namespace

class TestDatabaseEngine : public QObject
{
    Q_OBJECT

private:
    // Recreated by init before every test function and released by cleanup, so no test sees
    // another's rows.
    std::unique_ptr<TTestInstallation> installation_;

private Q_SLOTS:
    void init() { installation_ = std::make_unique<TTestInstallation>(); }
    void cleanup()
    {
        installation_.reset();
        // Also closes the side connection name used by ConnectError, in case a test left it open.
        TDatabaseEngine::Disconnect("EngineTestDataBase");
    }

    // Each row gives setup SQL, a statement that must fail, and the native code expected. Key and
    // unique violations expect 9729, reference violations 9734, and everything else GeneralError.
    void errorCodes_data()
    {
        QTest::addColumn<QStringList>("setup");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<int>("code");

        const QStringList none;
        const QStringList user{"INSERT INTO SYS_USER_TABLE(USE_ID,USE_NAME) VALUES('U01','王经理')"};
        // The child row points at P1, so both inserting an unknown parent and deleting P1 break
        // the reference. These rows only fail with foreign keys on, which
        // statementsNeedAConnection checks.
        const QStringList parentAndChild{"CREATE TEMP TABLE T_PARENT(ID TEXT PRIMARY KEY)",
                                         "CREATE TEMP TABLE T_CHILD(PARENT_ID TEXT REFERENCES T_PARENT(ID))",
                                         "INSERT INTO T_PARENT VALUES('P1')", "INSERT INTO T_CHILD VALUES('P1')"};

        QTest::newRow("duplicate text key") << user << "INSERT INTO SYS_USER_TABLE(USE_ID) VALUES('U01')" << 9729;
        // COMPOSE_ID 1 already exists in a fresh installation, as failedStatementChangesNothing
        // shows.
        QTest::newRow("duplicate integer key")
            << none << "INSERT INTO SYS_COMPOSE_TABLE(COMPOSE_ID,COMPOSE_NAME) VALUES(1,'重复')" << 9729;
        QTest::newRow("duplicate two-column key")
            << none << "INSERT INTO SYS_PROGRAM_TABLE(COMPOSE_ID,PROGRAM_ID,PROGRAM_NAME) VALUES(1,1,'重复')" << 9729;
        QTest::newRow("update onto a key") << none << "UPDATE SYS_COMPOSE_TABLE SET COMPOSE_ID = 1 WHERE COMPOSE_ID = 2"
                                           << 9729;
        QTest::newRow("unique column")
            << QStringList{"CREATE TEMP TABLE T_UNIQUE(NAME TEXT UNIQUE)", "INSERT INTO T_UNIQUE VALUES('甲')"}
            << "INSERT INTO T_UNIQUE VALUES('甲')" << 9729;
        QTest::newRow("missing parent") << parentAndChild << "INSERT INTO T_CHILD VALUES('P2')" << 9734;
        QTest::newRow("parent still referenced") << parentAndChild << "DELETE FROM T_PARENT" << 9734;
        // USE_ID is left out. This expects GeneralError, not a key code, matching the not-null row
        // of programCodes.
        QTest::newRow("required value missing") << none << "INSERT INTO SYS_USER_TABLE(USE_NAME) VALUES('x')"
                                                << TDatabaseEngine::GeneralError;
        QTest::newRow("syntax") << none << "SELEC 1" << TDatabaseEngine::GeneralError;
        QTest::newRow("no such table") << none << "SELECT * FROM NO_SUCH_TABLE" << TDatabaseEngine::GeneralError;
    }

    void errorCodes()
    {
        QFETCH(QStringList, setup);
        QFETCH(QString, sql);
        QFETCH(int, code);
        // Setup runs outside ErrorOf, so a setup failure throws and fails the row instead of being
        // mistaken for the expected error.
        for (const QString& statement : setup)
            TDatabaseEngine::Run(MainDatabaseName, statement);

        const auto error = ErrorOf(sql);
        QVERIFY(error);
        QCOMPARE(error->Errors().size(), 1);
        const TNativeError& native = error->Errors().first();
        QCOMPARE(native.ErrorCode, code);
        // Category is the high part and subcode the low byte: 9729 >> 8 = 38 and 9729 & 0xFF = 1,
        // while 9734 gives 38 and 6, so both key-style codes share one category.
        QCOMPARE(native.Category(), code >> 8);
        QCOMPARE(native.Subcode(), code & 0xFF);
        QVERIFY(!native.Message.isEmpty());
        // The engine's message must quote the failing SQL text.
        QVERIFY(error->Message().contains(sql));
    }

    void failedStatementChangesNothing()
    {
        // After the rejected insert, row 1 keeps its name and the table still has 4 rows.
        QVERIFY(ErrorOf("INSERT INTO SYS_COMPOSE_TABLE(COMPOSE_ID,COMPOSE_NAME) VALUES(1,'重复')"));
        QCOMPARE(QueryString(MainDatabaseName, "SELECT COMPOSE_NAME FROM SYS_COMPOSE_TABLE WHERE COMPOSE_ID = 1"),
                 QString("车辆管理"));
        QCOMPARE(Number("SELECT COUNT(*) FROM SYS_COMPOSE_TABLE"), 4.0);
    }

    void notADatabase_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("empty file") << QByteArray();
        // Files that are not databases: empty, repeated UTF-8 text, one repeated byte, and a
        // repeated eight-byte pattern.
        QTest::newRow("text") << QString("这不是数据库文件\n").repeated(300).toUtf8();
        QTest::newRow("binary") << QByteArray(8192, char(0xAB));
        QTest::newRow("old table file") << QByteArray("\x03\x00\x00\x08\x00\x00\x00\x00", 8).repeated(512);
    }

    void notADatabase()
    {
        QFETCH(QByteArray, content);
        QTemporaryDir dir;
        // Writes the content at the exact path the engine opens for dir.
        const QString file = TDatabaseEngine::DatabaseFile(dir.path());
        QVERIFY(WriteFile(file, content));

        const auto error = ConnectError(dir.path());
        QVERIFY(error);
        QCOMPARE(error->Errors().first().ErrorCode, int(TDatabaseEngine::CannotOpen));
        // CannotOpen and 10770 are checked to be the same value.
        QCOMPARE(error->Errors().first().ErrorCode, 10770);
        QVERIFY(!TDatabaseEngine::IsConnected("EngineTestDataBase"));
        // The failed open must leave the file byte for byte as written, even when it is empty.
        QCOMPARE(FileBytes(file), content);
    }

    void noDatabaseInTheDirectory()
    {
        QTemporaryDir dir;
        const auto error = ConnectError(dir.path());
        QVERIFY(error);
        QCOMPARE(error->Errors().first().ErrorCode, 10770);
        QVERIFY(!TDatabaseEngine::IsConnected("EngineTestDataBase"));
        // A failed connect to an empty directory must create nothing there, not even hidden files.
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());

        const QString missing = dir.path() + "/missing";
        const auto noFolder = ConnectError(missing);
        QVERIFY(noFolder);
        // For a missing directory, the message names the path with native separators, and the
        // directory must not be created.
        QVERIFY(noFolder->Errors().first().Message.contains(QDir::toNativeSeparators(missing)));
        QVERIFY(!QFileInfo::exists(missing));
    }

    // A write lock another program holds for a moment is waited for.
    void briefLockIsWaitedFor()
    {
        // Running something first makes the engine's connection exist before the raw handle takes
        // the lock.
        TDatabaseEngine::Run(MainDatabaseName, "SELECT COUNT(*) FROM SYS_ID_TABLE"); // connected
        sqlite3* other = nullptr;
        const QByteArray file = TDatabaseEngine::DatabaseFile(installation_->DataDir()).toUtf8();
        QCOMPARE(sqlite3_open(file.constData(), &other), SQLITE_OK);
        // BEGIN IMMEDIATE takes the write lock at once on a raw handle outside the engine.
        QCOMPARE(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
        // The thread releases the lock after 700 ms. The insert on the main thread must wait for
        // it rather than fail, so written is true.
        std::thread holder([other] {
            std::this_thread::sleep_for(std::chrono::milliseconds(700));
            sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
        });
        const bool written = ExecSql(MainDatabaseName, "INSERT INTO SYS_ID_TABLE(NAME_ID,AUTO_ID) VALUES('锁','是')");
        // Joins before closing the raw handle so the thread's COMMIT has finished with it.
        holder.join();
        sqlite3_close(other);
        QVERIFY(written);
        QCOMPARE(QueryString(MainDatabaseName, "SELECT AUTO_ID FROM SYS_ID_TABLE WHERE NAME_ID = '锁'"), QString("是"));
    }

    // Writes refused by the engine name the database file.
    void writeProblemNamesTheFile()
    {
        TDatabaseEngine::Run(MainDatabaseName, "SELECT 1");
        // An empty string means the connection can write.
        QCOMPARE(TDatabaseEngine::WriteProblem(MainDatabaseName), QString());
        TDatabaseEngine::Run(MainDatabaseName, "PRAGMA query_only = 1");
        const QString problem = TDatabaseEngine::WriteProblem(MainDatabaseName);
        QVERIFY(problem.startsWith("数据库不能写入: "));
        QVERIFY(problem.contains(QDir::toNativeSeparators(TDatabaseEngine::DatabaseFile(installation_->DataDir()))));
        TDatabaseEngine::Run(MainDatabaseName, "PRAGMA query_only = 0");
    }

    void statementsNeedAConnection()
    {
        TDatabaseEngine::Disconnect(MainDatabaseName);
        QVERIFY(!TDatabaseEngine::IsConnected(MainDatabaseName));
        const auto error = ErrorOf("SELECT 1");
        QVERIFY(error);
        // Without a connection, a statement fails with the same 10770 code as a failed open.
        QCOMPARE(error->Errors().first().ErrorCode, 10770);

        TDatabaseEngine::Connect(MainDatabaseName, installation_->DataDir());
        QVERIFY(TDatabaseEngine::IsConnected(MainDatabaseName));
        // Reconnecting must set WAL journaling and foreign keys again.
        QCOMPARE(QueryString(MainDatabaseName, "PRAGMA journal_mode"), QString("wal"));
        QCOMPARE(QueryString(MainDatabaseName, "PRAGMA foreign_keys"), QString("1"));
    }

    void boundValues()
    {
        // :NAME must not be taken for the start of :NAME_ID, unused values are
        // left out, and a null text is stored as the empty text.
        TDatabaseEngine::Run(MainDatabaseName, "INSERT INTO SYS_ID_TABLE(NAME_ID,AUTO_ID) VALUES(:NAME_ID,:NAME)",
                             {{"NAME", "值"}, {":NAME_ID", "名"}, {"UNUSED", 5}});
        QCOMPARE(QueryString(MainDatabaseName, "SELECT AUTO_ID FROM SYS_ID_TABLE WHERE NAME_ID = '名'"), QString("值"));

        TDatabaseEngine::Run(MainDatabaseName, "INSERT INTO SYS_ID_TABLE(NAME_ID,AUTO_ID) VALUES(:NAME_ID,:AUTO_ID)",
                             {{"NAME_ID", "空"}, {"AUTO_ID", QString()}});
        // QString() is stored as '' and not NULL.
        QCOMPARE(Number("SELECT COUNT(*) FROM SYS_ID_TABLE WHERE NAME_ID = '空' AND AUTO_ID = ''"), 1.0);

        TDatabaseEngine::Run(MainDatabaseName, "INSERT INTO SYS_ID_TABLE(NAME_ID,AUTO_ID) VALUES(:NAME_ID,:AUTO_ID)",
                             {{"NAME_ID", "无"}, {"AUTO_ID", QVariant()}});
        // An invalid QVariant is stored as NULL, unlike the null QString above.
        QCOMPARE(Number("SELECT COUNT(*) FROM SYS_ID_TABLE WHERE NAME_ID = '无' AND AUTO_ID IS NULL"), 1.0);
    }

    void keptStatements()
    {
        const QString insert = "INSERT INTO SYS_ID_TABLE(NAME_ID,AUTO_ID) VALUES(:NAME_ID,:AUTO_ID)";
        const QString select = "SELECT AUTO_ID FROM SYS_ID_TABLE WHERE NAME_ID = :NAME_ID";
        const QString user = "INSERT INTO SYS_USER_TABLE(USE_ID,USE_NAME) VALUES(:ID,:NAME)";
        // Baseline count of prepared statements. The check after the block requires the cache to
        // finalise everything it prepared when it is destroyed.
        const int before = OpenStatements();
        std::optional<EDBEngineError> kept;
        {
            // The cache lives only inside this block, so every run and error below happens while
            // it exists.
            const TStatementCache cache(MainDatabaseName);
            // Every run binds its own values, a null text still as the empty text.
            TDatabaseEngine::Run(MainDatabaseName, insert, {{"NAME_ID", "甲"}, {"AUTO_ID", "一"}});
            TDatabaseEngine::Run(MainDatabaseName, insert, {{"NAME_ID", "乙"}, {"AUTO_ID", QString()}});
            TDatabaseEngine::Run(MainDatabaseName, insert, {{"NAME_ID", "丙"}, {"AUTO_ID", QVariant()}});
            TDatabaseEngine::Run(MainDatabaseName, user, {{"ID", "U01"}, {"NAME", "王经理"}});
            // The second U01 insert fails while the cache exists; the error is kept to compare
            // with the same failure after the cache is gone.
            kept = ErrorOf(user, {{"ID", "U01"}, {"NAME", "李会计"}});

            // A read of a statement already being read gets its own.
            sqlite3* handle = TSqliteStatement::Handle(MainDatabaseName);
            TSqliteStatement outer(handle, select, {{"NAME_ID", "甲"}});
            // outer stays positioned on its first row while inner runs the same SQL.
            QVERIFY(outer.Step());
            TSqliteStatement inner(handle, select, {{"NAME_ID", "乙"}});
            // inner reads exactly one row, the 乙 row's empty text, without disturbing outer.
            QCOMPARE(ReadTexts(inner), QStringList{QString()});
            QVariant cell;
            outer.ReadRow(&cell);
            // outer still yields 一 and then has no further row.
            QCOMPARE(cell.toString(), QString("一"));
            QVERIFY(!outer.Step());
        }
        QCOMPARE(OpenStatements(), before);
        QCOMPARE(Number("SELECT COUNT(*) FROM SYS_ID_TABLE WHERE NAME_ID = '甲' AND AUTO_ID = '一'"), 1.0);
        QCOMPARE(Number("SELECT COUNT(*) FROM SYS_ID_TABLE WHERE NAME_ID = '乙' AND AUTO_ID = ''"), 1.0);
        QCOMPARE(Number("SELECT COUNT(*) FROM SYS_ID_TABLE WHERE NAME_ID = '丙' AND AUTO_ID IS NULL"), 1.0);

        // A refused write says what it says without the cache.
        const auto fresh = ErrorOf(user, {{"ID", "U01"}, {"NAME", "李会计"}});
        QVERIFY(kept && fresh);
        QCOMPARE(kept->Errors().first().ErrorCode, TDatabaseEngine::KeyViolation);
        QCOMPARE(kept->Message(), fresh->Message());
    }

    void transactions()
    {
        const QString insert = "INSERT INTO QX_WORK_PLACE_TABLE(WORK_PLACE) VALUES(:P)";
        TDatabaseEngine::BeginTransaction(MainDatabaseName);
        TDatabaseEngine::Run(MainDatabaseName, insert, {{"P", "北京"}});
        // A fresh installation's work place table starts empty, so a count of 0 shows the rollback
        // dropped the insert.
        TDatabaseEngine::Rollback(MainDatabaseName);
        QCOMPARE(Number("SELECT COUNT(*) FROM QX_WORK_PLACE_TABLE"), 0.0);

        TDatabaseEngine::BeginTransaction(MainDatabaseName);
        TDatabaseEngine::Run(MainDatabaseName, insert, {{"P", "天津"}});
        TDatabaseEngine::Commit(MainDatabaseName);
        QCOMPARE(Number("SELECT COUNT(*) FROM QX_WORK_PLACE_TABLE"), 1.0);
    }

    void columnWidth_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("column");
        QTest::addColumn<int>("width");

        // ColumnWidth returns the declared length of a text column. Dates, integers and unknown
        // columns or tables give 0, and names match in any case.
        QTest::newRow("user id") << "SYS_USER_TABLE" << "USE_ID" << 6;
        QTest::newRow("user name") << "SYS_USER_TABLE" << "USE_NAME" << 20;
        QTest::newRow("any case") << "sys_user_table" << "use_name" << 20;
        QTest::newRow("setting name") << "SYS_ID_TABLE" << "NAME_ID" << 20;
        QTest::newRow("reminder text") << "QX_CAR_AWAKE_NAME_TABLE" << "AWAKE_NAME" << 120;
        QTest::newRow("date") << "SYS_USER_TABLE" << "CREATE_DATE" << 0;
        QTest::newRow("integer") << "SYS_COMPOSE_TABLE" << "COMPOSE_ID" << 0;
        QTest::newRow("no such column") << "SYS_USER_TABLE" << "NO_SUCH_COLUMN" << 0;
        QTest::newRow("no such table") << "NO_SUCH_TABLE" << "USE_ID" << 0;
    }

    void columnWidth()
    {
        QFETCH(QString, table);
        QFETCH(QString, column);
        QFETCH(int, width);
        QCOMPARE(TDatabaseEngine::ColumnWidth(MainDatabaseName, table, column), width);
    }

    void columnWidthOfOtherSpellings()
    {
        TDatabaseEngine::Run(MainDatabaseName,
                             "CREATE TEMP TABLE T_WIDTHS(A varchar ( 12 ), B CHAR(3), C TEXT, D NVARCHAR(8))");
        QCOMPARE(TDatabaseEngine::ColumnWidth(MainDatabaseName, "T_WIDTHS", "A"), 12);
        QCOMPARE(TDatabaseEngine::ColumnWidth(MainDatabaseName, "T_WIDTHS", "B"), 3);
        QCOMPARE(TDatabaseEngine::ColumnWidth(MainDatabaseName, "T_WIDTHS", "C"), 0);
    }

    void listTables()
    {
        const QStringList tables = TDatabaseEngine::ListTables(MainDatabaseName);
        // The list is sorted case-insensitively and must equal AllTableNames sorted the same way.
        // ColumnNames keeps declared column order.
        QCOMPARE(tables.size(), 49);
        QStringList expected = AllTableNames();
        expected.sort(Qt::CaseInsensitive);
        QCOMPARE(tables, expected);
        for (const QString& table : tables)
            QVERIFY2(table.startsWith("SYS_") || table.startsWith("QX_"), qPrintable(table));
        QCOMPARE(TDatabaseEngine::ColumnNames(MainDatabaseName, "SYS_ID_TABLE"), QStringList({"NAME_ID", "AUTO_ID"}));
    }

    void packRemovesDeletedRows()
    {
        // Page count of the nearly empty file, used as the size to return to after packing.
        const double emptyPages = Number("PRAGMA page_count");
        FillWorkPlaces(2000);
        TDatabaseEngine::Run(MainDatabaseName, "DELETE FROM QX_WORK_PLACE_TABLE WHERE WORK_PLACE >= '工地00010'");
        // Deleting all but 10 of 2000 rows must leave over 100 free pages for Pack to remove.
        QVERIFY(Number("PRAGMA freelist_count") > 100);

        // Pack must leave no free pages and bring the file within 4 pages of its starting size.
        // The remaining rows and other tables, such as the 17 programs, must survive.
        TDatabaseEngine::Pack(MainDatabaseName);

        QCOMPARE(Number("PRAGMA freelist_count"), 0.0);
        QVERIFY(Number("PRAGMA page_count") <= emptyPages + 4);
        QCOMPARE(Number("SELECT COUNT(*) FROM QX_WORK_PLACE_TABLE"), 10.0);
        // left(7) drops the padding, since 工地 plus five digits is 7 characters.
        QCOMPARE(QueryString(MainDatabaseName, "SELECT MAX(WORK_PLACE) FROM QX_WORK_PLACE_TABLE").left(7),
                 QString("工地00009"));
        QCOMPARE(Number("SELECT COUNT(*) FROM SYS_PROGRAM_TABLE"), 17.0);
        QCOMPARE(TDatabaseEngine::CheckTable(MainDatabaseName, "QX_WORK_PLACE_TABLE"), QStringList());
    }

    void checkSoundTables()
    {
        FillWorkPlaces(50);
        for (const QString& table : TDatabaseEngine::ListTables(MainDatabaseName))
            QVERIFY2(TDatabaseEngine::CheckTable(MainDatabaseName, table).isEmpty(), qPrintable(table));
        const QStringList missing = TDatabaseEngine::CheckTable(MainDatabaseName, "NO_SUCH_TABLE");
        QCOMPARE(missing.size(), 1);
        QVERIFY(missing.first().contains("NO_SUCH_TABLE"));
    }

    // A page of one table overwritten with rubbish: that table reports
    // problems, another table of the same file stays sound.
    void checkDamagedTable()
    {
        FillWorkPlaces(300);
        TDatabaseEngine::Run(MainDatabaseName, "INSERT INTO QX_CAR_STATUS_TABLE(CAR_STATUS) VALUES('在用')");
        // Page n starts at byte (n - 1) * pageSize; for example, root page 3 with 4096-byte pages
        // starts at 8192. Requiring a root above 1 keeps page 1, with the file header and schema,
        // intact.
        const qint64 pageSize = qint64(Number("PRAGMA page_size"));
        const qint64 rootPage =
            qint64(Number("SELECT rootpage FROM sqlite_master WHERE name = 'QX_WORK_PLACE_TABLE'"));
        QVERIFY(rootPage > 1);
        // Disconnecting writes the log back into the file before the test edits the file directly.
        TDatabaseEngine::Disconnect(MainDatabaseName); // the last close moves the log into the file

        const QString file = TDatabaseEngine::DatabaseFile(installation_->DataDir());
        // The log must be absent or empty, so no logged page can replace the overwritten one when
        // the file is opened again.
        QVERIFY(!QFileInfo::exists(file + "-wal") || QFileInfo(file + "-wal").size() == 0);
        {
            QFile database(file);
            QVERIFY(database.open(QIODevice::ReadWrite));
            QVERIFY(database.seek((rootPage - 1) * pageSize));
            // The whole root page of the work place table is replaced with one repeated byte.
            QCOMPARE(database.write(QByteArray(int(pageSize), char(0x5A))), pageSize);
        }
        // Connect is not wrapped in a try, so it must still succeed with only one table's page
        // damaged.
        TDatabaseEngine::Connect(MainDatabaseName, installation_->DataDir());

        QVERIFY(!TDatabaseEngine::CheckTable(MainDatabaseName, "QX_WORK_PLACE_TABLE").isEmpty());
        // The other table of the same file must stay sound.
        QCOMPARE(TDatabaseEngine::CheckTable(MainDatabaseName, "QX_CAR_STATUS_TABLE"), QStringList());
    }

    void programCodes_data()
    {
        QTest::addColumn<int>("sqliteCode");
        QTest::addColumn<int>("code");

        // Raw and extended SQLite codes map to program codes. The low byte of an extended code is
        // its base code, e.g. 517 & 0xFF = 5 and 1555 & 0xFF = 19. The constraint rows 1555, 2067,
        // 787 and 1299 all share low byte 19 yet map differently, so ProgramCode must look at the
        // full extended code.
        QTest::newRow("busy") << 5 << 10243;          // SQLITE_BUSY
        QTest::newRow("busy snapshot") << 517 << 10243; // SQLITE_BUSY_SNAPSHOT
        QTest::newRow("locked") << 6 << 10243;         // SQLITE_LOCKED
        QTest::newRow("too big") << 18 << 10029;       // SQLITE_TOOBIG
        QTest::newRow("cannot open") << 14 << 10770;   // SQLITE_CANTOPEN
        QTest::newRow("not a database") << 26 << 10770; // SQLITE_NOTADB
        QTest::newRow("corrupt") << 11 << 10770;       // SQLITE_CORRUPT
        QTest::newRow("primary key") << 1555 << 9729;  // SQLITE_CONSTRAINT_PRIMARYKEY
        QTest::newRow("unique") << 2067 << 9729;       // SQLITE_CONSTRAINT_UNIQUE
        QTest::newRow("foreign key") << 787 << 9734;   // SQLITE_CONSTRAINT_FOREIGNKEY
        QTest::newRow("not null") << 1299 << int(TDatabaseEngine::GeneralError); // SQLITE_CONSTRAINT_NOTNULL
        QTest::newRow("error") << 1 << int(TDatabaseEngine::GeneralError);
    }

    void programCodes()
    {
        QFETCH(int, sqliteCode);
        QFETCH(int, code);
        QCOMPARE(TDatabaseEngine::ProgramCode(sqliteCode), code);
    }
};

// Runs the tests without a GUI application. The moc include is needed because a Q_OBJECT class is
// declared in this .cpp file.
QTEST_GUILESS_MAIN(TestDatabaseEngine)
#include "tst_databaseengine.moc"
