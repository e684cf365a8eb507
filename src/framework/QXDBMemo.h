/*
 * Declares the field-bound memo, a plain-text editor that is also a coloured control and a linked
 * data control. Its read-only state is the editor's own. Its colours live in a look that is
 * reapplied on focus changes. It reports that it does not take the field focus.
 */
#pragma once

#include "ControlLook.h"
#include "LinkedDataControl.h"
#include "QXControl.h"

#include <QPlainTextEdit>

// A multi-line note bound to one field of the current record.
class TQXDBMemo : public QPlainTextEdit, public TQXControl, public TLinkedDataControl
{
    Q_OBJECT

public:
    explicit TQXDBMemo(QWidget* parent = nullptr);

    QWidget* Widget() override { return this; }
    void SetColor(const QColor& color) override;
    QColor Color() const override { return look_.Color; }
    void SetColorOnFocus(const QColor& color) override;
    QColor ColorOnFocus() const override { return look_.ColorOnFocus; }
    void SetReadOnly(bool readOnly) override { setReadOnly(readOnly); }
    bool IsReadOnly() const override { return isReadOnly(); }

    QString DisplayText() const override { return toPlainText(); }
    bool TakesFieldFocus() const override { return false; }

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void ShowField();
    void Typed();

    TControlLook look_;
    bool showing_ = false;
};
