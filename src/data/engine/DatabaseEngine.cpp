#include "DatabaseEngine.h"

#include "PackedFileMark.h"
#include "ServerSchema.h"
#include "ServerSql.h"
#include "StatementCache.h"

#include <QMap>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlRecord>
#include <libpq-fe.h>
#include <sqlite3.h>

namespace {

// Column widths per "DATABASE/TABLE", read once from the declared types.
QHash<QString, QHash<QString, int>> columnWidthCache;
// The table asked for last: a record's check asks for each of its columns
// in turn. Forgotten whenever the cache changes.
QString lastDatabase;
QString lastTable;
const QHash<QString, int>* lastWidths = nullptr;

// The location each server connection was opened with, for the connections
// of working threads.
QHash<QString, QString> serverLocations;

const QRegularExpression& WidthPattern()
{
    static const QRegularExpression width(R"(^\s*(?:VAR)?CHAR\s*\(\s*(\d+)\s*\))",
                                          QRegularExpression::CaseInsensitiveOption);
    return width;
}

// True when `sql` holds the placeholder `name` itself (":ID", not only as the
// start of ":ID_2"). A plain scan: statements are bound by the thousand in
// bulk work, where compiling a pattern per placeholder cost most of the time.
bool HasPlaceholder(const QString& sql, const QString& name)
{
    for (qsizetype at = sql.indexOf(name); at >= 0; at = sql.indexOf(name, at + 1)) {
        const qsizetype after = at + name.size();
        if (after >= sql.size())
            return true;
        const QChar next = sql[after];
        const bool continues = next == '_' || (next.unicode() < 128 && next.isLetterOrNumber());
        if (!continues)
            return true;
    }
    return false;
}

// The placeholder each value is bound to, in the order of `params`; empty for
// a value the statement has no placeholder of: binding an unknown name makes
// the driver count the parameters wrong.
QStringList BoundNames(const QString& sql, const TParams& params)
{
    QStringList names;
    for (auto it = params.cbegin(); it != params.cend(); ++it) {
        const QString name = it.key().startsWith(':') ? it.key() : ":" + it.key();
        names << (HasPlaceholder(sql, name) ? name : QString());
    }
    return names;
}

// "host=/tmp/x port=5432 dbname=fleet user=clerk" -> its pairs.
QHash<QString, QString> ConnectionPairs(const QString& text)
{
    QHash<QString, QString> pairs;
    for (const QString& part : text.split(QRegularExpression("\\s+"), Qt::SkipEmptyParts)) {
        const qsizetype equals = part.indexOf('=');
        if (equals > 0)
            pairs.insert(part.left(equals).trimmed().toLower(), part.mid(equals + 1).trimmed());
    }
    return pairs;
}

bool ServerHasTables(const QSqlDatabase& db)
{
    QSqlQuery query(db);
    return query.exec("SELECT to_regclass('sys_user_table') IS NOT NULL") && query.next()
           && query.value(0).toBool();
}

QString CacheKey(const QString& databaseName, const QString& table)
{
    return databaseName + "/" + table.toUpper();
}

void ForgetColumnWidths(const QString& databaseName)
{
    const QString prefix = databaseName + "/";
    lastWidths = nullptr;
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
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3* const*>(handle.constData());
}

QString QuoteIdentifier(const QString& name)
{
    QString quoted = name;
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

// Binds each value to its placeholder in `names` (from BoundNames).
void BindNamed(QSqlQuery& query, const QStringList& names, const TParams& params)
{
    int at = 0;
    for (auto it = params.cbegin(); it != params.cend(); ++it, ++at)
        if (!names[at].isEmpty())
            query.bindValue(names[at], StoredValue(it.value()));
}

void RunPlain(QSqlDatabase db, const QString& sql)
{
    QSqlQuery query(db);
    if (!query.exec(sql))
        throw TDatabaseEngine::MakeError(query.lastError(), sql);
}

qint64 PragmaNumber(const QSqlDatabase& db, const QString& pragma)
{
    QSqlQuery query(db);
    if (!query.exec("PRAGMA " + pragma) || !query.next())
        throw TDatabaseEngine::MakeError(query.lastError(), "PRAGMA " + pragma);
    return query.value(0).toLongLong();
}

// Inserts, updates and deletes, and the savepoints around them: nobody
// reads rows from what they return.
bool IsChange(const QString& sql)
{
    static const QStringList words{"INSERT ", "UPDATE ", "DELETE ", "SAVEPOINT ", "RELEASE ", "ROLLBACK TO "};
    const QString text = sql.trimmed();
    for (const QString& word : words)
        if (text.startsWith(word, Qt::CaseInsensitive))
            return true;
    return false;
}

// A change run again and again in bulk work is parsed once, and which of
// the values it binds is found once: the same statement given values of
// the same names binds every one of them anew.
QString ChangeKey(const QString& sql, const TParams& params)
{
    QString key;
    key.reserve(sql.size() + params.size() * 24);
    key += sql;
    for (auto it = params.cbegin(); it != params.cend(); ++it)
        key += QChar(0x1F) + it.key();
    return key;
}

QSqlQuery RunCached(TStatementCache& cache, const QString& key, const QString& databaseName, const QString& sql,
                    const TParams& params)
{
    TStatementCache::TChange* change = cache.FindChange(key);
    if (!change)
        change = &cache.AddChange(key, sql, BoundNames(sql, params));
    QSqlQuery& query = change->Query;
    BindNamed(query, change->Names, params);
    if (!query.exec())
        throw TDatabaseEngine::MakeError(query.lastError(), sql);
    // The prepared statement stays with the cache; what a change returns
    // is never read.
    return QSqlQuery(TDatabaseEngine::Database(databaseName));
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

bool TDatabaseEngine::IsServerLocation(const QString& location)
{
    return location.startsWith(ServerPrefix());
}

void TDatabaseEngine::ConnectServer(const QString& databaseName, const QString& location)
{
    const QString connection = location.mid(ServerPrefix().size()).trimmed();
    QHash<QString, QString> pairs = ConnectionPairs(connection);
    Disconnect(databaseName);
    QSqlDatabase db = QSqlDatabase::addDatabase("QPSQL", databaseName);
    if (!db.isValid()) {
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(databaseName);
        throw MakeError(CannotOpen, "没有 PostgreSQL 数据库驱动 (QPSQL),请安装 libqt6sql6-psql");
    }
    db.setHostName(pairs.take("host"));
    db.setPort(pairs.contains("port") ? pairs.take("port").toInt() : -1);
    db.setDatabaseName(pairs.take("dbname"));
    db.setUserName(pairs.take("user"));
    db.setPassword(pairs.take("password"));
    QStringList options;
    for (auto it = pairs.cbegin(); it != pairs.cend(); ++it)
        options << it.key() + "=" + it.value();
    db.setConnectOptions(options.join(';'));
    if (!db.open()) {
        const QString why = db.lastError().text();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(databaseName);
        throw MakeError(CannotOpen, "不能连接数据库服务器 " + connection + ": " + why);
    }
    RunPlain(db, "SET client_min_messages TO warning");
    serverLocations.insert(databaseName, location);
}

bool TDatabaseEngine::IsServer(const QString& databaseName)
{
    return QSqlDatabase::contains(databaseName)
           && QSqlDatabase::database(databaseName, false).driverName() == "QPSQL";
}

QString TDatabaseEngine::ServerLocation(const QString& databaseName)
{
    return IsServer(databaseName) ? serverLocations.value(databaseName) : QString();
}

void TDatabaseEngine::Connect(const QString& databaseName, const QString& directory)
{
    if (IsServerLocation(directory)) {
        ConnectServer(databaseName, directory);
        if (!ServerHasTables(Database(databaseName))) {
            Disconnect(databaseName);
            throw MakeError(CannotOpen, "数据库服务器上没有本软件的数据表: "
                                            + directory.mid(ServerPrefix().size()).trimmed());
        }
        return;
    }
    if (!QFileInfo(directory).isDir())
        throw MakeError(CannotOpen, "数据目录不存在: " + QDir::toNativeSeparators(directory));
    const QString file = DatabaseFile(directory);
    const QFileInfo info(file);
    if (!info.isFile())
        throw MakeError(CannotOpen, "数据库文件不存在: " + file);
    // SQLite would take an empty file for a new database and write one.
    if (info.size() == 0)
        throw MakeError(CannotOpen, "数据库文件是空的: " + file);

    Disconnect(databaseName);
    QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", databaseName);
    db.setDatabaseName(file);
    db.setConnectOptions("QSQLITE_BUSY_TIMEOUT=5000");
    if (!db.open()) {
        const EDBEngineError error = MakeError(db.lastError(), file);
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(databaseName);
        throw error;
    }
    if (sqlite3* handle = Handle(db))
        sqlite3_extended_result_codes(handle, 1);
    try {
        // Reading the schema proves the file is a database at all.
        RunPlain(db, "SELECT COUNT(*) FROM sqlite_master");
        RunPlain(db, "PRAGMA journal_mode=WAL");
        RunPlain(db, "PRAGMA synchronous=FULL");
        RunPlain(db, "PRAGMA foreign_keys=ON");
        // Deleted rows are overwritten with zeros, so that packing before a
        // backup need not rewrite the file to leave them out of the archive.
        RunPlain(db, "PRAGMA secure_delete=ON");
    } catch (const EDBEngineError&) {
        db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(databaseName);
        throw;
    }
}

QString TDatabaseEngine::WriteProblem(const QString& databaseName)
{
    // A server keeps its own rights; a refused write reports itself.
    if (!QSqlDatabase::contains(databaseName) || IsServer(databaseName))
        return {};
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
    const bool readOnly = handle && sqlite3_db_readonly(handle, "main") == 1;
    if (readOnly || QueryOnly(db))
        return "数据库不能写入: " + path;
    return {};
}

void TDatabaseEngine::Disconnect(const QString& databaseName)
{
    ForgetColumnWidths(databaseName);
    serverLocations.remove(databaseName);
    if (!QSqlDatabase::contains(databaseName))
        return;
    {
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
    const QSqlDatabase db = Database(databaseName);
    QSqlQuery query(db);
    query.setForwardOnly(forwardOnly);
    if (db.driverName() == "QPSQL") {
        const QString serverSql = TServerSql::Translate(sql, params);
        // Only a statement with values is prepared: the server cannot
        // prepare every kind of statement (CREATE TABLE …).
        if (params.isEmpty()) {
            if (!query.exec(serverSql))
                throw MakeError(query.lastError(), sql);
            return query;
        }
        if (!query.prepare(serverSql))
            throw MakeError(query.lastError(), sql);
        Bind(query, serverSql, params);
        if (!query.exec())
            throw MakeError(query.lastError(), sql);
        return query;
    }
    if (TStatementCache* cache = TStatementCache::Of(databaseName); cache && IsChange(sql)) {
        const QString key = ChangeKey(sql, params);
        if (cache->TakesChange(key))
            return RunCached(*cache, key, databaseName, sql, params);
    }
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
    BindNamed(query, BoundNames(sql, params), params);
}

int TDatabaseEngine::ProgramCode(int sqliteCode)
{
    switch (sqliteCode) {
    case SQLITE_CONSTRAINT_UNIQUE:
    case SQLITE_CONSTRAINT_PRIMARYKEY:
        return KeyViolation;
    case SQLITE_CONSTRAINT_FOREIGNKEY:
        return ReferenceExists;
    default:
        break;
    }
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
    case SQLITE_FULL:
        return DiskFull;
    default:
        return GeneralError;
    }
}

int TDatabaseEngine::ProgramCodeOfState(const QString& sqlState)
{
    if (sqlState == "23505")
        return KeyViolation;
    if (sqlState == "23503")
        return ReferenceExists;
    if (sqlState == "40001" || sqlState == "40P01" || sqlState == "55P03")
        return TableBusy;
    if (sqlState == "22001" || sqlState == "54000")
        return ValueTooBig;
    if (sqlState == "53100")
        return DiskFull;
    // Connection failures, a missing database, refused login.
    if (sqlState.startsWith("08") || sqlState == "3D000" || sqlState.startsWith("28"))
        return CannotOpen;
    return GeneralError;
}

EDBEngineError TDatabaseEngine::MakeError(const QSqlError& error, const QString& context)
{
    const QString code = error.nativeErrorCode();
    TNativeError native;
    // SQLite's extended codes stay below 10000; the server's SQLSTATEs are
    // five characters.
    if (code.size() == 5) {
        native.ErrorCode = ProgramCodeOfState(code);
    } else {
        bool ok = false;
        const int sqliteCode = code.toInt(&ok);
        native.ErrorCode = ok ? ProgramCode(sqliteCode) : GeneralError;
        native.NativeCode = ok ? sqliteCode : 0;
    }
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

bool TDatabaseEngine::InTransaction(const QString& databaseName)
{
    if (PGconn* server = ServerHandle(databaseName)) {
        const PGTransactionStatusType status = PQtransactionStatus(server);
        return status == PQTRANS_INTRANS || status == PQTRANS_INERROR;
    }
    sqlite3* handle = Handle(Database(databaseName));
    return handle && sqlite3_get_autocommit(handle) == 0;
}

PGconn* TDatabaseEngine::ServerHandle(const QString& databaseName)
{
    if (!IsServer(databaseName))
        return nullptr;
    const QVariant handle = Database(databaseName).driver()->handle();
    // Qt names the type by the struct behind libpq's typedef.
    if (!handle.isValid() || qstrcmp(handle.typeName(), "pg_conn*") != 0)
        return nullptr;
    return *static_cast<PGconn* const*>(handle.constData());
}

void TDatabaseEngine::Commit(const QString& databaseName)
{
    QSqlDatabase db = Database(databaseName);
    if (!db.commit())
        throw MakeError(db.lastError(), "COMMIT");
}

void TDatabaseEngine::Rollback(const QString& databaseName)
{
    if (IsConnected(databaseName))
        Database(databaseName).rollback();
}

QString TDatabaseEngine::KnownMessage(int programCode)
{
    static const QMap<int, QString> messages{
        {ReferenceExists, "其它的数据库表中存在对该纪录的引用,纪录不能删除"},
        {CannotOpen, "数据库打开过程发生错误"},
        {KeyViolation, "数据库主键重复"},
        {RecordChanged, RecordChangedMessage()},
        {ValueTooBig, "数据太大,不能保存数据"},
        {TableBusy, "有未关闭的数据表"},
        {DiskFull, DiskFullMessage()},
    };
    return messages.value(programCode);
}

QString TDatabaseEngine::Reason(const EQXError& error)
{
    const auto* engine = dynamic_cast<const EDBEngineError*>(&error);
    if (!engine || engine->Errors().isEmpty())
        return error.Message().simplified();
    const TNativeError& first = engine->Errors().first();
    if (first.ErrorCode == TableBusy)
        return "数据库正在被其它程序独占使用";
    const QString known = KnownMessage(first.ErrorCode);
    if (known.isEmpty())
        return error.Message().simplified();
    if (first.ErrorCode == CannotOpen && !first.Message.isEmpty())
        return known + ": " + first.Message.simplified();
    return known;
}

QString TDatabaseEngine::ServerToolsMessage(const QString& work)
{
    return "数据库在 PostgreSQL 数据库服务器上,本软件不能" + work
           + "。\n请由数据库管理员用数据库服务器自己的工具(pg_dump、pg_restore、VACUUM 等)完成这项工作。";
}

QStringList TDatabaseEngine::ListTables(const QString& databaseName)
{
    QStringList tables = Database(databaseName).tables(QSql::Tables);
    if (IsServer(databaseName)) {
        for (QString& table : tables)
            table = table.toUpper();
    }
    tables.sort(Qt::CaseInsensitive);
    return tables;
}

void TDatabaseEngine::Pack(const QString& databaseName)
{
    const QSqlDatabase db = Database(databaseName);
    if (IsServer(databaseName)) {
        RunPlain(db, "VACUUM");
        return;
    }
    // The log is folded into the file in any case: its older page images may
    // still hold deleted rows.
    RunPlain(db, "PRAGMA wal_checkpoint(TRUNCATE)");
    // Rewriting a large file costs seconds; it is only done when it gives
    // something back, or when the file may hold rows deleted by a connection
    // that did not zero them.
    if (PragmaNumber(db, "freelist_count") == 0 && PragmaNumber(db, "application_id") == PackedFileMark)
        return;
    RunPlain(db, "VACUUM");
    RunPlain(db, "PRAGMA application_id = " + QString::number(PackedFileMark));
    // In WAL mode the packed pages reach the file, and the file its new
    // size, only with a checkpoint.
    RunPlain(db, "PRAGMA wal_checkpoint(TRUNCATE)");
}

QStringList TDatabaseEngine::CheckTable(const QString& databaseName, const QString& table)
{
    if (!ListTables(databaseName).contains(table, Qt::CaseInsensitive))
        return {"没有找到数据表 " + table};
    QStringList problems;
    if (IsServer(databaseName)) {
        // The server checks its own pages; what is left is that every row reads.
        try {
            QSqlQuery rows = Run(databaseName, "SELECT * FROM " + table);
            while (rows.next()) {
            }
        } catch (const EDBEngineError& error) {
            problems << error.Message();
        }
        return problems;
    }
    try {
        QSqlQuery check = Run(databaseName, "PRAGMA integrity_check(" + QuoteIdentifier(table) + ")");
        while (check.next()) {
            const QString line = check.value(0).toString();
            if (line != "ok")
                problems << line;
        }
        // Every row must also be readable from start to end.
        QSqlQuery rows = Run(databaseName, "SELECT * FROM " + QuoteIdentifier(table));
        while (rows.next()) {
        }
        if (rows.lastError().isValid())
            problems << rows.lastError().text();
    } catch (const EDBEngineError& error) {
        problems << error.Message();
    }
    return problems;
}

QStringList TDatabaseEngine::ColumnNames(const QString& databaseName, const QString& table)
{
    QStringList names;
    const bool server = IsServer(databaseName);
    // The server keeps unquoted names in lower case.
    const QSqlRecord record = Database(databaseName).record(server ? table.toLower() : table);
    for (int i = 0; i < record.count(); ++i)
        names << (server ? record.fieldName(i).toUpper() : record.fieldName(i));
    return names;
}

int TDatabaseEngine::ColumnWidth(const QString& databaseName, const QString& table,
                                 const QString& column)
{
    if (lastWidths && table == lastTable && databaseName == lastDatabase) {
        const auto width = lastWidths->constFind(column);
        return width != lastWidths->constEnd() ? width.value() : lastWidths->value(column.toUpper(), 0);
    }
    const QString key = CacheKey(databaseName, table);
    auto cached = columnWidthCache.constFind(key);
    if (cached == columnWidthCache.constEnd() && IsServer(databaseName)) {
        // The server's types are translations: the widths are the script's.
        const auto match = WidthPattern().match(TServerSchema::DeclaredType(table, column));
        return match.hasMatch() ? match.captured(1).toInt() : 0;
    }
    if (cached == columnWidthCache.constEnd()) {
        const QRegularExpression& width = WidthPattern();
        QHash<QString, int> widths;
        QSqlQuery info = Run(databaseName, "PRAGMA table_info(" + QuoteIdentifier(table) + ")");
        while (info.next()) {
            const auto match = width.match(info.value("type").toString());
            widths.insert(info.value("name").toString().toUpper(),
                          match.hasMatch() ? match.captured(1).toInt() : 0);
        }
        lastWidths = nullptr;
        cached = columnWidthCache.insert(key, widths);
    }
    lastDatabase = databaseName;
    lastTable = table;
    lastWidths = &cached.value();
    return cached->value(column.toUpper(), 0);
}
