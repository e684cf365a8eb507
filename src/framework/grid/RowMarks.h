#pragma once

#include <QColor>
#include <QString>
#include <functional>

class TQXNDBGrid;
class TQXQuery;

// Marked rows of a list grid: a marked row gets its background with the
// window-text colour; in the selected row only the text colour changes.
class TRowMarks
{
public:
    // The background and the selected row's text colour of `row`; false
    // keeps the grid's normal colours.
    using TMark = std::function<bool(int row, QColor& background, QColor& selectedText)>;

    static void Install(TQXNDBGrid& grid, const TQXQuery& query, const TMark& mark);
    // A row whose STATUS is `openStatus`.
    static bool OpenRow(const TQXQuery& query, int row, const QString& openStatus, QColor& background,
                        QColor& selectedText);
    // A row whose `oweColumn` is still 0.01 or more.
    static bool OwedRow(const TQXQuery& query, int row, const QString& oweColumn, QColor& background,
                        QColor& selectedText);
};
