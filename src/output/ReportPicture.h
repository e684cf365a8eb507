#pragma once

#include <QRectF>
#include <functional>

class QPainter;

// A drawing a report prints after its table (a chart, say): under the
// summary band when it fits there, else on a page of its own that shows the
// page header and footer but no table. `Paint` draws into `area` (device
// pixels) at `pixelsPerMm` device pixels per millimetre.
struct TReportPicture
{
    double Height = 0; // millimetres
    std::function<void(QPainter& painter, const QRectF& area, double pixelsPerMm)> Paint;

    bool IsEmpty() const { return Height <= 0 || !Paint; }
};
