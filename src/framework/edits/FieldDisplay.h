#pragma once

#include "RecordModel.h"
#include "RecordRules.h"

// How the fields of a data set are shown, taken from the screen's field
// rules, and the measure of column widths. Widths in the rules are counted in
// characters, widths on screen and in the column-width tables in pixels.
class TFieldDisplay
{
public:
    // Labels, display widths, formats and visibility of the fields from the
    // rules; a field that no rule names is hidden. Needs two fields or more.
    static void Prepare(TRecordModel& model, const TFieldsDataArray& rules);

    // The first rule for `field` (any case); nullptr when there is none.
    static const TFieldsData* RuleOf(const TFieldsDataArray& rules, const QString& field);
    static TFieldsData* RuleOf(TFieldsDataArray& rules, const QString& field);

    // Characters of a field shown at its default width.
    static int DefaultChars(TFieldType type);

    static int CharsFromPixels(int pixels);
    static int PixelsFromChars(int chars);

    // True for the "@Sum" and "@Count" footers.
    static bool IsSumFooter(const TFieldsData& rule);
    static bool IsCountFooter(const TFieldsData& rule);
};
