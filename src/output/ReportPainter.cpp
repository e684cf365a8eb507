/*
 * Draws one prepared page with a QPainter. Paint draws the header lines first. If the page shows a
 * table, it then draws the caption row, the detail lines, the summary band if any, and the outer
 * frame. An optional picture and the footer come last. Every position arrives in millimetres from
 * TReportGeometry or the prepared page and goes through Point and Rect. These scale by
 * pixelsPerMm_ and offset by the page rectangle, so the same page draws at printer, preview or
 * thumbnail size. Painter state is saved and restored around the page.
 */
#include "ReportPainter.h"

#include "Report.h"
#include "ReportFonts.h"
#include "ReportGeometry.h"

#include <QPainter>
#include <QPen>

namespace {

constexpr double OuterRule = 0.3; // millimetres
constexpr double InnerRule = 0.15;
constexpr double TextInset = 1;   // millimetres between a cell's ruling and its text

} // namespace

TReportPainter::TReportPainter(const TReport& report, const TReportGeometry& geometry, QPainter& painter,
                               const QRectF& pageRect)
    : report_(report),
      geometry_(geometry),
      painter_(painter),
      pageRect_(pageRect),
      pixelsPerMm_(geometry.PaperWidth > 0 ? pageRect.width() / geometry.PaperWidth : 1)
{
}

void TReportPainter::Paint(int index) const
{
    const TPreparedPage& page = report_.PreparedPageAt(index);
    painter_.save();
    painter_.setRenderHint(QPainter::Antialiasing, true);
    painter_.setPen(Qt::black);
    PaintHeaderLines();
    if (page.TableShown) {
        PaintCaptions();
        // The summary band's bottom replaces the last detail line's, so the outer frame encloses
        // the band too.
        double tableBottom = PaintDetails(page);
        if (page.HasSummary)
            tableBottom = PaintSummary(page);
        PaintOuterRules(tableBottom);
    }
    if (page.HasPicture) {
        // Saved separately so that pens, fonts or transforms the picture's callback sets cannot
        // affect the footer.
        painter_.save();
        report_.PreparedPicture().Paint(painter_,
                              Rect(geometry_.Left, page.PictureTop, geometry_.Right, page.PictureTop + page.PictureHeight),
                              pixelsPerMm_);
        painter_.restore();
    }
    PaintFooter(index);
    painter_.restore();
}

QPointF TReportPainter::Point(double x, double y) const
{
    return {pageRect_.left() + x * pixelsPerMm_, pageRect_.top() + y * pixelsPerMm_};
}

QRectF TReportPainter::Rect(double left, double top, double right, double bottom) const
{
    return QRectF(Point(left, top), Point(right, bottom));
}

void TReportPainter::Rule(double x1, double y1, double x2, double y2, double widthMm) const
{
    QPen pen(Qt::black);
    // The width is given in millimetres and scaled, so a 0.3 mm rule stays 0.3 mm at any drawing
    // size. Square caps extend each end by half the width, so crossing rules close their corners.
    pen.setWidthF(widthMm * pixelsPerMm_);
    pen.setCapStyle(Qt::SquareCap);
    painter_.setPen(pen);
    painter_.drawLine(Point(x1, y1), Point(x2, y2));
}

void TReportPainter::Text(double left, double top, double right, double bottom, const QString& text,
                          double points, Qt::Alignment align, bool bold) const
{
    // Empty texts return before any font is built.
    if (text.isEmpty())
        return;
    painter_.setPen(Qt::black);
    painter_.setFont(TReportFonts::ForDevice(points, bold, pixelsPerMm_, *painter_.device()));
    // Text is always centred vertically in its band; only the horizontal alignment comes from the
    // caller.
    painter_.drawText(Rect(left, top, right, bottom), static_cast<int>(align | Qt::AlignVCenter), text);
}

void TReportPainter::PaintHeaderLines() const
{
    for (const TPlacedHeaderLine& placed : geometry_.HeaderLines) {
        const TReportHeaderLine& line = report_.HeaderLines[placed.Index];
        Text(geometry_.Left, placed.Top, geometry_.Right, placed.Top + placed.Height, report_.HeaderText(line),
             report_.HeaderFontSize(line), line.Align, line.Bold);
    }
}

void TReportPainter::PaintCaptions() const
{
    const double top = geometry_.CaptionTop;
    const double bottom = top + geometry_.CaptionHeight;
    // The top of the caption row is part of the heavy outer frame; its bottom is a thin inner
    // rule.
    Rule(geometry_.Left, top, geometry_.Right, top, OuterRule);
    Rule(geometry_.Left, bottom, geometry_.Right, bottom, InnerRule);
    for (int column = 0; column < report_.Columns.size(); ++column) {
        Text(geometry_.ColumnLeft(column) + TextInset, top, geometry_.ColumnRight(column) - TextInset, bottom,
             report_.Columns[column].Caption, report_.FontSize, Qt::AlignHCenter, true);
    }
}

