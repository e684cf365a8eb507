/*
 * Builds the statements that read vehicle rows together with their looked-up names, and the
 * columns the vehicle pickers list. Head selects every column of QX_CAR_TABLE plus the category
 * name, the department name and CAR_NAME_ID, using correlated subqueries. WithNames puts that head
 * in place of a plain "SELECT * FROM QX_CAR_TABLE", so a caller's WHERE and ORDER BY carry over
 * unchanged.
 */
#include "CarRows.h"

namespace {

// The prefix WithNames recognises, compared without regard to case.
const QString PlainHead = "SELECT * FROM QX_CAR_TABLE";

} // namespace

QString TCarRows::Head()
{
    // A category or department with no match gives NULL for its name. IFNULL keeps the other part
    // in CAR_NAME_ID, so a plate "A1" with no model gives "A1 ".
    return "SELECT *, (SELECT T.CAR_TYPE_NAME FROM QX_CAR_TYPE_TABLE T WHERE T.CAR_TYPE_ID = "
           "QX_CAR_TABLE.CAR_TYPE_ID) AS CAR_TYPE_NAME, (SELECT C.COMPANY_NAME FROM SYS_COMPANY_TABLE C WHERE "
           "C.COMPANY_ID = QX_CAR_TABLE.COMPANY_ID) AS COMPANY_NAME, IFNULL(CAR_ID, '') || ' ' || IFNULL(CAR_NAME, "
           "'') AS CAR_NAME_ID FROM QX_CAR_TABLE ";
}

QString TCarRows::WithNames(const QString& statement)
{
    // Any other statement comes back unchanged.
    if (!statement.startsWith(PlainHead, Qt::CaseInsensitive))
        return statement;
    // Example: "select * from QX_CAR_TABLE WHERE CAR_STATUS = :S" keeps " WHERE CAR_STATUS = :S"
    // after the prefix. Head ends in a space, so the result has two spaces there, which SQL
    // ignores.
    return Head() + statement.mid(PlainHead.size());
}

const TFieldsDataArray& TCarRows::PickerFields()
{
    // Built once; the last four columns are hidden but kept so that a picked row carries its ids
    // and CAR_NAME_ID.
    static const TFieldsDataArray fields{
        {.FieldName = "CAR_ORDER_ID", .Caption = "车辆编号", .DataType = "C"},
        {.FieldName = "CAR_ID", .Caption = "车辆牌号", .DataType = "C"},
        {.FieldName = "CAR_NAME", .Caption = "车辆型号", .DataType = "C"},
        {.FieldName = "CAR_TYPE_NAME", .Caption = "车辆类别", .DataType = "C"},
        {.FieldName = "COMPANY_NAME", .Caption = "所属部门", .Width = 20, .DataType = "C"},
        {.FieldName = "CAR_DRIVER_EMPLOYEE", .Caption = "驾驶员", .DataType = "C"},
        {.FieldName = "CAR_BUY_DATE", .Caption = "购置日期", .DataType = "D"},
        {.FieldName = "CAR_BUY_MONEY", .Caption = "购置金额", .DataType = "N"},
        {.FieldName = "ENGINE_NUMBER", .Caption = "发动机号", .DataType = "C"},
        {.FieldName = "BATHOLITH_NUMBER", .Caption = "车架号", .DataType = "C"},
        {.FieldName = "CAR_LOAD_NUMBER", .Caption = "载重吨位", .DataType = "N"},
        {.FieldName = "CAR_PEW_NUMBER", .Caption = "座位数量", .DataType = "N"},
        {.FieldName = "CAR_VERIFY_CIRCS", .Caption = "年检情况", .DataType = "C"},
        {.FieldName = "CAR_INSURE_CIRCS", .Caption = "保险情况", .DataType = "C"},
        {.FieldName = "CAR_STATUS", .Caption = "车辆状态", .DataType = "C"},
        {.FieldName = "NOTE", .Caption = "备注", .DataType = "C"},
        {.FieldName = "EDIT_NAME", .Caption = "修改人员", .DataType = "C"},
        {.FieldName = "EDIT_DATE", .Caption = "修改日期", .DataType = "D"},
        {.FieldName = "CREATE_NAME", .Caption = "建档人员", .DataType = "C"},
        {.FieldName = "CREATE_DATE", .Caption = "建档日期", .DataType = "D"},
        {.FieldName = "CAR_RECORD_ID", .Caption = "序号", .DataType = "C", .Shown = false},
        {.FieldName = "COMPANY_ID", .Caption = "COMPANY_ID", .DataType = "C", .Shown = false},
        {.FieldName = "CAR_NAME_ID", .Caption = "车辆牌号 型号", .DataType = "C", .Shown = false},
        {.FieldName = "CAR_TYPE_ID", .Caption = "CAR_TYPE_ID", .DataType = "C", .Shown = false}};
    return fields;
}
