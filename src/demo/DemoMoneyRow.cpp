/*
 * Turns a TDemoMoneyRow into the values of the ledger's columns, and makes the stamped start of
 * such a row. Booked draws the id, the creator and the approval. Values lines each field up with
 * Columns, turning empty text and invalid dates into NULL and cents into yuan. The DemoText,
 * DemoDate and DemoMoney helpers are shared with the other writers.
 */
#include "DemoMoneyRow.h"

#include "DemoContext.h"

QVariant DemoText(const QString& text)
{
    // A null QVariant typed as QString, so the column gets NULL rather than an empty string.
    return text.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(text);
}

QVariant DemoDate(const QDate& day)
{
    return day.isValid() ? QVariant(day.toString(Qt::ISODate)) : QVariant(QMetaType::fromType<QString>());
}

QVariant DemoMoney(qint64 cents)
{
    // Cents become yuan only at this last step: 12345 gives 123.45.
    return static_cast<double>(cents) / 100.0;
}

const QStringList& TDemoMoneyRow::Columns()
{
    static const QStringList columns{"MONEY_RECORD_ID", "MONEY_TYPE_ID", "COMPANY_ID",    "CAR_WORK_ID",
                                     "MONEY_TYPE",      "MONEY_DATE",    "MONEY_NAME",    "MONEY_ID",
                                     "MONEY_INTO_NUMBER", "MONEY_OUT_NUMBER", "EMPLOYEE_NAME", "CAR_RECORD_ID",
                                     "STATUS",          "NOTE",          "VERIFY_NAME",   "VERIFY_DATE",
                                     "EDIT_NAME",       "EDIT_DATE",     "CREATE_NAME",   "CREATE_DATE"};
    return columns;
}

QVariantList TDemoMoneyRow::Values() const
{
    const QVariant none(QMetaType::fromType<double>());
    // The order must match Columns position for position. The amount fills MONEY_INTO_NUMBER for
    // income or MONEY_OUT_NUMBER for an expense; the other column gets a double-typed NULL.
    return {RecordId,
            TypeId,
            DemoText(DepartmentId),
            DemoText(OwnerId),
            Expense ? "支出" : "收入",
            DemoDate(Day),
            Name,
            DemoText(Voucher),
            Expense ? none : DemoMoney(Cents),
            Expense ? DemoMoney(Cents) : none,
            DemoText(Employee),
            DemoText(VehicleId),
            Approved ? "已审核" : "未审核",
            DemoText(Note),
            DemoText(VerifyName),
            DemoDate(VerifyDay),
            DemoText(EditName),
            DemoDate(EditDay),
            DemoText(CreateName),
            DemoDate(CreateDay)};
}

TDemoMoneyRow TDemoMoneyRow::Booked(TDemoContext& context, const QString& prefix, const QDate& day)
{
    TDemoMoneyRow row;
    row.Day = day;
    row.RecordId = context.Ids.Take(prefix, day, context.OfficeSecond());
    row.CreateName = context.AnyOperator();
    row.CreateDay = day;
    // Approval needs a day more than 15 days before LastDay and then a 97 percent draw. A row 10
    // days before LastDay stays unapproved without any draw.
    row.Approved = day.daysTo(context.LastDay) > 15 && context.Random.Percent(97);
    if (row.Approved) {
        // The verifier is always the second operator; the verify day comes from SomeDaysAfter(day,
        // 10).
        row.VerifyName = TDemoContext::Operators().at(1);
        row.VerifyDay = context.SomeDaysAfter(day, 10);
    }
    return row;
}
