/*
 * Gives every dialog keyboard handling ahead of its controls through a key preview. PreviewKey may
 * take a key first; then F3, F4 and Enter are handled, and every other key passes on.
 */
#include "QXDialog.h"

#include "FocusChain.h"
#include "KeyPreview.h"
#include "ModalHook.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QRadioButton>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>

namespace {

bool IsPushButton(const QWidget* widget)
{
    return qobject_cast<const QAbstractButton*>(widget) && !qobject_cast<const QCheckBox*>(widget);
}

} // namespace

TQXDialog::TQXDialog(QWidget* parent) : QDialog(parent)
{
    new TKeyPreview(this, [this](QKeyEvent& key, QWidget* target) { return HandleKey(key, target); });
}

int TQXDialog::RunModal()
{
    return TModalHook::Exec(*this);
}

bool TQXDialog::PreviewKey(QKeyEvent&, QWidget*)
{
    return false;
}

void TQXDialog::CentreOnScreen()
{
    // The dialog is sized first so the centring uses its final size; frameGeometry includes the
    // window frame.
    adjustSize();
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    QRect frame = frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    move(frame.topLeft());
}

bool TQXDialog::HandleKey(QKeyEvent& key, QWidget* target)
{
    if (PreviewKey(key, target))
        return true;
    if (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier))
        return false;
    switch (key.key()) {
    case Qt::Key_F3:
        // F3 and F4 are consumed even when the button is missing or disabled.
        if (confirmButton_ && confirmButton_->isEnabled())
            confirmButton_->click();
        return true;
    case Qt::Key_F4:
        if (closeButton_ && closeButton_->isEnabled())
            closeButton_->click();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // With options confirm on, Enter on a radio button selects it and then confirms.
        if (optionsConfirm_ && qobject_cast<QRadioButton*>(target)) {
            static_cast<QRadioButton*>(target)->setChecked(true);
            if (confirmButton_ && confirmButton_->isEnabled())
                confirmButton_->click();
            return true;
        }
        // Enter presses a button; on a check box it moves on like on any
        // field (Space ticks it).
        if (IsPushButton(target)) {
            if (target->isEnabled())
                static_cast<QAbstractButton*>(target)->click();
        } else {
            TFocusChain::Move(target, true);
        }
        return true;
    default:
        return false;
    }
}
