/*
 * Colours marked rows of a TQXNDBGrid by installing an OnApplyCellAttr handler that asks a TMark
 * callback for each row's colours. OpenRow and OwedRow are ready-made marks that test one column
 * of the query's model.
 */
#include "RowMarks.h"

#include "QXNDBGrid.h"
#include "QXQuery.h"

#include <QStyleOptionViewItem>

void TRowMarks::Install(TQXNDBGrid& grid, const TQXQuery& query, const TMark& mark)
{
    // The query is captured by reference and must outlive the grid's handler; the mark is copied
    // into it.
    grid.OnApplyCellAttr = [&query, mark](const QString&, QStyleOptionViewItem& cell, int row) {
        QColor background;
        QColor selectedText;
        if (!mark(row, background, selectedText))
            return;
        // In the query's current row only the text colours change, so the selection highlight
        // stays visible.
        if (row == query.RecNo()) {
            cell.palette.setColor(QPalette::HighlightedText, selectedText);
            cell.palette.setColor(QPalette::Text, selectedText);
            return;
        }
        cell.backgroundBrush = background;
        // Unselected marked rows get the mark's background, with text drawn in the window-text
        // colour.
        cell.palette.setColor(QPalette::Text, cell.palette.color(QPalette::WindowText));
    };
}

bool TRowMarks::OpenRow(const TQXQuery& query, int row, const QString& openStatus, QColor& background,
                        QColor& selectedText)
{
    const int status = query.Model()->FieldIndex("STATUS");
    // Without a STATUS column nothing is marked; the value is trimmed before it is compared.
    if (status < 0 || query.Model()->Value(row, status).toString().trimmed() != openStatus)
        return false;
    background = QColor(152, 252, 224);
    selectedText = QColor(5, 175, 129);
    return true;
}

bool TRowMarks::OwedRow(const TQXQuery& query, int row, const QString& oweColumn, QColor& background,
                        QColor& selectedText)
{
    const int owe = query.Model()->FieldIndex(oweColumn);
    // Values below 0.01, and non-numeric ones (which read as 0), are not marked.
    if (owe < 0 || query.Model()->Value(row, owe).toDouble() < 0.01)
        return false;
    background = QColor(255, 221, 255);
    selectedText = QColor(251, 125, 0);
    return true;
}
