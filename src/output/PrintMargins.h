#pragma once

#include <QString>

class TReport;

// The page margins of each report, kept in SYS_PRINT_TABLE under the
// report's component name, in whole millimetres.
class TPrintMargins
{
public:
    // Applies the stored margins of the report's name to its page. Only
    // values strictly between 0 and 20 are applied; the others keep the
    // designed margin.
    static void Apply(TReport& report);

    // Updates the report's row, or inserts one when there is none; false when
    // the database refused.
    static bool Store(const QString& name, int top, int bottom, int left, int right);

    static constexpr double Limit = 20;
};
