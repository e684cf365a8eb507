/*
 * Checks each field rule whose field exists in the data set, in order, and stops at the first
 * failure with a message and the focus on the rule's control or field. A blank value passes every
 * type check. Dates and times that parse are written back in their normal form.
 */
#include "FieldRuleCheck.h"

#include "DateRoutines.h"
#include "MessageBoxes.h"
#include "MoneyRoutines.h"
#include "QXQuery.h"

namespace {

bool Fail(TQXQuery& query, const TFieldsData& rule, const QString& message)
{
    ShowInfo(message);
    query.FocusRuleControl(rule.Control, rule.FieldName);
    return false;
}

} // namespace

bool TFieldRuleCheck::Run(TQXQuery& query)
{
    for (const TFieldsData& rule : query.FieldRules()) {
        if (!query.HasField(rule.FieldName))
            continue;
        const QString text = query.FieldText(rule.FieldName);
        const QString trimmed = text.trimmed();
        // A text of blanks only is no value.
        if (rule.Required && trimmed.isEmpty() && query.ShownText(rule.Control).trimmed().isEmpty())
            return Fail(query, rule, rule.Caption + "必须有一个值");
        if (rule.DataType == "N" && !trimmed.isEmpty() && !IsNumberText(trimmed))
            return Fail(query, rule, rule.Caption + "是错误的数据");
        if (rule.DataType == "D" && !trimmed.isEmpty()) {
            const auto date = ParseDateText(trimmed);
            if (!date)
                return Fail(query, rule, rule.Caption + "是错误的数据");
            // The value is written back even when it was already in normal form.
            query.SetFieldValue(rule.FieldName, DateText(*date));
        }
        if (rule.DataType == "T" && !trimmed.isEmpty()) {
            const auto time = ParseTimeText(trimmed);
            if (!time)
                return Fail(query, rule, rule.Caption + "是错误的数据");
            query.SetFieldValue(rule.FieldName, TimeText(*time));
        }
    }
    return true;
}
