#pragma once

#include <QString>

// The arithmetic of a work task's amounts: the charge is price × count, a
// typed charge gives back the price, and the amount owed is what of the
// charge is not yet received. Results are rounded to two decimals as text,
// ready to be stored; amounts are read with MoneyToNumber (empty counts 0).
class TWorkAmounts
{
public:
    static QString Money(const QString& price, const QString& number);
    // The unit price of a typed charge; empty (leave the price as it is)
    // when the count is 0.
    static QString Price(const QString& money, const QString& number);
    static QString Owe(const QString& money, const QString& paid);
};
