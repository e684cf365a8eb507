/*
 * Paints a TBarChart onto any QPainter device. Paint hands the work to a short-lived
 * TChartDrawing, which writes the title and the note, then either a "no data" text or the plot.
 * The plot asks AxisSteps for the ruled amounts and sizes the axis and the label room from the
 * font. It then maps each amount to a height between the lowest and the highest step. Fonts are
 * chosen for the painter's own device using the pixels-per-millimetre factor, so each device gets
 * the same proportions.
 */
#include "BarChartPainter.h"

#include "MoneyRoutines.h"
#include "ReportFonts.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QtMath>

namespace {

constexpr double TitlePoints = 10;
constexpr double TextPoints = 7;
constexpr int GridLines = 5;
const QColor IncomeColour(70, 130, 180);
const QColor LossColour(205, 92, 92);

// A step of 1, 2 or 5 times a power of ten that splits `span` into at most
// GridLines parts.
double RoundStep(double span)
{
    // A span of 0 or less would make log10 fail, so step 1 is used instead.
    if (span <= 0)
        return 1;
    const double raw = span / GridLines;
    // For example, a span of 730 gives raw 146 and power 100. 146 exceeds 1×100 but fits 2×100, so
    // the step is 200.
    const double power = qPow(10, qFloor(std::log10(raw)));
    for (const double factor : {1.0, 2.0, 5.0, 10.0}) {
        if (raw <= factor * power)
            return factor * power;
    }
    // This is reached only if rounding puts raw just above ten times power.
    return 10 * power;
}

// The text of an axis amount: no decimals for whole numbers.
QString AxisText(double value)
{
    // Adding 1 to both sides lets qFuzzyCompare work near zero, where comparing two tiny values
    // directly would fail.
    const bool whole = qFuzzyCompare(value + 1, std::round(value) + 1);
    return NumberToMoney(whole ? 0 : 2, false, value);
}

class TChartDrawing
{
public:
    TChartDrawing(QPainter& painter, const QRectF& area, double pixelsPerMm, const TBarChart& chart)
        : painter_(painter), area_(area), mm_(pixelsPerMm), chart_(chart)
    {
    }

    void Paint()
    {
        // save and restore leave the caller's painter state as it was, whatever fonts, pens and
        // hints the chart sets.
        painter_.save();
        painter_.setRenderHint(QPainter::Antialiasing, true);
        painter_.fillRect(area_, Qt::white);
        double top = area_.top() + Mm(2);
        // The title and the note each move the top down by their own height. An empty text takes
        // no room because Line returns top unchanged.
        top = Line(chart_.Title, TitlePoints, true, top);
        top = Line(chart_.Note(), TextPoints, false, top);
        if (chart_.IsEmpty()) {
            SetFont(TextPoints, false);
            painter_.setPen(Qt::darkGray);
            painter_.drawText(QRectF(area_.left(), top, area_.width(), area_.bottom() - top), Qt::AlignCenter,
                              "没有数据");
        } else {
            Plot(top + Mm(2));
        }
        painter_.restore();
    }

private:
    double Mm(double millimetres) const { return millimetres * mm_; }

    void SetFont(double points, bool bold)
    {
        painter_.setFont(TReportFonts::ForDevice(points, bold, mm_, *painter_.device()));
    }

    // A centred line of text; returns the top of what follows it.
    double Line(const QString& text, double points, bool bold, double top)
    {
        if (text.isEmpty())
            return top;
        SetFont(points, bold);
        // The height is measured on the painter's device, so the line spacing follows the
        // printer's or the screen's resolution.
        const double height = QFontMetricsF(painter_.font(), painter_.device()).height();
        painter_.setPen(Qt::black);
        painter_.drawText(QRectF(area_.left(), top, area_.width(), height), Qt::AlignCenter, text);
        return top + height;
    }

