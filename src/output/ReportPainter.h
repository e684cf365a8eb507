#pragma once

#include <QRectF>
#include <QString>
#include <Qt>

class QPainter;
class TReport;
class TReportGeometry;
struct TPreparedPage;

// Draws one prepared page of a report: the page's header lines, the ruled
// table with its caption row, detail lines and summary band, and the page
// footer.
// Positions are millimetres on the paper, turned into device pixels of the
// rectangle that stands for the sheet.
class TReportPainter
{
public:
    TReportPainter(const TReport& report, const TReportGeometry& geometry, QPainter& painter,
                   const QRectF& pageRect);

    void Paint(int index) const;

private:
    QPointF Point(double x, double y) const;
    QRectF Rect(double left, double top, double right, double bottom) const;
    void Rule(double x1, double y1, double x2, double y2, double widthMm) const;
    void Text(double left, double top, double right, double bottom, const QString& text, double points,
              Qt::Alignment align, bool bold = false) const;

    void PaintHeaderLines() const;
    void PaintCaptions() const;
    double PaintDetails(const TPreparedPage& page) const;
    double PaintSummary(const TPreparedPage& page) const;
    void PaintSummaryLine(int line, double top, double bottom) const;
    void PaintOuterRules(double tableBottom) const;
    void PaintFooter(int index) const;

    const TReport& report_;
    const TReportGeometry& geometry_;
    QPainter& painter_;
    QRectF pageRect_;
    double pixelsPerMm_;
};
