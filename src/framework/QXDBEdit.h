#pragma once

#include "LinkedDataControl.h"
#include "QXEdit.h"

// An edit that shows one field of the current record and writes what is
// typed back into it while the record is being added or edited.
class TQXDBEdit : public TQXEdit, public TLinkedDataControl
{
    Q_OBJECT

public:
    explicit TQXDBEdit(QWidget* parent = nullptr);

    QString DisplayText() const override { return text(); }
};
