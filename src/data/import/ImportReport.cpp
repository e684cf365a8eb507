/*
 * Turns an import's report into text. Summary picks one first line in this order: a file error, a
 * missing header, a failure of the whole import, and otherwise the added and refused counts. Text
 * adds the unused columns and one line per added or refused row only when the import got past
 * those three cases. It always ends with a line telling whether anything was written.
 */
#include "ImportReport.h"

QString TImportReport::Summary() const
{
    if (!FileError.isEmpty())
        return FileError;
    if (HeaderRow == 0)
        return "文件的第一行没有" + Title + "的列名,不能导入";
    if (!Failure.isEmpty())
        return (FailedRow > 0 ? "导入失败 (第 " + QString::number(FailedRow) + " 行): " : QString("导入失败: "))
               + Failure;
    QString text = Title + ": 可以增加 " + QString::number(Added.size()) + " 行, 拒绝 "
                   + QString::number(Refused.size()) + " 行";
    if (Stopped)
        text += " (导入已停止)";
    return text;
}

QString TImportReport::Text() const
{
    QStringList lines{Summary()};
    if (FileError.isEmpty() && Failure.isEmpty() && HeaderRow > 0) {
        if (!UnusedColumns.isEmpty())
            lines << "不导入的列: " + UnusedColumns.join(", ");
        for (const TAdded& row : Added)
            lines << "第 " + QString::number(row.Row) + " 行 增加: " + row.Text;
        for (const TRefused& row : Refused)
            lines << "第 " + QString::number(row.Row) + " 行 拒绝"
                         + (row.Column.isEmpty() ? QString() : " [" + row.Column + "]") + ": " + row.Message;
    }
    if (Written)
        lines << "已写入 " + QString::number(Added.size()) + " 行";
    else
        lines << (Preview ? "这是预览,还没有写入任何资料" : "没有写入任何资料");
    return lines.join('\n');
}
