#include "RunFindQuery.h"

#include "MessageBoxes.h"
#include "QXQuery.h"
#include "QXThread.h"
#include "ResultTotals.h"
#include "RowReader.h"
#include "ThreadConnection.h"

#include <optional>

namespace {

// The rows of the statement, read by a worker thread while the working
// window is up; none when the read failed.
std::optional<TRowSet> ReadOffTheInterfaceThread(TQXThread& working, const QString& databaseFile,
                                                 const QString& sql, const TParams& params)
{
    TRowSet rows;
    try {
        working.Run([&rows, &databaseFile, &sql, &params](TWorkProgress&) {
            const TThreadConnection connection(databaseFile);
            rows = TRowReader::ReadAll(connection.Name(), sql, params);
        });
    } catch (const EDBEngineError&) {
        return std::nullopt;
    }
    return rows;
}

// The number of rows of the statement, counted by a worker thread while the
// working window is up; none when the count failed.
std::optional<qint64> CountOffTheInterfaceThread(TQXThread& working, const QString& databaseFile,
                                                 const QString& sql, const TParams& params)
{
    qint64 count = 0;
    try {
        working.Run([&count, &databaseFile, &sql, &params](TWorkProgress&) {
            const TThreadConnection connection(databaseFile);
            count = TResultTotals::Read(connection.Name(), sql, params, {}).Count;
        });
    } catch (const EDBEngineError&) {
        return std::nullopt;
    }
    return count;
}

// Opens the data set on the rows found: all read off the interface thread,
// or, for a data set that reads on demand, counted there and read as shown.
bool OpenFound(TQXQuery& query, TQXThread& working, qint64& count)
{
    const QString file = TThreadConnection::FileOf(query.DatabaseName);
    if (query.FetchOnDemand) {
        // The first rows are read first: the grid shows them while the whole
        // result is being counted.
        if (!query.OpenData())
            return false;
        const std::optional<qint64> counted = CountOffTheInterfaceThread(working, file, query.SqlText(), query.Params);
        count = counted ? *counted : query.RecordCount();
        return true;
    }
    const std::optional<TRowSet> rows = ReadOffTheInterfaceThread(working, file, query.SqlText(), query.Params);
    // A failed read is repeated by the data set itself, which reports the
    // failure as every other opening does.
    if (!(rows ? query.OpenDataWith(*rows) : query.OpenData()))
        return false;
    count = query.RecordCount();
    return true;
}

} // namespace

int RunFindQuery(TQXQuery& query, const QString& sql, const TParams& params)
{
    bool opened = false;
    qint64 count = 0;
    {
        // The working window and the wait cursor go when this block ends.
        TQXThread working;
        working.Caption = "正在读取数据，请稍候.....";
        working.Kind = TOptionKind::crFind;
        query.CloseData();
        query.SetSqlText(sql);
        query.Params = params;
        // Run shows the window, which stays up while the data set opens.
        opened = OpenFound(query, working, count);
    }
    if (!opened)
        return -1;
    if (count > 0)
        ShowDone("共找到 " + QString::number(count) + " 个符合条件的纪录");
    else
        ShowInfo("没有找到符合条件的纪录");
    return static_cast<int>(count);
}
