/*
 * Computes and stores the paid and owed balances of work tasks and repairs from their ledger rows
 * in QX_INTO_OUT_MONEY_TABLE. The two owners are static descriptors that differ in table, columns,
 * item prefix and which side of the ledger counts as payment. Paid nets a filtered sum of the
 * items, and Owe subtracts it from the charge. Balance, BalanceWith, TakeBalance and StoreBalance
 * apply these two to stored values, to an item being edited, to an open data set and to the stored
 * row. StoreBalance writes inside a transaction and, for a repair, also refreshes its cost entry
 * before committing.
 */
#include "MoneyItemOwner.h"

#include "MoneyRoutines.h"
#include "QXQuery.h"
#include "QueryShortcuts.h"
#include "RepairCostEntry.h"
#include "Session.h"
#include "Transaction.h"

namespace {

// Every paid and owed value passes through here, so they are all rounded to two decimals by the
// same routine.
QString Rounded(double value)
{
    return RoundToText(2, QString(), value);
}

} // namespace

const TMoneyItemOwner& TMoneyItemOwner::WorkTask()
{
    // The values follow the member order of the type: table, key, money, paid, owe, item prefix,
    // name table, PaysOut.
    static const TMoneyItemOwner owner{"QX_CAR_WORK_TABLE", "CAR_WORK_ID",   "WORK_MONEY",
                                       "WORK_PAY_MONEY",    "WORK_OWE_MONEY", "C",
                                       "QX_WORK_MONEY_NAME_TABLE", false};
    return owner;
}

const TMoneyItemOwner& TMoneyItemOwner::Repair()
{
    static const TMoneyItemOwner owner{"QX_CAR_REPAIR_TABLE",  "CAR_REPAIR_ID",        "CAR_REPAIR_MONEY",
                                       "CAR_REPAIR_PAY_MONEY", "CAR_REPAIR_OWE_MONEY", "B",
                                       "QX_REPAIR_MONEY_NAME_TABLE", true};
    return owner;
}

// The cost entry of a repair is the one row whose record id is the owner's
// own id; no item of a task has such an id either.
QString TMoneyItemOwner::ItemsCondition() const
{
    // Both placeholders bind the same id, and callers append more AND terms to this text.
    return "CAR_WORK_ID = :OWNER_ID AND MONEY_RECORD_ID <> :OWNER_ID";
}

int TMoneyItemOwner::ItemCount(const QString& database, const QString& ownerId) const
{
    return static_cast<int>(QueryNumber(database,
                                        "SELECT COUNT(MONEY_RECORD_ID) FROM QX_INTO_OUT_MONEY_TABLE WHERE "
                                            + ItemsCondition(),
                                        {{"OWNER_ID", ownerId}}));
}

QString TMoneyItemOwner::Paid(const QString& database, const QString& ownerId, const QString& withoutItem) const
{
    const QVariantList sums =
        QueryValues(database,
                    "SELECT SUM(MONEY_INTO_NUMBER) AS MONEY_INTO_NUMBER,SUM(MONEY_OUT_NUMBER) AS MONEY_OUT_NUMBER "
                    "FROM QX_INTO_OUT_MONEY_TABLE WHERE "
                        + ItemsCondition() + " AND MONEY_RECORD_ID <> :WITHOUT_ITEM",
                    {{"OWNER_ID", ownerId}, {"WITHOUT_ITEM", withoutItem}})
            .toList();
    // Fewer than two values read leaves the missing sum at 0.
    const double into = sums.size() > 0 ? MoneyToNumber(sums[0].toString()) : 0;
    const double out = sums.size() > 1 ? MoneyToNumber(sums[1].toString()) : 0;
    // Income is MONEY_INTO_NUMBER and expenditure MONEY_OUT_NUMBER: items with 300 in and 50 out
    // give 250 for a task and -250 for a repair.
    return Rounded(PaysOut ? out - into : into - out);
}

double TMoneyItemOwner::PaidShare(const QString& moneyType, double amount) const
{
    // Only the trimmed text 支出 counts as expenditure, and any other type counts as income. An item
    // on the owner's paying side adds amount and the other side subtracts it: for a repair, 支出 100
    // gives +100 and 收入 100 gives -100.
    const bool out = moneyType.trimmed() == "支出";
    return out == PaysOut ? amount : -amount;
}

QString TMoneyItemOwner::Owe(const QString& money, const QString& paid)
{
    // Money 500 and paid 120.5 give 379.5, rounded to two decimals.
    return Rounded(MoneyToNumber(money) - MoneyToNumber(paid));
}

