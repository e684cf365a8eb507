/*
 * A combo box bound to one field: field changes are shown by ShowField and the user's choices are
 * written by Chosen. `showing_` stops the box's own updates from being written back.
 */
#include "QXDBComboBox.h"

#include <QLineEdit>

TQXDBComboBox::TQXDBComboBox(QWidget* parent)
    : TQXComboBox(parent), TLinkedDataControl(*this, new TFieldLink(this, [this] { ShowField(); }))
{
    connect(this, &QComboBox::textActivated, this, &TQXDBComboBox::Chosen);
    connect(this, &QComboBox::editTextChanged, this, [this](const QString& text) {
        // Only typing in the focused line edit is written; text changes made by the program are
        // dropped.
        if (!showing_ && lineEdit() && lineEdit()->hasFocus())
            Chosen(text);
    });
}

void TQXDBComboBox::ShowField()
{
    const QString value = Link().Text();
    if (value == currentText())
        return;
    showing_ = true;
    // A value that is not in the list gives -1, which clears the selection of a non-editable box.
    const int index = findText(value);
    if (isEditable())
        setEditText(value);
    else
        setCurrentIndex(index);
    showing_ = false;
}

void TQXDBComboBox::Chosen(const QString& text)
{
    // A refused write puts the field's value back.
    if (!Link().Write(text))
        ShowField();
}
