/*
 * Two wrappers that run TDateForm modally and turn the chosen QDate into text. On Cancel the first
 * returns an empty string and the second returns false, leaving both outputs untouched.
 */
#include "PickDate.h"

#include "DateForm.h"

QString PickDate(const QString& current, const QString& fallback)
{
    const QString start = current.trimmed().isEmpty() ? fallback : WithoutTime(current);
    TDateForm form;
    // Start text that does not parse leaves the form on its own initial date.
    if (const auto date = ParseDateText(start))
        form.SetDate(*date);
    if (form.RunModal() != QDialog::Accepted)
        return {};
    return DateText(form.Date());
}

bool PickMonthDayCondition(const QString& field, TDateDialect dialect, QString& dateText, QString& condition)
{
    TDateForm form;
    if (form.RunModal() != QDialog::Accepted)
        return false;
    const QDate date = form.Date();
    dateText = DateText(date);
    condition = MonthDayCondition(field, dialect, date);
    return true;
}
