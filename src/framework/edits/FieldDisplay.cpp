/*
 * Turns a screen's field rules into the labels, widths, formats and visibility of a record model's
 * fields. It also converts column widths between characters and pixels with one fixed factor.
 * Rules match fields by name, ignoring case, and the first match wins.
 */
#include "FieldDisplay.h"

#include <cmath>

namespace {

// Characters per pixel of the grid font the widths were first measured in.
constexpr double CharsPerPixel = 0.13917;

} // namespace

void TFieldDisplay::Prepare(TRecordModel& model, const TFieldsDataArray& rules)
{
    // With fewer than two fields nothing is changed, not even visibility.
    if (model.Fields().size() < 2)
        return;
    for (int i = 0; i < model.Fields().size(); ++i) {
        TFieldInfo& field = model.Field(i);
        const TFieldsData* rule = RuleOf(rules, field.Name);
        if (!rule) {
            field.Visible = false;
            continue;
        }
        if (rule->DataType == "N" && field.Tag == 0)
            field.DisplayWidth = 13;
        if (rule->DataType == "D" && field.Tag == 0)
            field.DisplayWidth = 10;
        if (rule->DataType == "N")
            field.DisplayFormat = "0.########";
        // The rule's caption always replaces the label, even when the caption is empty.
        field.DisplayLabel = rule->Caption;
        if (rule->Width > 0)
            field.DisplayWidth = rule->Width;
        field.Visible = rule->Shown;
        // A width below 1 overrides Shown. For example, Width 0 with Shown false still makes the
        // field visible, with a width of 0.
        if (rule->Width < 1) {
            field.Visible = true;
            field.DisplayWidth = 0;
        }
    }
}

const TFieldsData* TFieldDisplay::RuleOf(const TFieldsDataArray& rules, const QString& field)
{
    for (const TFieldsData& rule : rules) {
        if (rule.FieldName.compare(field, Qt::CaseInsensitive) == 0)
            return &rule;
    }
    return nullptr;
}

TFieldsData* TFieldDisplay::RuleOf(TFieldsDataArray& rules, const QString& field)
{
    for (TFieldsData& rule : rules) {
        if (rule.FieldName.compare(field, Qt::CaseInsensitive) == 0)
            return &rule;
    }
    return nullptr;
}

int TFieldDisplay::DefaultChars(TFieldType type)
{
    switch (type) {
    case TFieldType::Integer:
        return 10;
    case TFieldType::Float:
        return 13;
    case TFieldType::Date:
        return 12; // "2026-07-01" with the cell's padding
    case TFieldType::DateTime:
        return 19;
    case TFieldType::Boolean:
        return 4;
    case TFieldType::Blob:
        return 10;
    case TFieldType::String:
    case TFieldType::Memo:
        break;
    }
    // String, Memo and any other value fall back to 16 characters.
    return 16;
}

int TFieldDisplay::CharsFromPixels(int pixels)
{
    // Rounds half away from zero: 100 pixels give 13.917, so 14 characters.
    return static_cast<int>(std::lround(pixels * CharsPerPixel));
}

// The inverse factor, so that characters -> pixels -> characters gives the
// characters back.
int TFieldDisplay::PixelsFromChars(int chars)
{
    // For example, 14 characters give 100.6, so 101 pixels, and 101 pixels map back to 14.06, so
    // 14 characters.
    return static_cast<int>(std::lround(chars / CharsPerPixel));
}

bool TFieldDisplay::IsSumFooter(const TFieldsData& rule)
{
    // The comparison ignores case, so "@SUM" also counts.
    return rule.Footer.compare("@Sum", Qt::CaseInsensitive) == 0;
}

bool TFieldDisplay::IsCountFooter(const TFieldsData& rule)
{
    return rule.Footer.compare("@Count", Qt::CaseInsensitive) == 0;
}
