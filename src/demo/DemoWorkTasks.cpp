/*
 * Writes the demo work tasks and their receipt rows. For each sorted start day it picks a vehicle,
 * start and end times, a price and a quantity, and writes the receipts first so that their balance
 * fills the received, owed and edit columns. It then adds the task row. Tasks and receipts go to
 * two bulk inserts under one batched transaction, and the receipt count is added to the context's
 * ledger total at the end.
 */
#include "DemoWorkTasks.h"

#include "BatchTransaction.h"
#include "BulkInsert.h"
#include "DemoBalance.h"
#include "DemoContext.h"
#include "DemoMoneyRow.h"
#include "DemoWords.h"
#include "DemoYearlyNumbers.h"

namespace {

// The order here must match the order of the values Write passes to tasks.Add.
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
    // Seconds become hours and minutes, and leftover seconds are dropped: 30,600 gives "08:30".
    return QString::asprintf("%02d:%02d", seconds / 3600, seconds / 60 % 60);
}

// What a task's receipts come to: all of the charge, part of it or nothing.
qint64 ReceivedCents(TDemoRandom& random, qint64 moneyCents, bool completed)
{
    const int plan = static_cast<int>(random.Below(100));
    if (completed)
        return plan < 75 ? moneyCents : plan < 88 ? moneyCents * random.Between(20, 90) / 100 : 0;
    return plan < 30 ? moneyCents * random.Between(20, 50) / 100 : 0;
}

// The parts a sum is received in: one or two, the last taking the rest.
QList<qint64> Split(TDemoRandom& random, qint64 cents)
{
    if (cents <= 0)
        return {};
    // Sums under 200 stay whole, and so do 60 percent of the others; otherwise the first part
    // takes 30 to 70 percent.
    if (cents < 200 || random.Percent(60))
        return {cents};
    const qint64 first = cents * random.Between(30, 70) / 100;
    return {first, cents - first};
}

} // namespace

void TDemoWorkTasks::Write()
{
    TDemoRandom& random = context_.Random;
    TBulkInsert tasks(context_.Database, "QX_CAR_WORK_TABLE", TaskColumns());
    TBulkInsert receipts(context_.Database, "QX_INTO_OUT_MONEY_TABLE", TDemoMoneyRow::Columns());
    receiptTypeId_ = context_.MoneyTypes->Find("工作任务收款")->Id;
    const QList<const TDemoCategories::TNode*> types = context_.WorkTypes->Leaves();
    const TDemoDays days = context_.SortedDays(context_.Counts.WorkTasks);
    TDemoYearlyNumbers numbers(6);
    TBatchTransaction batch(context_.Database, context_.BatchSize);
    qint64 done = 0;
    for (const QDate& start : days) {
        TTask task;
        task.Start = start;
        task.Vehicle = &context_.VehicleOn(start);
        // The start is a whole minute from 06:00 to 16:00 in seconds: a draw of 480 gives 28,800,
        // which is 08:00.
        const int startSecond = static_cast<int>(random.Between(6 * 60, 16 * 60)) * 60;
        // The id's time adds up to 599 seconds to the start, so it need not fall on the minute.
        task.Id = context_.Ids.Take("C", start, startSecond + static_cast<int>(random.Below(600)));
        task.End = context_.SomeDaysAfter(start, random.Percent(80) ? 0 : 3);
        // A task ending on its start day ends 2 to 7 hours after the start, at 23:00 at the
        // latest; a task ending on a later day ends on the hour between 08:00 and 18:00.
        const int endSecond = task.End == start ? startSecond + static_cast<int>(random.Between(2, 7)) * 3600
                                                : static_cast<int>(random.Between(8, 18)) * 3600;
        const qint64 priceCents = random.Between(20, 300) * 1000;
        const qint64 number = random.Between(1, 12);
        // A price of 45,000 cents and a quantity of 3 give 135,000.
        task.MoneyCents = priceCents * number;
        // A task that ended more than 7 days before LastDay is completed 97 times in 100, and a
        // recent one only 30.
        task.Completed = task.End.daysTo(context_.LastDay) > 7 ? random.Percent(97) : random.Percent(30);
        // Receipts come before the task row because its received, owed and edit columns are taken
        // from their balance.
        const TDemoBalance received = WriteReceipts(task, receipts);

        const TDemoCategories::TNode* type = random.Pick(types);
        // The verify name reads the third operator, so Operators must hold at least three names.
        tasks.Add({task.Id,
                   type->Id,
                   task.Vehicle->Id,
                   numbers.Next(start),
                   task.Vehicle->DepartmentId,
                   DemoDate(start),
                   TimeText(startSecond),
                   DemoDate(task.End),
                   TimeText(endSecond),
                   random.Pick(TDemoWords::WorkPlaces()),
                   type->Name,
                   random.Pick(TDemoWords::WorkCompanies()),
                   TDemoWords::PersonName(random),
                   TDemoWords::MobilePhone(random),
                   DemoMoney(priceCents),
                   static_cast<double>(number),
                   DemoMoney(task.MoneyCents),
                   DemoMoney(received.Cents),
                   DemoMoney(task.MoneyCents - received.Cents),
                   DemoText(random.Percent(20) ? random.Pick(TDemoWords::Notes()) : QString()),
                   task.Completed ? "已完工" : "未完工",
                   DemoText(task.Completed ? TDemoContext::Operators().at(2) : QString()),
                   DemoDate(task.Completed ? task.End : QDate()),
                   DemoText(received.LastName),
                   DemoDate(received.LastDay),
                   context_.AnyOperator(),
                   DemoDate(start)});
        batch.Step();
        if (++done % 1000 == 0 || done == days.size())
            context_.Report("工作任务及收款", done, days.size());
    }
    tasks.Flush();
    receipts.Flush();
    batch.Finish();
    // The count is read after the final Flush, so it covers every receipt and refund written here.
    context_.LedgerRows += receipts.Count();
}

