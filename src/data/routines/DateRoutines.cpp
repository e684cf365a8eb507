/*
 * Reads and writes the program's date and time texts and builds SQL month-day conditions. Parsing
 * matches an anchored pattern, then asks QDate or QTime for validity, so "2023-02-30" is refused.
 * Two-digit years go through WindowedYear, which reads TClock, so tests that fix the clock also
 * fix the window. CheckDateText adds the ten-character rule and reports through ShowInfo.
 */
#include "DateRoutines.h"

#include "Clock.h"
#include "MessageBoxes.h"
#include "SqlDialect.h"

#include <QRegularExpression>

namespace {

// Two-digit years are read in the 70 years before today.
int WindowedYear(int year)
{
    // With today in 2024 the threshold is 1954: year 30 gives 1930, below it, so 2030; year 60
    // gives 1960 and stays.
    const int threshold = TClock::Today().year() - 70;
    int full = year + threshold / 100 * 100;
    if (full < threshold)
        full += 100;
    return full;
}

QString TwoDigits(int value)
{
    return QString::number(value).rightJustified(2, '0');
}

} // namespace

std::optional<QDate> ParseDateText(const QString& text)
{
    static const QRegularExpression pattern(R"(^\s*(\d{1,4})-(\d{1,2})-(\d{1,2})\s*$)");
    const auto match = pattern.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    int year = match.captured(1).toInt();
    // Only one- or two-digit years are windowed; "0099" keeps year 99.
    if (match.captured(1).size() <= 2)
        year = WindowedYear(year);
    const QDate date(year, match.captured(2).toInt(), match.captured(3).toInt());
    if (!date.isValid())
        return std::nullopt;
    return date;
}

QString DateText(const QDate& date)
{
    // Written by hand for the years a record can have: formatting through
    // the locale costs more than the rest of a saved record's date check.
    if (date.isValid() && date.year() >= 1 && date.year() <= 9999)
        return QString::asprintf("%04d-%02d-%02d", date.year(), date.month(), date.day());
    return date.toString("yyyy-MM-dd");
}

QString TodayText()
{
    return DateText(TClock::Today());
}

std::optional<QTime> ParseTimeText(const QString& text)
{
    static const QRegularExpression pattern(R"(^\s*(\d{1,2}):(\d{2})\s*$)");
    const auto match = pattern.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    const QTime time(match.captured(1).toInt(), match.captured(2).toInt());
    if (!time.isValid())
        return std::nullopt;
    return time;
}

QString TimeText(const QTime& time)
{
    return time.toString("HH:mm");
}

bool CheckDateText(const QString& text, const QString& caption)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return false;
    // A date that parses can still be short ("2000-9-18") and is refused with the message.
    if (!ParseDateText(trimmed) || trimmed.size() != 10) {
        ShowInfo("错误的" + caption + ",正确的" + caption + "格式是:\"2000-09-18\" ");
        return false;
    }
    return true;
}

QString WithoutTime(const QString& text)
{
    const int colon = text.indexOf(':');
    if (colon < 0)
        return text.trimmed();
    // For "2000-09-18 10:30" the colon is at 13, left(11) keeps "2000-09-18 " and trimming gives
    // the date; qMax stops a negative count when the colon is near the start.
    return text.left(qMax(0, colon - 2)).trimmed();
}

QString MonthDayCondition(const QString& field, TDateDialect dialect, const QDate& date)
{
    // The server dialect gets DATEPART with zero-padded month and day; every other dialect is left
    // to TSqlDialect.
    if (dialect == TDateDialect::Server)
        return " (DATEPART(MM, " + field + ") =" + TwoDigits(date.month()) + " AND DATEPART(DD, " + field
               + ") = " + TwoDigits(date.day()) + ") ";
    return TSqlDialect::MonthDayCondition(field, date.month(), date.day());
}
