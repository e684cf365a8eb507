#pragma once

#include <QString>
#include <Qt>

// A line of the page header above the table: the report title, the company
// name, the find condition ... in the order the screen lists them. A line
// shows on every page unless it belongs to the first page only, as the title
// does.
struct TReportHeaderLine
{
    enum class TKind {
        Text,  // shows Text
        Title, // shows the report's ReportTitle
    };

    QString Text;
    Qt::Alignment Align = Qt::AlignLeft;
    // Points; 0 takes the report's FontSize (TitleFontSize for the title).
    double FontSize = 0;
    bool Bold = false;
    bool FirstPageOnly = false;
    TKind Kind = TKind::Text;

    // The report title: centred, bold, on the first page only.
    static TReportHeaderLine Title()
    {
        return {.Align = Qt::AlignHCenter, .Bold = true, .FirstPageOnly = true, .Kind = TKind::Title};
    }
};
