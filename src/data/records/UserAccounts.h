#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// An operator who may log in.
struct TLoginUser
{
    QString Id;
    QString Name;
    bool IsSysUser = false;
};

// Reads and writes the operators of SYS_USER_TABLE for login and enrolment.
class TUserAccounts
{
public:
    // Number of system administrators (SYS_USER "是").
    static int AdministratorCount();
    // Numbers of the accounts that may log in, in table order.
    static QStringList ActiveUserIds();
    // The active account with this number and password; nothing otherwise.
    static std::optional<TLoginUser> CheckLogin(const QString& id, const QString& password);
    // Removes any user of this number, then inserts the administrator. False
    // when either statement fails.
    static bool ReplaceWithAdministrator(const QString& id, const QString& name, const QString& password,
                                         const QString& createDate);

    // The password every new user starts with, and that a reset gives back.
    static const QString& DefaultPassword();
    // True when `password` is that of the user with this number, whether the
    // account is stopped or not.
    static bool PasswordMatches(const QString& id, const QString& password);
    // True while the user's password is still the default one.
    static bool HasDefaultPassword(const QString& id);
    // Stores the hash of `password` as the user's password; false when the
    // statement fails or no such user exists.
    static bool SetPassword(const QString& id, const QString& password);
};
