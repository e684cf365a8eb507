/*
 * Each count is its full-size figure times `scale`, rounded and raised to a floor where needed. At
 * scale 0.01 there are 2000 work tasks, while the vehicles come to 5 and are raised to their floor
 * of 10.
 */
#include "DemoCounts.h"

#include <algorithm>
#include <cmath>

namespace {

int Scaled(double full, double scale, int floor)
{
    return std::max(floor, static_cast<int>(std::lround(full * scale)));
}

} // namespace

TDemoCounts TDemoCounts::ForScale(double scale)
{
    TDemoCounts counts;
    // Departments are also capped at 30, so a scale above 1 adds no more of them.
    counts.Departments = std::min(30, Scaled(30, scale, 3));
    counts.Employees = Scaled(300, scale, 10);
    counts.Vehicles = Scaled(500, scale, 10);
    counts.WorkTasks = Scaled(200000, scale, 0);
    counts.Repairs = Scaled(100000, scale, 0);
    counts.LedgerRows = Scaled(1000000, scale, 0);
    counts.Reminders = Scaled(2000, scale, 5);
    counts.Pictures = 8;
    return counts;
}
