/*
 * Dialog with a non-editable status list plus OK and Close. Each show clears the choice, centres
 * the dialog and focuses the list. OK accepts only when some text is chosen, and Close rejects.
 * Status returns the list's current text.
 */
#include "SetStatusForm.h"

#include "MessageBoxes.h"
#include "QXComboBox.h"
#include "Session.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TSetStatusForm::TSetStatusForm(QWidget* parent)
    : TQXDialog(parent),
      ComboBox1(new TQXComboBox(this)),
      button_ok(new QPushButton("确定", this)),
      button_close(new QPushButton("关闭", this))
{
    setObjectName("SetStatusForm");
    setWindowTitle("状态选择窗口");
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint);
    ComboBox1->setObjectName("ComboBox1");
    ComboBox1->SetEditable(false);
    ComboBox1->SetColorOnFocus(DefaultFocusColor);
    ComboBox1->SetFocusColorChange(true);
    SetConfirmButton(button_ok);
    SetCloseButton(button_close);
    // OK goes through OkClick so that an empty choice is refused; Close rejects at once.
    connect(button_ok, &QPushButton::clicked, this, [this] { OkClick(); });
    connect(button_close, &QPushButton::clicked, this, &QDialog::reject);

    auto* choice = new QHBoxLayout;
    choice->addWidget(new QLabel("状态", this));
    choice->addWidget(ComboBox1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(button_ok);
    buttons->addWidget(button_close);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(choice);
    layout->addLayout(buttons);
    resize(300, 110);
}

QString TSetStatusForm::Status() const
{
    return ComboBox1->currentText();
}

void TSetStatusForm::showEvent(QShowEvent* event)
{
    TQXDialog::showEvent(event);
    // Index -1 empties the current text, so a choice from an earlier run does not carry over and
    // OK is refused until the user picks one.
    ComboBox1->setCurrentIndex(-1);
    CentreOnScreen();
    ComboBox1->setFocus();
}

void TSetStatusForm::OkClick()
{
    // The check is on text, so a list item whose text is empty is refused too.
    if (Status().isEmpty()) {
        ShowInfo("必须选择状态", this);
        ComboBox1->setFocus();
        return;
    }
    accept();
}
