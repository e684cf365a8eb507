#pragma once

class TQXQuery;

// Checks a record against its range rules before it is saved: where a period
// has an end, the end may not come before the start. The first failing rule
// shows its message, moves the cursor to the end's date and stops the save.
// Runs after the field rules, which have written the dates and times in
// their plain forms.
class TRangeRuleCheck
{
public:
    static bool Run(TQXQuery& query);
};
