/*
 * An edit bound to one field through a line-edit link, with a factory that names, binds and tags
 * it in one call.
 */
#include "QXDBEdit.h"

TQXDBEdit::TQXDBEdit(QWidget* parent) : TQXEdit(parent), TLinkedDataControl(*this, TFieldLink::ForLineEdit(this))
{
}

TQXDBEdit* TQXDBEdit::ForField(QWidget* parent, TQXDataSource* source, const QString& field, int tag)
{
    auto* edit = new TQXDBEdit(parent);
    edit->setObjectName("edit_" + field);
    // Binding refreshes at once, so the edit already shows the current value when it is returned.
    edit->Bind(source, field);
    SetTag(edit, tag);
    return edit;
}
