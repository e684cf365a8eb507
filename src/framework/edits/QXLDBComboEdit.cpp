/*
 * Binds the labelled combo edit to its field through a line-edit link.
 */
#include "QXLDBComboEdit.h"

TQXLDBComboEdit::TQXLDBComboEdit(QWidget* parent)
    : TQXLComboEdit(parent), TLinkedDataControl(*this, TFieldLink::ForLineEdit(this))
{
}
