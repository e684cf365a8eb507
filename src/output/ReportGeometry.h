#pragma once

#include <QList>

class QPageLayout;
class TReport;

// A header line of the report as placed on a page.
struct TPlacedHeaderLine
{
    int Index = 0; // in the report's HeaderLines
    double Top = 0;
    double Height = 0;
};

// Where the bands of one of a report's pages lie, in millimetres from the
// paper's top left corner: the header lines of the page, the table's caption
// row, the room for detail lines and the page footer, and the edges of the
// table columns. The first page may carry header lines the others leave out.
class TReportGeometry
{
public:
    TReportGeometry(const TReport& report, const QPageLayout& page, bool firstPage);

    double PaperWidth = 0;
    double PaperHeight = 0;
    double Left = 0;  // left edge of the printable area
    double Right = 0; // right edge of the printable area

    QList<TPlacedHeaderLine> HeaderLines;
    double CaptionTop = 0;
    double CaptionHeight = 0;
    double DetailTop = 0;   // top of the first detail line
    double DetailLimit = 0; // no detail or summary line reaches below this
    double FooterTop = 0;
    double FooterHeight = 0;

    // The left edge of each column, then the right edge of the last one.
    QList<double> ColumnEdges;

    double ColumnLeft(int column) const { return ColumnEdges[column]; }
    double ColumnRight(int column) const { return ColumnEdges[column + 1]; }
};
