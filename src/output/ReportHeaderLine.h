#pragma once

#include <QString>
#include <Qt>

// A line of the page header between the title and the table, such as the
// company name or the find condition.
struct TReportHeaderLine
{
    QString Text;
    Qt::Alignment Align = Qt::AlignLeft;
    // Points; 0 takes the report's FontSize.
    double FontSize = 0;
};
