/*
 * Draws a bar chart of a data set's rows, both on screen and into pictures. Chart builds a
 * TBarChart from the rows as they are at each call. paintEvent and Picture both hand that chart to
 * TBarChartPainter with a pixels-per-millimetre scale.
 */
#include "BarChartView.h"

#include "BarChartPainter.h"
#include "QXQuery.h"

#include <QPainter>

namespace {

constexpr double MmPerInch = 25.4;

} // namespace

TBarChartView::TBarChartView(QWidget* parent)
    : QWidget(parent)
{
    setMinimumHeight(160);
}

void TBarChartView::ShowRows(TQXQuery* rows, const QString& labelField, const QString& valueField,
                             const QString& title)
{
    rows_ = rows;
    labelField_ = labelField;
    valueField_ = valueField;
    title_ = title;
    update();
}

TBarChart TBarChartView::Chart() const
{
    // QPointer clears rows_ when the data set is destroyed, so the chart then has its title and no
    // bars.
    if (!rows_)
        return TBarChart{title_, {}, 0};
    return TBarChart::FromRows(*rows_, labelField_, valueField_, title_);
}

QImage TBarChartView::Picture(double widthMm, double heightMm, double pixelsPerMm) const
{
    QImage image(qRound(widthMm * pixelsPerMm), qRound(heightMm * pixelsPerMm), QImage::Format_RGB32);
    // The resolution is stored in the image: 6 pixels per mm gives 6000 dots per metre. The
    // defaults give a picture of 1620 × 900 pixels.
    const int dotsPerMeter = qRound(pixelsPerMm * 1000);
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    image.fill(Qt::white);
    QPainter painter(&image);
    TBarChartPainter::Paint(painter, QRectF(image.rect()), pixelsPerMm, Chart());
    return image;
}

void TBarChartView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // The screen scale comes from the vertical logical DPI: 96 DPI gives about 3.78 pixels per mm.
    TBarChartPainter::Paint(painter, QRectF(rect()), logicalDpiY() / MmPerInch, Chart());
}
