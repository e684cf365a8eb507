/*
 * Generates a whole demo fleet in one pass. It builds the shared context, then starts a bulk load,
 * which sets up the connection and drops the indexes of the three large tables. The master data is
 * written first because the documents refer to it; the tasks, repairs, ledger and reminders
 * follow, and Finish() builds the indexes again while reporting progress.
 */
#include "DemoFleet.h"

#include "BulkLoad.h"
#include "DemoLedger.h"
#include "DemoMasterData.h"
#include "DemoReminders.h"
#include "DemoRepairs.h"
#include "DemoWorkTasks.h"

namespace {

// Written in bulk, with their indexes built once at the end.
const QStringList BulkTables{"QX_CAR_WORK_TABLE", "QX_CAR_REPAIR_TABLE", "QX_INTO_OUT_MONEY_TABLE"};

} // namespace

void TDemoFleet::Generate(const QString& database, const QString& dataDir, const TDemoOptions& options)
{
    TDemoContext context(database, dataDir, options.Seed, options.Scale, options.LastDay);
    context.Progress = options.Progress;
    TBulkLoad load(database, BulkTables);
    TDemoMasterData(context).Write();
    context.Report("基本资料", 1, 1);
    TDemoWorkTasks(context).Write();
    TDemoRepairs(context).Write();
    TDemoLedger(context).Write();
    TDemoReminders(context).Write();
    load.Finish([&context](qint64 done, qint64 total) { context.Report("建立索引", done, total); });
}
