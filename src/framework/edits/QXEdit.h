#pragma once

#include "ColoredControl.h"
#include "EditKeyFilter.h"

#include <QLineEdit>

// The single-line edit of the screens: a focus colour and a typed-character
// filter by EditType.
class TQXEdit : public QLineEdit, public TColoredControl
{
    Q_OBJECT

public:
    explicit TQXEdit(QWidget* parent = nullptr);

    TEditType EditType() const { return editType_; }
    void SetEditType(TEditType type) { editType_ = type; }
    TSelectEvent OnSelect;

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
    void KeepSelectionSetMaxLength(int maxLength);
    bool HasMaxLength() const { return maxLength() != 32767; }
    bool WholeSelection() const { return hasSelectedText() && selectionStart() == 0; }
    bool AcceptsText(const QString& text);

    TEditType editType_ = TEditType::etString;
    bool readOnly_ = false;
};
