#pragma once

#include <QDate>
#include <QString>
#include <QTime>
#include <optional>

// Reads a date typed as year-month-day with '-' separators (one or two digits
// for month and day; a two-digit year falls in the 70-year window before today).
std::optional<QDate> ParseDateText(const QString& text);
// "YYYY-MM-DD".
QString DateText(const QDate& date);
// Today's date as "YYYY-MM-DD".
QString TodayText();
// Reads a time of day typed as hours:minutes (one or two digits for the
// hour), from 00:00 to 23:59.
std::optional<QTime> ParseTimeText(const QString& text);
// "HH:MM".
QString TimeText(const QTime& time);

// False without a message for the empty text; false with the message
// 错误的<caption>,正确的<caption>格式是:"2000-09-18" for a text that is not a
// date of exactly ten characters; true otherwise.
bool CheckDateText(const QString& text, const QString& caption);

// Cuts a time part: with ':' at position p only the first p - 3 characters stay.
QString WithoutTime(const QString& text);

// Dialects of MonthDayCondition.
enum class TDateDialect { LocalTables = 0, Server = 1 };

// A condition on the month and day of `field` (any year).
QString MonthDayCondition(const QString& field, TDateDialect dialect, const QDate& date);
