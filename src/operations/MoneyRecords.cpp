/*
 * Builds the SQL text and rule tables that the ledger screen and the money-item editors use for
 * QX_INTO_OUT_MONEY_TABLE. Columns produces the one select list shared by ListHead and
 * ItemsStatement, so the grids see the same column order as the rules. FieldRules describes every
 * column once, and ItemFieldRules looks those rules up by name in the editors' order instead of
 * keeping a second copy. UpdateSql, CheckRules and InsertRules supply the write, uniqueness and
 * default-value rules. WriteAmount and RowColours apply the direction and status values declared
 * in the header.
 */
#include "MoneyRecords.h"

#include "MoneyRoutines.h"
#include "QXQuery.h"
#include "Session.h"
#include "StampFields.h"

namespace {

// A correlated subquery run for each row. It reads the type's name through A.MONEY_TYPE_ID, so
// every statement that uses it must alias the money table as A.
const QString TypeNameLookup =
    "(SELECT T.MONEY_TYPE_NAME FROM QX_MONEY_INTO_OUT_TYPE_TABLE T WHERE T.MONEY_TYPE_ID = A.MONEY_TYPE_ID) "
    "AS MONEY_TYPE_NAME";
const QString CompanyNameLookup =
    "(SELECT C.COMPANY_NAME FROM SYS_COMPANY_TABLE C WHERE C.COMPANY_ID = A.COMPANY_ID) AS COMPANY_NAME";
// Derives MONEY_NUMBER from the column of the entry's direction. For example, a "支出" row with
// MONEY_OUT_NUMBER 50 reads 50, while any other direction, empty included, reads
// MONEY_INTO_NUMBER.
const QString AmountExpression =
    "CASE WHEN A.MONEY_TYPE = '支出' THEN A.MONEY_OUT_NUMBER ELSE A.MONEY_INTO_NUMBER END AS MONEY_NUMBER";

// Grids show the columns in the order they are read: the grid's columns in
// their order first, the hidden ids after them; the ledger adds the plate.
QString Columns(bool plate)
{
    // B.CAR_ID needs the join to B that only ListHead adds, which is why ItemsStatement passes
    // false.
    return "A.STATUS,A.MONEY_DATE,A.MONEY_TYPE," + QString(plate ? "B.CAR_ID," : "") + TypeNameLookup
           + ",A.MONEY_NAME,A.MONEY_INTO_NUMBER,A.MONEY_OUT_NUMBER,A.MONEY_ID," + CompanyNameLookup
           + ",A.EMPLOYEE_NAME,A.NOTE,A.VERIFY_NAME,A.VERIFY_DATE,A.EDIT_NAME,A.EDIT_DATE,A.CREATE_NAME,"
             "A.CREATE_DATE,A.MONEY_TYPE_ID,A.MONEY_RECORD_ID,A.COMPANY_ID,"
           + AmountExpression + ",A.CAR_RECORD_ID,A.CAR_WORK_ID";
}

// A character column of the stored table (alias A), found by the given kind.
TFieldsData Text(const QString& column, const QString& caption, const QString& findKind, bool required = false)
{
    return {.FieldName = column, .Caption = caption, .DataType = "C", .Alias = "A", .FindKind = findKind,
            .Required = required};
}

TFieldsData Date(const QString& column, const QString& caption, bool required = false)
{
    return {.FieldName = column, .Caption = caption, .DataType = "D", .Alias = "A", .FindKind = "D",
            .Required = required};
}

TFieldsData Amount(const QString& column, const QString& caption)
{
    // A numeric column of the stored table with a summed footer, shown 16 wide and with 9 ledger
    // digits.
    return {.FieldName = column, .Caption = caption, .Width = 16, .Ledger = true, .LedgerDigits = 9,
            .Footer = "@Sum", .DataType = "N", .Alias = "A", .FindKind = "T"};
}

// A column with no alias that stays out of sight in the grid.
TFieldsData Hidden(const QString& column, const QString& caption, const QString& type, bool required)
{
    return {.FieldName = column, .Caption = caption, .DataType = type, .Required = required, .Shown = false};
}

// Returns the first rule of that name. A name that is not in the rules gives a default-constructed
// rule.
TFieldsData Field(const TFieldsDataArray& rules, const QString& column)
{
    for (const TFieldsData& rule : rules)
        if (rule.FieldName == column)
            return rule;
    return {};
}

} // namespace

QString TMoneyRecords::ListHead()
{
    return "SELECT " + Columns(true)
           + " FROM QX_INTO_OUT_MONEY_TABLE A LEFT JOIN QX_CAR_TABLE B ON B.CAR_RECORD_ID = A.CAR_RECORD_ID";
}

