/*
 * Keeps a plain-text edit and its field in step. A field change is shown through ShowField, each
 * text change writes the whole text back, and a refused write restores the field's text.
 */
#include "QXDBMemo.h"

TQXDBMemo::TQXDBMemo(QWidget* parent)
    : QPlainTextEdit(parent),
      TColoredControl(this),
      TLinkedDataControl(*this, new TFieldLink(this, [this] { ShowField(); }))
{
    connect(this, &QPlainTextEdit::textChanged, this, &TQXDBMemo::Typed);
}

void TQXDBMemo::ShowField()
{
    const QString value = Link().Text();
    // Equal text is skipped so setPlainText does not reset the cursor and undo history while the
    // operator types.
    if (value == toPlainText())
        return;
    showing_ = true;
    setPlainText(value);
    showing_ = false;
}

void TQXDBMemo::Typed()
{
    if (showing_)
        return;
    if (!Link().Write(toPlainText()))
        ShowField();
}

void TQXDBMemo::focusInEvent(QFocusEvent* event)
{
    QPlainTextEdit::focusInEvent(event);
    ApplyLook();
}

void TQXDBMemo::focusOutEvent(QFocusEvent* event)
{
    QPlainTextEdit::focusOutEvent(event);
    ApplyLook();
}
