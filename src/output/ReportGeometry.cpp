/*
 * Works out, in millimetres, where the bands of one page lie. Header lines are stacked down from
 * the top margin, followed by the caption row. The footer is measured up from the bottom margin,
 * and the detail room is what lies between the two. The designed column widths become edges spread
 * across the printable width.
 */
#include "ReportGeometry.h"

#include "Report.h"
#include "ReportFonts.h"

#include <QPageLayout>
#include <QRectF>

namespace {

// Room above and below the text of a header line, and of the title.
constexpr double HeaderLinePadding = 1;
constexpr double TitlePadding = 2;
// Room between the page header's lines and the table.
constexpr double GapAboveTable = 2;
// Room between the table and the page footer.
constexpr double GapAboveFooter = 1;

// Widths are shares of the printable width, not absolute sizes: widths 10 and 30 between 10 and
// 200 mm give edges 10, 57.5 and 200. Negative widths count as 0. If every width is 0, each column
// gets an equal share. No columns leaves only the left edge.
QList<double> EdgesOf(const QList<TReportColumn>& columns, double left, double right)
{
    double designed = 0;
    for (const TReportColumn& column : columns)
        designed += qMax(0.0, column.Width);
    QList<double> edges{left};
    double x = left;
    for (const TReportColumn& column : columns) {
        const double share = designed > 0 ? qMax(0.0, column.Width) / designed : 1.0 / columns.size();
        x += share * (right - left);
        edges << x;
    }
    return edges;
}

} // namespace

TReportGeometry::TReportGeometry(const TReport& report, const QPageLayout& page, bool firstPage)
{
    const QRectF paper = page.fullRect(QPageLayout::Millimeter);
    const QMarginsF margins = page.margins(QPageLayout::Millimeter);
    PaperWidth = paper.width();
    PaperHeight = paper.height();
    Left = margins.left();
    Right = PaperWidth - margins.right();

    double y = margins.top();
    for (int index = 0; index < report.HeaderLines.size(); ++index) {
        const TReportHeaderLine& line = report.HeaderLines[index];
        // Later pages leave out first-page-only lines, so their table starts higher.
        if (line.FirstPageOnly && !firstPage)
            continue;
        const double padding = line.Kind == TReportHeaderLine::TKind::Title ? TitlePadding : HeaderLinePadding;
        const double height = TReportFonts::LineHeightMm(report.HeaderFontSize(line), line.Bold) + padding;
        HeaderLines << TPlacedHeaderLine{index, y, height};
        y += height;
    }
    CaptionTop = y + GapAboveTable;
    // The caption row is at least one detail line high, and more when the bold caption text needs
    // it.
    CaptionHeight = qMax(report.LineHeight, TReportFonts::LineHeightMm(report.FontSize, true) + 1.5);
    DetailTop = CaptionTop + CaptionHeight;

    FooterHeight = TReportFonts::LineHeightMm(report.FontSize) + 1;
    FooterTop = PaperHeight - margins.bottom() - FooterHeight;
    DetailLimit = FooterTop - GapAboveFooter;

    ColumnEdges = EdgesOf(report.Columns, Left, Right);
}