QString TMoneyRecords::ItemsStatement(const QString& itemsCondition)
{
    QString condition = itemsCondition;
    // Qualifies the bare column names with the table alias. For example, "CAR_WORK_ID = :OWNER_ID"
    // becomes "A.CAR_WORK_ID = :OWNER_ID". The replacement is plain text, so it also touches any
    // other text containing these names.
    condition.replace("CAR_WORK_ID", "A.CAR_WORK_ID").replace("MONEY_RECORD_ID", "A.MONEY_RECORD_ID");
    return "SELECT " + Columns(false) + " FROM QX_INTO_OUT_MONEY_TABLE A WHERE " + condition
           + " ORDER BY A.MONEY_DATE,A.MONEY_ID";
}

TFieldsDataArray TMoneyRecords::FieldRules()
{
    // The STATUS footer labels the totals row, and the MONEY_DATE footer counts the rows.
    TFieldsDataArray rules{
        {.FieldName = "STATUS", .Caption = "状态", .Footer = "合计", .DataType = "C",
         .Values = Checked + ";" + Open, .Alias = "A", .FindKind = "B", .Required = true},
        {.FieldName = "MONEY_DATE", .Caption = "帐款日期", .Footer = "@Count", .DataType = "D", .Alias = "A",
         .FindKind = "D", .Required = true},
        {.FieldName = "MONEY_TYPE", .Caption = "类别", .DataType = "C", .Values = Income + ";" + Expense,
         .Alias = "A", .FindKind = "B", .Required = true},
        {.FieldName = "CAR_ID", .Caption = "车辆牌号", .DataType = "C", .Alias = "B", .FindKind = "T"},
        {.FieldName = "MONEY_TYPE_NAME", .Caption = "帐款类别", .DataType = "C", .Required = true},
        Text("MONEY_NAME", "帐款名称", "DT", true),
        Text("MONEY_ID", "票据编号", "T"),
        Amount("MONEY_INTO_NUMBER", "进帐金额"),
        Amount("MONEY_OUT_NUMBER", "支出金额"),
        Text("COMPANY_NAME", "部门名称", "BS", true),
        Text("EMPLOYEE_NAME", "经办人员", "DT"),
        Text("NOTE", "备注", "T"),
        Text("CREATE_NAME", "建档人员", "T"),
        Date("CREATE_DATE", "建档日期"),
        Text("EDIT_NAME", "修改人员", "T"),
        Date("EDIT_DATE", "修改日期"),
        Text("VERIFY_NAME", "审核人员", "T"),
        Date("VERIFY_DATE", "审核日期")};
    // Appended after the shown columns, matching Columns, where the ids follow the grid's columns.
    rules << Hidden("MONEY_TYPE_ID", "MONEY_TYPE_ID", "C", true)
          << Hidden("MONEY_RECORD_ID", "MONEY_RECORD_ID", "C", true) << Hidden("COMPANY_ID", "COMPANY_ID", "C", true)
          << Hidden("MONEY_NUMBER", "帐款金额", "N", false) << Hidden("CAR_RECORD_ID", "CAR_RECORD_ID", "C", false)
          << Hidden("CAR_WORK_ID", "CAR_WORK_ID", "C", false);
    return rules;
}

TFieldsDataArray TMoneyRecords::ItemFieldRules()
{
    const TFieldsDataArray ledger = FieldRules();
    // CAR_ID is left out of this order, so the editors' rules carry no plate.
    const QStringList order{"STATUS",          "MONEY_DATE",  "MONEY_TYPE",  "MONEY_TYPE_NAME", "MONEY_NAME",
                            "MONEY_ID",        "MONEY_INTO_NUMBER",          "MONEY_OUT_NUMBER", "COMPANY_NAME",
                            "EMPLOYEE_NAME",   "NOTE",        "VERIFY_NAME", "VERIFY_DATE",     "EDIT_NAME",
                            "EDIT_DATE",       "CREATE_NAME", "CREATE_DATE", "MONEY_TYPE_ID",   "MONEY_RECORD_ID",
                            "COMPANY_ID",      "MONEY_NUMBER", "CAR_RECORD_ID", "CAR_WORK_ID"};
    TFieldsDataArray rules;
    for (const QString& column : order)
        rules << Field(ledger, column);
    return rules;
}

