#pragma once

#include "RecordRules.h"
#include "UpdateSql.h"

#include <QString>

// The rows of QX_MONEY_NAME_TABLE as the money-name list writes them: the
// names of a money category, each unique within its category.
class TMoneyNameRecords
{
public:
    static inline const QString Table = "QX_MONEY_NAME_TABLE";

    static TUpdateSql UpdateSql();
    static TFieldsDataArray FieldRules();
    static TCheckDataArray CheckRules();
};
