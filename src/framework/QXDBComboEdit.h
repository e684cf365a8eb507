#pragma once

#include "DataControl.h"
#include "FieldLink.h"
#include "QXComboEdit.h"

class TQXDataSource;

// A combo edit that shows and edits one field of the current record.
class TQXDBComboEdit : public TQXComboEdit, public TDataControl
{
    Q_OBJECT

public:
    explicit TQXDBComboEdit(QWidget* parent = nullptr);

    void Bind(TQXDataSource* source, const QString& field) { link_->Bind(source, field); }
    TQXDataSource* DataSource() const { return link_->Source(); }
    // Puts a value into the field (pickers do this); false outside an edit.
    bool SetFieldValue(const QString& value);

    TQXQuery* BoundQuery() const override { return link_->Query(); }
    QString BoundField() const override { return link_->Field(); }
    QWidget* ControlWidget() override { return this; }
    QString DisplayText() const override { return text(); }

private:
    TFieldLink* link_;
};
