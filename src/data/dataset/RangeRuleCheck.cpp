#include "RangeRuleCheck.h"

#include "DateRoutines.h"
#include "MessageBoxes.h"
#include "QXQuery.h"

#include <QDateTime>

namespace {

// The moment a period starts or ends; a missing time is the start of the
// day for a start and its end for an end, so a day is never refused for
// lack of a time.
std::optional<QDateTime> Moment(const TQXQuery& query, const QString& dateField, const QString& timeField,
                                const QTime& withoutTime)
{
    const auto date = ParseDateText(query.FieldText(dateField));
    if (!date)
        return std::nullopt;
    const auto time = timeField.isEmpty() ? std::nullopt : ParseTimeText(query.FieldText(timeField));
    return QDateTime(*date, time.value_or(withoutTime));
}

} // namespace

bool TRangeRuleCheck::Run(TQXQuery& query)
{
    for (const TRangeData& rule : query.RangeRules()) {
        const auto start = Moment(query, rule.StartDate, rule.StartTime, QTime(0, 0));
        const auto end = Moment(query, rule.EndDate, rule.EndTime, QTime(23, 59));
        if (!start || !end || *end >= *start)
            continue;
        ShowInfo(rule.Message);
        query.FocusRuleControl(nullptr, rule.EndDate);
        return false;
    }
    return true;
}
