#pragma once

#include <QString>
#include <Qt>
#include <functional>

class TReport;

// A cell of the summary band under the last detail line: a label such as
// "合计：" or a total, under the given table columns, on one of the band's
// lines.
struct TSummaryCell
{
    int Row = 0;    // the line of the summary band (0-based)
    int Column = 0; // the first table column it covers (0-based)
    int Span = 1;   // how many columns it covers
    Qt::Alignment Align = Qt::AlignRight;

    // What it shows, the first that is given: a text computed from the
    // report's totals; the total of a field as money text with two decimals
    // (the report adds the field up while it prints); a fixed text.
    std::function<QString(const TReport& report)> Compute;
    QString TotalOf;
    QString Text;
};
