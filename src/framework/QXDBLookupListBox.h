#pragma once

#include "ControlLook.h"
#include "DataControl.h"
#include "FieldLink.h"
#include "LookupList.h"
#include "QXControl.h"

#include <QListWidget>

class TQXDataSource;

// A list of look-up choices: the row whose key is the field's value is
// selected; choosing another row writes its key while the record is edited.
class TQXDBLookupListBox : public QListWidget, public TQXControl, public TDataControl
{
    Q_OBJECT

public:
    explicit TQXDBLookupListBox(QWidget* parent = nullptr);

    void Bind(TQXDataSource* source, const QString& field) { link_->Bind(source, field); }
    void SetLookup(TQXQuery* list, const QString& keyField, const QString& listField);

    QWidget* Widget() override { return this; }
    void SetColor(const QColor& color) override;
    QColor Color() const override { return look_.Color; }
    void SetColorOnFocus(const QColor& color) override;
    QColor ColorOnFocus() const override { return look_.ColorOnFocus; }
    void SetReadOnly(bool readOnly) override { readOnly_ = readOnly; }
    bool IsReadOnly() const override { return readOnly_; }

    TQXQuery* BoundQuery() const override { return link_->Query(); }
    QString BoundField() const override { return link_->Field(); }
    QWidget* ControlWidget() override { return this; }
    QString DisplayText() const override;
    bool TakesFieldFocus() const override { return false; }

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void ShowField();
    void Chosen(int row);

    TFieldLink* link_;
    TLookupList lookup_;
    TControlLook look_;
    bool readOnly_ = false;
    bool showing_ = false;
};
