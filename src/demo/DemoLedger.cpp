/*
 * Writes the typed ledger entries under prefix "M", topping the ledger up to its target size.
 * Their days come sorted from the context. For each day a category leaf is drawn with its
 * direction and its amount range, and a booked row is filled and added to a bulk insert that is
 * committed in batches. Progress is reported every thousand rows and at the end. The context's
 * ledger count then grows by the rows inserted.
 */
#include "DemoLedger.h"

#include "BatchTransaction.h"
#include "BulkInsert.h"
#include "DemoContext.h"
#include "DemoMoneyRow.h"
#include "DemoWords.h"

namespace {

// A leaf the typed entries use, with its direction and its range of amounts
// in whole yuan.
struct TEntryKind
{
    const TDemoCategories::TNode* Leaf;
    bool Expense;
    // Vehicle entries take the vehicle in use on the day and its department; the others take a
    // random department.
    bool OfVehicle;
    // Lowest and Highest are whole yuan; Write multiplies both by 100 into cents.
    qint64 Lowest;
    qint64 Highest;
};

// The categories of the receipts, payments and cost entries are theirs
// alone; typed entries use every other leaf.
QList<TEntryKind> EntryKinds(const TDemoCategories& money)
{
    const QStringList owned{"工作任务收款", "维修付款", "维修费用"};
    QList<TEntryKind> kinds;
    auto addKinds = [&](const QString& branch, bool expense, bool ofVehicle, qint64 lowest, qint64 highest) {
        for (const TDemoCategories::TNode* leaf : money.LeavesUnder(branch)) {
            if (!owned.contains(leaf->Name))
                kinds << TEntryKind{leaf, expense, ofVehicle, lowest, highest};
        }
    };
    // A leaf under none of these five branches is never used by a typed entry.
    addKinds("运输收入", false, true, 500, 30000);
    addKinds("其他收入", false, false, 200, 20000);
    addKinds("车辆费用", true, true, 20, 3000);
    addKinds("人员费用", true, false, 3000, 9000);
    addKinds("管理费用", true, false, 50, 8000);
    return kinds;
}

} // namespace

void TDemoLedger::Write()
{
    TDemoRandom& random = context_.Random;
    const QList<TEntryKind> kinds = EntryKinds(*context_.MoneyTypes);
    // The target minus the rows already written, clamped at zero: a target of 5000 with 5200 rows
    // written gives 0 entries.
    const qint64 count = std::max<qint64>(0, context_.Counts.LedgerRows - context_.LedgerRows);
    const TDemoDays days = context_.SortedDays(count);
    TBulkInsert ledger(context_.Database, "QX_INTO_OUT_MONEY_TABLE", TDemoMoneyRow::Columns());
    TBatchTransaction batch(context_.Database, context_.BatchSize);
    qint64 done = 0;
    for (const QDate& day : days) {
        // Every leaf has the same weight, whatever branch it comes from or how many leaves that
        // branch has.
        const TEntryKind& kind = kinds.at(static_cast<qsizetype>(random.Below(kinds.size())));
        TDemoMoneyRow row = TDemoMoneyRow::Booked(context_, "M", day);
        row.TypeId = kind.Leaf->Id;
        row.Expense = kind.Expense;
        row.Name = random.Percent(80) ? kind.Leaf->Name : kind.Leaf->Name + "(月结)";
        // The voucher is "PZ", the day as yyyyMM, a dash, and a random number padded to four
        // digits.
        row.Voucher = "PZ" + day.toString("yyyyMM") + "-" + QString::number(random.Between(1, 9999)).rightJustified(4, '0');
        // Whole yuan become cents, so 500–30000 yuan draws from 50000–3000000 cents.
        row.Cents = random.Between(kind.Lowest * 100, kind.Highest * 100);
        if (kind.OfVehicle) {
            const TDemoVehicle& vehicle = context_.VehicleOn(day);
            row.VehicleId = vehicle.Id;
            row.DepartmentId = vehicle.DepartmentId;
        } else {
            row.DepartmentId = random.Pick(context_.DepartmentIds);
        }
        row.Employee = random.Pick(context_.EmployeeNames);
        row.Note = random.Percent(10) ? random.Pick(TDemoWords::Notes()) : QString();
        ledger.Add(row.Values());
        batch.Step();
        // Reports every thousandth row and the last one: 2500 rows report at 1000, 2000 and 2500.
        if (++done % 1000 == 0 || done == count)
            context_.Report("单位收支", done, count);
    }
    ledger.Flush();
    batch.Finish();
    // Later writers read LedgerRows, so it grows by the count the insert kept.
    context_.LedgerRows += ledger.Count();
}
