/*
 * Reads and writes named rows of SYS_ID_TABLE in the main database: NAME_ID names a setting and
 * AUTO_ID holds its text. WriteSetting and WriteSettings share one insert-or-update step and one
 * failure message. WriteSettings wraps its steps in a transaction.
 */
#include "SettingsTable.h"

#include "Clock.h"
#include "DateRoutines.h"
#include "MessageBoxes.h"
#include "QueryShortcuts.h"
#include "Session.h"
#include "Transaction.h"

QString ReadSetting(const QString& name)
{
    return QueryString(MainDatabaseName, "SELECT AUTO_ID FROM SYS_ID_TABLE WHERE NAME_ID = :NAME_ID",
                       {{"NAME_ID", name}});
}

bool SettingIsOn(const QString& name)
{
    // Only the exact text "是" is on; a missing row or "否" reads as off.
    return ReadSetting(name) == "是";
}

namespace {

bool Store(const QString& name, const QString& value)
{
    const TParams params{{"NAME_ID", name}, {"AUTO_ID", value}};
    // The count picks the statement: for example, 1 existing row gives the UPDATE and 0 rows the
    // INSERT.
    const double rows = QueryNumber(MainDatabaseName,
                                    "SELECT COUNT(*) FROM SYS_ID_TABLE WHERE NAME_ID = :NAME_ID", params);
    return rows > 0
        ? ExecSql(MainDatabaseName, "UPDATE SYS_ID_TABLE SET AUTO_ID = :AUTO_ID  WHERE NAME_ID = :NAME_ID", params)
        : ExecSql(MainDatabaseName, "INSERT INTO SYS_ID_TABLE(NAME_ID,AUTO_ID) VALUES(:NAME_ID,:AUTO_ID)", params);
}

void ReportFailure()
{
    const QString problem = TDatabaseEngine::WriteProblem(MainDatabaseName);
    // The engine's reason is added on a second line only when it gives one.
    ShowInfo(problem.isEmpty() ? QString("参数保存过程发生错误") : "参数保存过程发生错误\n" + problem);
}

} // namespace

void WriteSetting(const QString& name, const QString& value)
{
    if (!Store(name, value))
        ReportFailure();
}

bool WriteSettings(const QList<QPair<QString, QString>>& settings)
{
    // Without a Commit the unit rolls back when it goes.
    TTransaction transaction(MainDatabaseName);
    for (const auto& [name, value] : settings) {
        // The first failing setting stops the loop. Returning before Commit leaves the earlier
        // writes to the rollback.
        if (!Store(name, value)) {
            ReportFailure();
            return false;
        }
    }
    transaction.Commit();
    return true;
}

void RefreshWorkDate()
{
    // Local tables: the working date is the computer's date.
    WorkDate = TodayText();
}
