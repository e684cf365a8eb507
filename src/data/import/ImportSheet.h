#pragma once

#include <QList>
#include <QStringList>

// The cells of a spreadsheet or CSV file as text, row by row as the file
// holds them (row 1 first); a short row simply has fewer cells.
struct TImportSheet
{
    QList<QStringList> Rows;

    QString Cell(int row, int column) const
    {
        return row < Rows.size() && column < Rows[row].size() ? Rows[row][column] : QString();
    }
};