    void Plot(double top)
    {
        const QList<double> steps = TBarChartPainter::AxisSteps(chart_);
        SetFont(TextPoints, false);
        const QFontMetricsF metrics(painter_.font(), painter_.device());
        double axisWidth = 0;
        for (const double step : steps)
            axisWidth = qMax(axisWidth, metrics.horizontalAdvance(AxisText(step)));
        double labelWidth = 0;
        for (const TBarChartBar& bar : chart_.Bars)
            labelWidth = qMax(labelWidth, metrics.horizontalAdvance(bar.Label));

        // The plot starts to the right of the widest axis text plus 3 mm, so the amounts never
        // overlap the grid.
        const double left = area_.left() + axisWidth + Mm(3);
        const double right = area_.right() - Mm(2);
        // Each bar gets an equal slot. Bars is never empty here, because Paint checks IsEmpty
        // before calling Plot.
        const double slot = (right - left) / chart_.Bars.size();
        // Names wider than their bar's room are written upwards.
        const bool upright = labelWidth > slot - Mm(1);
        // Upright names take at most 30 mm of height below the axis. Level names take one text
        // line.
        const double labelRoom = upright ? qMin(labelWidth, Mm(30)) : metrics.height();
        const double bottom = area_.bottom() - labelRoom - Mm(2);
        // With too little height or no width for the bars, the area shows only the title and the
        // note.
        if (bottom - top < Mm(5) || slot <= 0)
            return;

        const double low = steps.first();
        const double high = steps.last();
        // The mapping is linear: low maps to bottom and high to top. AxisSteps always returns at
        // least two steps, so high is above low. For example, with steps from 0 to 1000, bottom
        // 200 and top 100, the amount 500 maps to 150.
        const auto y = [&](double value) { return bottom - (value - low) / (high - low) * (bottom - top); };

        for (const double step : steps) {
            painter_.setPen(QPen(QColor(220, 220, 220), 0));
            painter_.drawLine(QPointF(left, y(step)), QPointF(right, y(step)));
            painter_.setPen(Qt::black);
            painter_.drawText(QRectF(area_.left(), y(step) - metrics.height() / 2, axisWidth + Mm(1),
                                     metrics.height()),
                              Qt::AlignRight | Qt::AlignVCenter, AxisText(step));
        }
        painter_.setPen(QPen(Qt::black, 0));
        painter_.drawLine(QPointF(left, top), QPointF(left, bottom));
        // The zero line lies inside the axis because the steps always run from 0 or below to 0 or
        // above.
        painter_.drawLine(QPointF(left, y(0)), QPointF(right, y(0)));

        for (int i = 0; i < chart_.Bars.size(); ++i) {
            const TBarChartBar& bar = chart_.Bars[i];
            const double x = left + i * slot;
            // With few groups a bar stays at most 25 mm wide.
            const double width = qMin(slot * 0.7, Mm(25));
            const double middle = x + slot / 2;
            // The column runs between the zero line and the amount: upwards for a positive amount
            // and downwards for a negative one. A value of 0 gives an empty column.
            const QRectF column(QPointF(middle - width / 2, y(qMax(bar.Value, 0.0))),
                                QPointF(middle + width / 2, y(qMin(bar.Value, 0.0))));
            painter_.fillRect(column, bar.Value < 0 ? LossColour : IncomeColour);
            Name(bar.Label, x, slot, bottom, labelRoom, upright);
        }
    }

    void Name(const QString& label, double x, double slot, double bottom, double room, bool upright)
    {
        painter_.setPen(Qt::black);
        if (!upright) {
            painter_.drawText(QRectF(x, bottom + Mm(1), slot, room), Qt::AlignHCenter | Qt::AlignTop, label);
            return;
        }
        painter_.save();
        // The origin moves to the slot's centre just under the axis and turns by -90 degrees, so
        // the text runs upwards. The rectangle with negative x then lies below the axis, and right
        // alignment puts the end of the name next to the axis.
        painter_.translate(x + slot / 2, bottom + Mm(1));
        painter_.rotate(-90);
        const double height = QFontMetricsF(painter_.font(), painter_.device()).height();
        painter_.drawText(QRectF(-room, -height / 2, room, height), Qt::AlignRight | Qt::AlignVCenter, label);
        painter_.restore();
    }

    QPainter& painter_;
    QRectF area_;
    double mm_;
    const TBarChart& chart_;
};

} // namespace

QList<double> TBarChartPainter::AxisSteps(const TBarChart& chart)
{
    // low and high start at 0, so the axis reaches zero even when all amounts are positive or all
    // are negative.
    double low = 0;
    double high = 0;
    for (const TBarChartBar& bar : chart.Bars) {
        low = qMin(low, bar.Value);
        high = qMax(high, bar.Value);
    }
    const double step = RoundStep(high - low);
    // For example, amounts -120 and 730 give a span of 850 and a step of 200. first is
    // floor(-0.6)×200 = -200 and last is ceil(3.65)×200 = 800, so the steps run -200, 0, …, 800.
    const double first = qFloor(low / step) * step;
    double last = qCeil(high / step) * step;
    // When all bars are 0, the step is 1 and first and last are both 0. last becomes 1, so the
    // axis still has two steps.
    if (last <= first)
        last = first + step;
    QList<double> steps;
    // The half-step margin keeps the last step even when repeated addition lands slightly above
    // it.
    for (double value = first; value <= last + step / 2; value += step)
        steps << value;
    return steps;
}

void TBarChartPainter::Paint(QPainter& painter, const QRectF& area, double pixelsPerMm, const TBarChart& chart)
{
    // The drawing object lives only for this call and holds references to the painter and the
    // chart.
    TChartDrawing(painter, area, pixelsPerMm, chart).Paint();
}
