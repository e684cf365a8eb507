/*
 * Timing, memory and raw-read helpers shared by the benchmarks. BestOf and TBestTimes keep the
 * smallest of several runs, by the wall clock and, for TBestTimes, also by this thread's processor
 * time. ProcessStatusMiB reads one size out of /proc/self/status. RawSqliteRead prepares a
 * statement, fills its named values through Bind, steps it through StepRow, and folds every column
 * of every row into a checksum before finalizing it.
 */
#include "BenchSupport.h"

#include "VectorRegisters.h"

#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QString>
#include <algorithm>
#include <ctime>
#include <sqlite3.h>
#include <stdexcept>

double BestOf(int runs, const std::function<void()>& work, const std::function<void()>& prepare)
{
    // Starting at 1e300 means the first run always replaces it; with `runs` of zero or less the
    // result is 1e300.
    double best = 1e300;
    for (int i = 0; i < runs; ++i) {
        // Runs before the timer starts, so its cost never enters the result.
        prepare();
        QElapsedTimer timer;
        timer.start();
        work();
        // Nanoseconds over 1e6 give milliseconds: 2,500,000 ns gives 2.5 ms.
        best = std::min(best, timer.nsecsElapsed() / 1e6);
    }
    return best;
}

QList<int> RowCounts(int argc, char** argv, const QList<int>& defaults)
{
    QList<int> sizes;
    for (int i = 1; i < argc; ++i)
        sizes << QString(argv[i]).toInt();
    return sizes.isEmpty() ? defaults : sizes;
}

double ProcessStatusMiB(const QString& key)
{
    QFile status("/proc/self/status");
    if (!status.open(QIODevice::ReadOnly | QIODevice::Text))
        return 0;
    // MultilineOption lets ^ match at every line start. A line such as "VmHWM:   204800 kB" yields
    // 204800 / 1024 = 200 MiB.
    const QRegularExpression line("^" + key + ":\\s+(\\d+) kB", QRegularExpression::MultilineOption);
    const QRegularExpressionMatch match = line.match(QString::fromLatin1(status.readAll()));
    return match.hasMatch() ? match.captured(1).toDouble() / 1024 : 0;
}

namespace {

void Bind(sqlite3_stmt* statement, const TParams& params)
{
    for (auto it = params.cbegin(); it != params.cend(); ++it) {
        // Each key is looked up with a leading colon. A key the statement does not name gets index
        // 0 and is ignored rather than reported.
        const int index = sqlite3_bind_parameter_index(statement, (":" + it.key()).toUtf8().constData());
        if (index == 0)
            continue;
        const QVariant& value = it.value();
        // Int and LongLong bind as 64-bit integers and Double binds as a real; everything else
        // binds as its toString text. SQLITE_TRANSIENT makes SQLite copy the UTF-8 buffer, which
        // dies at the end of the statement.
        if (value.typeId() == QMetaType::Int || value.typeId() == QMetaType::LongLong)
            sqlite3_bind_int64(statement, index, value.toLongLong());
        else if (value.typeId() == QMetaType::Double)
            sqlite3_bind_double(statement, index, value.toDouble());
        else
            sqlite3_bind_text(statement, index, value.toString().toUtf8().constData(), -1, SQLITE_TRANSIENT);
    }
}

// As the program steps: code run earlier on this thread must not slow the
// engine down.
bool StepRow(sqlite3_stmt* statement)
{
    ClearUpperVectorRegisters();
    // Any result other than SQLITE_ROW ends the read loop, whether SQLITE_DONE or an error.
    return sqlite3_step(statement) == SQLITE_ROW;
}

} // namespace

long long RawSqliteRead(sqlite3* db, const QString& sql, const TParams& params)
{
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &statement, nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(db));
    Bind(statement, params);
    long long checksum = 0;
    const int columns = sqlite3_column_count(statement);
    while (StepRow(statement)) {
        for (int i = 0; i < columns; ++i) {
            switch (sqlite3_column_type(statement, i)) {
            case SQLITE_INTEGER:
                checksum += sqlite3_column_int64(statement, i);
                break;
            case SQLITE_FLOAT:
                // Reals are truncated toward zero: 3.9 adds 3.
                checksum += static_cast<long long>(sqlite3_column_double(statement, i));
                break;
            case SQLITE_TEXT:
                // Text adds its first byte plus its length in bytes: "abc" adds 97 + 3 = 100.
                checksum += sqlite3_column_text(statement, i)[0] + sqlite3_column_bytes(statement, i);
                break;
            // NULL and BLOB columns add nothing.
            default:
                break;
            }
        }
    }
    sqlite3_finalize(statement);
    return checksum;
}

double ThreadProcessorMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    // 2 s and 500,000,000 ns give 2000 + 500 = 2500 ms.
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

void TBestTimes::Time(const std::function<void()>& work)
{
    const double processorStart = ThreadProcessorMs();
    QElapsedTimer timer;
    timer.start();
    work();
    Keep(static_cast<double>(timer.nsecsElapsed()) / 1e6, ThreadProcessorMs() - processorStart);
}

void TBestTimes::Keep(double ms, double processorMs)
{
    // Each field keeps its own minimum, so Ms and ProcessorMs may come from different runs.
    Ms = std::min(Ms, ms);
    ProcessorMs = std::min(ProcessorMs, processorMs);
}
