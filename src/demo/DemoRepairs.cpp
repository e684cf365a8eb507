/*
 * Writes the demo repairs together with their ledger rows. For each sorted day it builds a repair
 * on that day's vehicle and writes its payments first, so that their balance can fill the repair's
 * paid, owed and edit columns. It then adds the repair row and, for an approved repair, a cost
 * entry for the unpaid rest. Repairs and ledger rows go to two bulk inserts under one batched
 * transaction, and the ledger count is added to the context's total at the end.
 */
#include "DemoRepairs.h"

#include "BatchTransaction.h"
#include "BulkInsert.h"
#include "DemoBalance.h"
#include "DemoContext.h"
#include "DemoMoneyRow.h"
#include "DemoWords.h"
#include "DemoYearlyNumbers.h"
#include "RepairCostEntry.h"

namespace {

// The order here must match the order of the values Write passes to repairs.Add.
const QStringList& RepairColumns()
{
    static const QStringList columns{
        "CAR_REPAIR_ID", "REPAIR_TYPE_ID", "CAR_RECORD_ID", "REPAIR_ID", "COMPANY_ID", "CAR_REPAIR_DATE",
        "CAR_REPAIR_PLACE", "CAR_REPAIR_PART", "CAR_REPAIR_MAN", "CAR_REPAIR_HARDWARE", "CAR_HARDWARE_MONEY",
        "CAR_SERVER_MONEY", "CAR_REPAIR_MONEY", "CAR_REPAIR_PAY_MONEY", "CAR_REPAIR_OWE_MONEY", "EMPLOYEE_NAME",
        "STATUS", "NOTE", "VERIFY_NAME", "VERIFY_DATE", "EDIT_NAME", "EDIT_DATE", "CREATE_NAME", "CREATE_DATE"};
    return columns;
}

// Most repairs are small; a few are overhauls.
qint64 HardwareCents(TDemoRandom& random)
{
    // 60 in 100 repairs draw 5,000 to 150,000 cents, 32 draw 150,000 to 800,000, and the other 8
    // draw up to 4,000,000.
    const int tier = static_cast<int>(random.Below(100));
    if (tier < 60)
        return random.Between(50, 1500) * 100;
    if (tier < 92)
        return random.Between(1500, 8000) * 100;
    return random.Between(8000, 40000) * 100;
}

// Approved repairs are paid in full 70 times in 100, 30 to 80 percent 20 times, and nothing
// otherwise; open ones pay 20 to 50 percent 25 times in 100. For example, cost 100,000 with a draw
// of 45 gives 45,000, and the integer division rounds down.
qint64 PaidCents(TDemoRandom& random, qint64 costCents, bool approved)
{
    const int plan = static_cast<int>(random.Below(100));
    if (approved)
        return plan < 70 ? costCents : plan < 90 ? costCents * random.Between(30, 80) / 100 : 0;
    return plan < 25 ? costCents * random.Between(20, 50) / 100 : 0;
}

// The parts always sum to cents. Sums under 200 stay whole, and so do 65 percent of the others;
// 10,000 with a draw of 40 becomes 4,000 and 6,000.
QList<qint64> Split(TDemoRandom& random, qint64 cents)
{
    if (cents <= 0)
        return {};
    if (cents < 200 || random.Percent(65))
        return {cents};
    const qint64 first = cents * random.Between(30, 70) / 100;
    return {first, cents - first};
}

// The entry's copies of the repair's columns go through the engine, which
// stores an empty text as '' rather than NULL; so do they here.
QVariantList CostEntryValues(const TDemoMoneyRow& entry)
{
    QVariantList values = entry.Values();
    for (const QString& column : TRepairCostEntry::CopiedColumns()) {
        // Each copied column is found by name in the money-row column list, so its value is
        // replaced in place.
        QVariant& value = values[TDemoMoneyRow::Columns().indexOf(column)];
        if (value.isNull())
            value = QString("");
    }
    return values;
}

} // namespace

