/*
 * Builds the field and check rules shared by the work and repair records. The field builders fill
 * the fixed parts of a TFieldsData, such as data type, alias, width and footer, so callers name
 * only the column, caption and find kind. SaveChecks builds three checks from one SELECT prefix
 * per table; each check is triggered by its own column and matches that column by name.
 */
#include "VehicleRecordRules.h"

namespace {

TCheckData Check(const QString& column, const QString& selectSql, const QString& message)
{
    TCheckData check;
    // The one checked field has the same name as the column it is matched against, as text.
    check.Fields = {{.FieldName = column, .Column = column, .DataType = "C"}};
    check.Message = message;
    check.TriggerField = column;
    check.SelectSql = selectSql;
    return check;
}

} // namespace

TFieldsData TVehicleRecordRules::Text(const QString& column, const QString& caption, const QString& alias,
                                      const QString& findKind)
{
    return {.FieldName = column, .Caption = caption, .DataType = "C", .Alias = alias, .FindKind = findKind};
}

TFieldsData TVehicleRecordRules::Date(const QString& column, const QString& caption, const QString& findKind)
{
    return {.FieldName = column, .Caption = caption, .DataType = "D", .Alias = "A", .FindKind = findKind};
}

TFieldsData TVehicleRecordRules::Amount(const QString& column, const QString& caption)
{
    // The amount is 16 wide and shown in 9 ledger digit cells, and the footer sums the column.
    return {.FieldName = column, .Caption = caption, .Width = 16, .Ledger = true, .LedgerDigits = 9,
            .Footer = "@Sum", .DataType = "N", .Alias = "A", .FindKind = "T"};
}

TFieldsData TVehicleRecordRules::Hidden(const QString& column, const QString& caption, bool required)
{
    // No alias and no find kind are set, unlike the other builders.
    return {.FieldName = column, .Caption = caption, .DataType = "C", .Required = required, .Shown = false};
}

TFieldsDataArray TVehicleRecordRules::Stamps(const QString& verifyDateFind)
{
    return {Text("VERIFY_NAME", "审核人员", "A", "T"), Date("VERIFY_DATE", "审核日期", verifyDateFind),
            Text("EDIT_NAME", "修改人员", "A", "T"),   Date("EDIT_DATE", "修改日期", "D"),
            Text("CREATE_NAME", "建档人员", "A", "T"), Date("CREATE_DATE", "建档日期", "D")};
}

// The order of `rules` is kept; a listed column with no rule changes nothing.
TFieldsDataArray TVehicleRecordRules::Without(const TFieldsDataArray& rules, const QStringList& columns)
{
    TFieldsDataArray kept;
    for (const TFieldsData& rule : rules) {
        if (!columns.contains(rule.FieldName))
            kept << rule;
    }
    return kept;
}

TCheckDataArray TVehicleRecordRules::SaveChecks(const QString& table, const QString& keyColumn,
                                                const QString& numberColumn, const QString& numberMessage)
{
    // The record id and number checks share this prefix, which selects from the record's own
    // table.
    const QString ownRows = "SELECT " + keyColumn + " FROM " + table + " WHERE ";
    TCheckData recordId = Check(keyColumn, ownRows, "纪录编号重复");
    recordId.MustNotExist = true;
    // The plate is looked up in QX_CAR_TABLE. CopyFields brings the found CAR_RECORD_ID into the
    // record, and an empty plate is skipped.
    TCheckData plate = Check("CAR_ID", "SELECT CAR_RECORD_ID FROM QX_CAR_TABLE WHERE ",
                             "错误的车牌号码,车辆数据库里没有该牌号的车辆");
    plate.CopyFields = "CAR_RECORD_ID";
    plate.SkipEmpty = true;
    TCheckData number = Check(numberColumn, ownRows, numberMessage);
    number.MustNotExist = true;
    // The checks come in this order: record id, plate, number.
    return {recordId, plate, number};
}
