/*
 * Reads amount texts as numbers, computes the charge, price or owed amount, and turns the result
 * back into text at two decimals. Price alone guards its divisor.
 */
#include "WorkAmounts.h"

#include "MoneyRoutines.h"

namespace {

QString Rounded(double value)
{
    return RoundToText(2, QString(), value);
}

} // namespace

QString TWorkAmounts::Money(const QString& price, const QString& number)
{
    return Rounded(MoneyToNumber(price) * MoneyToNumber(number));
}

QString TWorkAmounts::Price(const QString& money, const QString& number)
{
    const double count = MoneyToNumber(number);
    if (count == 0)
        return {};
    // Example: a charge of 100 over a count of 3 gives 33.33.
    return Rounded(MoneyToNumber(money) / count);
}

QString TWorkAmounts::Owe(const QString& money, const QString& paid)
{
    // Example: a charge of 100 with 40 received gives 60. A larger payment gives a negative
    // amount.
    return Rounded(MoneyToNumber(money) - MoneyToNumber(paid));
}
