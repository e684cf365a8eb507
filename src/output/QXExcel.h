#pragma once

#include "ExcelSheet.h"
#include "ExportRequest.h"

#include <QDateTime>
#include <QString>

class TQXQuery;

// Exports the rows behind a report to a spreadsheet file (.xlsx): one sheet
// named after the report, in a new workbook of the user's documents folder
// named after the report and the moment of the export, so that no export
// ever replaces an earlier one. The workbook is opened with the desktop's
// spreadsheet program and the operator is told where it is.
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

    // Where workbooks go: the folder named by the environment variable
    // VEKORA_EXPORT_DIR when it is set, else the user's documents folder.
    static QString ExportFolder();
    // The name of an export of `reportName` at `moment`, without the
    // extension: "<report name> yyyy-MM-dd HH.mm.ss", with the characters a
    // file name cannot hold replaced.
    static QString BaseNameFor(const QString& reportName, const QDateTime& moment);
    // A sheet name the spreadsheet accepts for a report name.
    static QString SheetNameFor(const QString& reportName);
    // Creates an empty file "<base>.xlsx" in `folder` (made when missing),
    // or "<base> (2).xlsx", "<base> (3).xlsx" ... when the name is taken,
    // and returns its path; empty when no file could be made.
    static QString ReserveNewFile(const QString& folder, const QString& base);

private:
    bool Write(const QString& path, const QString& sheetName, const QList<TExcelCell>& cells) const;

    QString lastFile_;
};
