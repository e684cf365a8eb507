/*
 * Builds three masked password edits and two buttons for the password windows; the caller supplies
 * the close caption. Prepare sets the colours and focus before use. Apply passes the three texts
 * to TPasswordChange::Run, shows the result as a done or info message over the top window, and
 * moves the focus to the field the result names. ClearNew empties the new and confirmation edits.
 */
#include "PasswordFields.h"

#include "ControlTag.h"
#include "MessageBoxes.h"
#include "PasswordChange.h"
#include "PasswordEcho.h"
#include "QXEdit.h"
#include "Session.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

TQXEdit* PasswordEdit(QWidget* parent, const QString& name)
{
    auto* edit = new TQXEdit(parent);
    edit->setObjectName(name);
    edit->setMaxLength(10);
    ShowAsPassword(*edit);
    // Its colours are its own, whatever the form's state.
    SetTag(edit, tagUntouched);
    return edit;
}

} // namespace

TPasswordFields::TPasswordFields(const QString& closeCaption, QWidget* parent)
    : QWidget(parent),
      OldEdit(PasswordEdit(this, "OldEdit")),
      NewEdit(PasswordEdit(this, "NewEdit")),
      ConfirmEdit(PasswordEdit(this, "ConfirmEdit")),
      ButtonOK(new QPushButton("确定[F3]", this)),
      ButtonClose(new QPushButton(closeCaption, this))
{
    ButtonOK->setObjectName("ButtonOK");
    ButtonClose->setObjectName("ButtonClose");
    // With auto-default off, Enter does not press a focused button by itself; the owning window's
    // key handling decides what Enter does.
    ButtonOK->setAutoDefault(false);
    ButtonClose->setAutoDefault(false);

    auto* fields = new QFormLayout;
    fields->addRow("老口令", OldEdit);
    fields->addRow("新口令", NewEdit);
    fields->addRow("确认新口令", ConfirmEdit);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ButtonOK);
    buttons->addWidget(ButtonClose);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(fields);
    layout->addSpacing(8);
    layout->addLayout(buttons);
    OldEdit->setMinimumWidth(180);
}

void TPasswordFields::Prepare()
{
    // All three edits are reset to the default colours on each Prepare.
    for (TQXEdit* edit : {OldEdit, NewEdit, ConfirmEdit}) {
        edit->SetColor(DefaultEditColor);
        edit->SetColorOnFocus(DefaultFocusColor);
    }
    OldEdit->setFocus();
}

bool TPasswordFields::Apply(const QString& userId)
{
    const TPasswordChange::TResult result =
        TPasswordChange::Run(userId, OldEdit->text(), NewEdit->text(), ConfirmEdit->text());
    if (result.Changed)
        ShowDone(result.Message, window());
    else
        ShowInfo(result.Message, window());
    // For example, a wrong old password names OldField, so the cursor goes back to 老口令; after a
    // success (NoField) the focus is left where it is.
    switch (result.Focus) {
    case TPasswordChange::OldField:
        OldEdit->setFocus();
        break;
    case TPasswordChange::NewField:
        NewEdit->setFocus();
        break;
    case TPasswordChange::ConfirmField:
        ConfirmEdit->setFocus();
        break;
    case TPasswordChange::NoField:
        break;
    }
    return result.Changed;
}

void TPasswordFields::ClearNew()
{
    NewEdit->clear();
    ConfirmEdit->clear();
}
