#pragma once

#include <QList>
#include <cstdint>
#include <random>

// The random numbers of the demo fleet. The engine is std::mt19937_64, whose
// sequence is fixed by the C++ standard; the distributions are our own,
// because the standard library's differ between implementations and the same
// seed must give the same data everywhere.
class TDemoRandom
{
public:
    explicit TDemoRandom(std::uint64_t seed) : engine_(seed) {}

    // A number in [0, count); 0 when count is not positive.
    std::int64_t Below(std::int64_t count);
    // A number in [low, high]; low when high < low.
    std::int64_t Between(std::int64_t low, std::int64_t high);
    // True with the chance `percent` in a hundred.
    bool Percent(int percent);
    // One of `items`, which must not be empty.
    template <typename T>
    const T& Pick(const QList<T>& items)
    {
        return items.at(static_cast<qsizetype>(Below(items.size())));
    }

private:
    std::mt19937_64 engine_;
};
