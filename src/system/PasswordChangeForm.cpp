/*
 * Hosts TPasswordFields in the 用户口令修改窗口 for the logged-in operator. FormShow resets the field
 * colours and puts the cursor in 老口令. F3 or 确定 applies the change for SessionUserId and closes on
 * success; F4 or 关闭 closes. Both ways out clear the new and confirmation fields, and a key preview
 * installed in the constructor turns F3, F4 and Enter into these actions.
 */
#include "PasswordChangeForm.h"

#include "FocusChain.h"
#include "GuardedCall.h"
#include "KeyPreview.h"
#include "PasswordFields.h"
#include "Session.h"

#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

TPasswordChangeForm::TPasswordChangeForm(QWidget* owner)
    : TQXBaseForm(owner), Fields(new TPasswordFields("关闭[F4]", this))
{
    setObjectName("PasswordChangeForm");
    setWindowTitle("用户口令修改窗口");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 12);
    layout->addWidget(Fields);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    connect(Fields->ButtonOK, &QPushButton::clicked, this, [this] { TGuardedCall::Run([this] { Confirm(); }); });
    connect(Fields->ButtonClose, &QPushButton::clicked, this, &TPasswordChangeForm::CloseWindow);
    // Seen before the rights companion's Enter handling.
    new TKeyPreview(this, [this](QKeyEvent& key, QWidget* target) { return PreviewKey(key, target); });
}

void TPasswordChangeForm::FormShow()
{
    TQXBaseForm::FormShow();
    Fields->Prepare();
}

// F3 confirms and F4 closes; Enter presses "确定[F3]" and moves on from
// anything else, "关闭[F4]" included.
bool TPasswordChangeForm::PreviewKey(QKeyEvent& key, QWidget* target)
{
    // Ctrl and Alt combinations pass through untouched.
    if (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier))
        return false;
    switch (key.key()) {
    case Qt::Key_F3:
        Fields->ButtonOK->click();
        return true;
    case Qt::Key_F4:
        Fields->ButtonClose->click();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (target == Fields->ButtonOK) {
            Fields->ButtonOK->click();
            return true;
        }
        // From any other control, including 关闭[F4], Enter moves the focus forward along the chain
        // instead of pressing it.
        TFocusChain::Move(target, true);
        return true;
    default:
        return false;
    }
}

void TPasswordChangeForm::Confirm()
{
    // On failure Apply has already shown the reason and focused the field to correct; the window
    // stays open.
    if (!Fields->Apply(SessionUserId))
        return;
    Fields->ClearNew();
    close();
}

void TPasswordChangeForm::CloseWindow()
{
    // Only the new and confirmation fields are cleared; the old password text stays.
    Fields->ClearNew();
    close();
}
