#include "QXExcel.h"

#include "ExcelSheet.h"
#include "FileRoutines.h"
#include "MessageBoxes.h"
#include "QXQuery.h"

#include <QFile>
#include <xlsxwriter.h>

namespace {

// Closes the workbook however writing ends; Close() reports whether the
// file was written.
class TWorkbook
{
public:
    explicit TWorkbook(const QString& path) : workbook_(workbook_new(QFile::encodeName(path).constData())) {}
    ~TWorkbook()
    {
        if (workbook_)
            workbook_close(workbook_);
    }
    TWorkbook(const TWorkbook&) = delete;
    TWorkbook& operator=(const TWorkbook&) = delete;

    lxw_workbook* get() const { return workbook_; }
    bool Close()
    {
        const lxw_error result = workbook_close(workbook_);
        workbook_ = nullptr;
        return result == LXW_NO_ERROR;
    }

private:
    lxw_workbook* workbook_;
};

bool WriteCell(lxw_worksheet* sheet, lxw_format* textFormat, const TExcelCell& cell)
{
    const QByteArray text = cell.Value.toUtf8();
    const auto row = static_cast<lxw_row_t>(cell.Row);
    const auto column = static_cast<lxw_col_t>(cell.Column);
    bool number = false;
    const double value = cell.Value.toDouble(&number);
    if (cell.Text || !number)
        return worksheet_write_string(sheet, row, column, text.constData(), cell.Text ? textFormat : nullptr)
               == LXW_NO_ERROR;
    return worksheet_write_number(sheet, row, column, value, nullptr) == LXW_NO_ERROR;
}

} // namespace

QString TQXExcel::FileNameFor(const QString& reportName)
{
    QString name = reportName.trimmed();
    for (const QChar c : QStringLiteral("/\\:*?\"<>|"))
        name.replace(c, '_');
    return name + ".xlsx";
}

QString TQXExcel::SheetNameFor(const QString& reportName)
{
    QString name = reportName.trimmed();
    for (const QChar c : QStringLiteral("[]:*?/\\"))
        name.replace(c, '_');
    return name.left(31); // the longest sheet name a spreadsheet takes
}

void TQXExcel::Export(TQXQuery* dataSet, const QString& reportName, bool numbering, const TExcelFieldArray& columns,
                      const TExcelFieldArray& before, const TExcelFieldArray& after)
{
    DataSet = dataSet;
    ReportName = reportName;
    ID = numbering;
    Export(columns, before, after);
}

void TQXExcel::Export(const TExcelFieldArray& columns, const TExcelFieldArray& before, const TExcelFieldArray& after)
{
    if (!DataSet || !DataSet->IsOpen()) {
        ShowInfo("没有数据源");
        return;
    }
    if (ReportName.trimmed().isEmpty()) {
        ShowInfo("没有报表名称");
        return;
    }
    if (DataSet->RecordCount() <= 0) {
        ShowInfo("没有数据");
        return;
    }
    const QList<TExcelCell> cells = TExcelSheet::Layout(*DataSet, ID, columns, before, after);
    const QString path = GetTempDir() + FileNameFor(ReportName);
    if (!Write(path, SheetNameFor(ReportName), cells)) {
        ShowInfo("Excel打开过程发生错误");
        return;
    }
    lastFile_ = path;
    if (!ShellOpen(path))
        ShowInfo("数据已经导出到文件：" + path + "\n没有找到能打开它的电子表格程序,请用电子表格程序打开这个文件");
}

bool TQXExcel::Write(const QString& path, const QString& sheetName, const QList<TExcelCell>& cells) const
{
    QFile::remove(path);
    TWorkbook workbook(path);
    if (!workbook.get())
        return false;
    lxw_worksheet* sheet = workbook_add_worksheet(workbook.get(), sheetName.toUtf8().constData());
    if (!sheet)
        return false;
    lxw_format* textFormat = workbook_add_format(workbook.get());
    format_set_num_format(textFormat, "@");
    for (const TExcelCell& cell : cells) {
        if (!cell.Value.isEmpty() && !WriteCell(sheet, textFormat, cell))
            return false;
    }
    return workbook.Close();
}
