#include "RunFindQuery.h"

#include "MessageBoxes.h"
#include "QXQuery.h"
#include "QXThread.h"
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

} // namespace

int RunFindQuery(TQXQuery& query, const QString& sql, const TParams& params)
{
    bool opened = false;
    {
        // The working window and the wait cursor go when this block ends.
        TQXThread working;
        working.Caption = "正在读取数据，请稍候.....";
        working.Kind = TOptionKind::crFind;
        query.CloseData();
        query.SetSqlText(sql);
        query.Params = params;
        // Run shows the window, which stays up while the data set opens.
        const std::optional<TRowSet> rows =
            ReadOffTheInterfaceThread(working, TThreadConnection::FileOf(query.DatabaseName), sql, params);
        // A failed read is repeated by the data set itself, which reports
        // the failure as every other opening does.
        opened = rows ? query.OpenDataWith(*rows) : query.OpenData();
    }
    if (!opened)
        return -1;
    const int count = query.RecordCount();
    if (count > 0)
        ShowInfo("共找到 " + QString::number(count) + " 个符合条件的纪录");
    else
        ShowInfo("没有找到符合条件的纪录");
    return count;
}
