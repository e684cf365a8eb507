/*
 * Declares the base single-line edit, a line edit that filters typed characters by its edit type
 * and keeps a background look with an optional focus colour. Key presses and input-method events
 * are where typed text reaches it; TypingAllowed lets subclasses refuse typing without blocking
 * text set by code.
 */
#pragma once

#include "ControlLook.h"
#include "EditKeyFilter.h"
#include "QXControl.h"

#include <QLineEdit>

// The single-line edit of the screens: a focus colour and a typed-character
// filter by EditType.
class TQXEdit : public QLineEdit, public TQXControl
{
    Q_OBJECT

public:
    explicit TQXEdit(QWidget* parent = nullptr);

    TEditType EditType() const { return editType_; }
    void SetEditType(TEditType type) { editType_ = type; }
    void SetFocusColorChange(bool change);
    bool FocusColorChange() const { return look_.FocusColorChange; }
    TSelectEvent OnSelect;

    QWidget* Widget() override { return this; }
    void SetColor(const QColor& color) override;
    QColor Color() const override { return look_.Color; }
    void SetColorOnFocus(const QColor& color) override;
    QColor ColorOnFocus() const override { return look_.ColorOnFocus; }
    void SetReadOnly(bool readOnly) override;
    bool IsReadOnly() const override { return readOnly_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    // Combo edits may stop typing while the screen still sets the text.
    virtual bool TypingAllowed() const { return true; }
    void UpdateReadOnly();

private:
    // QLineEdit's default maximum length is 32767, so any other value means one was set.
    bool HasMaxLength() const { return maxLength() != 32767; }
    // True when a selection starts at the first character, as after an automatic select-all; the
    // filter then treats the edit as empty.
    bool WholeSelection() const { return hasSelectedText() && selectionStart() == 0; }
    bool AcceptsText(const QString& text);

    TEditType editType_ = TEditType::etString;
    TControlLook look_;
    bool readOnly_ = false;
};
