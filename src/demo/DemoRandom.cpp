/*
 * Turns the engine's raw 64-bit draws into bounded integers and percent chances, with Between and
 * Percent both built on Below.
 */
#include "DemoRandom.h"

// Rejection keeps every value equally likely whatever the count.
std::int64_t TDemoRandom::Below(std::int64_t count)
{
    if (count <= 0)
        return 0;
    const std::uint64_t range = static_cast<std::uint64_t>(count);
    // limit is the largest multiple of range, so any draw at or above it is redrawn.
    const std::uint64_t limit = UINT64_MAX - UINT64_MAX % range;
    std::uint64_t value = engine_();
    while (value >= limit)
        value = engine_();
    return static_cast<std::int64_t>(value % range);
}

std::int64_t TDemoRandom::Between(std::int64_t low, std::int64_t high)
{
    if (high < low)
        return low;
    return low + Below(high - low + 1);
}

bool TDemoRandom::Percent(int percent)
{
    return Below(100) < percent;
}