double TReportPainter::PaintDetails(const TPreparedPage& page) const
{
    const double top = geometry_.CaptionTop;
    // Starting at DetailTop means a page with no detail lines still gets column rules through the
    // caption row.
    double bottom = geometry_.DetailTop;
    for (const TPreparedLine& line : page.Details) {
        bottom = line.Top + line.Height;
        // Cells beyond the report's column count are skipped, and so are columns a line has no
        // cell for.
        for (int column = 0; column < line.Cells.size() && column < report_.Columns.size(); ++column) {
            const TPreparedCell& cell = line.Cells[column];
            Text(geometry_.ColumnLeft(column) + TextInset, line.Top, geometry_.ColumnRight(column) - TextInset,
                 bottom, cell.Text, cell.FontSize, report_.Columns[column].Align);
        }
        Rule(geometry_.Left, bottom, geometry_.Right, bottom, InnerRule);
    }
    // Column rules through the caption row and every detail line.
    for (int edge = 1; edge + 1 < geometry_.ColumnEdges.size(); ++edge)
        Rule(geometry_.ColumnEdges[edge], top, geometry_.ColumnEdges[edge], bottom, InnerRule);
    return bottom;
}

double TReportPainter::PaintSummary(const TPreparedPage& page) const
{
    double top = page.SummaryTop;
    for (int line = 0; line < page.SummaryLines; ++line) {
        // The band's height is split evenly among its lines, so 12 mm over 2 lines gives 6 mm
        // each. With no lines the band adds nothing, and the table ends at SummaryTop.
        const double bottom = top + page.SummaryHeight / page.SummaryLines;
        PaintSummaryLine(line, top, bottom);
        top = bottom;
    }
    return top;
}

void TReportPainter::PaintSummaryLine(int line, double top, double bottom) const
{
    const int columns = static_cast<int>(report_.Columns.size());
    // Which summary cell covers each column; -1 for none.
    QList<int> coveredBy(columns, -1);
    for (int i = 0; i < report_.Summary.size(); ++i) {
        const TSummaryCell& cell = report_.Summary[i];
        if (cell.Row != line || cell.Column < 0 || cell.Column >= columns)
            continue;
        // A span below 1 counts as 1, and a span past the last column is cut there. For example,
        // Column 2 with Span 3 in a 4-column table covers columns 2 and 3.
        const int last = qMin(columns - 1, cell.Column + qMax(1, cell.Span) - 1);
        for (int column = cell.Column; column <= last; ++column)
            coveredBy[column] = i;
        // One text spans every column the cell covers.
        Text(geometry_.ColumnLeft(cell.Column) + TextInset, top, geometry_.ColumnRight(last) - TextInset, bottom,
             report_.SummaryText(i), report_.FontSize, cell.Align);
    }
    for (int edge = 1; edge < columns; ++edge) {
        // An edge is left out only when the same cell covers both sides of it. Edges between
        // uncovered columns (-1) are still ruled.
        const bool insideCell = coveredBy[edge - 1] >= 0 && coveredBy[edge - 1] == coveredBy[edge];
        if (!insideCell)
            Rule(geometry_.ColumnEdges[edge], top, geometry_.ColumnEdges[edge], bottom, InnerRule);
    }
    Rule(geometry_.Left, bottom, geometry_.Right, bottom, InnerRule);
}

void TReportPainter::PaintOuterRules(double tableBottom) const
{
    const double top = geometry_.CaptionTop;
    // The frame's sides run from the caption top down to wherever the table ended on this page.
    Rule(geometry_.Left, top, geometry_.Left, tableBottom, OuterRule);
    Rule(geometry_.Right, top, geometry_.Right, tableBottom, OuterRule);
    Rule(geometry_.Left, tableBottom, geometry_.Right, tableBottom, OuterRule);
}

void TReportPainter::PaintFooter(int index) const
{
    const double top = geometry_.FooterTop;
    const double bottom = top + geometry_.FooterHeight;
    // Both footer texts share one band across the printable width: the page count on the left and
    // the print date on the right.
    Text(geometry_.Left, top, geometry_.Right, bottom, report_.FooterText(index), report_.FontSize, Qt::AlignLeft);
    Text(geometry_.Left, top, geometry_.Right, bottom, report_.PrintDateText(), report_.FontSize, Qt::AlignRight);
}
