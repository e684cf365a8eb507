#pragma once

#include "ImportKind.h"

class TMoneyItemOwner;

// The paid and owed amounts a task or repair list carries (已收金额 and
// 未收金额, 已付金额 and 未付金额). A row's paid amount becomes one money item
// of the new task or repair, made as the money-item editor makes one: the
// row's date, vehicle and department, the row's handler where it has one,
// booked under the money category named `Category` (工作任务收款 /
// 维修付款). The owner's paid and owed amounts are then written from its
// items, in the row's own unit of the import's transaction.
//
// The owed amount is computed: given alone it gives the paid amount (charge
// minus owed); given with the paid amount it must agree with it. A paid
// amount above the charge or below 0 is refused.
class TImportPayment
{
public:
    TImportPayment(const TMoneyItemOwner& owner, QString category, QString dateField);

    // Adds the two columns to `kind`, the check to its BeforeSave and the
    // item to its data set's AfterWrite.
    void AddTo(TImportKind& kind) const;

private:
    const TMoneyItemOwner& owner_;
    QString category_;
    QString dateField_;
};
