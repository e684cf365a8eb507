/*
 * Reads and writes named settings stored as text in the rows of SYS_ID_TABLE in the main database,
 * and sets the working date from the computer's date.
 */
#include "SettingsTable.h"

#include "Clock.h"
#include "DateRoutines.h"
#include "MessageBoxes.h"
#include "QueryShortcuts.h"
#include "Session.h"

QString ReadSetting(const QString& name)
{
    return QueryString(MainDatabaseName, "SELECT AUTO_ID FROM SYS_ID_TABLE WHERE NAME_ID = :NAME_ID",
                       {{"NAME_ID", name}});
}

bool SettingIsOn(const QString& name)
{
    // Only the exact fixed word compared here counts as on; any other text is off.
    return ReadSetting(name) == "是";
}

void WriteSetting(const QString& name, const QString& value)
{
    const TParams params{{"NAME_ID", name}, {"AUTO_ID", value}};
    // The count chooses between update and insert, so the first write of a name inserts its row
    // and later writes update it.
    const double rows = QueryNumber(MainDatabaseName,
                                    "SELECT COUNT(*) FROM SYS_ID_TABLE WHERE NAME_ID = :NAME_ID", params);
    const bool written = rows > 0
        ? ExecSql(MainDatabaseName, "UPDATE SYS_ID_TABLE SET AUTO_ID = :AUTO_ID  WHERE NAME_ID = :NAME_ID", params)
        : ExecSql(MainDatabaseName, "INSERT INTO SYS_ID_TABLE(NAME_ID,AUTO_ID) VALUES(:NAME_ID,:AUTO_ID)", params);
    // A failed write is shown to the user rather than thrown.
    if (!written)
        ShowInfo("参数保存过程发生错误");
}

void RefreshWorkDate()
{
    // Local tables: the working date is the computer's date.
    WorkDate = TodayText();
}
