#pragma once

class TQXQuery;

// Checks a record against its field rules before it is saved: required
// values, numbers, dates and times of day (a date is rewritten as
// YYYY-MM-DD, a time as HH:MM). The first failing rule shows its message,
// moves the focus and stops the save.
class TFieldRuleCheck
{
public:
    static bool Run(TQXQuery& query);
};
