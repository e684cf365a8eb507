/*
 * Keeps a repair's cost entry: the ledger row whose MONEY_RECORD_ID and CAR_WORK_ID both hold the
 * repair's id and which books the part still owed as expenditure. Write fills that row from the
 * repair, inserting it with a category found or made by CategoryId, or updating it. Refresh
 * rewrites it only when it exists, and Remove deletes it. The owed amount comes from
 * TMoneyItemOwner::Repair, whose item condition leaves this row out, so the entry never counts
 * toward its own repair.
 */
#include "RepairCostEntry.h"

#include "MoneyItemOwner.h"
#include "MoneyRoutines.h"
#include "QueryShortcuts.h"
#include "Session.h"
#include "Transaction.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace {

// The id the made category gets: the earliest moment the category screen
// could have issued, so it never meets one of that screen's ids.

} // namespace

// Taken over from the repair row as they are, in both insert and update, so each name must be a
// column of both tables.
const QStringList& TRepairCostEntry::CopiedColumns()
{
    static const QStringList columns{"COMPANY_ID",  "EMPLOYEE_NAME", "CAR_RECORD_ID", "STATUS",
                                     "NOTE",        "VERIFY_NAME",   "VERIFY_DATE",   "EDIT_NAME",
                                     "EDIT_DATE",   "CREATE_NAME",   "CREATE_DATE"};
    return columns;
}

bool TRepairCostEntry::Exists(const QString& database, const QString& repairId)
{
    // Both conditions bind the same id, so a payment that merely carries the repair in CAR_WORK_ID
    // does not match.
    return !QueryString(database,
                        "SELECT MONEY_RECORD_ID FROM QX_INTO_OUT_MONEY_TABLE WHERE MONEY_RECORD_ID = :ID "
                        "AND CAR_WORK_ID = :ID",
                        {{"ID", repairId}})
                .isEmpty();
}

// The category made for the entries keeps its id whatever the operator
// renames it to; an installation that had a category of that name before
// the program made one books under that one.
QString TRepairCostEntry::CategoryId(const QString& database)
{
    // The made id is looked up first, so a made category is still found after it is renamed.
    const QString madeBefore =
        QueryString(database, "SELECT MONEY_TYPE_ID FROM QX_MONEY_INTO_OUT_TYPE_TABLE WHERE MONEY_TYPE_ID = :ID",
                    {{"ID", MadeCategoryId}});
    if (!madeBefore.isEmpty())
        return madeBefore;
    const QString named = QueryString(database,
                                      "SELECT MONEY_TYPE_ID FROM QX_MONEY_INTO_OUT_TYPE_TABLE "
                                      "WHERE MONEY_TYPE_NAME = :NAME ORDER BY PRIOR_ID,ORDER_ID",
                                      {{"NAME", CategoryName}});
    if (!named.isEmpty())
        return named;
    // The new category goes last among the children of G001: a largest ORDER_ID of 7 gives 8.
    const double lastOrder =
        QueryNumber(database, "SELECT MAX(ORDER_ID) FROM QX_MONEY_INTO_OUT_TYPE_TABLE WHERE PRIOR_ID = 'G001'");
    const bool made = ExecSql(database,
                              "INSERT INTO QX_MONEY_INTO_OUT_TYPE_TABLE(MONEY_TYPE_ID,PRIOR_ID,MONEY_TYPE_NAME,"
                              "ORDER_ID,CREATE_NAME,CREATE_DATE) VALUES(:ID,'G001',:NAME,:ORDER_ID,:USER,:DAY)",
                              {{"ID", MadeCategoryId},
                               {"NAME", CategoryName},
                               {"ORDER_ID", static_cast<int>(lastOrder) + 1},
                               {"USER", SessionUserName},
                               {"DAY", WorkDate}});
    // An empty id makes Write fail rather than insert an entry without a category.
    return made ? MadeCategoryId : QString();
}

bool TRepairCostEntry::Remove(const QString& database, const QString& repairId)
{
    return ExecSql(database,
                   "DELETE FROM QX_INTO_OUT_MONEY_TABLE WHERE MONEY_RECORD_ID = :ID AND CAR_WORK_ID = :ID",
                   {{"ID", repairId}});
}

