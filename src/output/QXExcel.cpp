/*
 * Writes a report's data set to a new .xlsx workbook through libxlsxwriter. Export checks the data
 * set, the report name and the row count, lays the rows out as cells with TExcelSheet::Layout,
 * reserves a file name no other file has, and writes the cells to one sheet. It then asks
 * ShellOpen to open the file and tells the operator where it is. A failed write removes the
 * reserved file, and only a successful export updates LastFile.
 */
#include "QXExcel.h"

#include "Clock.h"
#include "ExcelSheet.h"
#include "FileRoutines.h"
#include "MessageBoxes.h"
#include "QXQuery.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QStandardPaths>
#include <xlsxwriter.h>

namespace {

// Closes the workbook however writing ends; Close() reports whether the
// file was written.
class TWorkbook
{
public:
    explicit TWorkbook(const QString& path) : workbook_(workbook_new(QFile::encodeName(path).constData())) {}
    // Closes only a workbook that Close has not already closed, since Close leaves the pointer
    // null.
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

// The formats of a workbook by their number format; "@" is text.
class TFormats
{
public:
    explicit TFormats(lxw_workbook* workbook) : workbook_(workbook) {}

    // Each number format gets one format, created once and then reused; an empty number format
    // gives no format, so the cell takes the sheet's default.
    lxw_format* Of(const QString& numberFormat)
    {
        if (numberFormat.isEmpty())
            return nullptr;
        lxw_format*& format = formats_[numberFormat];
        if (!format) {
            format = workbook_add_format(workbook_);
            format_set_num_format(format, numberFormat.toUtf8().constData());
        }
        return format;
    }

private:
    lxw_workbook* workbook_;
    QHash<QString, lxw_format*> formats_; // owned by the workbook
};

bool WriteCell(lxw_worksheet* sheet, TFormats& formats, const TExcelCell& cell)
{
    const QByteArray text = cell.Value.toUtf8();
    const auto row = static_cast<lxw_row_t>(cell.Row);
    const auto column = static_cast<lxw_col_t>(cell.Column);
    bool number = false;
    const double value = cell.Value.toDouble(&number);
    // A cell marked Text, or one whose value does not parse as a number, is written as a string,
    // and only a Text cell gets the text format "@". So "00123" marked Text keeps its zeros, while
    // an unmarked "12.50" becomes the number 12.5 in the cell's NumberFormat.
    if (cell.Text || !number)
        return worksheet_write_string(sheet, row, column, text.constData(), cell.Text ? formats.Of("@") : nullptr)
               == LXW_NO_ERROR;
    return worksheet_write_number(sheet, row, column, value, formats.Of(cell.NumberFormat)) == LXW_NO_ERROR;
}

} // namespace

QString TQXExcel::ExportFolder()
{
    const QString chosen = qEnvironmentVariable("VEKORA_EXPORT_DIR");
    if (!chosen.isEmpty())
        return chosen;
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

QString TQXExcel::BaseNameFor(const QString& reportName, const QDateTime& moment)
{
    QString name = reportName.trimmed();
    for (const QChar c : QStringLiteral("/\\:*?\"<>|"))
        name.replace(c, '_');
    return name + " " + moment.toString("yyyy-MM-dd HH.mm.ss");
}

QString TQXExcel::ReserveNewFile(const QString& folder, const QString& base)
{
    // Plenty for exports started within one second; a bound all the same.
    constexpr int MostTries = 1000;
    if (folder.isEmpty() || !QDir().mkpath(folder))
        return {};
    const QDir directory(folder);
    for (int number = 1; number <= MostTries; ++number) {
        // Tries "<base>.xlsx" first, then "<base> (2).xlsx" and so on up to "<base> (1000).xlsx".
        const QString name = number == 1 ? base : base + QString(" (%1)").arg(number);
        const QString path = directory.absoluteFilePath(name + ".xlsx");
        // Creating the file only when it does not exist keeps the name for
        // this export, even against another export of the same moment.
        QFile file(path);
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            return path;
        // Opening failed although no file is there, so the folder refuses new files and further
        // numbers would not help.
        if (!file.exists())
            return {};
    }
    return {};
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
    // These checks run in this order, each with its own message, and none of them creates a file.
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
    const QString folder = ExportFolder();
    const QString path = ReserveNewFile(folder, BaseNameFor(ReportName, TClock::Now()));
    if (path.isEmpty()) {
        ShowInfo("Excel打开过程发生错误\n" + QDir::toNativeSeparators(folder));
        return;
    }
    if (!Write(path, SheetNameFor(ReportName), cells)) {
        // Removing the reserved file means a failed export leaves no empty or partial workbook
        // behind.
        QFile::remove(path);
        ShowInfo("Excel打开过程发生错误\n" + QDir::toNativeSeparators(path));
        return;
    }
    lastFile_ = path;
    const QString exported = "数据已经导出到文件：" + QDir::toNativeSeparators(path);
    // The operator is told the path whether or not a program opened the file.
    if (ShellOpen(path))
        ShowInfo(exported);
    else
        ShowInfo(exported + "\n没有找到能打开它的电子表格程序,请用电子表格程序打开这个文件");
}

bool TQXExcel::Write(const QString& path, const QString& sheetName, const QList<TExcelCell>& cells) const
{
    TWorkbook workbook(path);
    if (!workbook.get())
        return false;
    lxw_worksheet* sheet = workbook_add_worksheet(workbook.get(), sheetName.toUtf8().constData());
    if (!sheet)
        return false;
    TFormats formats(workbook.get());
    for (const TExcelCell& cell : cells) {
        // Cells with an empty value are skipped and stay blank. The first cell that fails to write
        // ends the export, and TWorkbook's destructor then closes the workbook.
        if (!cell.Value.isEmpty() && !WriteCell(sheet, formats, cell))
            return false;
    }
    // libxlsxwriter writes the file when the workbook is closed, so the close result decides
    // success.
    return workbook.Close();
}
