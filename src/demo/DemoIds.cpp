#include "DemoIds.h"

namespace {

const QDate Epoch(2000, 1, 1);
constexpr qint64 SecondsPerDay = 24 * 60 * 60;

} // namespace

QString TDemoIds::Take(const QString& prefix, const QDate& day, int seconds)
{
    std::unordered_set<qint64>& pool = Pool(prefix);
    qint64 moment = Moment(day, seconds);
    while (!pool.insert(moment).second)
        ++moment;
    return prefix + Digits(moment);
}

QString TDemoIds::Digits(qint64 moment)
{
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

std::unordered_set<qint64>& TDemoIds::Pool(const QString& prefix)
{
    return pools_[prefix];
}
