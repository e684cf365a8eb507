/*
 * Ties the line edit to its field through a link made for line edits.
 */
#include "QXDBEdit.h"

TQXDBEdit::TQXDBEdit(QWidget* parent) : TQXEdit(parent), TLinkedDataControl(*this, TFieldLink::ForLineEdit(this))
{
}
