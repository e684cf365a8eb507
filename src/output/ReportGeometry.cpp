#include "ReportGeometry.h"

#include "Report.h"
#include "ReportFonts.h"

#include <QPageLayout>
#include <QRectF>

namespace {

// Room between the page header's lines and the table.
constexpr double GapAboveTable = 2;
// Room between the table and the page footer.
constexpr double GapAboveFooter = 1;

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

TReportGeometry::TReportGeometry(const TReport& report, const QPageLayout& page)
{
    const QRectF paper = page.fullRect(QPageLayout::Millimeter);
    const QMarginsF margins = page.margins(QPageLayout::Millimeter);
    PaperWidth = paper.width();
    PaperHeight = paper.height();
    Left = margins.left();
    Right = PaperWidth - margins.right();

    TitleTop = margins.top();
    TitleHeight = TReportFonts::LineHeightMm(report.TitleFontSize, true) + 2;
    double y = TitleTop + TitleHeight;
    for (const TReportHeaderLine& line : report.HeaderLines) {
        const double points = line.FontSize > 0 ? line.FontSize : report.FontSize;
        const double height = TReportFonts::LineHeightMm(points) + 1;
        HeaderLineTops << y;
        HeaderLineHeights << height;
        y += height;
    }
    CaptionTop = y + GapAboveTable;
    CaptionHeight = qMax(report.LineHeight, TReportFonts::LineHeightMm(report.FontSize, true) + 1.5);
    DetailTop = CaptionTop + CaptionHeight;

    FooterHeight = TReportFonts::LineHeightMm(report.FontSize) + 1;
    FooterTop = PaperHeight - margins.bottom() - FooterHeight;
    DetailLimit = FooterTop - GapAboveFooter;

    ColumnEdges = EdgesOf(report.Columns, Left, Right);
}
