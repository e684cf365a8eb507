/*
 * A combo edit bound through a line-edit field link, so picked values and typed ones go through
 * the same link.
 */
#include "QXDBComboEdit.h"

TQXDBComboEdit::TQXDBComboEdit(QWidget* parent)
    : TQXComboEdit(parent), TLinkedDataControl(*this, TFieldLink::ForLineEdit(this))
{
}

bool TQXDBComboEdit::SetFieldValue(const QString& value)
{
    return Link().Write(value);
}
