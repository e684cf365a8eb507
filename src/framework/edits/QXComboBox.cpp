/*
 * A combo box that, while read-only, blocks the popup, the picking keys and the wheel, and that
 * repaints its colours when the focus changes. An editable box gets a filtering TQXEdit that is
 * kept in step with the box's edit type and read-only flag.
 */
#include "QXComboBox.h"

#include "QXEdit.h"

#include <QKeyEvent>
#include <QWheelEvent>

TQXComboBox::TQXComboBox(QWidget* parent) : QComboBox(parent), TColoredControl(this)
{
}

void TQXComboBox::SetEditable(bool editable)
{
    setEditable(editable);
    if (!editable)
        return;
    // A new TQXEdit is made on each call. It takes the type and read-only state stored on the box,
    // which may have been set before the box became editable.
    auto* edit = new TQXEdit(this);
    edit->SetEditType(editType_);
    edit->SetFocusColorChange(false); // the box paints the focus colour
    setLineEdit(edit);
    edit->SetReadOnly(readOnly_);
}

void TQXComboBox::SetEditType(TEditType type)
{
    editType_ = type;
    if (auto* edit = qobject_cast<TQXEdit*>(lineEdit()))
        edit->SetEditType(type);
}

void TQXComboBox::SetReadOnly(bool readOnly)
{
    readOnly_ = readOnly;
    if (auto* edit = qobject_cast<TQXEdit*>(lineEdit()))
        edit->SetReadOnly(readOnly);
}

void TQXComboBox::showPopup()
{
    if (!readOnly_)
        QComboBox::showPopup();
}

void TQXComboBox::keyPressEvent(QKeyEvent* event)
{
    // Read-only: keys that would pick another item do nothing.
    const bool picks = event->key() == Qt::Key_Up || event->key() == Qt::Key_Down || event->key() == Qt::Key_PageUp
                       || event->key() == Qt::Key_PageDown || event->key() == Qt::Key_Home || event->key() == Qt::Key_End
                       || (!isEditable() && !event->text().isEmpty());
    // Printable text picks an item only in a non-editable box. In an editable box it is typing,
    // handled by the line edit and its own read-only flag.
    if (readOnly_ && picks) {
        event->accept();
        return;
    }
    QComboBox::keyPressEvent(event);
}

void TQXComboBox::wheelEvent(QWheelEvent* event)
{
    if (readOnly_) {
        // The event is ignored rather than accepted, so it goes on to the parent widget.
        event->ignore();
        return;
    }
    QComboBox::wheelEvent(event);
}

void TQXComboBox::focusInEvent(QFocusEvent* event)
{
    QComboBox::focusInEvent(event);
    // Runs after the base handler, once the focus change has been processed.
    ApplyLook();
}

void TQXComboBox::focusOutEvent(QFocusEvent* event)
{
    QComboBox::focusOutEvent(event);
    ApplyLook();
}
