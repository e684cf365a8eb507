#pragma once

#include <QDate>
#include <QStringList>

// The date ranges of the reminder tree, by node index. Weeks run from Monday
// to Sunday. The months beside the current one are found from a base day B
// (today after the 9th, else today + 10 days): the month holding B + 31 days
// and the one holding B - 31 days.
class TReminderRange
{
public:
    enum TNode { Due, Today, Tomorrow, Yesterday, ThisWeek, NextWeek, LastWeek, ThisMonth, NextMonth, LastMonth, All };

    // The node captions in index order.
    static const QStringList& Captions();
    static TReminderRange Of(int node, const QDate& today);

    // A null From has no lower bound; both null is no condition at all.
    QDate From;
    QDate To;

private:
    static TReminderRange WeekOf(const QDate& day);
    static TReminderRange MonthOf(const QDate& day);
};
