#pragma once

#include "ControlLook.h"
#include "DataControl.h"
#include "FieldLink.h"
#include "QXControl.h"

#include <QPlainTextEdit>

class TQXDataSource;

// A multi-line note bound to one field of the current record.
class TQXDBMemo : public QPlainTextEdit, public TQXControl, public TDataControl
{
    Q_OBJECT

public:
    explicit TQXDBMemo(QWidget* parent = nullptr);

    void Bind(TQXDataSource* source, const QString& field) { link_->Bind(source, field); }
    TQXDataSource* DataSource() const { return link_->Source(); }

    QWidget* Widget() override { return this; }
    void SetColor(const QColor& color) override;
    QColor Color() const override { return look_.Color; }
    void SetColorOnFocus(const QColor& color) override;
    QColor ColorOnFocus() const override { return look_.ColorOnFocus; }
    void SetReadOnly(bool readOnly) override { setReadOnly(readOnly); }
    bool IsReadOnly() const override { return isReadOnly(); }

    TQXQuery* BoundQuery() const override { return link_->Query(); }
    QString BoundField() const override { return link_->Field(); }
    QWidget* ControlWidget() override { return this; }
    QString DisplayText() const override { return toPlainText(); }
    bool TakesFieldFocus() const override { return false; }

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void ShowField();
    void Typed();

    TFieldLink* link_;
    TControlLook look_;
    bool showing_ = false;
};
