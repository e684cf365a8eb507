/*
 * Generates the demo work tasks and their receipts. Each start day becomes one task with a
 * vehicle, times, price and count, a completed flag and a due amount. The due amount is written as
 * one or two receipt rows, sometimes followed by a refund, and the task row then records the
 * balance of those receipts as paid and owed. Both tables fill through TBulkInsert writers under
 * one TBatchTransaction, stepped once per task and finished after the loop. Progress is reported
 * every 1000 tasks and at the last one.
 */
#include "DemoWorkTasks.h"

#include "BatchTransaction.h"
#include "BulkInsert.h"
#include "DemoContext.h"
#include "DemoMoneyRow.h"
#include "DemoWords.h"
#include "DemoYearlyNumbers.h"

namespace {

const QStringList& TaskColumns()
{
    static const QStringList columns{
        "CAR_WORK_ID", "WORK_TYPE_ID", "CAR_RECORD_ID", "WORK_ID", "COMPANY_ID", "WORK_START_DATE",
        "WORK_START_TIME", "WORK_END_DATE", "WORK_END_TIME", "WORK_PLACE", "WORK_CONTENT", "WORK_COMPANY",
        "WORK_RELATION_MAN", "WORK_RELATION_PHONE", "WORK_PRICE", "WORK_NUMBER", "WORK_MONEY", "WORK_PAY_MONEY",
        "WORK_OWE_MONEY", "NOTE", "STATUS", "VERIFY_NAME", "VERIFY_DATE", "EDIT_NAME", "EDIT_DATE", "CREATE_NAME",
        "CREATE_DATE"};
    return columns;
}

QString TimeText(int seconds)
{
    // Seconds since midnight become hours and minutes, and seconds are dropped: 37,800 gives
    // "10:30".
    return QString::asprintf("%02d:%02d", seconds / 3600, seconds / 60 % 60);
}

// The parts a sum is received in: one or two, the last taking the rest.
QList<qint64> Split(TDemoRandom& random, qint64 cents)
{
    // Sums below 200 cents, and 60% of the rest, arrive in one part.
    if (cents < 200 || random.Percent(60))
        return {cents};
    // Integer division, so the two parts always add up: 10,000 cents at 45 gives 4,500 and 5,500.
    const qint64 first = cents * random.Between(30, 70) / 100;
    return {first, cents - first};
}

} // namespace

