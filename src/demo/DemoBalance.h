#pragma once

#include <QDate>
#include <QString>

struct TDemoMoneyRow;

// The running balance of a task's or repair's items, and who changed the
// owner's balance last (the balance is stored with the edit stamps).
struct TDemoBalance
{
    qint64 Cents = 0;
    QDate LastDay;
    QString LastName;

    // Income counts for a task's balance, expenditure for a repair's.
    void Add(const TDemoMoneyRow& item, bool paysOut);
};
