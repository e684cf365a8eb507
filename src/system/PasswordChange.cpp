#include "PasswordChange.h"

#include "UserAccounts.h"

TPasswordChange::TResult TPasswordChange::Run(const QString& userId, const QString& oldPassword,
                                              const QString& newPassword, const QString& confirmation)
{
    const QString old = oldPassword.trimmed();
    const QString typed = newPassword.trimmed();
    const QString confirmed = confirmation.trimmed();
    if (old.isEmpty())
        return {false, "必须输入新口令", NewField};
    if (!TUserAccounts::PasswordMatches(userId, old))
        return {false, "错误的老口令", OldField};
    if (typed.isEmpty())
        return {false, "必须输入新口令", NewField};
    if (confirmed.isEmpty())
        return {false, "必须输入新口令", ConfirmField};
    if (typed != confirmed)
        return {false, "新口令与确认的新口令不一致", NewField};
    // Everyone knows the default password: keeping it would leave the
    // account open to all.
    if (typed == TUserAccounts::DefaultPassword())
        return {false, "新口令不能是初始口令", NewField};
    // Stored trimmed, so that it is what the login compares.
    if (!TUserAccounts::SetPassword(userId, typed))
        return {false, "口令改变过程发生错误", NewField};
    return {true, "口令改变成功", NoField};
}
