#pragma once

#include "QXDialog.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// "用户登陆窗口": the operator picks or types his number and types his password.
// Three wrong attempts are told; the fourth ends the program.
class TLogonForm : public TQXDialog
{
    Q_OBJECT

public:
    explicit TLogonForm(QWidget* parent = nullptr);

    QComboBox* UserIDBox;
    QLineEdit* PasswordEdit;
    QPushButton* ButtonOK;
    QPushButton* ButtonCancel;

    // True after a login with the default password: the operator must
    // choose his own before he works.
    bool DefaultPasswordUsed() const { return defaultPasswordUsed_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void TryLogin();

    int failures_ = 0;
    bool defaultPasswordUsed_ = false;
};
