/*
 * Binds a plain-text editor to a field. The link's change callback refreshes the text, and each
 * edit writes the whole text back. The showing_ flag stops a refresh from being written back as
 * typing.
 */
#include "QXDBMemo.h"

TQXDBMemo::TQXDBMemo(QWidget* parent)
    : QPlainTextEdit(parent), TLinkedDataControl(*this, new TFieldLink(this, [this] { ShowField(); }))
{
    connect(this, &QPlainTextEdit::textChanged, this, &TQXDBMemo::Typed);
}

void TQXDBMemo::SetColor(const QColor& color)
{
    look_.Color = color;
    look_.Apply(this);
}

void TQXDBMemo::SetColorOnFocus(const QColor& color)
{
    look_.ColorOnFocus = color;
    look_.Apply(this);
}

void TQXDBMemo::ShowField()
{
    const QString value = Link().Text();
    // setPlainText resets the cursor and the undo history, so text that already matches is left as
    // it is.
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
    look_.Apply(this);
}

void TQXDBMemo::focusOutEvent(QFocusEvent* event)
{
    QPlainTextEdit::focusOutEvent(event);
    look_.Apply(this);
}
