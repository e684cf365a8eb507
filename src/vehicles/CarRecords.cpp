/*
 * Gathers the rules the vehicle screen applies to QX_CAR_TABLE. They cover which columns are
 * written and how a row is keyed, the captions, footers and find kinds of its list, the uniqueness
 * checks, the values a new row gets, the tables that block a delete, and the sort orders offered.
 * The stored columns and the field rules both take the stamp fields that TStampFields supplies.
 * Lists that never change are built once as function-local statics and handed out by reference.
 */
#include "CarRecords.h"

#include "StampFields.h"

namespace {

const QStringList& StoredColumns()
{
    // Only these columns are written; looked-up names such as CAR_TYPE_NAME, COMPANY_NAME and
    // CAR_NAME_ID are read with the rows but never stored.
    static const QStringList columns = QStringList{
        "CAR_TYPE_ID", "CAR_RECORD_ID", "COMPANY_ID", "CAR_ID", "CAR_NAME", "CAR_STATUS", "CAR_BUY_DATE",
        "CAR_BUY_MONEY", "BATHOLITH_NUMBER", "ENGINE_NUMBER", "CAR_DRIVER_EMPLOYEE", "CAR_LOAD_NUMBER",
        "CAR_PEW_NUMBER", "CAR_VERIFY_CIRCS", "CAR_INSURE_CIRCS", "CAR_ORDER_ID", "NOTE"} + TStampFields::Columns();
    return columns;
}

// Builds a check that refuses a value already present in the column anywhere in the table;
// skipEmpty is what lets rows without a value pass.
TCheckData Unique(const QString& column, const QString& message, bool skipEmpty)
{
    TCheckData check;
    check.Fields = {{.FieldName = column, .Column = column, .DataType = "C"}};
    check.Message = message;
    check.TriggerField = column;
    check.SelectSql = "SELECT " + column + " FROM " + TCarRecords::Table + " WHERE ";
    check.MustNotExist = true;
    check.SkipEmpty = skipEmpty;
    return check;
}

} // namespace

TUpdateSql TCarRecords::UpdateSql()
{
    // A row is picked by CAR_TYPE_ID and CAR_RECORD_ID together.
    return TUpdateSql::ForTable(Table, StoredColumns(), {"CAR_TYPE_ID", "CAR_RECORD_ID"});
}

TFieldsDataArray TCarRecords::FieldRules()
{
    // In the footers the first column reads 合计, the plate column counts the rows, and money, load
    // and seats are summed.
    TFieldsDataArray rules = {
        {.FieldName = "CAR_ORDER_ID", .Caption = "车辆编号", .Footer = "合计", .DataType = "C", .FindKind = "T"},
        {.FieldName = "CAR_ID", .Caption = "车辆牌号", .Footer = "@Count", .DataType = "C", .FindKind = "T",
         .Required = true},
        {.FieldName = "CAR_NAME", .Caption = "车辆型号", .DataType = "C", .FindKind = "T", .Required = true},
        {.FieldName = "CAR_DRIVER_EMPLOYEE", .Caption = "驾驶员", .DataType = "C", .FindKind = "DT"},
        {.FieldName = "COMPANY_NAME", .Caption = "所属部门", .DataType = "C", .FindKind = "BS", .Required = true},
        {.FieldName = "CAR_BUY_DATE", .Caption = "购置日期", .DataType = "D", .FindKind = "D"},
        {.FieldName = "CAR_BUY_MONEY", .Caption = "购置金额", .Footer = "@Sum", .DataType = "N", .FindKind = "T"},
        {.FieldName = "ENGINE_NUMBER", .Caption = "发动机号", .DataType = "C", .FindKind = "T"},
        {.FieldName = "BATHOLITH_NUMBER", .Caption = "车架号", .DataType = "C", .FindKind = "T"},
        {.FieldName = "CAR_LOAD_NUMBER", .Caption = "载重吨位", .Footer = "@Sum", .DataType = "N", .FindKind = "T"},
        {.FieldName = "CAR_PEW_NUMBER", .Caption = "座位数量", .Footer = "@Sum", .DataType = "N", .FindKind = "T"},
        {.FieldName = "CAR_VERIFY_CIRCS", .Caption = "年检情况", .DataType = "C", .FindKind = "T"},
        {.FieldName = "CAR_INSURE_CIRCS", .Caption = "保险情况", .DataType = "C", .FindKind = "T"},
        {.FieldName = "CAR_STATUS", .Caption = "车辆状态", .DataType = "C", .FindKind = "DS"},
        {.FieldName = "CAR_TYPE_NAME", .Caption = "车辆类别", .DataType = "C", .Required = true},
        {.FieldName = "NOTE", .Caption = "备注", .DataType = "C", .FindKind = "T"}};
    // The stamp fields sit between the listed columns and the ids and lookups appended below.
    TStampFields::AddFieldRules(rules);
    rules << TFieldsData{.FieldName = "CAR_RECORD_ID", .Caption = "序号", .DataType = "C", .Required = true,
                         .Shown = false}
          << TFieldsData{.FieldName = "COMPANY_ID", .Caption = "COMPANY_ID", .DataType = "C", .Required = true,
                         .Shown = false}
          << TFieldsData{.FieldName = "CAR_NAME_ID", .Caption = "车辆牌号 型号", .Width = -1, .DataType = "C"}
          << TFieldsData{.FieldName = "CAR_TYPE_ID", .Caption = "CAR_TYPE_ID", .DataType = "C", .Shown = false};
    return rules;
}

