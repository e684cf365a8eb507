/*
 * Declares a multi-line text control bound to one field. Its read-only state is the widget's own,
 * its display text is the plain text, and it does not take field focus; showing_ marks text the
 * control sets itself.
 */
#pragma once

#include "ColoredControl.h"
#include "LinkedDataControl.h"

#include <QPlainTextEdit>

// A multi-line note bound to one field of the current record.
class TQXDBMemo : public QPlainTextEdit, public TColoredControl, public TLinkedDataControl
{
    Q_OBJECT

public:
    explicit TQXDBMemo(QWidget* parent = nullptr);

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

    bool showing_ = false;
};
