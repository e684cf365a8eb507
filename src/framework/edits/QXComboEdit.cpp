/*
 * A line edit with a tool button laid over its right end, inside the frame, with a text margin
 * that keeps the text clear of it. Clicks and ClickKey both go through ClickButton, which checks
 * the button's enabled state. Every change of size, width or visibility places the button again.
 */
#include "QXComboEdit.h"

#include <QKeyEvent>
#include <QStyle>
#include <QToolButton>

TQXComboEdit::TQXComboEdit(QWidget* parent) : TQXEdit(parent), button_(new QToolButton(this))
{
    button_->setCursor(Qt::ArrowCursor);
    // NoFocus keeps the button out of the tab order, and a click on it leaves the focus in the
    // edit.
    button_->setFocusPolicy(Qt::NoFocus);
    button_->setText("...");
    connect(button_, &QToolButton::clicked, this, &TQXComboEdit::ClickButton);
    PlaceButton();
}

void TQXComboEdit::ClickButton()
{
    // A disabled button also silences ClickKey, since both come through here.
    if (OnButtonClick && button_->isEnabled())
        OnButtonClick();
}

void TQXComboEdit::SetButtonCaption(const QString& caption)
{
    button_->setText(caption);
}

void TQXComboEdit::SetButtonHint(const QString& hint)
{
    button_->setToolTip(hint);
}

void TQXComboEdit::SetButtonWidth(int width)
{
    buttonWidth_ = width;
    PlaceButton();
}

void TQXComboEdit::SetButtonEnabled(bool enabled)
{
    button_->setEnabled(enabled);
}

bool TQXComboEdit::ButtonEnabled() const
{
    return button_->isEnabled();
}

void TQXComboEdit::SetButtonVisible(bool visible)
{
    button_->setVisible(visible);
    PlaceButton();
}

void TQXComboEdit::SetGlyphKind(TGlyphKind kind)
{
    glyphKind_ = kind;
    // Only gkDropDown gets an arrow; gkCustom keeps whatever icon or text the button already had.
    button_->setArrowType(kind == TGlyphKind::gkDropDown ? Qt::DownArrow : Qt::NoArrow);
    if (kind == TGlyphKind::gkEllipsis || kind == TGlyphKind::gkDefault)
        button_->setText("...");
}

void TQXComboEdit::SetGlyph(const QIcon& glyph)
{
    glyphKind_ = TGlyphKind::gkCustom;
    button_->setArrowType(Qt::NoArrow);
    button_->setIcon(glyph);
}

void TQXComboEdit::SetDirectInput(bool direct)
{
    directInput_ = direct;
    // Typing itself is governed by TypingAllowed, which returns this flag.
    UpdateReadOnly();
}

void TQXComboEdit::keyPressEvent(QKeyEvent* event)
{
    // With a zero width the button takes no space, and ClickKey passes on as an ordinary key.
    if (buttonWidth_ > 0 && QKeySequence(event->keyCombination()) == ClickKey) {
        ClickButton();
        event->accept();
        return;
    }
    // Enter and Escape belong to the window (its default and cancel buttons).
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Escape) {
        // The event is ignored so that it goes on to the parent window.
        event->ignore();
        return;
    }
    TQXEdit::keyPressEvent(event);
}

void TQXComboEdit::resizeEvent(QResizeEvent* event)
{
    TQXEdit::resizeEvent(event);
    PlaceButton();
}

void TQXComboEdit::PlaceButton()
{
    const int frame = style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
    // A hidden button gets zero width, so the text has the whole edit.
    const int width = button_->isVisibleTo(this) || !button_->isHidden() ? buttonWidth_ : 0;
    // Example: a 100×24 edit with a 1-pixel frame and width 21 puts the button at x 78, y 1, with
    // a size of 21×22.
    button_->setGeometry(this->width() - frame - width, frame, width, height() - 2 * frame);
    setTextMargins(0, 0, width, 0);
}
