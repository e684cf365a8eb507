/*
 * Turns a data set and the export descriptions into a flat list of cells, each with a row, a
 * column, a text flag and an optional number format. Layout places the rows before the title, then
 * the heading row, then one row per record, then the rows after the data, each part starting where
 * the previous one ended. IsTextCell decides which values keep their text, and Total builds the
 * number cells that a totals row holds.
 */
#include "ExcelSheet.h"

#include "MoneyRoutines.h"
#include "QXQuery.h"
#include "RowView.h"
#include "TextRoutines.h"

namespace {

// A cell whose format follows the text rule.
TExcelCell ValueCell(int row, int column, const QString& value)
{
    return {row, column, value, TExcelSheet::IsTextCell(value)};
}

// A heading cell: always written as it stands.
TExcelCell HeadingCell(int row, int column, const QString& value)
{
    return {row, column, value, true};
}

// Rows before the title; returns the row of the title.
int LayoutBefore(QList<TExcelCell>& cells, const TExcelFieldArray& before)
{
    // Values without a caption sit in row 0, and the title follows in row 1. A caption puts its
    // text in row 0 and the value under it, which moves the title to row 2. An element with an
    // empty field name gets no cell but still keeps its column.
    int titleRow = 0;
    for (int k = 0; k < before.size(); ++k) {
        const TExcelColumn& element = before[k];
        if (element.FieldName.isEmpty())
            continue;
        if (element.Caption.isEmpty()) {
            cells << ValueCell(0, k, element.FieldName);
            titleRow = qMax(titleRow, 1);
        } else {
            cells << HeadingCell(0, k, element.Caption) << ValueCell(1, k, element.FieldName);
            titleRow = 2;
        }
    }
    return titleRow;
}

} // namespace

bool TExcelSheet::IsTextCell(const QString& value)
{
    const QString trimmed = value.trimmed();
    const int bytes = GbkLength(trimmed);
    // "007" stays text, while "0.5" does not take this path because its second character is not a
    // digit.
    if (trimmed.size() > 1 && trimmed[0] == '0' && trimmed[1].isDigit())
        return true;
    return bytes > 10 || ((bytes == 9 || bytes == 10) && !trimmed.contains('.'));
}

QList<TExcelCell> TExcelSheet::Layout(TQXQuery& dataSet, bool numbering, const TExcelFieldArray& columns,
                                      const TExcelFieldArray& before, const TExcelFieldArray& after)
{
    QList<TExcelCell> cells;
    const int titleRow = LayoutBefore(cells, before);
    // With numbering, column 0 holds "序号" and the record numbers, so every data column moves one
    // place to the right.
    const int firstDataColumn = numbering ? 1 : 0;
    if (numbering)
        cells << HeadingCell(titleRow, 0, "序号");
    for (int k = 0; k < columns.size(); ++k)
        cells << HeadingCell(titleRow, firstDataColumn + k, columns[k].Caption);

    // The records are read where they lie, so the screen's grid does not
    // follow the export from row to row; the data set is then left at its end.
    dataSet.FetchAll();
    const TRecordModel& records = *dataSet.Model();
    int row = titleRow + 1;
    // row follows record, starting on the line under the headings. The shown numbers start at 1.
    for (int record = 0; record < records.RowCount(); ++record, ++row) {
        const TRowView values(records, record);
        if (numbering)
            cells << ValueCell(row, 0, QString::number(record + 1));
        for (int k = 0; k < columns.size(); ++k) {
            // A column without a field name keeps its heading but gets no cell in any record row.
            if (!columns[k].FieldName.isEmpty())
                cells << ValueCell(row, firstDataColumn + k, values.FieldText(columns[k].FieldName).trimmed());
        }
    }
    dataSet.Last();

    // Rows after the data start one column in, numbering or not.
    bool holdsNumbers = false;
    bool labelled = false;
    for (int k = 0; k < after.size(); ++k) {
        const TExcelColumn& element = after[k];
        if (element.FieldName.isEmpty())
            continue;
        holdsNumbers = holdsNumbers || !element.NumberFormat.isEmpty();
        labelled = labelled || element.FieldName.trimmed() == TotalsLabel;
        // A caption goes in the first row after the data, with its value one row below it. Without
        // a caption, the value sits in that first row. Either way the cell goes in column k + 1.
        const int valueRow = element.Caption.isEmpty() ? row : row + 1;
        if (!element.Caption.isEmpty())
            cells << HeadingCell(row, k + 1, element.Caption);
        // Cells with a number format are always written as numbers, whatever IsTextCell would say
        // of their text.
        cells << (element.NumberFormat.isEmpty() ? ValueCell(valueRow, k + 1, element.FieldName)
                                                 : TExcelCell{valueRow, k + 1, element.FieldName, false,
                                                              element.NumberFormat});
    }
    // For example, totals in columns 3 and 4 with no "合计" cell of their own get "合计" written in
    // column 0 of the first row after the data.
    if (holdsNumbers && !labelled)
        cells << HeadingCell(row, 0, TotalsLabel);
    return cells;
}

TExcelColumn TExcelSheet::Total(double amount, bool currency)
{
    return {.FieldName = RoundToText(2, QString(), amount), .NumberFormat = currency ? CurrencyFormat : MoneyFormat};
}
