#pragma once

#include "BarChart.h"

#include <QRectF>

class QPainter;

// Draws a bar chart into a rectangle of a painter's device: the title and
// the note on top, the amount axis with its grid on the left, one bar per
// group above (or, for a negative amount, below) the zero line and the
// group names under the bars. The chart on screen, in the print preview, in
// a PDF and in a saved picture all come from here; `pixelsPerMm` says how
// large a millimetre is on the device, so the text keeps its size relative
// to the chart.
class TBarChartPainter
{
public:
    static void Paint(QPainter& painter, const QRectF& area, double pixelsPerMm, const TBarChart& chart);

    // The amounts the axis is ruled at: from at most 0 to at least 0, in
    // round steps, covering every bar.
    static QList<double> AxisSteps(const TBarChart& chart);
};
