#include "RunFindQuery.h"

#include "MessageBoxes.h"
#include "QXQuery.h"
#include "QXThread.h"

int RunFindQuery(TQXQuery& query, const QString& sql, const TParams& params)
{
    bool opened = false;
    {
        // The working window and the wait cursor go when this block ends.
        TQXThread working;
        working.Caption = "正在读取数据，请稍候.....";
        working.Kind = TOptionKind::crFind;
        working.Start();
        query.CloseData();
        query.SetSqlText(sql);
        query.Params = params;
        opened = query.OpenData();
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
