#pragma once

#include "ExcelSheet.h"
#include "ExportRequest.h"

#include <QString>

class TQXQuery;

// Exports the rows behind a report to a spreadsheet file (.xlsx): one sheet
// named after the report, written to the temporary folder under the report's
// name and opened with the desktop's spreadsheet program. When nothing can
// open it, the operator is told where the file is.
class TQXExcel : public TExportTarget
{
public:
    TQXQuery* DataSet = nullptr;
    QString ReportName;
    bool ID = false;

    void Export(const TExcelFieldArray& columns, const TExcelFieldArray& before, const TExcelFieldArray& after);
    void Export(TQXQuery* dataSet, const QString& reportName, bool numbering, const TExcelFieldArray& columns,
                const TExcelFieldArray& before, const TExcelFieldArray& after) override;

    // The file of the last export; empty before the first.
    QString LastFile() const { return lastFile_; }

    // A file name and a sheet name the spreadsheet accepts for a report name.
    static QString FileNameFor(const QString& reportName);
    static QString SheetNameFor(const QString& reportName);

private:
    bool Write(const QString& path, const QString& sheetName, const QList<TExcelCell>& cells) const;

    QString lastFile_;
};
