#include "QXDBEdit.h"

TQXDBEdit::TQXDBEdit(QWidget* parent) : TQXEdit(parent), link_(TFieldLink::ForLineEdit(this))
{
}
