#pragma once

#include <QString>
#include <QStringList>

class TQXQuery;

// A document that money items belong to: a work task (its receipts) or a
// repair (its payments). The items are ledger rows whose CAR_WORK_ID holds
// the owner's id. The owner keeps two balance columns in step with them:
// paid = the items' balance (income minus expenditure for a task, the
// reverse for a repair) and owed = the charge or cost minus paid.
//
// A repair's cost entry (see TRepairCostEntry) also carries the repair's id
// in CAR_WORK_ID, but it is not a payment: it is never counted as one, never
// listed among the payments and does not keep the repair from deletion.
class TMoneyItemOwner
{
public:
    static const TMoneyItemOwner& WorkTask();
    static const TMoneyItemOwner& Repair();

    QString Table;       // QX_CAR_WORK_TABLE / QX_CAR_REPAIR_TABLE
    QString KeyColumn;   // CAR_WORK_ID / CAR_REPAIR_ID
    QString MoneyColumn; // the charge or cost
    QString PaidColumn;
    QString OweColumn;
    QString ItemPrefix;  // "C" / "B": the first letter of an item's MONEY_RECORD_ID
    QString NameTable;   // the look-up list of item names
    bool PaysOut = false; // a repair's payments are expenditure

    // The condition that picks the owner's items, bound to :OWNER_ID
    // (without a table alias).
    QString ItemsCondition() const;
    // The number of the owner's items.
    int ItemCount(const QString& database, const QString& ownerId) const;
    // The items' balance from the owner's point of view, rounded to two
    // decimals; sums of no rows count as 0. The item `withoutItem` (a
    // MONEY_RECORD_ID) is left out when given.
    QString Paid(const QString& database, const QString& ownerId, const QString& withoutItem = {}) const;
    // What an item of `moneyType` ("收入" / "支出") and `amount` adds to paid.
    double PaidShare(const QString& moneyType, double amount) const;
    // The charge or cost minus `paid`, rounded to two decimals.
    static QString Owe(const QString& money, const QString& paid);
    // The stored charge or cost and what its items come to.
    struct TBalance
    {
        double Money = 0;
        double Paid = 0;
        double Owe = 0;
    };
    TBalance Balance(const QString& database, const QString& ownerId) const;
    // The balance once the item `itemId` (new or stored) holds `amount` of
    // `moneyType`, the other stored items as they are.
    TBalance BalanceWith(const QString& database, const QString& ownerId, const QString& itemId,
                         const QString& moneyType, double amount) const;
    // Puts paid and owed, computed from the stored items, into the owner's
    // data set `owners` (on the owner row), so that a save of the row
    // writes the balance of its items rather than one read earlier.
    void TakeBalance(TQXQuery& owners) const;
    // Writes paid and owed into the stored owner row, with the edit stamps,
    // and brings a repair's cost entry in step; for an item deleted or
    // changed where the owner is not on screen. False when the owner no
    // longer exists or a statement failed (nothing is then changed).
    bool StoreBalance(const QString& database, const QString& ownerId) const;
    // StoreBalance for each of `ownerIds` that still exists; false when a
    // statement failed.
    bool StoreBalances(const QString& database, const QStringList& ownerIds) const;
    bool Exists(const QString& database, const QString& ownerId) const;
    // The owner of a ledger row, by the first letter of its record id and
    // its CAR_WORK_ID; null for a typed entry or a repair's cost entry.
    static const TMoneyItemOwner* OfItem(const QString& moneyRecordId, const QString& ownerId);
};
