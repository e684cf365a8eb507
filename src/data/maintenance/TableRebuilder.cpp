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

#include <algorithm>

namespace {

const QString WorkSchema = "vekora_rebuilt";

QString Quoted(const QString& name)
{
    return "\"" + QString(name).replace("\"", "\"\"") + "\"";
}

// The statement that made a schema object, made to create it in the work
// schema instead: the schema name goes before the object's name.
QString InWorkSchema(const QString& sql)
{
    static const QRegularExpression head(
        R"(^\s*CREATE\s+(?:TEMP\s+|TEMPORARY\s+)?(?:UNIQUE\s+)?(?:TABLE|INDEX|VIEW|TRIGGER)\s+(?:IF\s+NOT\s+EXISTS\s+)?)",
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = head.match(sql);
    if (!match.hasMatch())
        return {};
    return sql.left(match.capturedEnd()) + WorkSchema + "." + sql.mid(match.capturedEnd());
}

// An engine message on one line, for the message list.
QString OneLine(const QString& message)
{
    return message.simplified();
}

} // namespace

bool TRepairReport::HasDamage() const
{
    for (const TTableRepair& table : Tables) {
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
    ReadSchema();
    PrepareWorkFile();
    QStringList tables;
    for (const TSchemaEntry& entry : std::as_const(schema_)) {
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
    while ((result = entries.Step()) == SQLITE_ROW)
        schema_.append({entries.ColumnText(0), entries.ColumnText(1), entries.ColumnText(2), entries.ColumnText(3)});
    if (result != SQLITE_DONE)
        throw EDatabaseError("数据库文件的表结构已损坏，不能读出数据表，不能修复！(" + OneLine(entries.Error()) + ")");
}

void TTableRebuilder::PrepareWorkFile()
{
    DropWorkFile();
    TRawStatement pageSize(handle_, "PRAGMA main.page_size");
    const qint64 bytes = pageSize.Step() == SQLITE_ROW ? pageSize.ColumnInt64(0) : 4096;
    TRawStatement userVersion(handle_, "PRAGMA main.user_version");
    const qint64 version = userVersion.Step() == SQLITE_ROW ? userVersion.ColumnInt64(0) : 0;
    TRawStatement attach(handle_, "ATTACH DATABASE ? AS " + WorkSchema);
    attach.BindText(1, workFile_);
    if (attach.Step() != SQLITE_DONE)
        throw TDatabaseEngine::MakeError(TDatabaseEngine::CannotOpen, "不能建立修复用的数据库文件: " + attach.Error());
    attached_ = true;
    // The replacement needs the database's page size; the work file itself
    // needs no durability.
    for (const QString& pragma : {"PRAGMA " + WorkSchema + ".page_size = " + QString::number(bytes),
                                  "PRAGMA " + WorkSchema + ".journal_mode = MEMORY",
                                  "PRAGMA " + WorkSchema + ".synchronous = OFF",
                                  "PRAGMA " + WorkSchema + ".user_version = " + QString::number(version)}) {
        const QString error = Exec(pragma);
        if (!error.isEmpty())
            throw TDatabaseEngine::MakeError(TDatabaseEngine::GeneralError, error);
    }
}

const TTableRebuilder::TSchemaEntry* TTableRebuilder::TableEntry(const QString& table) const
{
    for (const TSchemaEntry& entry : schema_) {
        if (entry.Type == "table" && entry.Name.compare(table, Qt::CaseInsensitive) == 0)
            return &entry;
    }
    return nullptr;
}

QList<const TTableRebuilder::TSchemaEntry*> TTableRebuilder::ObjectsOf(const QString& table, const QString& type) const
{
    QList<const TSchemaEntry*> objects;
    for (const TSchemaEntry& entry : schema_) {
        if (entry.Type == type && entry.Table.compare(table, Qt::CaseInsensitive) == 0)
            objects << &entry;
    }
    return objects;
}

// Runs one statement to its end; the error text, or empty on success.
QString TTableRebuilder::Exec(const QString& sql) const
{
    TRawStatement statement(handle_, sql);
    int result = SQLITE_ROW;
    while ((result = statement.Step()) == SQLITE_ROW) {
    }
    return result == SQLITE_DONE ? QString() : statement.Error();
}

qint64 TTableRebuilder::RowCount(const QString& table) const
{
    TRawStatement count(handle_, "SELECT COUNT(*) FROM main." + Quoted(table));
    return count.Step() == SQLITE_ROW ? count.ColumnInt64(0) : 0;
}

TTableRepair TTableRebuilder::Rebuild(const QString& table)
{
    TTableRepair repair;
    repair.Table = table;
    repair.Problems = TDatabaseEngine::CheckTable(connection_->Name(), table);
    if (repair.Problems.isEmpty()) {
        repair.RowsKept = RowCount(table);
        return repair;
    }
    const TSchemaEntry* entry = TableEntry(table);
    const QString create = entry ? InWorkSchema(entry->Sql) : QString();
    const QString createError = create.isEmpty() ? "没有表的定义" : Exec(create);
    if (!createError.isEmpty()) {
        repair.Outcome = TTableRepair::StructureError;
        repair.Problems << createError;
        return repair;
    }
    repair.Outcome = TTableRepair::Repaired;
    Salvage(table, repair);
    MakeIndexes(table, repair);
    return repair;
}

QStringList TTableRebuilder::IndexNames(const QString& table) const
{
    QStringList names;
    for (const TSchemaEntry* entry : ObjectsOf(table, "index"))
        names << entry->Name;
    return names;
}

void TTableRebuilder::Salvage(const QString& table, TTableRepair& repair) const
{
    TTableSalvage salvage(handle_, table, IndexNames(table), WorkSchema);
    salvage.Run();
    repair.RowsKept = salvage.RowsKept();
    repair.RowsLost = salvage.RowsLost();
}

// The indexes are made in the work file first: an index the rows cannot
// take (a unique one over a value read twice) keeps the table out.
void TTableRebuilder::MakeIndexes(const QString& table, TTableRepair& repair) const
{
    for (const TSchemaEntry* entry : ObjectsOf(table, "index")) {
        if (entry->Sql.isEmpty())
            continue; // made by the table's own key
        const QString error = Exec(InWorkSchema(entry->Sql));
        if (!error.isEmpty()) {
            repair.Outcome = TTableRepair::RebuildFailed;
            repair.Problems << entry->Name + ": " + error;
            return;
        }
    }
}

QString TTableRebuilder::PutInPlace(const QString& table) const
{
    const TSchemaEntry* entry = TableEntry(table);
    if (!entry)
        return "没有表的定义";
    // Dropping the table would walk its damaged pages to free them, and a
    // broken pointer there could free another table's page: the table and
    // its indexes and triggers only leave the schema. Their pages are freed
    // by the packing at the end.
    QString error = Exec("PRAGMA writable_schema = ON");
    if (error.isEmpty()) {
        TRawStatement unlink(handle_, "DELETE FROM main.sqlite_master WHERE tbl_name = ?");
        unlink.BindText(1, entry->Name);
        if (unlink.Step() != SQLITE_DONE)
            error = unlink.Error();
    }
    const QString reset = Exec("PRAGMA writable_schema = RESET");
    if (!error.isEmpty() || !reset.isEmpty())
        return error.isEmpty() ? reset : error;
    error = Exec(entry->Sql);
    if (!error.isEmpty())
        return error;
    TTableSalvage copy(handle_, table, {}, "main");
    if (!copy.CopyAtOnce(WorkSchema))
        return copy.FirstError();
    for (const QString& type : {QString("index"), QString("trigger")}) {
        for (const TSchemaEntry* object : ObjectsOf(table, type)) {
            error = object->Sql.isEmpty() ? QString() : Exec(object->Sql);
            if (!error.isEmpty())
                return object->Name + ": " + error;
        }
    }
    return {};
}

bool TTableRebuilder::Finish(QList<TTableRepair>& tables)
{
    const auto repaired = [&tables] {
        return std::any_of(tables.cbegin(), tables.cend(),
                           [](const TTableRepair& table) { return table.Outcome == TTableRepair::Repaired; });
    };
    if (!attached_ || !repaired()) {
        DropWorkFile();
        return false;
    }
    // Nothing was put in place: every rebuilt table stays as it was.
    const auto noneInPlace = [this, &tables](const QString& error) {
        for (TTableRepair& table : tables) {
            if (table.Outcome == TTableRepair::Repaired) {
                table.Outcome = TTableRepair::RebuildFailed;
                table.Problems << OneLine(error);
            }
        }
        DropWorkFile();
        return false;
    };
    // One transaction: after a crash the database is either as it was or
    // repaired. Each table in a savepoint of its own: one that cannot be
    // put in place is rolled back alone.
    const QString begin = Exec("BEGIN IMMEDIATE");
    if (!begin.isEmpty())
        return noneInPlace(begin);
    for (TTableRepair& table : tables) {
        if (table.Outcome != TTableRepair::Repaired)
            continue;
        Exec("SAVEPOINT vekora_table");
        const QString error = PutInPlace(table.Table);
        if (!error.isEmpty()) {
            Exec("ROLLBACK TO vekora_table");
            // The schema as it was before the table left it.
            Exec("PRAGMA writable_schema = RESET");
            table.Outcome = TTableRepair::RebuildFailed;
            table.Problems << OneLine(error);
        }
        Exec("RELEASE vekora_table");
    }
    const QString commit = Exec("COMMIT");
    if (!commit.isEmpty()) {
        Exec("ROLLBACK");
        return noneInPlace(commit);
    }
    DropWorkFile();
    TRepairReport report;
    report.Tables = tables;
    if (!report.HasFailures())
        Pack();
    return repaired();
}

// Packing copies what the schema names into a fresh file: the pages the
// replaced tables left behind are gone afterwards. With a damaged table left
// it would stop at that table, so it is not tried then.
void TTableRebuilder::Pack() const
{
    Exec("VACUUM");
    Exec("PRAGMA main.wal_checkpoint(TRUNCATE)");
}

void TTableRebuilder::DropWorkFile()
{
    if (attached_) {
        Exec("DETACH DATABASE " + WorkSchema);
        attached_ = false;
    }
    QFile::remove(workFile_);
    QFile::remove(workFile_ + "-journal");
}

TRepairReport TTableRebuilder::Run(const QString& databaseFile, const std::function<void(int index, int count)>& progress,
                                   const std::function<bool()>& cancelled)
{
    TRepairReport report;
    std::unique_ptr<TTableRebuilder> opened;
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
            if (index > 0 && cancelled && cancelled()) {
                report.Cancelled = true;
                return report;
            }
            report.Tables << rebuilder.Rebuild(tables.at(index));
            if (progress)
                progress(index, int(tables.size()));
        }
        report.Replaced = rebuilder.Finish(report.Tables);
    } catch (const EQXError& error) {
        report.Failure = OneLine(error.Message());
    }
    return report;
}
