/*
 * A signed sum: an item adds its cents when its Expense flag equals `paysOut`, otherwise subtracts
 * them; an item on the same or a later day takes over LastName.
 */
#include "DemoBalance.h"

#include "DemoMoneyRow.h"

void TDemoBalance::Add(const TDemoMoneyRow& item, bool paysOut)
{
    Cents += item.Expense == paysOut ? item.Cents : -item.Cents;
    if (!LastDay.isValid() || item.Day >= LastDay) {
        LastDay = item.Day;
        LastName = item.CreateName;
    }
}
