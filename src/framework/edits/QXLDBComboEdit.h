#pragma once

#include "LinkedDataControl.h"
#include "QXLComboEdit.h"

// A labelled combo edit bound to one field of the current record.
class TQXLDBComboEdit : public TQXLComboEdit, public TLinkedDataControl
{
    Q_OBJECT

public:
    explicit TQXLDBComboEdit(QWidget* parent = nullptr);

    QString DisplayText() const override { return text(); }
};
