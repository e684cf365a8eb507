#pragma once

#include "LinkedDataControl.h"
#include "LookupList.h"
#include "QXComboBox.h"

// A drop-down of look-up choices: shows the text of the row whose key is the
// field's value, and writes the chosen row's key into the field.
class TQXDBLookupComboBox : public TQXComboBox, public TLinkedDataControl
{
    Q_OBJECT

public:
    explicit TQXDBLookupComboBox(QWidget* parent = nullptr);

    void SetLookup(TQXQuery* list, const QString& keyField, const QString& listField);

    QString DisplayText() const override { return currentText(); }

private:
    void ShowField();
    void Chosen(int index);

    TLookupList lookup_;
};
