#include "QXEdit.h"

#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>

TQXEdit::TQXEdit(QWidget* parent) : QLineEdit(parent), TColoredControl(this)
{
}

void TQXEdit::SetReadOnly(bool readOnly)
{
    readOnly_ = readOnly;
    UpdateReadOnly();
}

void TQXEdit::UpdateReadOnly()
{
    setReadOnly(readOnly_ || !TypingAllowed());
}

// Applies the filter to each typed character; a refused one is not inserted,
// and a ',' of a decimal edit goes in as '.'.
bool TQXEdit::AcceptsText(const QString& text)
{
    for (const QChar c : text) {
        if (!TEditKeyFilter::IsTypedCharacter(c))
            continue;
        const TEditKeyFilter::TResult result =
            TEditKeyFilter::Filter(editType_, this->text(), WholeSelection(), c, HasMaxLength());
        if (!result.Accepted)
            return false;
        if (result.MaxLength > 0)
            KeepSelectionSetMaxLength(result.MaxLength);
    }
    return true;
}

// Setting the maximum length drops the selection; the text the key is about
// to replace stays selected.
void TQXEdit::KeepSelectionSetMaxLength(int maxLength)
{
    if (maxLength == this->maxLength())
        return;
    const int start = selectionStart();
    const int length = static_cast<int>(selectedText().size());
    setMaxLength(maxLength);
    if (start >= 0)
        setSelection(start, length);
}

void TQXEdit::keyPressEvent(QKeyEvent* event)
{
    const QString typed = event->text();
    const bool character = typed.size() == 1 && TEditKeyFilter::IsTypedCharacter(typed[0])
                           && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    if (character && editType_ != TEditType::etString && !isReadOnly()) {
        const TEditKeyFilter::TResult result =
            TEditKeyFilter::Filter(editType_, text(), WholeSelection(), typed[0], HasMaxLength());
        if (!result.Accepted) {
            event->accept();
            return;
        }
        if (result.MaxLength > 0)
            KeepSelectionSetMaxLength(result.MaxLength);
        if (result.Inserted != typed[0] && result.Inserted.unicode() >= 0x20) {
            insert(QString(result.Inserted));
            event->accept();
            return;
        }
    }
    QLineEdit::keyPressEvent(event);
}

void TQXEdit::inputMethodEvent(QInputMethodEvent* event)
{
    // Text committed by an input method passes the same filter as keys.
    if (editType_ != TEditType::etString && !event->commitString().isEmpty()
        && !AcceptsText(event->commitString())) {
        event->accept();
        return;
    }
    QLineEdit::inputMethodEvent(event);
}

void TQXEdit::focusInEvent(QFocusEvent* event)
{
    const int maxLengthOnEnter = TEditKeyFilter::MaxLengthOnEnter(editType_, HasMaxLength());
    if (maxLengthOnEnter > 0)
        setMaxLength(maxLengthOnEnter);
    // Numbers and dates are typed without an input method.
    setAttribute(Qt::WA_InputMethodEnabled, editType_ != TEditType::etInteger && editType_ != TEditType::etFloat
                                                && editType_ != TEditType::etDate);
    QLineEdit::focusInEvent(event);
    ApplyLook();
}

void TQXEdit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    ApplyLook();
}
