#pragma once

#include "DatabaseEngine.h"

class TQXQuery;
struct TCheckData;

// Checks a record against its check rules before it is saved: values that
// must be unique (checked for new records and when they changed) and values
// that must exist in another table (checked always; the found row may fill
// fields of the record).
class TCheckRuleCheck
{
public:
    static bool Run(TQXQuery& query);
    // Each rule keeps its fields' values as they were when editing started.
    static void RememberOldValues(TQXQuery& query);
    static void ClearOldValues(TQXQuery& query);

private:
    struct TStatement
    {
        bool Active = true;  // false: an empty field switched the rule off
        bool Changed = false;
        QString Sql;
        TParams Params;
        QString Signature() const;
    };

    static TStatement Build(const TQXQuery& query, const TCheckData& rule);
    static bool RunRule(TQXQuery& query, const TCheckData& rule);
    static bool Fail(TQXQuery& query, const TCheckData& rule);
};
