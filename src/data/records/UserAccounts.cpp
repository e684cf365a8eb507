/*
 * Reads and updates SYS_USER_TABLE in the main database through TDatabaseEngine::Run, QueryNumber
 * and ExecSql, always binding the user number as a named parameter. Passwords are stored only as
 * TPasswordHash::Make output, so checks fetch the stored hash and compare it with
 * TPasswordHash::Verify row by row instead of matching in SQL. HasDefaultPassword is built on
 * PasswordMatches, and SetPassword and ReplaceWithAdministrator both hash before writing.
 */
#include "UserAccounts.h"

#include "PasswordHash.h"
#include "QueryShortcuts.h"
#include "Session.h"

int TUserAccounts::AdministratorCount()
{
    return static_cast<int>(
        QueryNumber(MainDatabaseName, "SELECT  Count(USE_ID) from SYS_USER_TABLE WHERE  SYS_USER ='是'"));
}

QStringList TUserAccounts::ActiveUserIds()
{
    QStringList ids;
    QSqlQuery query = TDatabaseEngine::Run(MainDatabaseName,
                                           "SELECT  USE_ID from SYS_USER_TABLE WHERE STOP_RIGHT ='有效'");
    while (query.next())
        ids << query.value(0).toString();
    return ids;
}

std::optional<TLoginUser> TUserAccounts::CheckLogin(const QString& id, const QString& password)
{
    QSqlQuery query = TDatabaseEngine::Run(
        MainDatabaseName,
        "SELECT  USE_ID,USE_NAME,SYS_USER,STOP_RIGHT,USE_PASSWORD from SYS_USER_TABLE "
        "where USE_ID = :USE_ID and STOP_RIGHT ='有效'",
        {{"USE_ID", id}});
    // Every row with this number is tried, so the first row whose hash verifies gives the user; no
    // row, or no match, falls through to nullopt.
    while (query.next()) {
        // IsSysUser is set only when SYS_USER is exactly "是".
        if (TPasswordHash::Verify(password, query.value("USE_PASSWORD").toString()))
            return TLoginUser{query.value("USE_ID").toString(), query.value("USE_NAME").toString(),
                              query.value("SYS_USER").toString() == "是"};
    }
    return std::nullopt;
}

bool TUserAccounts::ReplaceWithAdministrator(const QString& id, const QString& name, const QString& password,
                                             const QString& createDate)
{
    // The delete runs first so the insert never meets an existing row of this number; if the
    // insert then fails, the old row is already gone.
    if (!ExecSql(MainDatabaseName, "DELETE  FROM SYS_USER_TABLE WHERE USE_ID = :USE_ID", {{"USE_ID", id}}))
        return false;
    // The given name fills both USE_NAME and CREATE_NAME; SYS_USER and STOP_RIGHT are fixed in the
    // statement.
    return ExecSql(MainDatabaseName,
                   "INSERT INTO SYS_USER_TABLE(USE_PASSWORD,USE_ID,USE_NAME,SYS_USER,STOP_RIGHT,CREATE_NAME,CREATE_DATE) "
                   "VALUES(:USE_PASSWORD,:USE_ID,:USE_NAME,'是','有效',:USE_NAME,:CREATE_DATE)",
                   {{"USE_PASSWORD", TPasswordHash::Make(password)},
                    {"USE_ID", id},
                    {"USE_NAME", name},
                    {"CREATE_DATE", createDate}});
}

const QString& TUserAccounts::DefaultPassword()
{
    // A function-local static, built on the first call and shared by every caller.
    static const QString password = "247";
    return password;
}

bool TUserAccounts::PasswordMatches(const QString& id, const QString& password)
{
    // No STOP_RIGHT condition here, unlike CheckLogin.
    QSqlQuery query = TDatabaseEngine::Run(MainDatabaseName,
                                           "SELECT USE_PASSWORD from SYS_USER_TABLE where USE_ID = :USE_ID",
                                           {{"USE_ID", id}});
    while (query.next()) {
        if (TPasswordHash::Verify(password, query.value(0).toString()))
            return true;
    }
    return false;
}

bool TUserAccounts::HasDefaultPassword(const QString& id)
{
    return PasswordMatches(id, DefaultPassword());
}

bool TUserAccounts::SetPassword(const QString& id, const QString& password)
{
    const TParams key{{"USE_ID", id}};
    // Checked first because an UPDATE that matches no row still succeeds; without it an unknown
    // number would report true.
    if (QueryNumber(MainDatabaseName, "SELECT COUNT(*) FROM SYS_USER_TABLE WHERE USE_ID = :USE_ID", key) < 1)
        return false;
    return ExecSql(MainDatabaseName, "Update SYS_USER_TABLE set USE_PASSWORD  = :USE_PASSWORD where  USE_ID  = :USE_ID",
                   {{"USE_PASSWORD", TPasswordHash::Make(password)}, {"USE_ID", id}});
}
