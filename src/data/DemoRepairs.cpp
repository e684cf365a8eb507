/*
 * Generates demo repair records with their payments. For each repair day it takes the vehicle,
 * draws hardware and labour costs, and decides approval and how much is paid. It writes one ledger
 * row per payment, then the repair row, and for approved repairs a cost entry. All rows share one
 * batch transaction that is stepped once per repair and finished at the end. The number of ledger
 * rows written is added to the context.
 */
#include "DemoRepairs.h"

#include "BatchTransaction.h"
#include "BulkInsert.h"
#include "DemoContext.h"
#include "DemoMoneyRow.h"
#include "DemoWords.h"
#include "DemoYearlyNumbers.h"
#include "RepairCostEntry.h"

namespace {

const QStringList& RepairColumns()
{
    // The order must match the value list in Write, because TBulkInsert binds values by position.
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
    // Tier 0-59 gives a small repair, 60-91 a medium one and 92-99 an overhaul: 60%, 32% and 8% of
    // draws. The drawn amount is multiplied by 100.
    const int tier = static_cast<int>(random.Below(100));
    if (tier < 60)
        return random.Between(50, 1500) * 100;
    if (tier < 92)
        return random.Between(1500, 8000) * 100;
    return random.Between(8000, 40000) * 100;
}

// The entry's copies of the repair's columns go through the engine, which
// stores an empty text as '' rather than NULL; so do they here.
QVariantList CostEntryValues(const TDemoMoneyRow& entry)
{
    QVariantList values = entry.Values();
    for (const QString& column : TRepairCostEntry::CopiedColumns()) {
        // Each copied column is found by name in the money-row column list, and a null value there
        // is replaced by ''.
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
    const TDemoCategories::TNode* paymentType = context_.MoneyTypes->Find("维修付款");
    const TDemoCategories::TNode* costType = context_.MoneyTypes->Find(TRepairCostEntry::CategoryName);
    const QList<const TDemoCategories::TNode*> types = context_.RepairTypes->Leaves();
    const QList<QDate> days = context_.SortedDays(context_.Counts.Repairs);
    TDemoYearlyNumbers numbers(6);
    TBatchTransaction batch(context_.Database, context_.BatchSize);
    const qint64 total = days.size();
    qint64 done = 0;
    for (const QDate& day : days) {
        const TDemoVehicle& vehicle = context_.VehicleOn(day);
        const QString repairId = context_.Ids.Take("B", day, context_.OfficeSecond());
        const qint64 hardwareCents = HardwareCents(random);
        const qint64 labourCents = random.Between(5, 300) * 1000;
        const qint64 costCents = hardwareCents + labourCents;
        // Repairs more than 20 days before the last day use Percent(96); more recent ones use
        // Percent(20).
        const bool approved = day.daysTo(context_.LastDay) > 20 ? random.Percent(96) : random.Percent(20);
        const QString handler = random.Pick(context_.EmployeeNames);
        const QString creator = context_.AnyOperator();

        const int plan = static_cast<int>(random.Below(100));
        qint64 dueCents = 0;
        // Approved repairs pay the full cost for plan 0-69, 30-80% of it for 70-89 and nothing for
        // 90-99. Unapproved repairs pay 20-50% for plan 0-24 and nothing otherwise. For example, a
        // cost of 12000 at 50% gives 6000 due.
        if (approved)
            dueCents = plan < 70 ? costCents : plan < 90 ? costCents * random.Between(30, 80) / 100 : 0;
        else
            dueCents = plan < 25 ? costCents * random.Between(20, 50) / 100 : 0;
        QList<qint64> parts;
        // A due amount of at least 200 may be split in two. For example, 6000 at 40% gives 2400
        // and 3600; the parts always add up to the due amount.
        if (dueCents > 0 && random.Percent(35) && dueCents >= 200) {
            const qint64 first = dueCents * random.Between(30, 70) / 100;
            parts = {first, dueCents - first};
        } else if (dueCents > 0) {
            parts = {dueCents};
        }

        qint64 paidCents = 0;
        QDate lastPayment;
        QString lastPayer;
        for (const qint64 part : parts) {
            TDemoMoneyRow row;
            row.Day = context_.SomeDaysAfter(day, 30);
            row.RecordId = context_.Ids.Take("B", row.Day, context_.OfficeSecond());
            row.TypeId = paymentType->Id;
            row.DepartmentId = vehicle.DepartmentId;
            row.OwnerId = repairId;
            row.Expense = true;
            row.Name = random.Pick(TDemoWords::RepairMoneyNames());
            row.Voucher = "FK" + row.Day.toString("yyyyMMdd") + QString::number(random.Between(1, 999)).rightJustified(3, '0');
            row.Cents = part;
            row.Employee = handler;
            row.VehicleId = vehicle.Id;
            // A payment is approved only when it lies more than 15 days before the last day.
            row.Approved = row.Day.daysTo(context_.LastDay) > 15;
            row.CreateName = context_.AnyOperator();
            row.CreateDay = row.Day;
            if (row.Approved) {
                row.VerifyName = TDemoContext::Operators().at(1);
                row.VerifyDay = context_.SomeDaysAfter(row.Day, 10);
            }
            ledger.Add(row.Values());
            paidCents += part;
            // The latest payment's day and creator become the repair's EDIT_DATE and EDIT_NAME.
            if (!lastPayment.isValid() || row.Day > lastPayment) {
                lastPayment = row.Day;
                lastPayer = row.CreateName;
            }
        }

        const QString note = random.Percent(15) ? random.Pick(TDemoWords::Notes()) : QString();
        const QString verifyName = approved ? TDemoContext::Operators().first() : QString();
        const QDate verifyDay = approved ? context_.SomeDaysAfter(day, 5) : QDate();
        // CAR_REPAIR_OWE_MONEY is cost minus paid. This is never negative, because the due amount
        // is at most the cost.
        repairs.Add({repairId,
                     random.Pick(types)->Id,
                     vehicle.Id,
                     numbers.Next(day),
                     vehicle.DepartmentId,
                     DemoDate(day),
                     random.Pick(TDemoWords::RepairPlaces()),
                     random.Pick(TDemoWords::RepairParts()),
                     random.Pick(TDemoWords::RepairMen()),
                     random.Pick(TDemoWords::RepairHardware()),
                     DemoMoney(hardwareCents),
                     DemoMoney(labourCents),
                     DemoMoney(costCents),
                     DemoMoney(paidCents),
                     DemoMoney(costCents - paidCents),
                     handler,
                     approved ? "已审核" : "未审核",
                     DemoText(note),
                     DemoText(verifyName),
                     DemoDate(verifyDay),
                     DemoText(lastPayer),
                     DemoDate(lastPayment),
                     creator,
                     DemoDate(day)});

        // The cost entry copies the repair's particulars and stamps.
        if (approved) {
            TDemoMoneyRow entry;
            entry.RecordId = repairId;
            // The repair's id is both the record id and the owner, which ties the entry to its
            // repair.
            entry.OwnerId = repairId;
            entry.TypeId = costType->Id;
            entry.DepartmentId = vehicle.DepartmentId;
            entry.Expense = true;
            entry.Day = day;
            entry.Name = TRepairCostEntry::MoneyName;
            // The entry holds the unpaid rest of the cost, clamped at zero.
            entry.Cents = std::max<qint64>(0, costCents - paidCents);
            entry.Employee = handler;
            entry.VehicleId = vehicle.Id;
            entry.Approved = true;
            entry.Note = note;
            entry.VerifyName = verifyName;
            entry.VerifyDay = verifyDay;
            entry.EditName = lastPayer;
            entry.EditDay = lastPayment;
            entry.CreateName = creator;
            entry.CreateDay = day;
            ledger.Add(CostEntryValues(entry));
        }
        // One step per repair, including its payments and cost entry.
        batch.Step();
        // Progress is reported every 1000 repairs and at the last one.
        if (++done % 1000 == 0 || done == total)
            context_.Report("维修及付款", done, total);
    }
    batch.Finish();
    // Counts both payment rows and cost entries.
    context_.LedgerRows += ledger.Count();
}
