#pragma once

#include <QFont>

class QPaintDevice;

// The fonts of printed reports. "WenQuanYi Micro Hei" comes first: text
// copied out of a PDF drawn with it reads back correctly.
class TReportFonts
{
public:
    static QFont Make(double points, bool bold = false);

    // A font of `points` as it must be set on `device` for a page drawn at
    // `pixelsPerMm` device pixels per millimetre (a preview or a thumbnail
    // draws smaller than the device's own resolution).
    static QFont ForDevice(double points, bool bold, double pixelsPerMm, const QPaintDevice& device);

    // The height of one line of text in `points`, in millimetres.
    static double LineHeightMm(double points, bool bold = false);
};
