#pragma once

#include <QString>

// The checks and the write of a password change, in the order the password
// window makes them. Passwords are compared with the stored hash and stored
// hashed; blanks around what was typed do not count, as at the login.
class TPasswordChange
{
public:
    enum TField { NoField, OldField, NewField, ConfirmField };

    struct TResult
    {
        bool Changed = false;
        QString Message;       // to show, also after a change
        TField Focus = NoField; // where the operator corrects
    };

    static TResult Run(const QString& userId, const QString& oldPassword, const QString& newPassword,
                       const QString& confirmation);
};
