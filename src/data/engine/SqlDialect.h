#pragma once

#include <QDate>
#include <QString>

// The pieces of SQL that differ between engines. Screens build year, month and
// day extraction, substrings and date values through these helpers only.
class TSqlDialect
{
public:
    static QString Year(const QString& expression);
    static QString Month(const QString& expression);
    static QString Day(const QString& expression);
    // 1-based start, as SQL's SUBSTRING(x FROM start FOR length).
    static QString Substring(const QString& expression, int start, int length);
    // The stored form of a date: "YYYY-MM-DD".
    static QString DateValue(const QDate& date);
    // A text literal for values the program itself produced (ids read from the
    // database); quotes are doubled. Typed text goes in as a bound value instead.
    static QString Literal(const QString& value);
    // " (month of field = MM AND day of field = DD) "
    static QString MonthDayCondition(const QString& field, int month, int day);
};
