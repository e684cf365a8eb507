#pragma once

#include "RecordRules.h"
#include "UpdateSql.h"

// The rows of SYS_COMPANY_TABLE as the department screen writes them: the
// company row "G001" and the departments below it. The tree's check and
// insert rules are those of TCategoryTree::Departments().
class TDeptRecords
{
public:
    static TUpdateSql UpdateSql();
    static TFieldsDataArray FieldRules();
};
