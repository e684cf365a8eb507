#pragma once

#include "ColoredControl.h"
#include "EditKeyFilter.h"

#include <QComboBox>

class TQXEdit;

// The drop-down list of the screens, with a focus colour; an editable one
// filters what is typed by EditType. Read-only, it shows its value and
// offers no choice.
class TQXComboBox : public QComboBox, public TColoredControl
{
    Q_OBJECT

public:
    explicit TQXComboBox(QWidget* parent = nullptr);

    // Editable boxes type into a filtering edit.
    void SetEditable(bool editable);
    TEditType EditType() const { return editType_; }
    void SetEditType(TEditType type);

    void SetReadOnly(bool readOnly) override;
    bool IsReadOnly() const override { return readOnly_; }

    void showPopup() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    TEditType editType_ = TEditType::etString;
    bool readOnly_ = false;
};
