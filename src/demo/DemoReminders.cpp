/*
 * Writes the demo reminder rows through one bulk insert under batched transactions. Creation days
 * come from the context's sorted days plus a tenth spread over the last month. Each reminder falls
 * due 31 to 90 days after it was created, and most of those due before LastDay are marked dealt
 * with, with a result, a verifier and a verify date.
 */
#include "DemoReminders.h"

#include "BatchTransaction.h"
#include "BulkInsert.h"
#include "DemoContext.h"
#include "DemoMoneyRow.h"
#include "DemoWords.h"
#include "DemoYearlyNumbers.h"

#include <algorithm>

void TDemoReminders::Write()
{
    TDemoRandom& random = context_.Random;
    TBulkInsert reminders(context_.Database, "QX_CAR_AWAKE_TABLE",
                          {"AWAKE_ID", "CAR_RECORD_ID", "AWAKE_DATE", "AWAKE_NAME", "AWAKE_RESULT",
                           "AWAKE_EMPLOYEE_NAME", "NOTE", "STATUS", "VERIFY_NAME", "VERIFY_DATE", "CREATE_NAME",
                           "CREATE_DATE"});
    // A tenth (one at least) were made this month and fall due in the weeks
    // to come, so the fleet always has reminders ahead.
    const int coming = std::max(1, context_.Counts.Reminders / 10);
    QList<QDate> days;
    for (const QDate& day : context_.SortedDays(context_.Counts.Reminders - coming))
        days << day;
    for (int i = 0; i < coming; ++i)
        days << context_.LastDay.addDays(-(coming - i) * 30 / coming);
    // Sorting merges the two sources, so rows and the numbers drawn from numbers.Next follow date
    // order.
    std::sort(days.begin(), days.end());
    TDemoYearlyNumbers numbers(6);
    TBatchTransaction batch(context_.Database, context_.BatchSize);
    qint64 done = 0;
    for (const QDate& created : days) {
        const QDate due = created.addDays(random.Between(31, 90));
        const bool past = due < context_.LastDay;
        // A reminder due on or after LastDay is never dealt with, so it keeps the valid status and
        // has no result.
        const bool dealtWith = past && random.Percent(95);
        const QString vehicle = random.Percent(70) ? context_.VehicleOn(created).Id : QString("CAR_RECORD_ID");
        reminders.Add({numbers.Next(created), vehicle, DemoDate(due), random.Pick(TDemoWords::AwakeNames()),
                       DemoText(dealtWith ? random.Pick(TDemoWords::AwakeResults()) : QString()),
                       random.Pick(context_.EmployeeNames),
                       DemoText(random.Percent(10) ? random.Pick(TDemoWords::Notes()) : QString()),
                       dealtWith ? "作废提醒" : "有效提醒",
                       DemoText(dealtWith ? TDemoContext::Operators().first() : QString()),
                       DemoDate(dealtWith ? due : QDate()), context_.AnyOperator(), DemoDate(created)});
        batch.Step();
        // Progress is reported every thousand rows and once more at the last row.
        if (++done % 1000 == 0 || done == days.size())
            context_.Report("事务提醒", done, days.size());
    }
    reminders.Flush();
    batch.Finish();
}