void TDemoWorkTasks::Write()
{
    TDemoRandom& random = context_.Random;
    TBulkInsert tasks(context_.Database, "QX_CAR_WORK_TABLE", TaskColumns());
    TBulkInsert receipts(context_.Database, "QX_INTO_OUT_MONEY_TABLE", TDemoMoneyRow::Columns());
    const TDemoCategories::TNode* receiptType = context_.MoneyTypes->Find("工作任务收款");
    const QList<const TDemoCategories::TNode*> types = context_.WorkTypes->Leaves();
    const QList<QDate> days = context_.SortedDays(context_.Counts.WorkTasks);
    TDemoYearlyNumbers numbers(6);
    TBatchTransaction batch(context_.Database, context_.BatchSize);
    const qint64 total = days.size();
    qint64 done = 0;
    for (const QDate& start : days) {
        const TDemoVehicle& vehicle = context_.VehicleOn(start);
        // A whole minute drawn from 6*60 to 16*60, turned into seconds, so starts fall from 06:00
        // to about 16:00.
        const int startSecond = static_cast<int>(random.Between(6 * 60, 16 * 60)) * 60;
        // The id's time is the start plus a random offset below 600 seconds, so it need not equal
        // the task's start time.
        const QString taskId = context_.Ids.Take("C", start, startSecond + static_cast<int>(random.Below(600)));
        // 80% of tasks end on their start day; the others end SomeDaysAfter(start, 3).
        const QDate end = context_.SomeDaysAfter(start, random.Percent(80) ? 0 : 3);
        const int endSecond = end == start ? startSecond + static_cast<int>(random.Between(2, 8)) * 3600
                                           : static_cast<int>(random.Between(8, 18)) * 3600;
        // Unit prices are multiples of 1000 cents.
        const qint64 priceCents = random.Between(20, 300) * 1000;
        const qint64 number = random.Between(1, 12);
        const qint64 moneyCents = priceCents * number;
        // A task ending more than 7 days before LastDay is completed 97% of the time; a recent one
        // only 30%.
        const bool completed = end.daysTo(context_.LastDay) > 7 ? random.Percent(97) : random.Percent(30);

        // Completed tasks are mostly paid in full, open ones at most in part.
        qint64 dueCents = 0;
        // One draw picks the case. For completed tasks, below 75 pays the full amount, 75–87 pays
        // 20–90%, and the rest pay nothing. For open tasks, below 30 pays 20–50%, and the rest pay
        // nothing. With money 60,000, plan 80 and 50%, the due amount is 30,000.
        const int plan = static_cast<int>(random.Below(100));
        if (completed)
            dueCents = plan < 75 ? moneyCents : plan < 88 ? moneyCents * random.Between(20, 90) / 100 : 0;
        else
            dueCents = plan < 30 ? moneyCents * random.Between(20, 50) / 100 : 0;
        QList<qint64> parts = dueCents > 0 ? Split(random, dueCents) : QList<qint64>{};

        qint64 paidCents = 0;
        QDate lastPayment;
        QString lastPayer;
        // Each receipt adds to paidCents, or subtracts for a refund. It also keeps the latest
        // receipt day and its creator, which become the task's edit name and date.
        auto writeReceipt = [&](qint64 cents, bool refund) {
            TDemoMoneyRow row;
            row.Day = context_.SomeDaysAfter(end, 40);
            row.RecordId = context_.Ids.Take("C", row.Day, context_.OfficeSecond());
            row.TypeId = receiptType->Id;
            row.DepartmentId = vehicle.DepartmentId;
            row.OwnerId = taskId;
            row.Expense = refund;
            row.Name = refund ? QString("退还运费") : random.Pick(TDemoWords::WorkMoneyNames().first(5));
            row.Voucher = (refund ? "TK" : "SK") + row.Day.toString("yyyyMMdd")
                          + QString::number(random.Between(1, 999)).rightJustified(3, '0');
            row.Cents = cents;
            row.Employee = random.Pick(context_.EmployeeNames);
            row.VehicleId = vehicle.Id;
            // Only receipts more than 15 days before LastDay are approved, and they carry
            // Operators().at(1) as verifier.
            row.Approved = row.Day.daysTo(context_.LastDay) > 15;
            row.CreateName = context_.AnyOperator();
            row.CreateDay = row.Day;
            if (row.Approved) {
                row.VerifyName = TDemoContext::Operators().at(1);
                row.VerifyDay = context_.SomeDaysAfter(row.Day, 10);
            }
            receipts.Add(row.Values());
            paidCents += refund ? -cents : cents;
            if (!lastPayment.isValid() || row.Day > lastPayment) {
                lastPayment = row.Day;
                lastPayer = row.CreateName;
            }
        };
        for (const qint64 part : parts)
            writeReceipt(part, false);
        // A refund happens only on more than 1000 cents paid, with 3% odds, for 5–20% of the paid
        // sum. Paid 30,000 at 10% refunds 3,000, leaving paid 27,000 and raising what is owed.
        if (paidCents > 1000 && random.Percent(3))
            writeReceipt(paidCents * random.Between(5, 20) / 100, true);

        const QString creator = context_.AnyOperator();
        // Owed is money minus the receipts' balance. The verify name and date stay empty for open
        // tasks, and the edit name and date stay empty when no receipt was written.
        tasks.Add({taskId,
                   random.Pick(types)->Id,
                   vehicle.Id,
                   numbers.Next(start),
                   vehicle.DepartmentId,
                   DemoDate(start),
                   TimeText(startSecond),
                   DemoDate(end),
                   TimeText(std::min(endSecond, 23 * 3600 + 59 * 60)),
                   random.Pick(TDemoWords::WorkPlaces()),
                   random.Pick(TDemoWords::WorkContents()),
                   random.Pick(TDemoWords::WorkCompanies()),
                   TDemoWords::PersonName(random),
                   TDemoWords::MobilePhone(random),
                   DemoMoney(priceCents),
                   static_cast<double>(number),
                   DemoMoney(moneyCents),
                   DemoMoney(paidCents),
                   DemoMoney(moneyCents - paidCents),
                   DemoText(random.Percent(20) ? random.Pick(TDemoWords::Notes()) : QString()),
                   completed ? "已完工" : "未完工",
                   DemoText(completed ? TDemoContext::Operators().at(2) : QString()),
                   DemoDate(completed ? end : QDate()),
                   DemoText(lastPayer),
                   DemoDate(lastPayment),
                   creator,
                   DemoDate(start)});
        batch.Step();
        if (++done % 1000 == 0 || done == total)
            context_.Report("工作任务及收款", done, total);
    }
    batch.Finish();
    // Receipts, refunds included, are counted into the shared ledger total.
    context_.LedgerRows += receipts.Count();
}
