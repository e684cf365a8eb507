/*
 * Supplies the save statement, field rules and duplicate check for QX_MONEY_NAME_TABLE rows, each
 * rebuilt per call with the stamp columns and rules appended.
 */
#include "MoneyNameRecords.h"

#include "StampFields.h"

TUpdateSql TMoneyNameRecords::UpdateSql()
{
    return TUpdateSql::ForTable(Table, QStringList{"MONEY_TYPE_ID", "MONEY_NAME"} + TStampFields::Columns(),
                                {"MONEY_TYPE_ID", "MONEY_NAME"});
}

TFieldsDataArray TMoneyNameRecords::FieldRules()
{
    TFieldsDataArray rules = {
        {.FieldName = "MONEY_TYPE_ID", .Caption = "MONEY_TYPE_ID", .DataType = "C", .Required = true, .Shown = false},
        {.FieldName = "MONEY_NAME", .Caption = "帐款名称", .Width = 30, .DataType = "C", .Required = true}};
    TStampFields::AddFieldRules(rules);
    return rules;
}

TCheckDataArray TMoneyNameRecords::CheckRules()
{
    TCheckData unique;
    // Both the name and the category id are compared, so the same name may appear once in each
    // category. The check is tied to MONEY_NAME.
    unique.Fields = {{.FieldName = "MONEY_NAME", .Column = "MONEY_NAME", .DataType = "C"},
                     {.FieldName = "MONEY_TYPE_ID", .Column = "MONEY_TYPE_ID", .DataType = "C"}};
    unique.Message = "已有该帐款名称,帐款名称重复";
    unique.TriggerField = "MONEY_NAME";
    unique.SelectSql = "SELECT MONEY_NAME FROM " + Table + " WHERE ";
    unique.MustNotExist = true;
    return {unique};
}
