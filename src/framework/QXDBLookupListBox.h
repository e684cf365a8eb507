#pragma once

#include "ControlLook.h"
#include "LinkedDataControl.h"
#include "LookupList.h"
#include "QXControl.h"

#include <QListWidget>

// A list of look-up choices: the row whose key is the field's value is
// selected; choosing another row writes its key while the record is edited.
class TQXDBLookupListBox : public QListWidget, public TQXControl, public TLinkedDataControl
{
    Q_OBJECT

public:
    explicit TQXDBLookupListBox(QWidget* parent = nullptr);

    void SetLookup(TQXQuery* list, const QString& keyField, const QString& listField);

    QWidget* Widget() override { return this; }
    void SetColor(const QColor& color) override;
    QColor Color() const override { return look_.Color; }
    void SetColorOnFocus(const QColor& color) override;
    QColor ColorOnFocus() const override { return look_.ColorOnFocus; }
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
    TControlLook look_;
    bool readOnly_ = false;
    bool showing_ = false;
};
