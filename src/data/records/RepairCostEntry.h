#pragma once

#include <QString>
#include <QStringList>

// The cost entry of a repair in the income and expenditure ledger.
//
// The rule, the same from every screen that approves or resets a repair:
// - The first approval or reset of a repair writes one ledger row with
//   MONEY_RECORD_ID = CAR_WORK_ID = the repair's CAR_REPAIR_ID, "支出",
//   "维修费用", the repair's date, department, vehicle, handler, note and
//   stamps; its status follows the repair's. Later approvals and resets
//   rewrite that same row, never a second one.
// - The entry is booked under a money category: the one the program made
//   for it (at the top of the tree, named "维修费用"), found by its id so
//   that the operator may rename it; an installation that already had a
//   category named "维修费用" before one was made keeps using that one. A
//   category the operator later moved the entry to is kept.
// - Its amount is the part of the repair's cost that is not yet paid:
//   the cost minus the payments (never below 0). The payments are ledger
//   rows of their own, so the ledger counts a repair's cost exactly once:
//   what was paid plus what is still owed. The amount follows every change
//   of the payments or the cost.
// - The entry is not a payment: the repair's paid and owed amounts come
//   from its payments only, and a repair without payments can be deleted;
//   its cost entry is deleted with it, in the same transaction.
class TRepairCostEntry
{
public:
    static inline const QString MoneyName = "维修费用";
    static inline const QString CategoryName = "维修费用";
    // The id of the category the program makes for the entries.
    static inline const QString MadeCategoryId = "A000000000000";

    // Writes the entry of the stored repair `repairId`, making it when there
    // is none. False when the repair is missing, its id is used by another
    // ledger row, or a statement failed (nothing is then changed).
    static bool Write(const QString& database, const QString& repairId);
    // Brings an existing entry's amount and particulars in step with the
    // stored repair and its payments; true (nothing to do) without an entry.
    static bool Refresh(const QString& database, const QString& repairId);
    static bool Exists(const QString& database, const QString& repairId);
    // Deletes the entry of `repairId` (and no other row of that id); true
    // also when there is none.
    static bool Remove(const QString& database, const QString& repairId);
    // The id of the category the entries are booked under, made on demand;
    // empty when it could not be made.
    static QString CategoryId(const QString& database);
    // The columns the entry copies from its repair, under the same names.
    static const QStringList& CopiedColumns();
};
