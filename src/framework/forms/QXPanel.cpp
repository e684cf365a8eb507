/*
 * Paints a panel face inset by ShadowWidth from the right and bottom edges, with a shadow of the
 * same size behind it. Optional two-colour bevel lines frame the face, and the caption is drawn
 * twice for an embossed look. SetCaption only stores the text and schedules a repaint.
 */
#include "QXPanel.h"

#include <QPainter>

TQXPanel::TQXPanel(QWidget* parent) : QWidget(parent), FaceColor(palette().color(QPalette::Button))
{
    // Children stay inside the face, clear of the shadow.
    setContentsMargins(2, 2, 2 + ShadowWidth, 2 + ShadowWidth);
}

void TQXPanel::SetCaption(const QString& caption)
{
    caption_ = caption;
    update();
}

void TQXPanel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Window));
    // With width 185 and ShadowWidth 2, rect().right() is 184, so the face ends at x 182.
    const QRect face = rect().adjusted(0, 0, -ShadowWidth, -ShadowWidth);
    // The shadow is the face moved down and right, so only an L-shaped strip stays visible once
    // the face is painted over it.
    painter.fillRect(face.translated(ShadowWidth, ShadowWidth), ShadowColor);
    painter.fillRect(face, FaceColor);
    if (BorderLine != TBorderLine::blNone) {
        // Raised puts the light colour on the top and left edges and the dark colour on the other
        // two; lowered swaps them.
        const QColor topLeft = BorderLine == TBorderLine::blRaised ? Color_High : Color_Low;
        const QColor bottomRight = BorderLine == TBorderLine::blRaised ? Color_Low : Color_High;
        painter.setPen(topLeft);
        painter.drawLine(face.topLeft(), face.topRight());
        painter.drawLine(face.topLeft(), face.bottomLeft());
        painter.setPen(bottomRight);
        painter.drawLine(face.bottomLeft(), face.bottomRight());
        painter.drawLine(face.topRight(), face.bottomRight());
    }
    if (caption_.isEmpty())
        return;
    const QRect text = face.adjusted(4, 0, -4, 0);
    if (TextStyle != TTextStyle::txNone) {
        painter.setPen(Color_High);
        // The light copy is drawn one pixel up-left for raised text and down-right for lowered
        // text. The normal text then covers it, leaving a highlight on one side.
        const int offset = TextStyle == TTextStyle::txRaised ? -1 : 1;
        painter.drawText(text.translated(offset, offset), int(Alignment | Qt::AlignVCenter), caption_);
    }
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(text, int(Alignment | Qt::AlignVCenter), caption_);
}
