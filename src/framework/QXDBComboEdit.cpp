/*
 * Combo edit whose line edit is tied to one field through a TFieldLink; SetFieldValue writes
 * through that link.
 */
#include "QXDBComboEdit.h"

TQXDBComboEdit::TQXDBComboEdit(QWidget* parent) : TQXComboEdit(parent), link_(TFieldLink::ForLineEdit(this))
{
}

bool TQXDBComboEdit::SetFieldValue(const QString& value)
{
    return link_->Write(value);
}
