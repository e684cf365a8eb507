#pragma once

#include <QString>

class TQXQuery;
struct TInsertData;

// Carries out one insert rule on the new record of a data set.
class TInsertRules
{
public:
    // False when the rule failed (its message has been shown).
    static bool Apply(TQXQuery& query, const TInsertData& rule);

private:
    static bool ApplyConstant(TQXQuery& query, const TInsertData& rule, bool asBoolean);
    static bool ApplyTimeStampId(TQXQuery& query, const TInsertData& rule);
    static bool ApplyCounter(TQXQuery& query, const TInsertData& rule, const QString& kind);
};
