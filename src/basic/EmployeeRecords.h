#pragma once

#include "RecordRules.h"
#include "UpdateSql.h"

#include <QString>

// The rows of QX_EMPLOYEE_TABLE as the employee screen writes them: the
// list statement with each employee's department name, the stored columns,
// the field, check and insert rules.
class TEmployeeRecords
{
public:
    static inline const QString Table = "QX_EMPLOYEE_TABLE";
    // "SELECT *, ... AS COMPANY_NAME FROM QX_EMPLOYEE_TABLE "; conditions follow.
    static inline const QString ListHead =
        "SELECT *, (SELECT C.COMPANY_NAME FROM SYS_COMPANY_TABLE C WHERE C.COMPANY_ID = "
        "QX_EMPLOYEE_TABLE.COMPANY_ID) AS COMPANY_NAME FROM QX_EMPLOYEE_TABLE ";
    static inline const QString ListOrder = " ORDER BY EMPLOYEE_ID";

    static TUpdateSql UpdateSql();
    static TFieldsDataArray FieldRules();
    static TCheckDataArray CheckRules();
    // With automatic numbers the employee number is the year and a counter.
    static TInsertDataArray InsertRules(bool automaticNumbers);
};
