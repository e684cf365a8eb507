/*
 * Paints a label's text several times: first the colour copies chosen by DrawType, each shifted by
 * a small offset, then the text itself on top in the window text colour. Layers only turns the
 * settings into that list of copies, and paintEvent draws them in that order, so the last pass is
 * always the plain text. A disabled label skips the copies.
 */
#include "QX3DLabel.h"

#include <QPainter>

TQX3DLabel::TQX3DLabel(const QString& text, QWidget* parent) : QLabel(text, parent)
{
}

QList<QPair<QColor, QPoint>> TQX3DLabel::Layers() const
{
    // Each pair is a colour and the shift of one copy. For example, dtHeavyRaised draws a light
    // copy one pixel up and left, then a dark copy one pixel down and right, and the text then
    // covers both. dtShadow with ShadowIndent 2 draws one dark copy 2 pixels right and down.
    switch (DrawType) {
    case TDrawType::dtShadow:
        return {{DarkColor, QPoint(ShadowIndent, ShadowIndent)}};
    case TDrawType::dtLightRaised:
        return {{LightColor, QPoint(-1, -1)}};
    case TDrawType::dtHeavyRaised:
        return {{LightColor, QPoint(-1, -1)}, {DarkColor, QPoint(1, 1)}};
    case TDrawType::dtLightInsert:
        return {{LightColor, QPoint(1, 1)}};
    case TDrawType::dtHeavyInsert:
        return {{LightColor, QPoint(1, 1)}, {DarkColor, QPoint(-1, -1)}};
    default:
        // dtNone, and any other value, gives no copies, so only the plain text is drawn.
        return {};
    }
}

void TQX3DLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // With Transparent set, the rect is not filled, so whatever lies under the label stays visible
    // around the letters.
    if (!Transparent)
        painter.fillRect(rect(), palette().color(backgroundRole()));
    // The label's alignment and word wrap are turned into drawText flags, so every copy wraps and
    // aligns exactly like the text above it.
    const int flags = int(alignment()) | (wordWrap() ? Qt::TextWordWrap : 0);
    if (!isEnabled()) {
        // A disabled label is drawn flat, in the palette's disabled text colour, with no raised or
        // sunk copies.
        painter.setPen(palette().color(QPalette::Disabled, QPalette::WindowText));
        painter.drawText(contentsRect(), flags, text());
        return;
    }
    for (const auto& [color, offset] : Layers()) {
        painter.setPen(color);
        painter.drawText(contentsRect().translated(offset), flags, text());
    }
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(contentsRect(), flags, text());
}
