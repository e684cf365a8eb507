#include "BulkLoad.h"

#include "DatabaseEngine.h"

#include <QSqlQuery>

namespace {

// The indexes of a table with the statements that make them again; on a
// server only those of its own, not the ones behind the primary key.
const QString SqliteIndexes = "SELECT name,sql FROM sqlite_master WHERE type = 'index' "
                              "AND tbl_name = :TABLE AND sql IS NOT NULL ORDER BY name";
const QString ServerIndexes =
    "SELECT i.relname,pg_get_indexdef(i.oid) FROM pg_index x "
    "JOIN pg_class i ON i.oid = x.indexrelid JOIN pg_class t ON t.oid = x.indrelid "
    "WHERE t.relname = LOWER(:TABLE) AND t.relnamespace = CAST(current_schema() AS regnamespace) "
    "AND NOT EXISTS (SELECT 1 FROM pg_constraint c WHERE c.conindid = i.oid) ORDER BY i.relname";

} // namespace

TBulkLoad::TBulkLoad(const QString& databaseName, const QStringList& largeTables)
    : databaseName_(databaseName), largeTables_(largeTables), server_(TDatabaseEngine::IsServer(databaseName))
{
    PrepareConnection();
    indexStatements_ = DropIndexes();
}

void TBulkLoad::Finish(const TProgress& progress)
{
    qint64 done = 0;
    for (const QString& statement : indexStatements_) {
        TDatabaseEngine::Run(databaseName_, statement);
        if (progress)
            progress(++done, indexStatements_.size());
    }
    RestoreConnection();
}

// SQLite: no journal, no sync and a larger cache on the fresh file; the
// sorting behind the indexes spills to temporary files as usual, so memory
// stays the same whatever the tables' size. A server: commits do not wait
// for the log to reach the disk, for this connection only; the server's own
// settings stay as they are.
void TBulkLoad::PrepareConnection()
{
    if (server_) {
        TDatabaseEngine::Run(databaseName_, "SET synchronous_commit TO off");
        return;
    }
    TDatabaseEngine::Run(databaseName_, "PRAGMA journal_mode = OFF");
    TDatabaseEngine::Run(databaseName_, "PRAGMA synchronous = OFF");
    TDatabaseEngine::Run(databaseName_, "PRAGMA cache_size = -65536");
}

// The server's own background work (autovacuum) would get to the new rows
// later; doing it now marks their pages all-visible and counts their values.
// Only the large tables are named: a whole-database VACUUM would warn about
// the server's shared catalogs, which only a superuser may vacuum.
void TBulkLoad::RestoreConnection()
{
    if (server_) {
        TDatabaseEngine::Run(databaseName_, "RESET synchronous_commit");
        if (!largeTables_.isEmpty())
            TDatabaseEngine::Run(databaseName_, "VACUUM (ANALYZE) " + largeTables_.join(", "));
        return;
    }
    TDatabaseEngine::Run(databaseName_, "PRAGMA cache_size = -2000");
    TDatabaseEngine::Run(databaseName_, "PRAGMA synchronous = FULL");
    TDatabaseEngine::Run(databaseName_, "PRAGMA journal_mode = WAL");
}

QStringList TBulkLoad::DropIndexes()
{
    QStringList names;
    QStringList statements;
    for (const QString& table : largeTables_) {
        QSqlQuery query = TDatabaseEngine::Run(databaseName_, server_ ? ServerIndexes : SqliteIndexes,
                                               {{"TABLE", table}});
        while (query.next()) {
            names << query.value(0).toString();
            statements << query.value(1).toString();
        }
    }
    for (const QString& name : names)
        TDatabaseEngine::Run(databaseName_, "DROP INDEX " + name);
    return statements;
}
