/*
 * Reads and writes operator rights held in SYS_RIGHT_TABLE, one row per operator, program group
 * and program, each right a text column. Read first resolves the group and program names to ids,
 * then turns the whole row into a TRightsRecord. ReadRight and WriteRight work on one column,
 * picked by a TRightIndex through RightColumns, using ids the caller already has.
 */
#include "Rights.h"

#include "MessageBoxes.h"
#include "QueryShortcuts.h"
#include "RowReader.h"

const QStringList& TRights::RightColumns()
{
    // The order here must match TRightIndex, since ReadRight and WriteRight pick a column by that
    // index.
    static const QStringList columns{"ADD_RIGHT",   "EDIT_RIGHT",   "DElETE_RIGHT",  "BROWSE_RIGHT",
                                     "PRINT_RIGHT", "VERIFY_RIGHT", "CURRENCY_RIGHT"};
    return columns;
}

TRightsRecord TRights::Read(const QString& databaseName, const QString& group, const QString& program,
                            const QString& userId)
{
    const int groupId = static_cast<int>(QueryNumber(
        databaseName, "SELECT COMPOSE_ID FROM  SYS_COMPOSE_TABLE WHERE COMPOSE_NAME =:NAME", {{"NAME", group}}));
    // The program lookup is bound to the group id, so a program name is only found within its
    // group.
    const int programId = static_cast<int>(
        QueryNumber(databaseName, "SELECT PROGRAM_ID FROM  SYS_PROGRAM_TABLE WHERE PROGRAM_NAME =:NAME and COMPOSE_ID =:GROUP",
                    {{"NAME", program}, {"GROUP", groupId}}));
    const TRowSet rows = TRowReader::ReadAll(
        databaseName,
        "SELECT ADD_RIGHT,EDIT_RIGHT,DELETE_RIGHT,BROWSE_RIGHT,PRINT_RIGHT,VERIFY_RIGHT,CURRENCY_RIGHT FROM  "
        "SYS_RIGHT_TABLE WHERE COMPOSE_ID =:GROUP and PROGRAM_ID =:PROGRAM and USE_ID =:USER",
        {{"GROUP", groupId}, {"PROGRAM", programId}, {"USER", userId}});
    TRightsRecord rights;
    if (rows.Rows.empty())
        return rights;
    const TDataRow& row = rows.Rows.front();
    // The enum values double as positions in the SELECT list above, whose columns are in the
    // enum's order. Any text other than exactly "是", including an empty value, counts as not
    // granted.
    auto granted = [&row](int index) { return row[static_cast<std::size_t>(index)].toString() == "是"; };
    rights.Add = granted(AddRight);
    rights.Edit = granted(EditRight);
    rights.Delete = granted(DeleteRight);
    rights.Browse = granted(BrowseRight);
    rights.Print = granted(PrintRight);
    rights.Verify = granted(VerifyRight);
    rights.Currency = granted(CurrencyRight);
    return rights;
}

QString TRights::ReadRight(const QString& databaseName, const QString& userId, int groupId, int programId,
                           int rightIndex)
{
    // An index outside 0 to 6 falls back to ADD_RIGHT through QStringList::value, so only names
    // from the fixed list ever reach the statement text.
    const QVariant value = QueryValues(
        databaseName,
        "SELECT " + RightColumns().value(rightIndex, "ADD_RIGHT")
            + " FROM SYS_RIGHT_TABLE WHERE USE_ID = :USER AND COMPOSE_ID = :GROUP AND PROGRAM_ID = :PROGRAM",
        {{"USER", userId}, {"GROUP", groupId}, {"PROGRAM", programId}});
    // A null result reads as "否".
    return value.isNull() ? "否" : value.toString();
}

void TRights::WriteRight(const QString& databaseName, const QString& userId, int groupId, int programId,
                         const QString& value, int rightIndex)
{
    if (databaseName.isEmpty()) {
        ShowInfo("DataBaseName必须有一个值");
        return;
    }
    const QString column = RightColumns().value(rightIndex, "ADD_RIGHT");
    const TParams params{{"USER", userId}, {"GROUP", groupId}, {"PROGRAM", programId}, {"VALUE", value}};
    const bool exists = !TRowReader::ReadAll(databaseName,
                                             "SELECT * FROM SYS_RIGHT_TABLE WHERE USE_ID = :USER AND COMPOSE_ID = "
                                             ":GROUP AND PROGRAM_ID = :PROGRAM",
                                             params)
                             .Rows.empty();
    // Only the chosen column is written; an inserted row names no other right column.
    if (exists)
        ExecSql(databaseName,
                "UPDATE SYS_RIGHT_TABLE SET " + column
                    + " = :VALUE WHERE USE_ID = :USER AND COMPOSE_ID = :GROUP AND PROGRAM_ID = :PROGRAM ",
                params);
    else
        ExecSql(databaseName,
                " INSERT INTO SYS_RIGHT_TABLE(USE_ID,COMPOSE_ID,PROGRAM_ID, " + column
                    + ") VALUES(:USER, :GROUP,:PROGRAM,:VALUE)",
                params);
}
