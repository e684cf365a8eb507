/*
 * Turns on password echo and sets a fixed mask character through the edit's style sheet.
 */
#include "PasswordEcho.h"

#include <QLineEdit>

void ShowAsPassword(QLineEdit& edit)
{
    edit.setEchoMode(QLineEdit::Password);
    edit.setStyleSheet("QLineEdit { lineedit-password-character: 42; }"); // '*'
}