TUpdateSql TMoneyRecords::UpdateSql()
{
    const QStringList columns{"MONEY_RECORD_ID", "MONEY_TYPE_ID", "COMPANY_ID",    "CAR_WORK_ID", "MONEY_TYPE",
                              "MONEY_DATE",      "MONEY_NAME",    "MONEY_ID",      "MONEY_INTO_NUMBER",
                              "MONEY_OUT_NUMBER", "EMPLOYEE_NAME", "CAR_RECORD_ID", "STATUS",      "NOTE",
                              "VERIFY_NAME",     "VERIFY_DATE",   "EDIT_NAME",     "EDIT_DATE",   "CREATE_NAME",
                              "CREATE_DATE"};
    // Rows are written and found by MONEY_RECORD_ID alone.
    return TUpdateSql::ForTable(Table, columns, {"MONEY_RECORD_ID"});
}

TCheckDataArray TMoneyRecords::CheckRules(bool plate)
{
    TCheckData recordId;
    recordId.Fields = {{.FieldName = "MONEY_RECORD_ID", .Column = "MONEY_RECORD_ID", .DataType = "C"}};
    recordId.Message = "纪录编号重复";
    recordId.TriggerField = "MONEY_RECORD_ID";
    recordId.SelectSql = "SELECT MONEY_RECORD_ID FROM QX_INTO_OUT_MONEY_TABLE WHERE ";
    // A record id that is already stored fails the check with the message above.
    recordId.MustNotExist = true;
    if (!plate)
        return {recordId};
    TCheckData vehicle;
    vehicle.Fields = {{.FieldName = "CAR_ID", .Column = "CAR_ID", .DataType = "C"}};
    vehicle.Message = "错误的车牌号码,车辆数据库里没有该牌号的车辆";
    vehicle.TriggerField = "CAR_ID";
    vehicle.SelectSql = "SELECT CAR_RECORD_ID FROM QX_CAR_TABLE WHERE ";
    vehicle.CopyFields = "CAR_RECORD_ID";
    // An empty plate skips the check. A plate that is found copies the vehicle's CAR_RECORD_ID
    // into the entry.
    vehicle.SkipEmpty = true;
    return {recordId, vehicle};
}

TInsertDataArray TMoneyRecords::InsertRules(const QString& prefix)
{
    TInsertDataArray rules;
    // The stamp rules come first, then the default date, the open status and the generated id.
    TStampFields::AddInsertRules(rules);
    rules << TInsertData{.FieldName = "MONEY_DATE", .Caption = "帐款日期", .Value = WorkDate, .Kind = "A"}
          << TInsertData{.FieldName = "STATUS", .Caption = "状态", .Value = Open, .Kind = "A"}
          << TInsertData{.FieldName = "MONEY_RECORD_ID", .Caption = "MONEY_RECORD_ID", .Width = 12, .Kind = "T",
                         .Prefix = prefix};
    return rules;
}

QString TMoneyRecords::NegativeAmountQuestion(double amount)
{
    return "帐款金额" + NumberToMoney(2, false, amount) + "是负数,是否保存";
}

bool TMoneyRecords::AmountMissing(const QString& amount)
{
    // Any text that MoneyToNumber turns into 0 counts as missing.
    return MoneyToNumber(amount) == 0;
}

void TMoneyRecords::WriteAmount(TQXQuery& query, const QString& amount)
{
    // The direction must already be set before this call. Its text is trimmed, so "支出 " also
    // counts as an expense.
    const bool expense = query.FieldText("MONEY_TYPE").trimmed() == Expense;
    query.SetFieldText(expense ? "MONEY_INTO_NUMBER" : "MONEY_OUT_NUMBER", QString());
    // For example, direction "支出" with amount "80" leaves MONEY_OUT_NUMBER 80, MONEY_INTO_NUMBER
    // empty and MONEY_NUMBER 80.
    query.SetFieldText(expense ? "MONEY_OUT_NUMBER" : "MONEY_INTO_NUMBER", amount);
    query.SetFieldText("MONEY_NUMBER", amount);
}

TMoneyRecords::TRowColours TMoneyRecords::RowColours(const QString& status, const QString& moneyType)
{
    // The open status is tested first, so every open entry shares one colour whatever its
    // direction.
    if (status.trimmed() == Open)
        return {QColor(152, 252, 224), QColor(0, 219, 219)};
    // Any status other than open or checked keeps the grid's own colours.
    if (status.trimmed() != Checked)
        return {};
    if (moneyType.trimmed() == Expense)
        return {QColor(255, 208, 255), QColor(255, 111, 255)};
    if (moneyType.trimmed() == Income)
        return {QColor(255, 223, 208), QColor(255, 152, 102)};
    // A checked entry whose direction is neither income nor expense also keeps the grid's colours.
    return {};
}
