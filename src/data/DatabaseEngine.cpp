/*
 * Wraps Qt's SQLite driver for connections kept by name. Connect checks and opens the database
 * file and sets WAL journaling, full sync and foreign keys. Database, Run, Bind and the
 * transaction calls look the connection up by name and throw an EDBEngineError built by MakeError
 * on failure. ProgramCode maps SQLite result codes so callers can tell key, reference, busy and
 * open failures apart. Column widths parsed from declared CHAR/VARCHAR types are cached per
 * database and table until Disconnect drops them. Other helpers check writability and table
 * integrity, and pack the file.
 */
#include "DatabaseEngine.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlRecord>
#include <sqlite3.h>

namespace {

// Column widths per "DATABASE/TABLE", read once from the declared types.
QHash<QString, QHash<QString, int>> columnWidthCache;

QString CacheKey(const QString& databaseName, const QString& table)
{
    // Only the table name is upper-cased, so the same table in any letter case shares one entry;
    // the database name keeps its case.
    return databaseName + "/" + table.toUpper();
}

void ForgetColumnWidths(const QString& databaseName)
{
    // The trailing '/' stops database "A" from clearing the entries of database "AB".
    const QString prefix = databaseName + "/";
    for (auto it = columnWidthCache.begin(); it != columnWidthCache.end();) {
        if (it.key().startsWith(prefix))
            it = columnWidthCache.erase(it);
        else
            ++it;
    }
}

sqlite3* Handle(const QSqlDatabase& db)
{
    const QVariant handle = db.driver()->handle();
    // When the driver offers no raw sqlite3 handle, nullptr is returned and callers skip the
    // SQLite-only calls.
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3* const*>(handle.constData());
}

QString QuoteIdentifier(const QString& name)
{
    QString quoted = name;
    // Embedded quotes are doubled: a"b becomes "a""b".
    quoted.replace('"', "\"\"");
    return '"' + quoted + '"';
}

// A text value is never stored as NULL by accident: a null QString (what an
// empty edit field often gives) goes in as the empty text.
QVariant StoredValue(const QVariant& value)
{
    if (value.typeId() == QMetaType::QString && value.toString().isNull())
        return QString(QLatin1String(""));
    return value;
}

void RunPlain(QSqlDatabase db, const QString& sql)
{
    QSqlQuery query(db);
    if (!query.exec(sql))
        throw TDatabaseEngine::MakeError(query.lastError(), sql);
}

bool QueryOnly(const QSqlDatabase& db)
{
    QSqlQuery query(db);
    return query.exec("PRAGMA query_only") && query.next() && query.value(0).toInt() == 1;
}

} // namespace

QString TDatabaseEngine::DatabaseFileName()
{
    return "QXMotraDataBase.sqlite";
}

QString TDatabaseEngine::DatabaseFile(const QString& directory)
{
    return QFileInfo(directory + "/" + DatabaseFileName()).absoluteFilePath();
}

void TDatabaseEngine::Connect(const QString& databaseName, const QString& directory)
{
    if (!QFileInfo(directory).isDir())
        throw MakeError(CannotOpen, "数据目录不存在: " + QDir::toNativeSeparators(directory));
    const QString file = DatabaseFile(directory);
    const QFileInfo info(file);
    if (!info.isFile())
        throw MakeError(CannotOpen, "数据库文件不存在: " + file);
    // SQLite would take an empty file for a new database and write one.
    if (info.size() == 0)
        throw MakeError(CannotOpen, "数据库文件是空的: " + file);

    // An older connection under this name is closed first, which also clears its cached column
    // widths.
    Disconnect(databaseName);
    QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", databaseName);
    db.setDatabaseName(file);
    // A statement waits up to 5 seconds for another connection's lock before it fails as busy.
    db.setConnectOptions("QSQLITE_BUSY_TIMEOUT=5000");
    if (!db.open()) {
        const EDBEngineError error = MakeError(db.lastError(), file);
        // The local handle is dropped before removeDatabase, so no copy of the connection is still
        // alive when it is removed.
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(databaseName);
        throw error;
    }
    if (sqlite3* handle = Handle(db))
        sqlite3_extended_result_codes(handle, 1);
    try {
        // Reading the schema proves the file is a database at all.
        RunPlain(db, "SELECT COUNT(*) FROM sqlite_master");
        // The journal and other settings are applied only after the schema read has shown that the
        // file is a database. Any failure closes and removes the connection again.
        RunPlain(db, "PRAGMA journal_mode=WAL");
        RunPlain(db, "PRAGMA synchronous=FULL");
        RunPlain(db, "PRAGMA foreign_keys=ON");
    } catch (const EDBEngineError&) {
        db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(databaseName);
        throw;
    }
}

