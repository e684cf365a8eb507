#pragma once

#include "DataControl.h"
#include "FieldLink.h"
#include "LookupList.h"
#include "QXComboBox.h"

class TQXDataSource;

// A drop-down of look-up choices: shows the text of the row whose key is the
// field's value, and writes the chosen row's key into the field.
class TQXDBLookupComboBox : public TQXComboBox, public TDataControl
{
    Q_OBJECT

public:
    explicit TQXDBLookupComboBox(QWidget* parent = nullptr);

    void Bind(TQXDataSource* source, const QString& field) { link_->Bind(source, field); }
    void SetLookup(TQXQuery* list, const QString& keyField, const QString& listField);

    TQXQuery* BoundQuery() const override { return link_->Query(); }
    QString BoundField() const override { return link_->Field(); }
    QWidget* ControlWidget() override { return this; }
    QString DisplayText() const override { return currentText(); }

private:
    void ShowField();
    void Chosen(int index);

    TFieldLink* link_;
    TLookupList lookup_;
};
