/*
 * Reads a file to import into a sheet, choosing the reader by the suffix and failing with an
 * operator message for a missing, unreadable or old-format file.
 */
#include "ImportFile.h"

#include "WorkbookReader.h"

#include <QFile>
#include <QFileInfo>

bool TImportFile::Read(const QString& path, TTextEncoding encoding, TImportSheet& sheet, QString& error)
{
    const QFileInfo info(path);
    if (!info.isFile() || !info.isReadable()) {
        error = "文件不存在或不能读取: " + path;
        return false;
    }
    const QString suffix = info.suffix().toLower();
    // The suffix is compared lowercased, so .XLSX counts too.
    if (suffix == "xlsx")
        return TWorkbookReader::Read(path, sheet, error);
    if (suffix == "xls" || suffix == "et") {
        error = "不能读取这种旧格式的电子表格,请在电子表格程序里另存为 .xlsx 或 CSV 文件后再导入";
        return false;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = "文件不存在或不能读取: " + path;
        return false;
    }
    // Any other suffix, or none, is read as CSV.
    sheet = TCsvReader::Read(file.readAll(), encoding);
    return true;
}
