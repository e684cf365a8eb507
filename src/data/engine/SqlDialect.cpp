/*
 * Builds SQL fragments that give the same values on SQLite and on the server. For each fragment,
 * the form is chosen by whether the main database is a server connection at the moment the
 * fragment is built.
 */
#include "SqlDialect.h"

#include "DatabaseEngine.h"
#include "Session.h"

namespace {

bool OnServer()
{
    return TDatabaseEngine::IsServer(MainDatabaseName);
}

// Dates are text "YYYY-MM-DD" on both engines. On the server a part of a
// text that is no date is NULL, as strftime gives on SQLite.
QString ServerDatePart(int start, int length, const QString& expression)
{
    // Example: ServerDatePart(6, 2, "D") checks that D starts with the date pattern and casts
    // substr(D, 6, 2), so a month "03" gives 3; other text falls through the CASE to NULL.
    return "(CASE WHEN " + expression + " ~ '^[0-9]{4}-[0-9]{2}-[0-9]{2}' THEN CAST(substr(" + expression + ", "
           + QString::number(start) + ", " + QString::number(length) + ") AS INTEGER) END)";
}

QString DatePart(const QString& format, const QString& expression)
{
    if (OnServer()) {
        if (format == "%Y")
            return ServerDatePart(1, 4, expression);
        // Any format other than %Y is read as the month when it is %m and otherwise as the day.
        return ServerDatePart(format == "%m" ? 6 : 9, 2, expression);
    }
    // strftime gives NULL for text it cannot read as a date, and the cast keeps it NULL.
    return "CAST(strftime('" + format + "', " + expression + ") AS INTEGER)";
}

QString TwoDigits(int value)
{
    return QString::number(value).rightJustified(2, '0');
}

} // namespace

QString TSqlDialect::Year(const QString& expression)
{
    return DatePart("%Y", expression);
}

QString TSqlDialect::Month(const QString& expression)
{
    return DatePart("%m", expression);
}

QString TSqlDialect::Day(const QString& expression)
{
    return DatePart("%d", expression);
}

QString TSqlDialect::Substring(const QString& expression, int start, int length)
{
    return "substr(" + expression + ", " + QString::number(start) + ", " + QString::number(length) + ")";
}

QString TSqlDialect::DateValue(const QDate& date)
{
    return date.toString("yyyy-MM-dd");
}

QString TSqlDialect::Literal(const QString& value)
{
    QString quoted = value;
    // Each quote is doubled, so it's becomes 'it''s'.
    quoted.replace('\'', "''");
    return '\'' + quoted + '\'';
}

QString TSqlDialect::MonthDayCondition(const QString& field, int month, int day)
{
    // TwoDigits pads the number, e.g. month 3 gives 03, which compares equal to the integer 3
    // extracted on either engine.
    return " (" + Month(field) + " =" + TwoDigits(month) + " AND " + Day(field) + " = " + TwoDigits(day) + ") ";
}
