#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantList>

struct TDemoContext;

// One row of the ledger QX_INTO_OUT_MONEY_TABLE as the demo fleet writes it.
// Amounts are whole cents, so balances add up exactly; the amount goes into
// the column of the row's direction and the other column stays empty.
struct TDemoMoneyRow
{
    QString RecordId;
    QString TypeId;
    QString DepartmentId;
    QString OwnerId;
    bool Expense = false;
    QDate Day;
    QString Name;
    QString Voucher;
    qint64 Cents = 0;
    QString Employee;
    QString VehicleId;
    bool Approved = false;
    QString Note;
    QString VerifyName;
    QDate VerifyDay;
    QString EditName;
    QDate EditDay;
    QString CreateName;
    QDate CreateDay;

    static const QStringList& Columns();
    // A row booked on `day` under an id of `prefix`, stamped by an
    // operator; rows older than a fortnight are mostly approved.
    static TDemoMoneyRow Booked(TDemoContext& context, const QString& prefix, const QDate& day);
    QVariantList Values() const;
};

// Shared by the rows the demo writes: an empty text or an invalid date is
// stored as NULL, as a field the operator never filled.
QVariant DemoText(const QString& text);
QVariant DemoDate(const QDate& day);
QVariant DemoMoney(qint64 cents);
