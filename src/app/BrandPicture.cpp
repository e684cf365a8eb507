/*
 * Paints the product picture: a blue gradient, a road in perspective, a raised title and the given
 * text lines, every position scaled from the widget's current size.
 */
#include "BrandPicture.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

TBrandPicture::TBrandPicture(const QStringList& lines, QWidget* parent) : QWidget(parent), lines_(lines)
{
}

QSize TBrandPicture::sizeHint() const
{
    return {480, 280};
}

void TBrandPicture::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF area = rect();

    QLinearGradient sky(area.topLeft(), area.bottomLeft());
    sky.setColorAt(0.0, QColor(18, 72, 128));
    sky.setColorAt(1.0, QColor(0, 128, 192));
    painter.fillRect(area, sky);

    // A road in perspective under the title.
    QPainterPath road;
    // At the 480×280 hint the road's top edge runs from x 201.6 to 278.4 at y 173.6 and widens to
    // x 24–456 at the bottom.
    road.moveTo(area.width() * 0.42, area.height() * 0.62);
    road.lineTo(area.width() * 0.58, area.height() * 0.62);
    road.lineTo(area.width() * 0.95, area.height());
    road.lineTo(area.width() * 0.05, area.height());
    road.closeSubpath();
    painter.fillPath(road, QColor(40, 48, 56));
    painter.setPen(QPen(QColor(250, 210, 60), 3, Qt::DashLine));
    // The dashed centre line starts at 64% of the height, just below the road's top at 62%.
    painter.drawLine(QPointF(area.width() / 2, area.height() * 0.64), QPointF(area.width() / 2, area.height()));

    // Raised title: a dark shadow, a light edge, then the face.
    QFont title("DejaVu Sans", 40, QFont::Bold);
    painter.setFont(title);
    const QRectF titleBox(0, area.height() * 0.12, area.width(), area.height() * 0.3);
    // The shadow is drawn 3 px down-right and the light edge 1 px up-left before the face, so the
    // face lies on top of both.
    painter.setPen(QColor(0, 0, 0, 160));
    painter.drawText(titleBox.translated(3, 3), Qt::AlignCenter, "Vekora");
    painter.setPen(QColor(255, 255, 255, 200));
    painter.drawText(titleBox.translated(-1, -1), Qt::AlignCenter, "Vekora");
    painter.setPen(QColor(255, 214, 90));
    painter.drawText(titleBox, Qt::AlignCenter, "Vekora");

    QFont text = font();
    text.setPointSize(11);
    painter.setFont(text);
    painter.setPen(Qt::white);
    // Lines start at 42% of the height, right under the title box (12% to 42%), each 22 px below
    // the last.
    QRectF lineBox(0, area.height() * 0.42, area.width(), 22);
    for (const QString& line : lines_) {
        painter.drawText(lineBox, Qt::AlignCenter, line);
        lineBox.translate(0, 22);
    }
}
