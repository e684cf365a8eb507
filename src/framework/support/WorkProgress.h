#pragma once

#include <atomic>

// What long work reports to the working window while it runs off the
// interface thread, and how it learns that the operator pressed "停止".
// Every member may be called from any thread; the window reads the bars'
// values now and then and shows them.
class TWorkProgress
{
public:
    static constexpr int Bars = 3; // numbered 1 to 3, as the window's bars

    // The end value of a bar (100 at first) and how far the work has come.
    void SetMaximum(int bar, int maximum);
    void SetPosition(int bar, int position);
    int Maximum(int bar) const;
    int Position(int bar) const;

    // True once a stop was asked for; the work stops where it can.
    bool CancelRequested() const { return cancelRequested_.load(); }
    void RequestCancel() { cancelRequested_.store(true); }

private:
    static bool IsBar(int bar) { return bar >= 1 && bar <= Bars; }

    std::atomic<int> maximums_[Bars] = {100, 100, 100};
    std::atomic<int> positions_[Bars] = {0, 0, 0};
    std::atomic<bool> cancelRequested_ = false;
};
