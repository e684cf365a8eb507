#pragma once

#include "DateRoutines.h"

#include <QString>

// The date-picker dialog, starting on `current` (any time part cut off) or, when
// that is empty, on `fallback`. The chosen day as "YYYY-MM-DD"; empty on Cancel.
QString PickDate(const QString& current, const QString& fallback);

// Shows the date picker; on OK sets `dateText` to the chosen day and
// `condition` to a condition on the month and day of `field` and returns
// true. On Cancel both stay unchanged.
bool PickMonthDayCondition(const QString& field, TDateDialect dialect, QString& dateText, QString& condition);
