/*
 * Binds a list widget to one field through a look-up list. ShowField selects the row whose key
 * matches the field's text, and a row the operator picks writes that row's key through the link.
 * The showing_ flag marks row changes the control makes itself, so Chosen ignores them. A refused
 * write or the read-only state puts the field's row back, and focus changes reapply the coloured
 * look.
 */
#include "QXDBLookupListBox.h"

TQXDBLookupListBox::TQXDBLookupListBox(QWidget* parent)
    : QListWidget(parent),
      TColoredControl(this),
      TLinkedDataControl(*this, new TFieldLink(this, [this] { ShowField(); }))
{
    connect(this, &QListWidget::currentRowChanged, this, &TQXDBLookupListBox::Chosen);
}

void TQXDBLookupListBox::SetLookup(TQXQuery* list, const QString& keyField, const QString& listField)
{
    lookup_.Set(list, keyField, listField);
    // Clearing and refilling the list changes the current row and emits currentRowChanged; without
    // the flag Chosen would write a key the operator never chose.
    showing_ = true;
    clear();
    addItems(lookup_.Texts());
    showing_ = false;
    ShowField();
}

QString TQXDBLookupListBox::DisplayText() const
{
    return currentItem() ? currentItem()->text() : QString();
}

void TQXDBLookupListBox::ShowField()
{
    showing_ = true;
    // Selecting the field's row emits currentRowChanged too, and the flag keeps that from writing
    // back.
    setCurrentRow(lookup_.IndexOfKey(Link().Text()));
    showing_ = false;
}

void TQXDBLookupListBox::Chosen(int row)
{
    if (showing_)
        return;
    // Read-only, a row outside the keys or a refused write re-selects the field's row, so the list
    // never shows a value the field does not hold.
    if (readOnly_ || row < 0 || row >= lookup_.Keys().size() || !Link().Write(lookup_.Keys()[row]))
        ShowField();
}

void TQXDBLookupListBox::focusInEvent(QFocusEvent* event)
{
    QListWidget::focusInEvent(event);
    ApplyLook();
}

void TQXDBLookupListBox::focusOutEvent(QFocusEvent* event)
{
    QListWidget::focusOutEvent(event);
    ApplyLook();
}
