/*
 * Yields each day as often as perDay says by keeping a day index and the count already used on
 * that day, and skipping days with a zero count. perDay {2,0,1} yields first, first, first+2;
 * end() is (size, 0).
 */
#include "DemoDays.h"

#include <numeric>

TDemoDays::TDemoDays(const QDate& first, std::vector<int> perDay)
    : first_(first), perDay_(std::move(perDay)), count_(std::accumulate(perDay_.begin(), perDay_.end(), qint64(0)))
{
}

TDemoDays::TIterator::TIterator(const TDemoDays& days, std::size_t day) : days_(&days), day_(day)
{
    // Lets begin() start on the first day that has a count.
    SkipEmptyDays();
}

TDemoDays::TIterator& TDemoDays::TIterator::operator++()
{
    if (++used_ == days_->perDay_[day_]) {
        used_ = 0;
        ++day_;
        SkipEmptyDays();
    }
    return *this;
}

void TDemoDays::TIterator::SkipEmptyDays()
{
    while (day_ < days_->perDay_.size() && days_->perDay_[day_] == 0)
        ++day_;
}
