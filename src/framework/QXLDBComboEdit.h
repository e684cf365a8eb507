/*
 * Declares a labelled combo edit bound to one field. Every binding question (source, query, field)
 * is answered by its field link rather than stored in the control.
 */
#pragma once

#include "DataControl.h"
#include "FieldLink.h"
#include "QXLComboEdit.h"

class TQXDataSource;

// A labelled combo edit bound to one field of the current record.
class TQXLDBComboEdit : public TQXLComboEdit, public TDataControl
{
    Q_OBJECT

public:
    explicit TQXLDBComboEdit(QWidget* parent = nullptr);

    void Bind(TQXDataSource* source, const QString& field) { link_->Bind(source, field); }
    TQXDataSource* DataSource() const { return link_->Source(); }

    TQXQuery* BoundQuery() const override { return link_->Query(); }
    QString BoundField() const override { return link_->Field(); }
    QWidget* ControlWidget() override { return this; }
    // The displayed text is the edit's own text, not read back from the field.
    QString DisplayText() const override { return text(); }

private:
    TFieldLink* link_;
};
