/*
 * Builds tool-button icons at run time. Icon makes a transparent 32 × 24 pixmap and sets an
 * antialiased, round-capped pen whose colour InkOf picks by kind. Draw then traces the kind's
 * shape with that pen in fixed pixel coordinates. The four navigation kinds share Arrow, which
 * fills a triangle in the pen colour; for First and Last it also draws a bar at the edge.
 */
#include "ToolGlyphs.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {

constexpr int Width = 32;
constexpr int Height = 24;

void Arrow(QPainter& painter, bool left, bool toEdge)
{
    // The triangle is mirrored about x = 16: pointing left it runs from x 8 to 20, pointing right
    // from 24 back to 12, always between y 4 and 20 with the tip at mid-height 12.
    const qreal tip = left ? 8 : 24;
    const qreal back = left ? 20 : 12;
    QPainterPath head;
    head.moveTo(tip, 12);
    head.lineTo(back, 4);
    head.lineTo(back, 20);
    head.closeSubpath();
    painter.fillPath(head, painter.pen().color());
    if (toEdge)
        painter.drawLine(QPointF(left ? 6 : 26, 4), QPointF(left ? 6 : 26, 20));
}

void Draw(QPainter& painter, TToolGlyphs::TKind kind)
{
    switch (kind) {
    case TToolGlyphs::Add:
        painter.drawLine(16, 4, 16, 20);
        painter.drawLine(8, 12, 24, 12);
        break;
    case TToolGlyphs::Edit:
        painter.drawLine(9, 19, 22, 6);
        painter.drawLine(9, 19, 8, 21);
        painter.drawLine(6, 21, 26, 21);
        break;
    case TToolGlyphs::Delete:
        painter.drawLine(9, 5, 23, 19);
        painter.drawLine(23, 5, 9, 19);
        break;
    case TToolGlyphs::Save:
        painter.drawRect(8, 4, 16, 16);
        // The filled strip hangs from the top of the square, 3 pixels in from each side (11 to 21
        // inside 8 to 24).
        painter.fillRect(QRectF(11, 4, 10, 6), painter.pen().color());
        break;
    case TToolGlyphs::Cancel:
        // Qt arc angles are in sixteenths of a degree. The arc starts at the top (90°) and sweeps
        // 270° counter-clockwise, leaving the top-right quarter open. The two arrowhead lines
        // start at (16, 6), the top of the circle.
        painter.drawArc(QRectF(9, 6, 14, 14), 90 * 16, 270 * 16);
        painter.drawLine(16, 6, 12, 3);
        painter.drawLine(16, 6, 12, 9);
        break;
    case TToolGlyphs::Find:
        painter.drawEllipse(QRectF(8, 4, 11, 11));
        painter.drawLine(17, 13, 24, 20);
        break;
    case TToolGlyphs::First:
        Arrow(painter, true, true);
        break;
    case TToolGlyphs::Prior:
        Arrow(painter, true, false);
        break;
    case TToolGlyphs::Next:
        Arrow(painter, false, false);
        break;
    case TToolGlyphs::Last:
        Arrow(painter, false, true);
        break;
    case TToolGlyphs::Other:
        painter.drawRect(9, 5, 14, 15);
        painter.drawLine(12, 10, 20, 10);
        painter.drawLine(12, 14, 20, 14);
        break;
    case TToolGlyphs::Check:
        painter.drawLine(8, 12, 14, 19);
        painter.drawLine(14, 19, 25, 5);
        break;
    case TToolGlyphs::Print:
        painter.drawRect(7, 10, 18, 8);
        painter.drawRect(11, 4, 10, 6);
        painter.drawRect(11, 16, 10, 5);
        break;
    case TToolGlyphs::Close:
        painter.drawRect(9, 4, 12, 17);
        painter.drawLine(21, 12, 27, 12);
        painter.drawLine(27, 12, 24, 9);
        painter.drawLine(27, 12, 24, 15);
        break;
    }
}

QColor InkOf(TToolGlyphs::TKind kind)
{
    switch (kind) {
    case TToolGlyphs::Delete:
    case TToolGlyphs::Close:
        return {190, 40, 40};
    case TToolGlyphs::Add:
    case TToolGlyphs::Check:
        return {30, 140, 60};
    case TToolGlyphs::Save:
        return {30, 90, 170};
    // Every kind not listed above, such as Edit, Find or the arrows, uses the dark neutral ink.
    default:
        return {60, 70, 90};
    }
}

} // namespace

QIcon TToolGlyphs::Icon(TKind kind)
{
    QPixmap pixmap(Width, Height);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(InkOf(kind), 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    Draw(painter, kind);
    // The painter must end before the pixmap is copied into the icon.
    painter.end();
    return QIcon(pixmap);
}
