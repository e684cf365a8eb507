/*
 * Builds the save statement and the field, check and insert rules for QX_EMPLOYEE_TABLE, each call
 * returning a new list that the employee form hands to its query. The stored columns are kept once
 * in a function-local static. FieldRules also describes two columns that are never written:
 * BIRTHDAY, used only for searching, and COMPANY_NAME, which the list statement fills from
 * SYS_COMPANY_TABLE.
 */
#include "EmployeeRecords.h"

#include "StampFields.h"

namespace {

// Built on the first call and shared afterwards, with the stamp columns last. COMPANY_NAME is not
// in this list, so the department name shown in the list is never saved.
const QStringList& StoredColumns()
{
    static const QStringList columns = QStringList{
        "COMPANY_ID", "EMPLOYEE_ID", "EMPLOYEE_NAME", "EMPLOYEE_SEX", "EMPLOYEE_BIRTHDAY", "EMPLOYEE_CARD",
        "EMPLOYEE_MARRIAGE", "EMPLOYEE_CULTURE_LEVEL", "EMPLOYEE_TECHNIC_POST", "EMPLOYEE_POST",
        "EMPLOYEE_HANDSET", "EMPLOYEE_WORK_PHONE", "EMPLOYEE_FAMILY_PHONE", "EMPLOYEE_FAMILY_ADDRESS",
        "EMPLOYEE_STIPEND", "EMPLOYEE_BANK", "EMPLOYEE_ACCOUNT_NUMBER", "EMPLOYEE_DRIVER_ID",
        "EMPLOYEE_DRIVER_DATE", "EMPLOYEE_DRIVER_LIMIT", "EMPLOYEE_DRIVER_TYPE", "EMPLOYEE_DRIVER_CIRCS",
        "NOTE"} + TStampFields::Columns();
    return columns;
}

} // namespace

TUpdateSql TEmployeeRecords::UpdateSql()
{
    // A row is identified by its department together with its employee number.
    return TUpdateSql::ForTable(Table, StoredColumns(), {"COMPANY_ID", "EMPLOYEE_ID"});
}

TFieldsDataArray TEmployeeRecords::FieldRules()
{
    // BIRTHDAY is a hidden date rule whose find kind differs from EMPLOYEE_BIRTHDAY's. The
    // employee form's find popup turns it into a month-and-day condition on EMPLOYEE_BIRTHDAY.
    TFieldsDataArray rules = {{.FieldName = "EMPLOYEE_ID", .Caption = "员工编号", .DataType = "C", .FindKind = "T", .Required = true},
                  {.FieldName = "EMPLOYEE_NAME", .Caption = "员工姓名", .DataType = "C", .FindKind = "T", .Required = true},
                  {.FieldName = "EMPLOYEE_SEX", .Caption = "员工性别", .DataType = "C", .Values = "男;女", .FindKind = "B"},
                  {.FieldName = "EMPLOYEE_BIRTHDAY", .Caption = "出生日期", .DataType = "D", .FindKind = "D"},
                  {.FieldName = "BIRTHDAY", .Caption = "员工生日", .DataType = "D", .FindKind = "BS", .Shown = false},
                  {.FieldName = "EMPLOYEE_CARD", .Caption = "身份证", .DataType = "C", .FindKind = "T"},
                  {.FieldName = "EMPLOYEE_MARRIAGE", .Caption = "婚姻状况", .DataType = "C", .FindKind = "DT"},
                  {.FieldName = "EMPLOYEE_CULTURE_LEVEL", .Caption = "文化水平", .DataType = "C", .FindKind = "DT"},
                  {.FieldName = "EMPLOYEE_TECHNIC_POST", .Caption = "技术职称", .DataType = "C", .FindKind = "DT"},
                  {.FieldName = "EMPLOYEE_POST", .Caption = "员工职务", .DataType = "C", .FindKind = "DT"},
                  {.FieldName = "EMPLOYEE_HANDSET", .Caption = "员工手机", .DataType = "C", .FindKind = "T"},
                  {.FieldName = "EMPLOYEE_WORK_PHONE", .Caption = "办公电话", .DataType = "C", .FindKind = "T"},
                  {.FieldName = "EMPLOYEE_FAMILY_PHONE", .Caption = "家庭电话", .DataType = "C", .FindKind = "T"},
                  {.FieldName = "EMPLOYEE_FAMILY_ADDRESS", .Caption = "家庭地址", .DataType = "C", .FindKind = "T"},
                  {.FieldName = "EMPLOYEE_STIPEND", .Caption = "基本工资", .DataType = "C", .FindKind = "T"},
                  {.FieldName = "EMPLOYEE_BANK", .Caption = "开户银行", .DataType = "C", .FindKind = "DT"},
                  {.FieldName = "EMPLOYEE_ACCOUNT_NUMBER", .Caption = "银行帐号", .DataType = "C", .FindKind = "T"},
                  {.FieldName = "EMPLOYEE_DRIVER_ID", .Caption = "驾驶证号", .DataType = "C", .FindKind = "T"},
                  {.FieldName = "EMPLOYEE_DRIVER_DATE", .Caption = "领证日期", .DataType = "D", .FindKind = "D"},
                  {.FieldName = "EMPLOYEE_DRIVER_LIMIT", .Caption = "证件期限", .DataType = "C", .FindKind = "T"},
                  {.FieldName = "EMPLOYEE_DRIVER_TYPE", .Caption = "准驾车型", .DataType = "C", .FindKind = "DT"},
                  {.FieldName = "EMPLOYEE_DRIVER_CIRCS", .Caption = "年检情况", .DataType = "C", .FindKind = "T"},
                  {.FieldName = "NOTE", .Caption = "备注", .DataType = "C", .FindKind = "T"}};
    TStampFields::AddFieldRules(rules);
    // These two are appended after the stamp rules, so they are the last rules. COMPANY_ID is
    // required but hidden, and the employee form fills it from the selected tree node.
    // COMPANY_NAME has no Required flag and is set alongside it.
    rules << TFieldsData{.FieldName = "COMPANY_ID", .Caption = "COMPANY_ID", .DataType = "C", .Required = true,
                              .Shown = false}
               << TFieldsData{.FieldName = "COMPANY_NAME", .Caption = "任职部门", .DataType = "C"};
    return rules;
}

// One check: an employee number must not already exist. Only EMPLOYEE_ID is in Fields, so numbers
// must be unique across all departments, not just within one. SelectSql stops at WHERE, so a
// condition has to be appended before it can run.
TCheckDataArray TEmployeeRecords::CheckRules()
{
    TCheckData unique;
    unique.Fields = {{.FieldName = "EMPLOYEE_ID", .Column = "EMPLOYEE_ID", .DataType = "C"}};
    unique.Message = "员工编号重复";
    unique.TriggerField = "EMPLOYEE_ID";
    unique.SelectSql = "SELECT EMPLOYEE_ID FROM " + Table + " WHERE ";
    unique.MustNotExist = true;
    return {unique};
}

TInsertDataArray TEmployeeRecords::InsertRules(bool automaticNumbers)
{
    TInsertDataArray rules;
    // Without automatic numbers only the stamp insert rules are returned, and the number is typed
    // by hand.
    if (automaticNumbers)
        rules << TInsertData{.FieldName = "EMPLOYEE_ID", .Caption = "员工编号", .Width = 10, .Kind = "Y"};
    TStampFields::AddInsertRules(rules);
    return rules;
}
