#include "ReminderRange.h"

const QStringList& TReminderRange::Captions()
{
    static const QStringList captions{"到期事务", "今日事务", "明日事务", "前日事务", "本周事务", "下周事务",
                                      "上周事务", "本月事务", "下月事务", "上月事务", "全部事务"};
    return captions;
}

TReminderRange TReminderRange::WeekOf(const QDate& day)
{
    const QDate monday = day.addDays(1 - day.dayOfWeek());
    return {monday, monday.addDays(6)};
}

TReminderRange TReminderRange::MonthOf(const QDate& day)
{
    const QDate first(day.year(), day.month(), 1);
    return {first, first.addDays(first.daysInMonth() - 1)};
}

TReminderRange TReminderRange::Of(int node, const QDate& today)
{
    const QDate base = today.day() > 9 ? today : today.addDays(10);
    switch (node) {
    case Due: return {QDate(), today};
    case Today: return {today, today};
    case Tomorrow: return {today.addDays(1), today.addDays(1)};
    case Yesterday: return {today.addDays(-1), today.addDays(-1)};
    case ThisWeek: return WeekOf(today);
    case NextWeek: return WeekOf(today.addDays(7));
    case LastWeek: return WeekOf(today.addDays(-7));
    case ThisMonth: return MonthOf(today);
    // The calendar month after or before the base day's; adding 31 days to
    // the 30th or 31st would pass the next month by (31 January + 31 days is
    // in March).
    case NextMonth: return MonthOf(base.addMonths(1));
    case LastMonth: return MonthOf(base.addMonths(-1));
    default: return {};
    }
}
