/*
 * Drop-down list bound to one field of the current record through a TFieldLink, which holds the
 * data source and field name. The TDataControl overrides report the bound query, the field and the
 * shown text to the framework.
 */
#pragma once

#include "DataControl.h"
#include "FieldLink.h"
#include "QXComboBox.h"

class TQXDataSource;

// A drop-down list whose chosen (or typed) text is one field of the current
// record.
class TQXDBComboBox : public TQXComboBox, public TDataControl
{
    Q_OBJECT

public:
    explicit TQXDBComboBox(QWidget* parent = nullptr);

    void Bind(TQXDataSource* source, const QString& field) { link_->Bind(source, field); }
    TQXDataSource* DataSource() const { return link_->Source(); }

    // The query, field and source all come from link_, so they are empty until Bind has been
    // called.
    TQXQuery* BoundQuery() const override { return link_->Query(); }
    QString BoundField() const override { return link_->Field(); }
    QWidget* ControlWidget() override { return this; }
    // The shown text is the combo's current text, whether chosen or typed.
    QString DisplayText() const override { return currentText(); }

private:
    void ShowField();
    void Chosen(const QString& text);

    TFieldLink* link_;
    bool showing_ = false;
};
