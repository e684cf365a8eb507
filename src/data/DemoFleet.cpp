#include "DemoFleet.h"

#include "DatabaseEngine.h"
#include "DemoLedger.h"
#include "DemoMasterData.h"
#include "DemoReminders.h"
#include "DemoRepairs.h"
#include "DemoWorkTasks.h"

#include <QSqlQuery>

namespace {

// The large tables are written without their indexes, which are built once
// at the end: cheaper than keeping them in step row by row.
const QStringList BulkTables{"QX_CAR_WORK_TABLE", "QX_CAR_REPAIR_TABLE", "QX_INTO_OUT_MONEY_TABLE"};

QStringList DropIndexes(const QString& database)
{
    QStringList statements;
    QStringList names;
    for (const QString& table : BulkTables) {
        QSqlQuery query = TDatabaseEngine::Run(database,
                                               "SELECT name,sql FROM sqlite_master WHERE type = 'index' "
                                               "AND tbl_name = :TABLE AND sql IS NOT NULL ORDER BY name",
                                               {{"TABLE", table}});
        while (query.next()) {
            names << query.value(0).toString();
            statements << query.value(1).toString();
        }
    }
    for (const QString& name : names)
        TDatabaseEngine::Run(database, "DROP INDEX " + name);
    return statements;
}

// A fresh file holds nothing to lose: no journal and no waiting for the disk
// while it is filled. The connection gets the engine's own settings back
// when the load is done.
void PrepareFreshFile(const QString& database)
{
    TDatabaseEngine::Run(database, "PRAGMA journal_mode = OFF");
    TDatabaseEngine::Run(database, "PRAGMA synchronous = OFF");
    TDatabaseEngine::Run(database, "PRAGMA cache_size = -65536");
    TDatabaseEngine::Run(database, "PRAGMA temp_store = MEMORY");
}

void RestoreConnection(const QString& database)
{
    TDatabaseEngine::Run(database, "PRAGMA cache_size = -2000");
    TDatabaseEngine::Run(database, "PRAGMA temp_store = DEFAULT");
    TDatabaseEngine::Run(database, "PRAGMA synchronous = FULL");
    TDatabaseEngine::Run(database, "PRAGMA journal_mode = WAL");
}

} // namespace

void TDemoFleet::Generate(const QString& database, const QString& dataDir, const TDemoOptions& options)
{
    TDemoContext context(database, dataDir, options.Seed, options.Scale, options.LastDay);
    context.Progress = options.Progress;
    PrepareFreshFile(database);
    const QStringList indexes = DropIndexes(database);
    TDemoMasterData(context).Write();
    context.Report("基本资料", 1, 1);
    TDemoWorkTasks(context).Write();
    TDemoRepairs(context).Write();
    TDemoLedger(context).Write();
    TDemoReminders(context).Write();
    qint64 done = 0;
    for (const QString& statement : indexes) {
        TDatabaseEngine::Run(database, statement);
        context.Report("建立索引", ++done, indexes.size());
    }
    RestoreConnection(database);
}
