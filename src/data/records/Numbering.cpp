/*
 * Builds the query that reads the largest counter of a numbering rule and turns what it read into
 * the next counter. Numbers are laid out as prefix, then period text, then counter.
 */
#include "Numbering.h"

#include "MoneyRoutines.h"
#include "SqlDialect.h"

QString TNumbering::Period(const QString& kind, const QString& periodYM, const QString& periodYMD)
{
    if (kind == "Y")
        return periodYM.left(4);
    if (kind == "M")
        return periodYM;
    if (kind == "D")
        return periodYMD;
    return {};
}

TNumbering::TStatement TNumbering::MaxStatement(const QString& kind, const QString& field, const QString& table,
                                                const QString& prefix, const QString& period, int width,
                                                const QString& condition)
{
    const int prefixLength = static_cast<int>(prefix.size());
    const int periodLength = static_cast<int>(period.size());
    TStatement statement;
    QStringList conditions;
    // A plain counter without width compares whole field values, so no prefix or period condition
    // is added.
    if (kind == "C" && width <= 0) {
        statement.Sql = "SELECT MAX(" + field + ") From " + table;
    } else {
        // The counter starts right after prefix and period. With prefix "CW", period "202405" and
        // width 4, it reads the substring of field from position 9, 4 characters long.
        statement.Sql = "SELECT MAX(" + TSqlDialect::Substring(field, prefixLength + periodLength + 1, width)
                        + ") From " + table;
        if (kind != "C") {
            // Only rows of the same period count, so the counter starts afresh each year, month or
            // day.
            conditions << TSqlDialect::Substring(field, prefixLength + 1, periodLength) + " = :PERIOD";
            statement.Params.insert("PERIOD", period);
        }
        if (prefixLength > 0) {
            conditions << TSqlDialect::Substring(field, 1, prefixLength) + " = :PREFIX";
            statement.Params.insert("PREFIX", prefix);
        }
    }
    if (!condition.isEmpty())
        conditions << condition;
    if (!conditions.isEmpty())
        statement.Sql += " WHERE " + conditions.join(" AND ");
    return statement;
}

QString TNumbering::NextCounter(const QString& largest, int width, int counterWidth)
{
    // Width 0: the whole largest value read as a number plus one, so "41" gives "42".
    if (width <= 0)
        return QString::number(static_cast<qlonglong>(MoneyToNumber(largest)) + 1);
    if (counterWidth <= 0)
        return {};
    // The value is filled with zeros on the right before its first counterWidth characters are
    // read; "0041" with counterWidth 4 gives "0042".
    const qlonglong next = static_cast<qlonglong>(MoneyToNumber((largest + "000000000").left(counterWidth))) + 1;
    return ZeroPad(QString::number(next), counterWidth);
}
