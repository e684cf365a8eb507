#pragma once

#include "ListOrdering.h"
#include "RecordRules.h"
#include "UpdateSql.h"

#include <QList>
#include <QString>

// The rows of QX_CAR_TABLE as the vehicle screen writes them: the stored
// columns, the field and check rules, the sort orders of its list and the
// tables whose rows keep a vehicle from being deleted.
class TCarRecords
{
public:
    static inline const QString Table = "QX_CAR_TABLE";
    static inline const QString StatusTable = "QX_CAR_STATUS_TABLE";

    // Rows of another table naming a vehicle, and the refusal they give.
    struct TReference
    {
        QString Table;
        QString Message;
    };

    static TUpdateSql UpdateSql();
    static TFieldsDataArray FieldRules();
    static TCheckDataArray CheckRules();
    // A record id "A" + 12 digits of the moment; with automatic numbers the
    // next vehicle number.
    static TInsertDataArray InsertRules(bool automaticNumbers);
    static const QList<TReference>& References();
    static const QList<TListOrdering>& Orderings();
};
