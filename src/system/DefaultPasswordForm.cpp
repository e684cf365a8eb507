/*
 * Builds the dialog shown while the user still has the initial password. The shared password
 * fields take the new password, and OK applies it to the session user; the dialog accepts only
 * when Apply succeeds. The fields are prepared each time the dialog is shown, and Enter on the
 * exit button moves focus instead of leaving.
 */
#include "DefaultPasswordForm.h"

#include "FocusChain.h"
#include "GuardedCall.h"
#include "PasswordFields.h"
#include "Session.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TDefaultPasswordForm::TDefaultPasswordForm(QWidget* parent)
    : TQXDialog(parent),
      HintLabel(new QLabel("您的口令还是初始口令,必须先修改口令才能使用系统。", this)),
      Fields(new TPasswordFields("退出[F4]", this))
{
    setObjectName("DefaultPasswordForm");
    setWindowTitle("用户口令修改窗口");
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    HintLabel->setObjectName("HintLabel");
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(HintLabel);
    layout->addSpacing(6);
    layout->addWidget(Fields);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    SetConfirmButton(Fields->ButtonOK);
    SetCloseButton(Fields->ButtonClose);
    // OK goes through TGuardedCall into Confirm; the exit button rejects the dialog.
    connect(Fields->ButtonOK, &QPushButton::clicked, this, [this] { TGuardedCall::Run([this] { Confirm(); }); });
    connect(Fields->ButtonClose, &QPushButton::clicked, this, &QDialog::reject);
    CentreOnScreen();
}

void TDefaultPasswordForm::showEvent(QShowEvent* event)
{
    TQXDialog::showEvent(event);
    // Prepare runs after the base showEvent, on every showing, not once at construction.
    Fields->Prepare();
}

// Enter on "退出[F4]" moves on like on a field: leaving takes F4 or a click.
bool TDefaultPasswordForm::PreviewKey(QKeyEvent& key, QWidget* target)
{
    const bool enter = key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter;
    // Any other key, or Enter on any other widget, returns false and is handled as usual.
    if (!enter || target != Fields->ButtonClose)
        return false;
    // Focus moves forward and true is returned, so Enter does not press the exit button.
    TFocusChain::Move(target, true);
    return true;
}

void TDefaultPasswordForm::Confirm()
{
    if (Fields->Apply(SessionUserId))
        accept();
}
