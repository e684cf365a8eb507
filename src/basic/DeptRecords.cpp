/*
 * Supplies the save statement and field rules for SYS_COMPANY_TABLE rows. Both are built fresh on
 * each call from the fixed company columns below. The stamp columns and rules from TStampFields
 * are appended to them, so the stamp part always comes at the end of each list.
 */
#include "DeptRecords.h"

#include "StampFields.h"

namespace {

// The company columns written on save, in this order, with the stamp columns appended in
// UpdateSql. COMPANY_CARD, COMPANY_TAX_NUMBER and COMPANY_PRINCIPAL are written but get no field
// rule in FieldRules.
const QStringList CompanyColumns{"COMPANY_ID",       "PRIOR_ID",           "COMPANY_NAME",      "COMPANY_CARD",
                                 "COMPANY_ADDRESS",  "COMPANY_POSTCODE",   "COMPANY_PHONE",     "COMPANY_FAX",
                                 "COMPANY_EMAIL",    "ACCOUNT_NUMBER",     "COMPANY_BANK",      "COMPANY_TAX_NUMBER",
                                 "COMPANY_PRINCIPAL", "ORDER_ID",          "NOTE"};

} // namespace

TUpdateSql TDeptRecords::UpdateSql()
{
    return TUpdateSql::ForTable("SYS_COMPANY_TABLE", CompanyColumns + TStampFields::Columns(), {"COMPANY_ID"});
}

TFieldsDataArray TDeptRecords::FieldRules()
{
    // ORDER_ID, COMPANY_ID, COMPANY_NAME and PRIOR_ID are the four required fields, and every
    // field is character data.
    TFieldsDataArray rules = {{.FieldName = "ORDER_ID", .Caption = "序号", .DataType = "C", .Required = true},
                              {.FieldName = "COMPANY_ID", .Caption = "纪录编号", .DataType = "C", .Required = true},
                              {.FieldName = "COMPANY_NAME", .Caption = "单位名称", .DataType = "C", .Required = true},
                              {.FieldName = "COMPANY_ADDRESS", .Caption = "单位地址", .DataType = "C"},
                              {.FieldName = "COMPANY_POSTCODE", .Caption = "邮编", .DataType = "C"},
                              {.FieldName = "COMPANY_PHONE", .Caption = "电话", .DataType = "C"},
                              {.FieldName = "COMPANY_FAX", .Caption = "传真", .DataType = "C"},
                              {.FieldName = "COMPANY_EMAIL", .Caption = "电子邮箱", .DataType = "C"},
                              {.FieldName = "ACCOUNT_NUMBER", .Caption = "银行账号", .DataType = "C"},
                              {.FieldName = "COMPANY_BANK", .Caption = "开户银行", .DataType = "C"},
                              {.FieldName = "PRIOR_ID", .Caption = "PRIOR_ID", .DataType = "C", .Required = true},
                              {.FieldName = "NOTE", .Caption = "备注", .DataType = "C"}};
    TStampFields::AddFieldRules(rules);
    return rules;
}
