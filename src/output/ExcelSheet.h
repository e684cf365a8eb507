#pragma once

#include "ExportRequest.h"

#include <QList>
#include <QString>

class TQXQuery;

// One cell of an exported sheet (0-based row and column) and whether it is
// kept as text rather than read as a number; a number with a NumberFormat
// is shown in that format.
struct TExcelCell
{
    int Row = 0;
    int Column = 0;
    QString Value;
    bool Text = false;
    QString NumberFormat;
};

// Lays out the cells of an export: rows before the title, the title row (with
// "序号" when numbering), one row per record and the rows after the data.
//
// A row after the data that holds numbers is a totals row: it reads "合计"
// in its first cell, unless one of its own cells says so already.
class TExcelSheet
{
public:
    static inline const QString TotalsLabel = "合计";
    static inline const QString MoneyFormat = "#,##0.00";
    static inline const QString CurrencyFormat = "\"￥\"#,##0.00";

    static QList<TExcelCell> Layout(TQXQuery& dataSet, bool numbering, const TExcelFieldArray& columns,
                                    const TExcelFieldArray& before, const TExcelFieldArray& after);

    // A total for the rows after the data: the amount rounded to two
    // decimals, a number in money format ("￥" before it with `currency`).
    static TExcelColumn Total(double amount, bool currency = false);

    // Long values, and values of 9 or 10 bytes without a decimal point (codes,
    // telephone numbers, dates), stay text; shorter ones may be numbers.
    // Numbers with leading zeros ("00012") stay text too: as a number the
    // spreadsheet would show 12.
    static bool IsTextCell(const QString& value);
};
