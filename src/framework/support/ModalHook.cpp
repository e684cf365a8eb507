/*
 * A static hook around QDialog::exec. With rejectAll_ set, Exec returns Rejected and never shows
 * the dialog. With a handler set, a zero-delay timer on the dialog calls the handler once exec's
 * event loop runs. The QPointer skips the call when the dialog is already gone or hidden.
 */
#include "ModalHook.h"

#include <QDialog>
#include <QPointer>
#include <QTimer>

TModalHook::THandler TModalHook::handler_;
bool TModalHook::rejectAll_ = false;

int TModalHook::Exec(QDialog& dialog)
{
    if (rejectAll_)
        return QDialog::Rejected;
    if (handler_) {
        // Copied, so a Set or Clear during this exec does not change which handler this dialog
        // gets.
        const THandler handler = handler_;
        QPointer<QDialog> guard(&dialog);
        QTimer::singleShot(0, &dialog, [handler, guard] {
            if (guard && guard->isVisible())
                handler(*guard);
        });
    }
    return dialog.exec();
}

void TModalHook::Set(THandler handler)
{
    handler_ = std::move(handler);
}

void TModalHook::Clear()
{
    handler_ = nullptr;
}

bool TModalHook::IsSet()
{
    return static_cast<bool>(handler_);
}

void TModalHook::SetRejectAll(bool rejectAll)
{
    rejectAll_ = rejectAll;
}
