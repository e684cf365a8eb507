#pragma once

#include <QList>
#include <QString>

class TQXQuery;

// One column of a spreadsheet export (the data set field and its heading),
// or, in the rows before and after the data, one cell's text (FieldName) with
// an optional text for the cell above it (Caption). A cell after the data
// with a NumberFormat is a number (FieldName its plain value, "3500.00")
// shown in that format ("#,##0.00"), so that the sheet can add it up.
struct TExcelColumn
{
    QString FieldName;
    QString Spare;
    QString Caption;
    QString NumberFormat;
};
using TExcelFieldArray = QList<TExcelColumn>;

// What the print preview hands its rows to when the operator exports them.
class TExportTarget
{
public:
    virtual ~TExportTarget() = default;
    virtual void Export(TQXQuery* dataSet, const QString& reportName, bool numbering, const TExcelFieldArray& columns,
                        const TExcelFieldArray& before, const TExcelFieldArray& after) = 0;
};