TCheckDataArray TCarRecords::CheckRules()
{
    // A vehicle number is not required, so vehicles without one do not clash.
    return {Unique("CAR_ORDER_ID", "已有该编号的车辆,车辆编号重复", true),
            Unique("CAR_ID", "已有该牌号的车辆,车辆牌号重复", false),
            Unique("CAR_RECORD_ID", "纪录编号重复", false)};
}

TInsertDataArray TCarRecords::InsertRules(bool automaticNumbers)
{
    // Every new vehicle gets a record id with prefix "A" and width 12; CAR_ORDER_ID gets an insert
    // rule only when automatic numbers are on.
    TInsertDataArray rules{{.FieldName = "CAR_RECORD_ID", .Caption = "序号", .Width = 12, .Kind = "T", .Prefix = "A"}};
    if (automaticNumbers)
        rules << TInsertData{.FieldName = "CAR_ORDER_ID", .Caption = "车辆编号", .Width = 5, .Kind = "C"};
    TStampFields::AddInsertRules(rules);
    return rules;
}

const QList<TCarRecords::TReference>& TCarRecords::References()
{
    static const QList<TReference> references{
        {"QX_CAR_PICTURE_TABLE", "有该车辆的图片资料,该车辆不能删除"},
        {"QX_CAR_FILE_TABLE", "有该车辆的相关文档资料,该车辆不能删除"},
        {"QX_CAR_WORK_TABLE", "有该车辆的工作任务记录,该车辆不能删除"},
        {"QX_CAR_REPAIR_TABLE", "有该车辆的维修记录,该车辆不能删除"},
        {"QX_INTO_OUT_MONEY_TABLE", "有该车辆的收支记录,该车辆不能删除"},
        // A reminder of a deleted vehicle would name a vehicle that is gone.
        {"QX_CAR_AWAKE_TABLE", "有该车辆的事务提醒记录,该车辆不能删除"}};
    return references;
}

const QList<TListOrdering>& TCarRecords::Orderings()
{
    // Each clause begins with a space so it can be appended straight onto a statement; the
    // category and model orders break ties by vehicle number.
    static const QList<TListOrdering> orderings{{"按车辆编号排序", " ORDER BY CAR_ORDER_ID"},
                                                {"按车辆牌号排序", " ORDER BY CAR_ID"},
                                                {"按车辆类别排序", " ORDER BY CAR_TYPE_ID,CAR_ORDER_ID"},
                                                {"按车辆型号排序", " ORDER BY CAR_NAME,CAR_ORDER_ID"}};
    return orderings;
}
