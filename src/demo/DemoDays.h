#pragma once

#include <QDate>
#include <vector>

// Days of a period in ascending order, with repeats, kept as how many fall on
// each day: walking millions of them takes memory for the period's days only.
class TDemoDays
{
public:
    // `perDay[i]` times the day `first` + i.
    TDemoDays(const QDate& first, std::vector<int> perDay);

    qint64 size() const { return count_; }

    class TIterator
    {
    public:
        TIterator(const TDemoDays& days, std::size_t day);
        QDate operator*() const { return days_->first_.addDays(static_cast<qint64>(day_)); }
        TIterator& operator++();
        bool operator!=(const TIterator& other) const { return day_ != other.day_ || used_ != other.used_; }

    private:
        void SkipEmptyDays();

        const TDemoDays* days_;
        std::size_t day_;
        int used_ = 0; // of the current day's repeats
    };

    TIterator begin() const { return TIterator(*this, 0); }
    TIterator end() const { return TIterator(*this, perDay_.size()); }

private:
    QDate first_;
    std::vector<int> perDay_;
    qint64 count_ = 0;
};
