#pragma once

#include "DatabaseEngine.h"
#include "MessageBoxes.h"

#include <QList>
#include <QString>
#include <functional>

struct sqlite3;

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

// The processor time this thread has used, in milliseconds: on a machine
// busy with other work a steadier measure of one thread's work than the
// wall clock.
double ThreadProcessorMs();

// The best of several runs by the wall clock and by this thread's processor
// time, in milliseconds.
struct TBestTimes
{
    double Ms = 1e300;
    double ProcessorMs = 1e300;

    // Times `work` on this thread.
    void Time(const std::function<void()>& work);
    // A run timed elsewhere.
    void Keep(double ms, double processorMs);
};

// A size from /proc/self/status ("VmHWM", "VmRSS") in MiB; 0 when unknown.
double ProcessStatusMiB(const QString& key);

// The yardstick of reading through the program: `sql` prepared on `db` with
// the sqlite3 C API, its named values bound, stepped to its last row with
// every column of every row read. Returns a checksum of what was read.
long long RawSqliteRead(sqlite3* db, const QString& sql, const TParams& params = {});
