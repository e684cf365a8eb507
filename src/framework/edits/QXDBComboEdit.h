#pragma once

#include "LinkedDataControl.h"
#include "QXComboEdit.h"

// A combo edit that shows and edits one field of the current record.
class TQXDBComboEdit : public TQXComboEdit, public TLinkedDataControl
{
    Q_OBJECT

public:
    explicit TQXDBComboEdit(QWidget* parent = nullptr);

    // Puts a value into the field (pickers do this); false outside an edit.
    bool SetFieldValue(const QString& value);

    QString DisplayText() const override { return text(); }
};
