#pragma once

#include "ModalHook.h"

#include <QDialog>
#include <functional>

// Drives the next modal dialogs run through TModalHook with `drive`. A dialog
// that `drive` leaves open is ended with -1 and LeftOpen is set, so a test
// never hangs on a dialog that did not close.
class TDialogDriver
{
public:
    explicit TDialogDriver(std::function<void(QDialog&)> drive)
    {
        TModalHook::Set([this, drive](QDialog& dialog) {
            drive(dialog);
            if (dialog.isVisible()) {
                LeftOpen = true;
                dialog.QDialog::done(-1); // past any close check of the dialog
            }
        });
    }
    ~TDialogDriver() { TModalHook::Clear(); }
    TDialogDriver(const TDialogDriver&) = delete;
    TDialogDriver& operator=(const TDialogDriver&) = delete;

    bool LeftOpen = false;
};
