#include "ReportFonts.h"

#include <QFontMetricsF>
#include <QHash>
#include <QPair>
#include <QImage>
#include <QStringList>

namespace {

constexpr double MmPerInch = 25.4;
// The resolution text is measured at when pages are laid out.
constexpr int MeasureDpi = 1200;

const QImage& MeasureDevice()
{
    static const QImage device = [] {
        QImage image(1, 1, QImage::Format_RGB32);
        const int dotsPerMeter = qRound(MeasureDpi / MmPerInch * 1000.0);
        image.setDotsPerMeterX(dotsPerMeter);
        image.setDotsPerMeterY(dotsPerMeter);
        return image;
    }();
    return device;
}

} // namespace

QFont TReportFonts::Make(double points, bool bold)
{
    QFont font(QStringList{"WenQuanYi Micro Hei", "Noto Sans CJK SC"});
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

QFont TReportFonts::ForDevice(double points, bool bold, double pixelsPerMm, const QPaintDevice& device)
{
    // Qt turns points into pixels with the device's resolution; scale them so
    // the text keeps its size relative to the page.
    const double deviceDpi = device.logicalDpiY();
    const double scaled = points * pixelsPerMm * MmPerInch / deviceDpi;
    return Make(scaled, bold);
}

double TReportFonts::LineHeightMm(double points, bool bold)
{
    // Reports measure the same few fonts for every line.
    static QHash<QPair<double, bool>, double> measured;
    const QPair<double, bool> key(points, bold);
    if (const auto found = measured.constFind(key); found != measured.constEnd())
        return found.value();
    const QFontMetricsF metrics(Make(points, bold), &MeasureDevice());
    const double height = metrics.height() * MmPerInch / MeasureDpi;
    measured.insert(key, height);
    return height;
}
