/*
 * Rebuilds a SQLite database table by table into an attached work file, then copies the work file
 * over the database. Run opens a connection and calls ReadTables, which reads the schema and
 * attaches the work file. Each table is then recreated in the work schema, its rows are copied
 * whole or salvaged when the check or copy fails, and its indexes are remade. Finish adds views
 * and triggers and replaces the database only when some table is not Sound and none failed. The
 * work file is removed on every path, including by the destructor.
 */
#include "TableRebuilder.h"

#include "DatabaseEngine.h"
#include "Errors.h"
#include "RawStatement.h"
#include "SqliteStatement.h"
#include "TableSalvage.h"
#include "ThreadConnection.h"

#include <QFile>
#include <QRegularExpression>
#include <sqlite3.h>

namespace {

// The schema name the work file is attached under; every rebuilt object is created in it.
const QString WorkSchema = "vekora_rebuilt";

QString Quoted(const QString& name)
{
    // Wraps the name in double quotes and doubles any inner quote: a"b becomes "a""b".
    return "\"" + QString(name).replace("\"", "\"\"") + "\"";
}

// The statement that made a schema object, made to create it in the work
// schema instead: the schema name goes before the object's name.
QString InWorkSchema(const QString& sql)
{
    // Matches the CREATE head up to the object's name, allowing TEMP, UNIQUE and IF NOT EXISTS.
    // "CREATE UNIQUE INDEX ix ON t(a)" becomes "CREATE UNIQUE INDEX vekora_rebuilt.ix ON t(a)",
    // and SQLite then looks up t in that same schema.
    static const QRegularExpression head(
        R"(^\s*CREATE\s+(?:TEMP\s+|TEMPORARY\s+)?(?:UNIQUE\s+)?(?:TABLE|INDEX|VIEW|TRIGGER)\s+(?:IF\s+NOT\s+EXISTS\s+)?)",
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = head.match(sql);
    // A statement of another shape gives empty text, which Rebuild reports as a structure error.
    if (!match.hasMatch())
        return {};
    return sql.left(match.capturedEnd()) + WorkSchema + "." + sql.mid(match.capturedEnd());
}

// An engine message on one line, for the message list.
QString OneLine(const QString& message)
{
    return message.simplified();
}

// Closes a raw connection when it goes.
struct TRawConnection
{
    sqlite3* Handle = nullptr;
    // Also closes the handle a failed open leaves behind; a null handle is a no-op.
    ~TRawConnection() { sqlite3_close_v2(Handle); }
};

} // namespace

bool TRepairReport::HasDamage() const
{
    for (const TTableRepair& table : Tables) {
        // Any outcome other than Sound counts as damage, failed tables included.
        if (table.Outcome != TTableRepair::Sound)
            return true;
    }
    return false;
}

bool TRepairReport::HasFailures() const
{
    for (const TTableRepair& table : Tables) {
        if (table.Outcome == TTableRepair::StructureError || table.Outcome == TTableRepair::RebuildFailed)
            return true;
    }
    return false;
}

// The rebuild uses a connection of its own. Its raw handle serves the direct statements and the
// backup, and the work file sits beside the database with a fixed suffix.
TTableRebuilder::TTableRebuilder(const QString& databaseFile)
    : connection_(std::make_unique<TThreadConnection>(databaseFile)),
      handle_(TSqliteStatement::Handle(connection_->Name())),
      databaseFile_(databaseFile),
      workFile_(databaseFile + ".rebuild")
{
}

TTableRebuilder::~TTableRebuilder()
{
    DropWorkFile();
}

QStringList TTableRebuilder::ReadTables()
{
    // The schema is read first, so a damaged schema stops the run before any work file exists.
    ReadSchema();
    PrepareWorkFile();
    QStringList tables;
    for (const TSchemaEntry& entry : std::as_const(schema_)) {
        // The engine's own sqlite_ tables are left out. The list is sorted without case, so
        // progress goes alphabetically.
        if (entry.Type == "table" && !entry.Name.startsWith("sqlite_", Qt::CaseInsensitive))
            tables << entry.Name;
    }
    tables.sort(Qt::CaseInsensitive);
    return tables;
}

void TTableRebuilder::ReadSchema()
{
    schema_.clear();
    TRawStatement entries(handle_, "SELECT type, name, tbl_name, sql FROM main.sqlite_master");
    int result = SQLITE_ROW;
    // Any result other than a row or done means the schema cannot be read, and the whole run
    // stops.
    while ((result = entries.Step()) == SQLITE_ROW)
        schema_.append({entries.ColumnText(0), entries.ColumnText(1), entries.ColumnText(2), entries.ColumnText(3)});
    if (result != SQLITE_DONE)
        throw EDatabaseError("数据库文件的表结构已损坏，不能读出数据表，不能修复！(" + OneLine(entries.Error()) + ")");
}

void TTableRebuilder::PrepareWorkFile()
{
    // A work file left over from an earlier run is removed, so the rebuild starts from an empty
    // file.
    DropWorkFile();
    TRawStatement pageSize(handle_, "PRAGMA main.page_size");
    const qint64 bytes = pageSize.Step() == SQLITE_ROW ? pageSize.ColumnInt64(0) : 4096;
    TRawStatement userVersion(handle_, "PRAGMA main.user_version");
    const qint64 version = userVersion.Step() == SQLITE_ROW ? userVersion.ColumnInt64(0) : 0;
    TRawStatement attach(handle_, "ATTACH DATABASE ? AS " + WorkSchema);
    // The path is bound rather than written into the statement, so every character in it is taken
    // as it stands.
    attach.BindText(1, workFile_);
    if (attach.Step() != SQLITE_DONE)
        throw TDatabaseEngine::MakeError(TDatabaseEngine::CannotOpen, "不能建立修复用的数据库文件: " + attach.Error());
    // From here on, DropWorkFile detaches the work file before removing it.
    attached_ = true;
    // The replacement needs the database's page size; the work file itself
    // needs no durability.
    for (const QString& pragma : {"PRAGMA " + WorkSchema + ".page_size = " + QString::number(bytes),
                                  "PRAGMA " + WorkSchema + ".journal_mode = MEMORY",
                                  "PRAGMA " + WorkSchema + ".synchronous = OFF",
                                  "PRAGMA " + WorkSchema + ".user_version = " + QString::number(version)}) {
        // page_size takes effect only while the work file is still empty, so it is set before any
        // table is made. user_version is copied so the replacement keeps the database's value.
        const QString error = Exec(pragma);
        if (!error.isEmpty())
            throw TDatabaseEngine::MakeError(TDatabaseEngine::GeneralError, error);
    }
}

const TTableRebuilder::TSchemaEntry* TTableRebuilder::TableEntry(const QString& table) const
{
    for (const TSchemaEntry& entry : schema_) {
        // Names compare without case, as SQLite's do.
        if (entry.Type == "table" && entry.Name.compare(table, Qt::CaseInsensitive) == 0)
            return &entry;
    }
    return nullptr;
}

QList<const TTableRebuilder::TSchemaEntry*> TTableRebuilder::IndexEntries(const QString& table) const
{
    QList<const TSchemaEntry*> indexes;
    for (const TSchemaEntry& entry : schema_) {
        // Selected by tbl_name, so the engine's automatic indexes, which have no statement, are
        // included.
        if (entry.Type == "index" && entry.Table.compare(table, Qt::CaseInsensitive) == 0)
            indexes << &entry;
    }
    return indexes;
}

// Runs one statement to its end; the error text, or empty on success.
QString TTableRebuilder::Exec(const QString& sql) const
{
    TRawStatement statement(handle_, sql);
    int result = SQLITE_ROW;
    // Result rows are stepped over and discarded until the statement ends.
    while ((result = statement.Step()) == SQLITE_ROW) {
    }
    return result == SQLITE_DONE ? QString() : statement.Error();
}

TTableRepair TTableRebuilder::Rebuild(const QString& table)
{
    TTableRepair repair;
    repair.Table = table;
    const TSchemaEntry* entry = TableEntry(table);
    const QString create = entry ? InWorkSchema(entry->Sql) : QString();
    // A table missing from the schema, or whose statement has another shape, fails here as a
    // structure error with no rows copied.
    const QString createError = create.isEmpty() ? "没有表的定义" : Exec(create);
    if (!createError.isEmpty()) {
        repair.Outcome = TTableRepair::StructureError;
        repair.Problems << createError;
        return repair;
    }
    // The table check decides: no messages means a whole copy, and a failed whole copy adds its
    // error, which leads to a salvage.
    repair.Problems = TDatabaseEngine::CheckTable(connection_->Name(), table);
    if (repair.Problems.isEmpty())
        CopyWhole(table, repair);
    if (!repair.Problems.isEmpty()) {
        // Repaired is set before salvaging, so Salvage can lower it to RebuildFailed when clearing
        // the work table fails.
        repair.Outcome = TTableRepair::Repaired;
        Salvage(table, repair);
    }
    // Indexes are made after the rows are in, on either path; MakeIndexes skips a table whose
    // rebuild failed.
    MakeIndexes(table, repair);
    return repair;
}

QStringList TTableRebuilder::IndexNames(const QString& table) const
{
    QStringList names;
    for (const TSchemaEntry* entry : IndexEntries(table))
        names << entry->Name;
    return names;
}

void TTableRebuilder::CopyWhole(const QString& table, TTableRepair& repair) const
{
    TTableSalvage copy(handle_, table, IndexNames(table), WorkSchema);
    // On success only the kept row count is recorded; the outcome stays as it was.
    if (copy.CopyAtOnce())
        repair.RowsKept = copy.RowsKept();
    else
        repair.Problems << copy.FirstError();
}

void TTableRebuilder::Salvage(const QString& table, TTableRepair& repair) const
{
    // Whatever a failed copy wrote before it stopped goes first.
    const QString error = Exec("DELETE FROM " + WorkSchema + "." + Quoted(table));
    // If the partial rows cannot be cleared, the table is given up rather than salvaged on top of
    // them.
    if (!error.isEmpty()) {
        repair.Outcome = TTableRepair::RebuildFailed;
        repair.Problems << error;
        return;
    }
    // The salvage records both kept and lost rows, which the report shows.
    TTableSalvage salvage(handle_, table, IndexNames(table), WorkSchema);
    salvage.Run();
    repair.RowsKept = salvage.RowsKept();
    repair.RowsLost = salvage.RowsLost();
}

void TTableRebuilder::MakeIndexes(const QString& table, TTableRepair& repair) const
{
    if (repair.Outcome == TTableRepair::RebuildFailed)
        return;
    for (const TSchemaEntry* entry : IndexEntries(table)) {
        if (entry->Sql.isEmpty())
            continue; // made by the table's own key
        // The first index that cannot be made marks the table failed, which later stops Finish
        // from replacing the database.
        const QString error = Exec(InWorkSchema(entry->Sql));
        if (!error.isEmpty()) {
            repair.Outcome = TTableRepair::RebuildFailed;
            repair.Problems << entry->Name + ": " + error;
            return;
        }
    }
}

void TTableRebuilder::MakeOtherObjects() const
{
    for (const TSchemaEntry& entry : schema_) {
        // Views and triggers come only after every table exists, since they can name several. A
        // failure here throws and ends the run without replacing the database.
        if ((entry.Type != "view" && entry.Type != "trigger") || entry.Sql.isEmpty())
            continue;
        const QString error = Exec(InWorkSchema(entry.Sql));
        if (!error.isEmpty())
            throw TDatabaseEngine::MakeError(TDatabaseEngine::GeneralError, entry.Name + ": " + error);
    }
}

bool TTableRebuilder::Finish(const QList<TTableRepair>& tables)
{
    TRepairReport report;
    report.Tables = tables;
    // Nothing is replaced when the work file was never attached, when every table was sound, or
    // when any table failed.
    if (!attached_ || !report.HasDamage() || report.HasFailures()) {
        DropWorkFile();
        return false;
    }
    MakeOtherObjects();
    ReplaceDatabase();
    DropWorkFile();
    return true;
}

void TTableRebuilder::ReplaceDatabase()
{
    // The work file is detached first so it can be opened on its own connection as the backup
    // source.
    const QString detachError = Exec("DETACH DATABASE " + WorkSchema);
    if (!detachError.isEmpty())
        throw TDatabaseEngine::MakeError(TDatabaseEngine::GeneralError, detachError);
    attached_ = false;
    TRawConnection source;
    const QByteArray path = workFile_.toUtf8();
    if (sqlite3_open_v2(path.constData(), &source.Handle, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
        throw TDatabaseEngine::MakeError(TDatabaseEngine::CannotOpen, "不能打开修复用的数据库文件: " + workFile_);
    // One write transaction on the database: it is either the rebuilt
    // content or what it was.
    sqlite3_backup* backup = sqlite3_backup_init(handle_, "main", source.Handle, "main");
    if (!backup)
        throw TDatabaseEngine::MakeError(TDatabaseEngine::GeneralError, QString::fromUtf8(sqlite3_errmsg(handle_)));
    // -1 copies every page in a single step.
    const int result = sqlite3_backup_step(backup, -1);
    // The backup is finished before its result is checked, so it is released on failure too.
    sqlite3_backup_finish(backup);
    if (result != SQLITE_DONE)
        throw TDatabaseEngine::MakeError(TDatabaseEngine::ProgramCode(result),
                                         QString::fromUtf8(sqlite3_errstr(result)));
    // Truncating the write-ahead log moves the copied pages into the database file itself.
    Exec("PRAGMA main.wal_checkpoint(TRUNCATE)");
}

void TTableRebuilder::DropWorkFile()
{
    if (attached_) {
        Exec("DETACH DATABASE " + WorkSchema);
        attached_ = false;
    }
    // Both removals are tried even when the files are absent.
    QFile::remove(workFile_);
    QFile::remove(workFile_ + "-journal");
}

TRepairReport TTableRebuilder::Run(const QString& databaseFile, const std::function<void(int index, int count)>& progress,
                                   const std::function<bool()>& cancelled)
{
    TRepairReport report;
    std::unique_ptr<TTableRebuilder> opened;
    // A database that cannot be opened gives a report with only Failure set.
    try {
        opened = std::make_unique<TTableRebuilder>(databaseFile);
    } catch (const EQXError& error) {
        report.Failure = "数据库文件已损坏或不存在，不能打开，不能修复！(" + OneLine(error.Message()) + ")";
        return report;
    }
    TTableRebuilder& rebuilder = *opened;
    try {
        const QStringList tables = rebuilder.ReadTables();
        for (int index = 0; index < tables.size(); ++index) {
            report.Tables << rebuilder.Rebuild(tables.at(index));
            if (progress)
                progress(index, int(tables.size()));
            // Cancelling after a table returns the tables done so far. Finish is not called, so
            // the database is kept and the destructor removes the work file.
            if (cancelled && cancelled()) {
                report.Cancelled = true;
                return report;
            }
        }
        // Replaced is true only when the database now holds the rebuilt content.
        report.Replaced = rebuilder.Finish(report.Tables);
    } catch (const EQXError& error) {
        // An error after opening keeps the tables reported so far; the rebuilder's destructor then
        // detaches and removes the work file.
        report.Failure = OneLine(error.Message());
    }
    return report;
}
