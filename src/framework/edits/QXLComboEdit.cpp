/*
 * Creates the caption label on the same parent, with this edit as its buddy.
 */
#include "QXLComboEdit.h"

#include <QLabel>

TQXLComboEdit::TQXLComboEdit(QWidget* parent) : TQXComboEdit(parent), label_(new QLabel(parent))
{
    label_->setBuddy(this);
}
