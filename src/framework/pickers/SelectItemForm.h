#pragma once

#include "QXDialog.h"

#include <QStringList>

class QButtonGroup;
class QGroupBox;
class QPushButton;
class QVBoxLayout;

// The choice dialog: a list of options of which one is chosen with 确定
// (or F3). Without a choice "必须选择一个选项"; the window's close box
// cancels. The first option is selected when none is at showing.
class TSelectItemForm : public TQXDialog
{
    Q_OBJECT

public:
    explicit TSelectItemForm(QWidget* parent = nullptr);

    QGroupBox* RadioGroup1;
    QPushButton* button_ok;

    void SetOptions(const QStringList& options);
    int OptionCount() const;
    // The selected option, 0-based; -1 when none is selected.
    int ItemIndex() const;
    void SetItemIndex(int index);

    // The height of the option list for `count` options.
    static int ListHeight(int count);

protected:
    void showEvent(QShowEvent* event) override;
    QVBoxLayout* ButtonLayout() const { return buttonLayout_; }

private:
    void OkClick();

    QButtonGroup* group_;
    QVBoxLayout* optionLayout_;
    QVBoxLayout* buttonLayout_;
};