QString TDatabaseEngine::WriteProblem(const QString& databaseName)
{
    if (!QSqlDatabase::contains(databaseName))
        return {};
    // database(name, false) returns the connection without trying to open it.
    const QFileInfo file(QSqlDatabase::database(databaseName, false).databaseName());
    // The journal files are made beside the database: its folder must be
    // writable too.
    const QFileInfo folder(file.absolutePath());
    const QString path = QDir::toNativeSeparators(file.absoluteFilePath());
    if (!file.isWritable())
        return "数据库不能写入: " + path + " 是只读的";
    if (!folder.isWritable())
        return "数据库不能写入: 数据目录 " + QDir::toNativeSeparators(folder.absoluteFilePath()) + " 是只读的";
    // The engine's own view: a file it could open for reading only, or a
    // connection switched to queries only.
    QSqlDatabase db = QSqlDatabase::database(databaseName, false);
    sqlite3* handle = Handle(db);
    // sqlite3_db_readonly returns 1, 0 or -1; only 1 counts as read-only.
    const bool readOnly = handle && sqlite3_db_readonly(handle, "main") == 1;
    if (readOnly || QueryOnly(db))
        return "数据库不能写入: " + path;
    return {};
}

void TDatabaseEngine::Disconnect(const QString& databaseName)
{
    // The cache is cleared even when no connection by that name exists.
    ForgetColumnWidths(databaseName);
    if (!QSqlDatabase::contains(databaseName))
        return;
    {
        // Kept in its own block so that this copy of the connection is destroyed before
        // removeDatabase.
        QSqlDatabase db = QSqlDatabase::database(databaseName, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(databaseName);
}

bool TDatabaseEngine::IsConnected(const QString& databaseName)
{
    return QSqlDatabase::contains(databaseName)
           && QSqlDatabase::database(databaseName, false).isOpen();
}

QSqlDatabase TDatabaseEngine::Database(const QString& databaseName)
{
    if (!IsConnected(databaseName))
        throw MakeError(CannotOpen, "数据库没有连接: " + databaseName);
    return QSqlDatabase::database(databaseName, false);
}

QSqlQuery TDatabaseEngine::Run(const QString& databaseName, const QString& sql,
                               const TParams& params, bool forwardOnly)
{
    QSqlQuery query(Database(databaseName));
    query.setForwardOnly(forwardOnly);
    // Without parameters the text is executed directly. With parameters it is prepared, bound by
    // name and then executed.
    if (params.isEmpty()) {
        if (!query.exec(sql))
            throw MakeError(query.lastError(), sql);
        return query;
    }
    if (!query.prepare(sql))
        throw MakeError(query.lastError(), sql);
    Bind(query, sql, params);
    if (!query.exec())
        throw MakeError(query.lastError(), sql);
    return query;
}

void TDatabaseEngine::Bind(QSqlQuery& query, const QString& sql, const TParams& params)
{
    for (auto it = params.cbegin(); it != params.cend(); ++it) {
        // Keys may be given with or without the colon: "TABLE" and ":TABLE" both bind :TABLE.
        const QString name = it.key().startsWith(':') ? it.key() : ":" + it.key();
        // Only placeholders the statement really has: binding an unknown name
        // makes the driver count the parameters wrong.
        const QRegularExpression used(QRegularExpression::escape(name) + "(?![A-Za-z0-9_])");
        // The lookahead keeps :ID from matching inside :ID2, so a key is bound only when its exact
        // placeholder appears.
        if (sql.contains(used))
            query.bindValue(name, StoredValue(it.value()));
    }
}

int TDatabaseEngine::ProgramCode(int sqliteCode)
{
    switch (sqliteCode) {
    // Exact extended codes are checked first; every other code is classed by its primary code.
    case SQLITE_CONSTRAINT_UNIQUE:
    case SQLITE_CONSTRAINT_PRIMARYKEY:
        return KeyViolation;
    case SQLITE_CONSTRAINT_FOREIGNKEY:
        return ReferenceExists;
    default:
        break;
    }
    // The low byte of an extended code is its primary code; for example, SQLITE_BUSY_SNAPSHOT &
    // 0xFF is SQLITE_BUSY.
    switch (sqliteCode & 0xFF) {
    case SQLITE_CANTOPEN:
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
        return CannotOpen;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return TableBusy;
    case SQLITE_TOOBIG:
        return ValueTooBig;
    default:
        return GeneralError;
    }
}

EDBEngineError TDatabaseEngine::MakeError(const QSqlError& error, const QString& context)
{
    bool ok = false;
    // A driver error without a numeric native code becomes GeneralError with NativeCode 0.
    const int sqliteCode = error.nativeErrorCode().toInt(&ok);
    TNativeError native;
    native.ErrorCode = ok ? ProgramCode(sqliteCode) : GeneralError;
    native.NativeCode = ok ? sqliteCode : 0;
    // The database's own text is preferred over the driver's; the context, such as the SQL or the
    // file, follows on a new line.
    native.Message = error.databaseText().isEmpty() ? error.text() : error.databaseText();
    return EDBEngineError(native.Message + "\n" + context, {native});
}

EDBEngineError TDatabaseEngine::MakeError(int programCode, const QString& message)
{
    TNativeError native;
    native.ErrorCode = programCode;
    native.Message = message;
    return EDBEngineError(message, {native});
}

void TDatabaseEngine::BeginTransaction(const QString& databaseName)
{
    QSqlDatabase db = Database(databaseName);
    if (!db.transaction())
        throw MakeError(db.lastError(), "BEGIN");
}

void TDatabaseEngine::Commit(const QString& databaseName)
{
    QSqlDatabase db = Database(databaseName);
    if (!db.commit())
        throw MakeError(db.lastError(), "COMMIT");
}

void TDatabaseEngine::Rollback(const QString& databaseName)
{
    // Nothing is done without a live connection, and the rollback result is discarded, so this
    // never throws.
    if (IsConnected(databaseName))
        Database(databaseName).rollback();
}

QStringList TDatabaseEngine::ListTables(const QString& databaseName)
{
    QStringList tables = Database(databaseName).tables(QSql::Tables);
    tables.sort(Qt::CaseInsensitive);
    return tables;
}

void TDatabaseEngine::Pack(const QString& databaseName)
{
    const QSqlDatabase db = Database(databaseName);
    // The first checkpoint empties the log before VACUUM rewrites the database.
    RunPlain(db, "PRAGMA wal_checkpoint(TRUNCATE)");
    RunPlain(db, "VACUUM");
    // In WAL mode the packed pages reach the file, and the file its new
    // size, only with a checkpoint.
    RunPlain(db, "PRAGMA wal_checkpoint(TRUNCATE)");
}

QStringList TDatabaseEngine::CheckTable(const QString& databaseName, const QString& table)
{
    // A missing table, matched without regard to case, gives one message and no query.
    if (!ListTables(databaseName).contains(table, Qt::CaseInsensitive))
        return {"没有找到数据表 " + table};
    QStringList problems;
    try {
        // A clean check returns the single line "ok"; every other line is kept as a problem.
        QSqlQuery check = Run(databaseName, "PRAGMA integrity_check(" + QuoteIdentifier(table) + ")");
        while (check.next()) {
            const QString line = check.value(0).toString();
            if (line != "ok")
                problems << line;
        }
        // Every row must also be readable from start to end.
        QSqlQuery rows = Run(databaseName, "SELECT * FROM " + QuoteIdentifier(table));
        // The empty body only steps through every row, so a read error shows in lastError.
        while (rows.next()) {
        }
        if (rows.lastError().isValid())
            problems << rows.lastError().text();
    } catch (const EDBEngineError& error) {
        // Engine errors become entries in the list instead of propagating.
        problems << error.Message();
    }
    return problems;
}

QStringList TDatabaseEngine::ColumnNames(const QString& databaseName, const QString& table)
{
    QStringList names;
    const QSqlRecord record = Database(databaseName).record(table);
    for (int i = 0; i < record.count(); ++i)
        names << record.fieldName(i);
    return names;
}

int TDatabaseEngine::ColumnWidth(const QString& databaseName, const QString& table,
                                 const QString& column)
{
    const QString key = CacheKey(databaseName, table);
    auto cached = columnWidthCache.constFind(key);
    if (cached == columnWidthCache.constEnd()) {
        // Matches declared types such as VARCHAR(40) or char ( 8 ), capturing 40 or 8. Types such
        // as INTEGER or TEXT store width 0.
        static const QRegularExpression width(R"(^\s*(?:VAR)?CHAR\s*\(\s*(\d+)\s*\))",
                                              QRegularExpression::CaseInsensitiveOption);
        QHash<QString, int> widths;
        QSqlQuery info = Run(databaseName, "PRAGMA table_info(" + QuoteIdentifier(table) + ")");
        while (info.next()) {
            const auto match = width.match(info.value("type").toString());
            widths.insert(info.value("name").toString().toUpper(),
                          match.hasMatch() ? match.captured(1).toInt() : 0);
        }
        // The map is cached even when it is empty, so the table is not read again until Disconnect
        // clears the cache.
        cached = columnWidthCache.insert(key, widths);
    }
    // The column lookup ignores letter case; an unknown column gives 0.
    return cached->value(column.toUpper(), 0);
}
