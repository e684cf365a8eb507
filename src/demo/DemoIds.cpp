/*
 * Hands out record ids as a prefix plus the "yymmddhhnnss" digits of a moment counted in seconds
 * from the epoch below. Take turns a day and second into a moment, then moves one second later
 * until the prefix's pool accepts it, and formats the result with Digits. Pools are made on the
 * first use of a prefix.
 */
#include "DemoIds.h"

#include <algorithm>

namespace {

const QDate Epoch(2000, 1, 1);
constexpr qint64 SecondsPerDay = 24 * 60 * 60;

} // namespace

QString TDemoIds::Take(const QString& prefix, const QDate& day, int seconds)
{
    TPool& pool = pools_[prefix];
    qint64 moment = Moment(day, seconds);
    // A clash moves to the next second and may cross midnight: a taken second 86399 gives the next
    // day's second 0.
    while (!pool.Insert(moment))
        ++moment;
    return prefix + Digits(moment);
}

QString TDemoIds::Digits(qint64 moment)
{
    // Example: moment 90061 is one day plus 3661 seconds, giving "000102010101".
    const QDate day = Epoch.addDays(moment / SecondsPerDay);
    const qint64 second = moment % SecondsPerDay;
    return QString::asprintf("%02d%02d%02d%02d%02d%02d", day.year() % 100, day.month(), day.day(),
                             static_cast<int>(second / 3600), static_cast<int>(second / 60 % 60),
                             static_cast<int>(second % 60));
}

qint64 TDemoIds::Moment(const QDate& day, int seconds)
{
    return Epoch.daysTo(day) * SecondsPerDay + seconds;
}

bool TDemoIds::TPool::Insert(qint64 moment)
{
    // Moments before the epoch (vehicles bought long ago) belong to days
    // below zero.
    const qint64 day = moment >= 0 ? moment / SecondsPerDay : -((-moment + SecondsPerDay - 1) / SecondsPerDay);
    // second always falls in 0..86399: moment -1 gives day -1 and second 86399.
    const int second = static_cast<int>(moment - day * SecondsPerDay);
    std::vector<int>& seconds = days_[day];
    // The binary search keeps each day's seconds sorted, and finds a duplicate at the insertion
    // point.
    const auto at = std::lower_bound(seconds.begin(), seconds.end(), second);
    if (at != seconds.end() && *at == second)
        return false;
    seconds.insert(at, second);
    return true;
}
