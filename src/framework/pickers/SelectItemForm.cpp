/*
 * A single-choice dialog. SetOptions rebuilds radio buttons in a QButtonGroup with ids 0..n-1 in
 * the order given, so ItemIndex is simply the checked id, or -1 when none is checked. The option
 * box's height is fixed from the option count. On show, the first option is checked if none is. OK
 * refuses only when nothing is checked, which after showing can happen only with no options.
 */
#include "SelectItemForm.h"

#include "MessageBoxes.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// The option list's height when the number of options does not set it.
constexpr int DesignListHeight = 161;

} // namespace

TSelectItemForm::TSelectItemForm(QWidget* parent)
    : TQXDialog(parent),
      RadioGroup1(new QGroupBox(this)),
      button_ok(new QPushButton("确定", this)),
      group_(new QButtonGroup(this)),
      optionLayout_(new QVBoxLayout(RadioGroup1)),
      buttonLayout_(new QVBoxLayout)
{
    setObjectName("SelectItemForm");
    setWindowTitle("打印选择窗口");
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    RadioGroup1->setObjectName("RadioGroup1");
    button_ok->setObjectName("button_ok");
    button_ok->setAutoDefault(false);
    SetConfirmButton(button_ok);
    SetOptionsConfirmWithEnter();
    connect(button_ok, &QPushButton::clicked, this, &TSelectItemForm::OkClick);

    buttonLayout_->addWidget(button_ok);
    buttonLayout_->addStretch();
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(RadioGroup1, 1);
    layout->addLayout(buttonLayout_);
    RadioGroup1->setMinimumWidth(220);
    RadioGroup1->setFixedHeight(DesignListHeight);
}

void TSelectItemForm::SetOptions(const QStringList& options)
{
    // Old buttons are removed from the group and deleted before the new ones are added, so ids
    // start again at 0.
    for (QAbstractButton* button : group_->buttons()) {
        group_->removeButton(button);
        delete button;
    }
    for (const QString& option : options) {
        auto* button = new QRadioButton(option, RadioGroup1);
        // Using the current button count as the id numbers the buttons 0, 1, 2 … in list order.
        group_->addButton(button, static_cast<int>(group_->buttons().size()));
        optionLayout_->addWidget(button);
    }
    RadioGroup1->setFixedHeight(ListHeight(static_cast<int>(options.size())));
    // The box height is fixed from the count, and adjustSize then fits the window around it.
    adjustSize();
}

int TSelectItemForm::OptionCount() const
{
    return static_cast<int>(group_->buttons().size());
}

int TSelectItemForm::ItemIndex() const
{
    return group_->checkedId();
}

void TSelectItemForm::SetItemIndex(int index)
{
    // Any index without a button, including -1, clears every choice instead.
    if (QAbstractButton* button = group_->button(index)) {
        button->setChecked(true);
        return;
    }
    // An exclusive group cannot uncheck its last choice by itself.
    group_->setExclusive(false);
    for (QAbstractButton* button : group_->buttons())
        button->setChecked(false);
    group_->setExclusive(true);
}

int TSelectItemForm::ListHeight(int count)
{
    // Two options give 89, three 113 and four 129. Every other count, including 0, 1 and five or
    // more, gives the default 161.
    switch (count) {
    case 2:
        return 89;
    case 3:
        return 113;
    case 4:
        return 129;
    default:
        return DesignListHeight;
    }
}

void TSelectItemForm::showEvent(QShowEvent* event)
{
    TQXDialog::showEvent(event);
    if (ItemIndex() < 0)
        SetItemIndex(0);
    if (QAbstractButton* checked = group_->checkedButton())
        checked->setFocus();
}

void TSelectItemForm::OkClick()
{
    if (ItemIndex() < 0) {
        ShowInfo("必须选择一个选项", this);
        return;
    }
    accept();
}
