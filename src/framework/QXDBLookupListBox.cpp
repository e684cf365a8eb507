/*
 * Keeps a look-up list's selected row in step with a field. ShowField selects the row whose key
 * matches the field's text, and a row the user picks writes its key back. The showing_ flag marks
 * selection changes the code makes itself, so Chosen ignores them instead of writing them back.
 */
#include "QXDBLookupListBox.h"

TQXDBLookupListBox::TQXDBLookupListBox(QWidget* parent)
    : QListWidget(parent), TLinkedDataControl(*this, new TFieldLink(this, [this] { ShowField(); }))
{
    connect(this, &QListWidget::currentRowChanged, this, &TQXDBLookupListBox::Chosen);
}

void TQXDBLookupListBox::SetLookup(TQXQuery* list, const QString& keyField, const QString& listField)
{
    lookup_.Set(list, keyField, listField);
    showing_ = true;
    clear();
    addItems(lookup_.Texts());
    showing_ = false;
    ShowField();
}

void TQXDBLookupListBox::SetColor(const QColor& color)
{
    look_.Color = color;
    look_.Apply(this);
}

void TQXDBLookupListBox::SetColorOnFocus(const QColor& color)
{
    look_.ColorOnFocus = color;
    look_.Apply(this);
}

QString TQXDBLookupListBox::DisplayText() const
{
    return currentItem() ? currentItem()->text() : QString();
}

void TQXDBLookupListBox::ShowField()
{
    showing_ = true;
    setCurrentRow(lookup_.IndexOfKey(Link().Text()));
    showing_ = false;
}

void TQXDBLookupListBox::Chosen(int row)
{
    if (showing_)
        return;
    // A read-only list, a row outside the keys (such as -1 when nothing is selected) or a refused
    // write puts the selection back on the field's value.
    if (readOnly_ || row < 0 || row >= lookup_.Keys().size() || !Link().Write(lookup_.Keys()[row]))
        ShowField();
}

void TQXDBLookupListBox::focusInEvent(QFocusEvent* event)
{
    QListWidget::focusInEvent(event);
    look_.Apply(this);
}

void TQXDBLookupListBox::focusOutEvent(QFocusEvent* event)
{
    QListWidget::focusOutEvent(event);
    look_.Apply(this);
}
