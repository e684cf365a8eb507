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
};
