#pragma once

#include <QDate>
#include <QString>
#include <optional>

// Reads a date typed as year-month-day with '-' separators (one or two digits
// for month and day; a two-digit year falls in the 70-year window before today).
std::optional<QDate> ParseDateText(const QString& text);
// "YYYY-MM-DD".
QString DateText(const QDate& date);
// Today's date as "YYYY-MM-DD".
QString TodayText();

// The date-picker dialog, starting on `current` (any time part cut off) or, when
// that is empty, on `fallback`. The chosen day as "YYYY-MM-DD"; empty on Cancel.
QString PickDate(const QString& current, const QString& fallback);

// False without a message for the empty text; false with the message
// 错误的<caption>,正确的<caption>格式是:"2000-09-18" for a text that is not a
// date of exactly ten characters; true otherwise.
bool CheckDateText(const QString& text, const QString& caption);

// Dialects of PickMonthDayCondition.
enum class TDateDialect { LocalTables = 0, Server = 1 };

// Shows the date picker; on OK sets `dateText` to the chosen day and
// `condition` to a condition on the month and day of `field` and returns
// true. On Cancel both stay unchanged.
bool PickMonthDayCondition(const QString& field, TDateDialect dialect, QString& dateText,
                           QString& condition);
