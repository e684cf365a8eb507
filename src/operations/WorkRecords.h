#pragma once

#include "RecordRules.h"
#include "UpdateSql.h"

#include <QString>

// The rows of QX_CAR_WORK_TABLE as the work-task screen reads and writes
// them: the list statement with the plate, names and date-and-time texts
// beside the stored columns, and the field, check and insert rules.
class TWorkRecords
{
public:
    static inline const QString Table = "QX_CAR_WORK_TABLE";
    static inline const QString PlaceTable = "QX_WORK_PLACE_TABLE";
    static inline const QString CompanyTable = "QX_WORK_COMPANY_TABLE";
    static inline const QString Open = "未完工";
    static inline const QString Completed = "已完工";

    // "SELECT ... FROM QX_CAR_WORK_TABLE A,QX_CAR_TABLE B WHERE
    // A.CAR_RECORD_ID = B.CAR_RECORD_ID"; conditions follow with " AND ".
    static QString ListHead();
    static TFieldsDataArray FieldRules();
    static TUpdateSql UpdateSql();
    static TCheckDataArray CheckRules();
    // A task ends no earlier than it starts.
    static TRangeDataArray RangeRules();
    // With `automaticNumbers` the task number is the next of the year.
    static TInsertDataArray InsertRules(bool automaticNumbers);
    // "YYYY-MM-DD hh:mm" of a date and a time typed beside it.
    static QString DateTime(const QString& date, const QString& time);
};
