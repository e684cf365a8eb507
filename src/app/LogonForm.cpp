/*
 * Builds the logon dialog and fills the user box from TUserAccounts::ActiveUserIds. On 确定 it
 * checks the typed number and password through TUserAccounts::CheckLogin. A match fills the
 * session globals, notes whether the default password was used and accepts. A miss counts in
 * failures_ and lets the operator try again until the limit, after which the dialog rejects.
 */
#include "LogonForm.h"

#include "AppExceptionHandler.h"
#include "MessageBoxes.h"
#include "PasswordEcho.h"
#include "Session.h"
#include "SettingsStore.h"
#include "UserAccounts.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

void Colour(QWidget* control)
{
    QPalette palette = control->palette();
    palette.setColor(QPalette::Base, DefaultEditColor);
    control->setPalette(palette);
}

} // namespace

TLogonForm::TLogonForm(QWidget* parent)
    : TQXDialog(parent),
      UserIDBox(new QComboBox(this)),
      PasswordEdit(new QLineEdit(this)),
      ButtonOK(new QPushButton("确定[F3]", this)),
      ButtonCancel(new QPushButton("取消[F4]", this))
{
    setObjectName("LogonForm");
    setWindowTitle("用户登陆窗口");
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    UserIDBox->setObjectName("UserIDBox");
    // Numbers not in the list can be typed, and NoInsert keeps Enter from adding them to the list.
    UserIDBox->setEditable(true);
    UserIDBox->setInsertPolicy(QComboBox::NoInsert);
    UserIDBox->setMinimumWidth(200);
    PasswordEdit->setObjectName("PasswordEdit");
    ShowAsPassword(*PasswordEdit);
    PasswordEdit->setMaxLength(10);
    Colour(UserIDBox);
    Colour(PasswordEdit);

    auto* fields = new QFormLayout;
    fields->addRow("用户编号", UserIDBox);
    fields->addRow("用户口令", PasswordEdit);

    ButtonOK->setAutoDefault(false);
    ButtonCancel->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ButtonOK);
    buttons->addWidget(ButtonCancel);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addSpacing(8);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    SetConfirmButton(ButtonOK);
    SetCloseButton(ButtonCancel);
    connect(ButtonOK, &QPushButton::clicked, this, &TLogonForm::TryLogin);
    connect(ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);

    try {
        // If loading fails, HandleAppException is told and the list stays empty, but a number can
        // still be typed.
        UserIDBox->addItems(TUserAccounts::ActiveUserIds());
    } catch (const std::exception& error) {
        HandleAppException(error);
    }
    // No user is preselected, so the box starts with no index and an empty text.
    UserIDBox->setCurrentIndex(-1);
    UserIDBox->setEditText(QString());
    CentreOnScreen();
}

void TLogonForm::showEvent(QShowEvent* event)
{
    TQXDialog::showEvent(event);
    UserIDBox->setFocus();
}

void TLogonForm::TryLogin()
{
    // Both entries are trimmed before the check, so surrounding spaces never count.
    const QString id = UserIDBox->currentText().trimmed();
    const QString password = PasswordEdit->text().trimmed();
    std::optional<TLoginUser> user;
    try {
        user = TUserAccounts::CheckLogin(id, password);
    } catch (const std::exception& error) {
        HandleAppException(error);
        // An exception during the check does not count as a failure.
        return;
    }
    if (user) {
        SessionUserName = user->Name;
        SessionUserId = user->Id;
        IsSysUser = user->IsSysUser;
        SessionImeName = RegReadString("QXMotraImes");
        // Compares the same trimmed text that CheckLogin accepted.
        defaultPasswordUsed_ = password == TUserAccounts::DefaultPassword();
        accept();
        return;
    }
    // Over three wrong tries failures_ goes from 0 to 3, and each try gets the same message. The
    // fourth wrong try finds failures_ at 3 and rejects the dialog.
    if (failures_ < 3) {
        ++failures_;
        ShowInfo("错误的用户编号或错误的口令", this);
        UserIDBox->setFocus();
        return;
    }
    ShowInfo("您可能是非法的用户,不能登陆系统", this);
    reject();
}
