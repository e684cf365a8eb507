#pragma once

#include "MessageBoxes.h"

#include <QList>
#include <QString>
#include <functional>

// Shows nothing and answers every question with Yes: a benchmark runs alone.
class TSilentYes : public TMessageHandler
{
public:
    void Info(const QString&, QObject*) override {}
    void Error(const QString&, QObject*) override {}
    bool Ask(const QString&) override { return true; }
};

// The best of `runs` timings of `work`, in milliseconds; `prepare` runs
// before each timing, untimed.
double BestOf(int runs, const std::function<void()>& work, const std::function<void()>& prepare = [] {});

// The row counts named on the command line, or `defaults` when none is.
QList<int> RowCounts(int argc, char** argv, const QList<int>& defaults);

// A size from /proc/self/status ("VmHWM", "VmRSS") in MiB; 0 when unknown.
double ProcessStatusMiB(const QString& key);