void TDemoRepairs::Write()
{
    TDemoRandom& random = context_.Random;
    TBulkInsert repairs(context_.Database, "QX_CAR_REPAIR_TABLE", RepairColumns());
    TBulkInsert ledger(context_.Database, "QX_INTO_OUT_MONEY_TABLE", TDemoMoneyRow::Columns());
    // Both money categories must already exist in MoneyTypes, because the result of Find is used
    // without a check.
    paymentTypeId_ = context_.MoneyTypes->Find("维修付款")->Id;
    costTypeId_ = context_.MoneyTypes->Find(TRepairCostEntry::CategoryName)->Id;
    const QList<const TDemoCategories::TNode*> types = context_.RepairTypes->Leaves();
    const TDemoDays days = context_.SortedDays(context_.Counts.Repairs);
    TDemoYearlyNumbers numbers(6);
    TBatchTransaction batch(context_.Database, context_.BatchSize);
    qint64 done = 0;
    for (const QDate& day : days) {
        TRepair repair;
        repair.Day = day;
        repair.Vehicle = &context_.VehicleOn(day);
        repair.Id = context_.Ids.Take("B", day, context_.OfficeSecond());
        const qint64 hardwareCents = HardwareCents(random);
        // Labour runs from 5,000 to 300,000 cents in steps of 1,000.
        const qint64 labourCents = random.Between(5, 300) * 1000;
        repair.CostCents = hardwareCents + labourCents;
        // Repairs more than 20 days before LastDay are approved 96 times in 100 and recent ones
        // only 20, so the newest days keep open repairs.
        repair.Approved = day.daysTo(context_.LastDay) > 20 ? random.Percent(96) : random.Percent(20);
        repair.Handler = random.Pick(context_.EmployeeNames);
        repair.Note = random.Percent(15) ? random.Pick(TDemoWords::Notes()) : QString();
        if (repair.Approved) {
            repair.VerifyName = TDemoContext::Operators().first();
            repair.VerifyDay = context_.SomeDaysAfter(day, 5);
        }
        repair.CreateName = context_.AnyOperator();
        // Payments come before the repair row because the repair's paid, owed and edit columns are
        // taken from their balance.
        const TDemoBalance paid = WritePayments(repair, ledger);

        const TDemoCategories::TNode* type = random.Pick(types);
        // The type's name is used as the part when it is one of the listed parts, and otherwise a
        // random part is picked. Owed is cost minus paid, which cannot go below zero, since the
        // paid sum is the full cost, a fraction of it or nothing, split into parts that add back
        // up to it.
        repairs.Add({repair.Id,
                     type->Id,
                     repair.Vehicle->Id,
                     numbers.Next(day),
                     repair.Vehicle->DepartmentId,
                     DemoDate(day),
                     random.Pick(TDemoWords::RepairPlaces()),
                     TDemoWords::RepairParts().contains(type->Name) ? type->Name
                                                                    : random.Pick(TDemoWords::RepairParts()),
                     random.Pick(TDemoWords::RepairMen()),
                     random.Pick(TDemoWords::RepairHardware()),
                     DemoMoney(hardwareCents),
                     DemoMoney(labourCents),
                     DemoMoney(repair.CostCents),
                     DemoMoney(paid.Cents),
                     DemoMoney(repair.CostCents - paid.Cents),
                     repair.Handler,
                     repair.Approved ? "已审核" : "未审核",
                     DemoText(repair.Note),
                     DemoText(repair.VerifyName),
                     DemoDate(repair.VerifyDay),
                     DemoText(paid.LastName),
                     DemoDate(paid.LastDay),
                     repair.CreateName,
                     DemoDate(day)});
        // Only approved repairs get a cost entry, and it is written after the repair row.
        if (repair.Approved)
            WriteCostEntry(repair, paid, ledger);
        batch.Step();
        if (++done % 1000 == 0 || done == days.size())
            context_.Report("维修及付款", done, days.size());
    }
    repairs.Flush();
    ledger.Flush();
    batch.Finish();
    // The count is read after the final Flush, so it covers every payment and cost entry written
    // here.
    context_.LedgerRows += ledger.Count();
}

TDemoBalance TDemoRepairs::WritePayments(const TRepair& repair, TBulkInsert& ledger)
{
    TDemoRandom& random = context_.Random;
    TDemoBalance balance;
    for (const qint64 part : Split(random, PaidCents(random, repair.CostCents, repair.Approved))) {
        // Each payment carries the B prefix used for repair ids, and its booking day comes from
        // SomeDaysAfter with a span of 30 from the repair day.
        TDemoMoneyRow row = TDemoMoneyRow::Booked(context_, "B", context_.SomeDaysAfter(repair.Day, 30));
        row.Expense = true;
        row.Cents = part;
        row.Name = random.Pick(TDemoWords::RepairMoneyNames());
        // The voucher is FK, the eight date digits and a three-digit number padded with zeros, so
        // a draw of 7 becomes 007.
        row.Voucher =
            "FK" + row.Day.toString("yyyyMMdd") + QString::number(random.Between(1, 999)).rightJustified(3, '0');
        row.TypeId = paymentTypeId_;
        row.DepartmentId = repair.Vehicle->DepartmentId;
        row.OwnerId = repair.Id;
        row.Employee = repair.Handler;
        row.VehicleId = repair.Vehicle->Id;
        ledger.Add(row.Values());
        balance.Add(row, true);
    }
    return balance;
}

// The entry copies the repair's particulars and stamps; its amount is the
// cost not yet paid.
void TDemoRepairs::WriteCostEntry(const TRepair& repair, const TDemoBalance& paid, TBulkInsert& ledger)
{
    TDemoMoneyRow entry;
    entry.RecordId = repair.Id;
    entry.OwnerId = repair.Id;
    entry.TypeId = costTypeId_;
    entry.DepartmentId = repair.Vehicle->DepartmentId;
    entry.Expense = true;
    entry.Day = repair.Day;
    entry.Name = TRepairCostEntry::MoneyName;
    // Cost 250,000 with 100,000 paid gives 150,000; a fully paid repair gives 0.
    entry.Cents = std::max<qint64>(0, repair.CostCents - paid.Cents);
    entry.Employee = repair.Handler;
    entry.VehicleId = repair.Vehicle->Id;
    entry.Approved = true;
    entry.Note = repair.Note;
    entry.VerifyName = repair.VerifyName;
    entry.VerifyDay = repair.VerifyDay;
    // The edit stamps come from the last payment, so they match the repair row's edit columns.
    entry.EditName = paid.LastName;
    entry.EditDay = paid.LastDay;
    entry.CreateName = repair.CreateName;
    entry.CreateDay = repair.Day;
    // CostEntryValues turns the null copied texts into empty strings before the row is queued.
    ledger.Add(CostEntryValues(entry));
}
