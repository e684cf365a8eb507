#pragma once

#include "ColoredControl.h"
#include "LinkedDataControl.h"
#include "LookupList.h"

#include <QListWidget>

// A list of look-up choices: the row whose key is the field's value is
// selected; choosing another row writes its key while the record is edited.
class TQXDBLookupListBox : public QListWidget, public TColoredControl, public TLinkedDataControl
{
    Q_OBJECT

public:
    explicit TQXDBLookupListBox(QWidget* parent = nullptr);

    void SetLookup(TQXQuery* list, const QString& keyField, const QString& listField);

    void SetReadOnly(bool readOnly) override { readOnly_ = readOnly; }
    bool IsReadOnly() const override { return readOnly_; }

    QString DisplayText() const override;
    bool TakesFieldFocus() const override { return false; }

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void ShowField();
    void Chosen(int row);

    TLookupList lookup_;
    bool readOnly_ = false;
    bool showing_ = false;
};
