#pragma once

#include "ExportRequest.h"

#include <QList>
#include <QString>

class TQXQuery;

// One cell of an exported sheet (0-based row and column) and whether it is
// kept as text rather than read as a number.
struct TExcelCell
{
    int Row = 0;
    int Column = 0;
    QString Value;
    bool Text = false;
};

// Lays out the cells of an export: rows before the title, the title row (with
// "序号" when numbering), one row per record and the rows after the data.
class TExcelSheet
{
public:
    static QList<TExcelCell> Layout(TQXQuery& dataSet, bool numbering, const TExcelFieldArray& columns,
                                    const TExcelFieldArray& before, const TExcelFieldArray& after);

    // Long values, and values of 9 or 10 bytes without a decimal point (codes,
    // telephone numbers, dates), stay text; shorter ones may be numbers.
    static bool IsTextCell(const QString& value);
};
