/*
 * A combo box that lists a lookup's texts but stores its keys in the field, matching the two by
 * position.
 */
#include "QXDBLookupComboBox.h"

TQXDBLookupComboBox::TQXDBLookupComboBox(QWidget* parent)
    : TQXComboBox(parent), TLinkedDataControl(*this, new TFieldLink(this, [this] { ShowField(); }))
{
    connect(this, &QComboBox::activated, this, &TQXDBLookupComboBox::Chosen);
}

void TQXDBLookupComboBox::SetLookup(TQXQuery* list, const QString& keyField, const QString& listField)
{
    lookup_.Set(list, keyField, listField);
    // The items are rebuilt from the lookup, so row i of the box is key i of the lookup.
    clear();
    addItems(lookup_.Texts());
    ShowField();
}

void TQXDBLookupComboBox::ShowField()
{
    // A key that is not in the list gives -1, which clears the selection.
    setCurrentIndex(lookup_.IndexOfKey(Link().Text()));
}

void TQXDBLookupComboBox::Chosen(int index)
{
    // An index out of range, or a refused write, puts the field's value back.
    if (index < 0 || index >= lookup_.Keys().size() || !Link().Write(lookup_.Keys()[index]))
        ShowField();
}
