#pragma once

#include "FunctionKeys.h"

class QPushButton;
class TQXDataSource;

// The standard buttons of a pop-up record form by their role, and what the
// forms do with them alike: hand them to the data source, give them their
// function keys and follow the operator's rights.
struct TPopButtons
{
    QPushButton* Add = nullptr;
    QPushButton* Edit = nullptr;
    QPushButton* Delete = nullptr;
    QPushButton* Save = nullptr;
    QPushButton* Cancel = nullptr;
    QPushButton* Find = nullptr;
    QPushButton* Print = nullptr;
    QPushButton* Ok = nullptr;
    QPushButton* Close = nullptr;

    // The data source turns the buttons on and off with its state; save and
    // cancel start off, as nothing is being added or edited yet.
    void LinkTo(TQXDataSource& source) const;
    // F3 OK, F5 add, F6 edit, F7 delete, F8 save, F9 cancel, F10 find,
    // F11 print and F12 close.
    TFunctionKeys Keys() const;
    // Add, edit and delete need the edit right, print the print right.
    void ApplyRights(bool editRight, bool printRight) const;
};