TDemoBalance TDemoWorkTasks::WriteReceipts(const TTask& task, TBulkInsert& receipts)
{
    TDemoRandom& random = context_.Random;
    TDemoBalance balance;
    for (const qint64 part : Split(random, ReceivedCents(random, task.MoneyCents, task.Completed)))
        balance.Add(WriteReceipt(task, receipts, false, part), false);
    // A refund needs at least 1,000 cents received and then comes 3 times in 100, for 5 to 20
    // percent: 20,000 received with a draw of 10 refunds 2,000.
    if (balance.Cents >= 1000 && random.Percent(3))
        balance.Add(WriteReceipt(task, receipts, true, balance.Cents * random.Between(5, 20) / 100), false);
    return balance;
}

TDemoMoneyRow TDemoWorkTasks::WriteReceipt(const TTask& task, TBulkInsert& receipts, bool refund, qint64 cents)
{
    TDemoRandom& random = context_.Random;
    // Receipts carry the C prefix used for task ids, and their booking day comes from
    // SomeDaysAfter with a span of 40 from the task's end.
    TDemoMoneyRow row = TDemoMoneyRow::Booked(context_, "C", context_.SomeDaysAfter(task.End, 40));
    row.Expense = refund;
    row.Cents = cents;
    // Ordinary receipts pick only from the first five names, which leaves the refund name to
    // refunds.
    row.Name = refund ? QString("退还运费") : random.Pick(TDemoWords::WorkMoneyNames().first(5));
    // Refund vouchers start with TK and others with SK, followed by the eight date digits and a
    // zero-padded three-digit number.
    row.Voucher = (refund ? "TK" : "SK") + row.Day.toString("yyyyMMdd")
                  + QString::number(random.Between(1, 999)).rightJustified(3, '0');
    row.TypeId = receiptTypeId_;
    row.DepartmentId = task.Vehicle->DepartmentId;
    row.OwnerId = task.Id;
    row.Employee = random.Pick(context_.EmployeeNames);
    row.VehicleId = task.Vehicle->Id;
    receipts.Add(row.Values());
    return row;
}