TMoneyItemOwner::TBalance TMoneyItemOwner::Balance(const QString& database, const QString& ownerId) const
{
    // Money keeps the stored charge as read, and it is rounded only where owed is derived.
    const double money = QueryNumber(database, "SELECT " + MoneyColumn + " FROM " + Table + " WHERE " + KeyColumn
                                                   + " = :OWNER_ID",
                                     {{"OWNER_ID", ownerId}});
    const QString paid = Paid(database, ownerId);
    return {money, MoneyToNumber(paid), MoneyToNumber(Owe(Rounded(money), paid))};
}

TMoneyItemOwner::TBalance TMoneyItemOwner::BalanceWith(const QString& database, const QString& ownerId,
                                                       const QString& itemId, const QString& moneyType,
                                                       double amount) const
{
    // Only Money is kept from the stored balance. Paid leaves itemId's stored amount out and adds
    // the new one, so an edited item is not counted twice: stored items paying 200, 50 of them
    // from itemId, become 200 - 50 + 80 = 230 when itemId is set to 收入 80 on a task.
    TBalance balance = Balance(database, ownerId);
    const QString paid =
        Rounded(MoneyToNumber(Paid(database, ownerId, itemId)) + PaidShare(moneyType, amount));
    balance.Paid = MoneyToNumber(paid);
    balance.Owe = MoneyToNumber(Owe(Rounded(balance.Money), paid));
    return balance;
}

void TMoneyItemOwner::TakeBalance(TQXQuery& owners) const
{
    // Key and charge come from the data set's current row, so an unsaved charge is used for owed,
    // while paid is summed from the stored items.
    const QString paid = Paid(owners.DatabaseName, owners.FieldText(KeyColumn));
    owners.SetFieldText(PaidColumn, paid);
    owners.SetFieldText(OweColumn, Owe(owners.FieldText(MoneyColumn), paid));
}

bool TMoneyItemOwner::Exists(const QString& database, const QString& ownerId) const
{
    return !QueryString(database, "SELECT " + KeyColumn + " FROM " + Table + " WHERE " + KeyColumn + " = :OWNER_ID",
                        {{"OWNER_ID", ownerId}})
                .isEmpty();
}

bool TMoneyItemOwner::StoreBalances(const QString& database, const QStringList& ownerIds) const
{
    for (const QString& ownerId : ownerIds) {
        // An owner deleted meanwhile is skipped. The first failed store stops the loop, and owners
        // stored before it stay committed, since each store has its own transaction.
        if (Exists(database, ownerId) && !StoreBalance(database, ownerId))
            return false;
    }
    return true;
}

bool TMoneyItemOwner::StoreBalance(const QString& database, const QString& ownerId) const
{
    const QVariantList owner = QueryValues(database,
                                           "SELECT " + KeyColumn + "," + MoneyColumn + " FROM " + Table + " WHERE "
                                               + KeyColumn + " = :OWNER_ID",
                                           {{"OWNER_ID", ownerId}})
                                   .toList();
    // A missing owner returns before the transaction is opened.
    if (owner.isEmpty())
        return false;
    const QString money = owner[1].toString();
    // Opened before Paid is read, so the sum and the update run in the same transaction. Commit is
    // reached only when every write succeeded.
    TTransaction transaction(database);
    const QString paid = Paid(database, ownerId);
    // Paid and owed are bound as numbers converted from the rounded texts.
    const bool stored = ExecSql(database,
                                "UPDATE " + Table + " SET " + PaidColumn + " = :PAID," + OweColumn
                                    + " = :OWE,EDIT_NAME = :EDIT_NAME,EDIT_DATE = :EDIT_DATE WHERE " + KeyColumn
                                    + " = :OWNER_ID",
                                {{"PAID", paid.toDouble()},
                                 {"OWE", Owe(money, paid).toDouble()},
                                 {"EDIT_NAME", SessionUserName},
                                 {"EDIT_DATE", WorkDate},
                                 {"OWNER_ID", ownerId}});
    // Only a repair (PaysOut) has a cost entry to bring in step. Its refresh runs in this
    // transaction, so it is committed together with the balance.
    if (!stored || (PaysOut && !TRepairCostEntry::Refresh(database, ownerId)))
        return false;
    transaction.Commit();
    return true;
}

const TMoneyItemOwner* TMoneyItemOwner::OfItem(const QString& moneyRecordId, const QString& ownerId)
{
    // A row whose record id equals its CAR_WORK_ID is a repair's cost entry, and an empty
    // CAR_WORK_ID means the row has no owner, so both give null. Otherwise the first letter picks
    // the owner: an id starting with "C" belongs to a work task and one starting with "B" to a
    // repair.
    if (ownerId.isEmpty() || moneyRecordId == ownerId)
        return nullptr;
    if (moneyRecordId.startsWith(WorkTask().ItemPrefix))
        return &WorkTask();
    if (moneyRecordId.startsWith(Repair().ItemPrefix))
        return &Repair();
    return nullptr;
}