bool TRepairCostEntry::Refresh(const QString& database, const QString& repairId)
{
    // A repair with no entry is left without one, and that counts as success.
    return !Exists(database, repairId) || Write(database, repairId);
}

bool TRepairCostEntry::Write(const QString& database, const QString& repairId)
{
    const std::unique_ptr<QSqlQuery> repair = OpenQuery(
        database,
        "SELECT CAR_REPAIR_DATE,CAR_REPAIR_MONEY," + CopiedColumns().join(',')
            + " FROM QX_CAR_REPAIR_TABLE WHERE CAR_REPAIR_ID = :ID",
        {{"ID", repairId}});
    // With no repair row there is nothing to copy, so this returns false before any write.
    if (!repair->first())
        return false;
    const bool exists = Exists(database, repairId);
    // A row with this record id but another CAR_WORK_ID already exists, so an insert would clash
    // with it.
    if (!exists && !QueryString(database, "SELECT MONEY_RECORD_ID FROM QX_INTO_OUT_MONEY_TABLE "
                                          "WHERE MONEY_RECORD_ID = :ID",
                                {{"ID", repairId}})
                        .isEmpty())
        return false; // the id belongs to another owner's item

    // Paid is read inside the transaction that writes the entry, so the owed amount matches the
    // payments stored at that time.
    TTransaction transaction(database);
    const QString paid = TMoneyItemOwner::Repair().Paid(database, repairId);
    const double owed = MoneyToNumber(TMoneyItemOwner::Owe(repair->value("CAR_REPAIR_MONEY").toString(), paid));
    // A repair paid in full or overpaid books 0, never a negative expenditure: cost 500 with 600
    // paid gives owed -100 and an entry of 0.
    TParams params{{"ID", repairId},
                   {"MONEY_TYPE", "支出"},
                   {"MONEY_NAME", MoneyName},
                   {"MONEY_DATE", repair->value("CAR_REPAIR_DATE")},
                   {"MONEY_OUT_NUMBER", owed > 0 ? owed : 0.0}};
    QStringList assignments;
    for (const QString& column : CopiedColumns()) {
        params.insert(column, repair->value(column));
        assignments << column + " = :" + column;
    }
    bool written = false;
    if (exists) {
        // The update also clears MONEY_INTO_NUMBER, so the entry holds only an expenditure, and it
        // keeps the category it has.
        written = ExecSql(database,
                          "UPDATE QX_INTO_OUT_MONEY_TABLE SET MONEY_TYPE = :MONEY_TYPE,MONEY_NAME = :MONEY_NAME,"
                          "MONEY_DATE = :MONEY_DATE,MONEY_INTO_NUMBER = NULL,MONEY_OUT_NUMBER = :MONEY_OUT_NUMBER,"
                              + assignments.join(',') + " WHERE MONEY_RECORD_ID = :ID",
                          params);
    } else {
        // The category is found or made only on insert, inside the open transaction.
        const QString category = CategoryId(database);
        params.insert("MONEY_TYPE_ID", category);
        // The values are the copied column names joined with ",:" after a leading ":", so
        // COMPANY_ID,EMPLOYEE_NAME becomes :COMPANY_ID,:EMPLOYEE_NAME.
        written = !category.isEmpty()
                  && ExecSql(database,
                             "INSERT INTO QX_INTO_OUT_MONEY_TABLE(MONEY_RECORD_ID,CAR_WORK_ID,MONEY_TYPE_ID,MONEY_TYPE,"
                             "MONEY_NAME,MONEY_DATE,MONEY_OUT_NUMBER,"
                                 + CopiedColumns().join(',')
                                 + ") VALUES(:ID,:ID,:MONEY_TYPE_ID,:MONEY_TYPE,:MONEY_NAME,:MONEY_DATE,"
                                   ":MONEY_OUT_NUMBER,:"
                                 + CopiedColumns().join(",:") + ")",
                             params);
    }
    // A failed write returns without Commit, so a category made for the insert is not committed
    // either.
    if (!written)
        return false;
    transaction.Commit();
    return true;
}
