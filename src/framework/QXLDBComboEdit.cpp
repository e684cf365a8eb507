/*
 * Ties the labelled combo edit to its field through a line-edit field link.
 */
#include "QXLDBComboEdit.h"

TQXLDBComboEdit::TQXLDBComboEdit(QWidget* parent) : TQXLComboEdit(parent), link_(TFieldLink::ForLineEdit(this))
{
}
