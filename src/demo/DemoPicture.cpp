/*
 * Paints a lorry scene into a 240 by 160 RGB32 image one pixel at a time and encodes it as PNG,
 * either into memory or to a file. Picture lays down a sky gradient above row 118 and a grey road
 * below it, then builds the lorry from clipped rectangles and discs, with the variant choosing the
 * cab colour and a sideways shift.
 */
#include "DemoPicture.h"

#include <QBuffer>
#include <QImage>
#include <algorithm>

namespace {

constexpr int Width = 240;
constexpr int Height = 160;

void FillRect(QImage& image, int left, int top, int width, int height, QRgb colour)
{
    // Both ranges are clamped to the image, so a shape partly off it draws only its visible part,
    // and one wholly off it draws nothing.
    for (int y = std::max(0, top); y < std::min(Height, top + height); ++y)
        for (int x = std::max(0, left); x < std::min(Width, left + width); ++x)
            image.setPixel(x, y, colour);
}

void FillCircle(QImage& image, int centreX, int centreY, int radius, QRgb colour)
{
    for (int y = centreY - radius; y <= centreY + radius; ++y)
        for (int x = centreX - radius; x <= centreX + radius; ++x) {
            const int dx = x - centreX;
            const int dy = y - centreY;
            if (x >= 0 && y >= 0 && x < Width && y < Height && dx * dx + dy * dy <= radius * radius)
                image.setPixel(x, y, colour);
        }
}

} // namespace

namespace {

QImage Picture(int variant)
{
    static const QRgb bodies[] = {qRgb(200, 40, 40), qRgb(30, 90, 170), qRgb(40, 140, 70), qRgb(230, 170, 20)};
    QImage image(Width, Height, QImage::Format_RGB32);
    for (int y = 0; y < Height; ++y) {
        // The sky lightens downwards: row 0 gives (150, 190, 240) and row 116 gives (208, 219,
        // 240).
        const QRgb sky = qRgb(150 + y / 2, 190 + y / 4, 240);
        const QRgb road = qRgb(90, 90, 95);
        for (int x = 0; x < Width; ++x)
            image.setPixel(x, y, y < 118 ? sky : road);
    }
    // The colour repeats every 4 variants and the shift every 3, so variant 5 gives the second
    // colour and a shift of 16.
    const QRgb body = bodies[variant % 4];
    const int shift = (variant % 3) * 8;
    FillRect(image, 20 + shift, 40, 130, 70, qRgb(235, 235, 235));  // cargo box
    FillRect(image, 152 + shift, 60, 50, 50, body);                // cab
    FillRect(image, 165 + shift, 66, 30, 18, qRgb(170, 210, 240)); // window
    FillRect(image, 20 + shift, 104, 182, 8, qRgb(50, 50, 50));    // chassis
    for (const int wheel : {50, 110, 180})
        FillCircle(image, wheel + shift, 118, 13, qRgb(25, 25, 25));
    return image;
}

} // namespace

QByteArray TDemoPicture::Png(int variant)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    Picture(variant).save(&buffer, "PNG");
    return bytes;
}

bool TDemoPicture::Save(const QString& path, int variant)
{
    return Picture(variant).save(path, "PNG");
}
