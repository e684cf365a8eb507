#pragma once

#include "RecordRules.h"
#include "UpdateSql.h"

#include <QString>

// The rows of QX_CAR_REPAIR_TABLE as the repair screen reads and writes
// them: the list statement with the plate and names beside the stored
// columns, the field, check and insert rules, and the total cost.
class TRepairRecords
{
public:
    static inline const QString Table = "QX_CAR_REPAIR_TABLE";
    static inline const QString PlaceTable = "QX_CAR_REPAIR_PLACE_TABLE";
    static inline const QString PartTable = "QX_CAR_REPAIR_PART_TABLE";
    static inline const QString ManTable = "QX_CAR_REPAIR_MAN_TABLE";
    static inline const QString Open = "未审核";
    static inline const QString Approved = "已审核";
    // The switch of automatic repair numbers.
    static inline const QString NumberSwitch = "维修编号";

    // "SELECT ... FROM QX_CAR_REPAIR_TABLE A,QX_CAR_TABLE B WHERE
    // A.CAR_RECORD_ID = B.CAR_RECORD_ID"; conditions follow with " AND ".
    static QString ListHead();
    static TFieldsDataArray FieldRules();
    static TUpdateSql UpdateSql();
    static TCheckDataArray CheckRules();
    // With `automaticNumbers` the repair number is the next of the year.
    static TInsertDataArray InsertRules(bool automaticNumbers);
    // 合计费用: materials plus labour, rounded to two decimals (an empty or
    // unreadable amount counts 0).
    static QString TotalCost(const QString& hardware, const QString& labour);
};
