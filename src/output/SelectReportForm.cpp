/*
 * A modal dialog offering up to three radio choices. AskReportChoice fills in the options,
 * preselects one, runs the dialog and returns the chosen index, or -1 when it is cancelled. Button
 * ids in the group are 0 to 2, matching option positions, so ItemIndex is directly an index into
 * the options. OK refuses to close while nothing is chosen.
 */
#include "SelectReportForm.h"

#include "MessageBoxes.h"

#include <QApplication>
#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TSelectReportForm::TSelectReportForm(QWidget* parent)
    : TQXDialog(parent),
      RadioButton1(new QRadioButton(this)),
      RadioButton2(new QRadioButton(this)),
      RadioButton3(new QRadioButton(this)),
      button_ok(new QPushButton("确定", this)),
      group_(new QButtonGroup(this))
{
    setObjectName("SelectReportForm");
    setWindowTitle("打印选择窗口");
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    button_ok->setObjectName("button_ok");
    button_ok->setAutoDefault(false);
    SetConfirmButton(button_ok);
    SetOptionsConfirmWithEnter();
    connect(button_ok, &QPushButton::clicked, this, &TSelectReportForm::OkClick);

    auto* options = new QGroupBox(this);
    auto* optionLayout = new QVBoxLayout(options);
    const QList<QRadioButton*> buttons{RadioButton1, RadioButton2, RadioButton3};
    for (int i = 0; i < buttons.size(); ++i) {
        buttons[i]->setObjectName("RadioButton" + QString::number(i + 1));
        // The buttons are moved into the group box so the box's layout and frame hold them.
        buttons[i]->setParent(options);
        optionLayout->addWidget(buttons[i]);
        // The id is the option's position, which checkedId later returns.
        group_->addButton(buttons[i], i);
    }
    options->setMinimumWidth(220);

    auto* buttonColumn = new QVBoxLayout;
    buttonColumn->addWidget(button_ok);
    buttonColumn->addStretch();
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(options, 1);
    layout->addLayout(buttonColumn);
}

void TSelectReportForm::SetOptions(const QStringList& options)
{
    const QList<QAbstractButton*> buttons = group_->buttons();
    for (int i = 0; i < buttons.size(); ++i) {
        // Options beyond the three buttons are not shown; with fewer options, the unused buttons
        // are hidden. For example, two options hide RadioButton3.
        const bool used = i < options.size();
        buttons[i]->setText(used ? options[i] : QString());
        buttons[i]->setVisible(used);
    }
    // Shrinks the dialog after buttons are hidden or texts change length.
    adjustSize();
}

int TSelectReportForm::ItemIndex() const
{
    return group_->checkedId();
}

void TSelectReportForm::SetItemIndex(int index)
{
    // Only a visible button can be preselected; a hidden one, or an index with no button (such as
    // -1), clears the choice instead.
    if (QAbstractButton* button = group_->button(index); button && button->isVisibleTo(this)) {
        button->setChecked(true);
        return;
    }
    // An exclusive group cannot uncheck its last choice by itself.
    group_->setExclusive(false);
    for (QAbstractButton* button : group_->buttons())
        button->setChecked(false);
    group_->setExclusive(true);
}

void TSelectReportForm::OkClick()
{
    // checkedId is -1 while no button is checked.
    if (ItemIndex() < 0) {
        ShowInfo("必须选择一个选项", this);
        return;
    }
    accept();
}

int AskReportChoice(const QString& title, const QStringList& options, int preselected)
{
    TSelectReportForm form(QApplication::activeWindow());
    form.SetOptions(options);
    form.setWindowTitle(title);
    form.SetItemIndex(preselected);
    form.raise();
    form.activateWindow();
    // Any result other than Accepted returns -1, so a cancelled dialog can never be mistaken for
    // the first option.
    if (form.RunModal() != QDialog::Accepted)
        return -1;
    return form.ItemIndex();
}
