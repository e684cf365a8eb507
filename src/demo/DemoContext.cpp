/*
 * The state shared by the writers of one demo fleet. The period runs from the day after `lastDay`
 * minus ten years through `lastDay` inclusive. Each helper draws from the shared Random, so the
 * order of calls fixes what a given seed produces.
 */
#include "DemoContext.h"

#include <algorithm>

TDemoContext::TDemoContext(const QString& database, const QString& dataDir, std::uint64_t seed, double scale,
                           const QDate& lastDay)
    : Database(database), DataDir(dataDir), Random(seed), Counts(TDemoCounts::ForScale(scale)),
      FirstDay(lastDay.addYears(-10).addDays(1)), LastDay(lastDay)
{
}

const QStringList& TDemoContext::Operators()
{
    static const QStringList names{"演示管理员", "王会计", "李调度"};
    return names;
}

const QString& TDemoContext::AnyOperator()
{
    return Random.Pick(Operators());
}

QDate TDemoContext::SomeDaysAfter(const QDate& day, int days)
{
    // The result is clamped, so a task that starts near the end of the period never runs past the
    // working date.
    const QDate later = day.addDays(Random.Between(0, days));
    return later > LastDay ? LastDay : later;
}

TDemoDays TDemoContext::SortedDays(qint64 count)
{
    // Both ends count. Each of `count` draws adds one to a day's tally, and TDemoDays hands the
    // tally back in ascending order.
    const qint64 span = FirstDay.daysTo(LastDay) + 1;
    std::vector<int> perDay(static_cast<std::size_t>(span), 0);
    for (qint64 i = 0; i < count; ++i)
        ++perDay[static_cast<std::size_t>(Random.Below(span))];
    return TDemoDays(FirstDay, std::move(perDay));
}

// A few tries find a vehicle already bought; most were bought before the
// period began, so the fallback (the first vehicle) is rare.
const TDemoVehicle& TDemoContext::VehicleOn(const QDate& day)
{
    for (int attempt = 0; attempt < 20; ++attempt) {
        // Vehicles must not be empty: both this draw and the fallback below index it.
        const TDemoVehicle& vehicle = Vehicles.at(static_cast<qsizetype>(Random.Below(Vehicles.size())));
        if (vehicle.Bought <= day)
            return vehicle;
    }
    return Vehicles.first();
}

int TDemoContext::OfficeSecond()
{
    // From 7:00 to 19:00, in seconds past midnight.
    return static_cast<int>(Random.Between(7 * 3600, 19 * 3600));
}

void TDemoContext::Report(const QString& what, qint64 done, qint64 total) const
{
    if (Progress)
        Progress(what, done, total);
}
