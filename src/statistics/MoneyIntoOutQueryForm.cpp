/*
 * Configures the shared statistics screen for income and expenditure ledger entries. MoneyTerms
 * fills a TStatisticsTerms with three groupings, three amounts (income, expenditure and their
 * difference), four sort orders and the find fields. The constructor passes these terms to
 * TStatisticsForm. It then links the department, employee and entry-name find fields to a picker
 * or a lookup table. Both pickers are built on first use and reused.
 */
#include "MoneyIntoOutQueryForm.h"

#include "FindFormDialog.h"
#include "LookupSearch.h"
#include "SelectDeptForm.h"
#include "SelectEmployeeForm.h"

namespace {

// A side without entries counts 0, so a group with income only still shows
// its balance.
const QString Sums = "IFNULL(SUM(A.MONEY_INTO_NUMBER),0) AS MONEY_INTO_NUMBER,"
                     "IFNULL(SUM(A.MONEY_OUT_NUMBER),0) AS MONEY_OUT_NUMBER,"
                     "(IFNULL(SUM(A.MONEY_INTO_NUMBER),0) - IFNULL(SUM(A.MONEY_OUT_NUMBER),0)) "
                     "AS MONEY_INTO_OUT_SUM ";

TStatisticsTerms MoneyTerms()
{
    using T = TStatisticsTerms;
    TStatisticsTerms terms;
    terms.FormName = "MoneyIntoOutQueryForm";
    terms.LayoutTable = "SYS_MONEY_INTO_OUT_TABLE";
    terms.Tree = TTree::MoneyTypes;
    terms.RootCaption = "帐款类别";
    terms.TreeColumn = "A.MONEY_TYPE_ID";
    // The vehicle grouping joins QX_CAR_TABLE and also drops entries with an empty CAR_RECORD_ID.
    // When Statement cuts its trailing " AND " for lack of conditions, the join and the empty-id
    // test stay in place.
    terms.Groupings = {
        {.RadioCaption = "按帐款类别统计",
         .Head = "SELECT A.MONEY_TYPE_ID,(SELECT T.MONEY_TYPE_NAME FROM QX_MONEY_INTO_OUT_TYPE_TABLE T "
                 "WHERE T.MONEY_TYPE_ID = A.MONEY_TYPE_ID) AS MONEY_TYPE_NAME," + Sums
                 + "FROM QX_INTO_OUT_MONEY_TABLE A WHERE ",
         .HeadCut = "WHERE ", .Tail = " GROUP BY A.MONEY_TYPE_ID", .Key = "A.MONEY_TYPE_ID",
         .FirstOrderCaption = "按费用类别排序", .NameField = "MONEY_TYPE_NAME", .NameCaption = "帐款类别",
         .IdField = "MONEY_TYPE_ID", .LedgerCells = 13},
        {.RadioCaption = "按部门名称统计",
         .Head = "SELECT A.COMPANY_ID,(SELECT C.COMPANY_NAME FROM SYS_COMPANY_TABLE C "
                 "WHERE C.COMPANY_ID = A.COMPANY_ID) AS COMPANY_NAME," + Sums
                 + "FROM QX_INTO_OUT_MONEY_TABLE A WHERE ",
         .HeadCut = "WHERE ", .Tail = " GROUP BY A.COMPANY_ID", .Key = "A.COMPANY_ID",
         .FirstOrderCaption = "按部门名称排序", .NameField = "COMPANY_NAME", .NameCaption = "部门名称",
         .IdField = "COMPANY_ID", .LedgerCells = 13},
        // Only entries of a vehicle.
        {.RadioCaption = "按车辆牌号统计",
         .Head = "SELECT B.CAR_ID," + Sums + "FROM QX_INTO_OUT_MONEY_TABLE A,QX_CAR_TABLE B "
                 "WHERE A.CAR_RECORD_ID = B.CAR_RECORD_ID AND A.CAR_RECORD_ID <> '' AND ",
         .HeadCut = " AND ", .Tail = " GROUP BY B.CAR_ID", .Key = "B.CAR_ID",
         .FirstOrderCaption = "按车辆牌号排序", .NameField = "CAR_ID", .NameCaption = "车辆牌号", .LedgerCells = 13}};
    // MONEY_INTO_OUT_SUM is income minus expenditure as computed in Sums: 500 in and 120 out gives
    // 380. ChartAmount = 2 charts it.
    terms.Amounts = {{"MONEY_INTO_NUMBER", "进帐金额", "进帐金额"},
                     {"MONEY_OUT_NUMBER", "支出金额", "支出金额 "},
                     {"MONEY_INTO_OUT_SUM", "收支合计", "收支金额合计"}};
    terms.ChartAmount = 2;
    // The first order sorts by the grouping key, then by balance. The others sort by one amount,
    // largest first, then by the key.
    terms.Orders = {{{}, " ORDER BY {K},MONEY_INTO_OUT_SUM  DESC"},
                    {"按进帐金额排序", " ORDER BY MONEY_INTO_NUMBER DESC,{K}"},
                    {"按支出金额排序", " ORDER BY MONEY_OUT_NUMBER DESC,{K}"},
                    {"按收支合计金额排序", " ORDER BY MONEY_INTO_OUT_SUM DESC,{K}"}};
    terms.FindCaption = "单位收支";
    terms.FindFields = {T::FindField("STATUS", "状态", "B"),
                        T::FindField("MONEY_DATE", "帐款日期", "D", "D"),
                        T::PlateFindField(),
                        T::FindField("MONEY_TYPE", "类别", "B"),
                        T::FindField("MONEY_NAME", "帐款名称", "DT"),
                        T::FindField("MONEY_ID", "票据编号", "T"),
                        T::FindField("MONEY_INTO_NUMBER", "进帐金额", "T", "N"),
                        T::FindField("MONEY_OUT_NUMBER", "支出金额", "T", "N"),
                        T::FindField("COMPANY_NAME", "部门名称", "BS"),
                        T::FindField("EMPLOYEE_NAME", "经办人员", "DT"),
                        T::FindField("NOTE", "备注", "T"),
                        T::FindField("CREATE_NAME", "建档人员", "T"),
                        T::FindField("CREATE_DATE", "建档日期", "D", "D"),
                        T::FindField("EDIT_NAME", "修改人员", "T"),
                        T::FindField("EDIT_DATE", "修改日期", "D", "D"),
                        T::FindField("VERIFY_NAME", "审核人员", "T"),
                        T::FindField("VERIFY_DATE", "审核日期", "D", "D")};
    // Index 0 is STATUS and index 3 is MONEY_TYPE; both indexes must follow the order of the list
    // above.
    terms.FindFields[0].Values = "已审核;未审核";
    terms.FindFields[3].Values = "收入;支出";
    terms.FindNoNodeMessage = "必须选择一个费用类别(节点)";
    terms.ReportTitle = "单位收支金额数据统计报表";
    return terms;
}

} // namespace

TMoneyIntoOutQueryForm::TMoneyIntoOutQueryForm(QWidget* owner)
    : TStatisticsForm(MoneyTerms(), owner)
{
    setWindowTitle("单位收支数据统计报表窗口");
    ComposeName = "数据统计报表";
    ProgramName = "单位收支数据统计报表";
    // 部门名称 names a department through the picker: the ledger keeps the
    // department's id, not its name.
    FindFormDialog->PopupWindow = [this](const TFieldsData& rule, TFindPick& pick) {
        // Returns whether a value was picked. A LookupSearch result of 0 counts as a pick, and any
        // other field gets false.
        if (rule.FieldName == "COMPANY_NAME")
            return DeptPicker()->PickForFind("A", pick);
        if (rule.FieldName == "EMPLOYEE_NAME")
            return EmployeePicker()->PickForFind(pick);
        if (rule.FieldName == "MONEY_NAME")
            return LookupSearch("QX_MONEY_NAME_TABLE", pick.Value, pick.Id) == 0;
        return false;
    };
}

// Created on the first find that needs it, parented to the form, and reused after that.
TSelectDeptForm* TMoneyIntoOutQueryForm::DeptPicker()
{
    if (!deptPicker_)
        deptPicker_ = new TSelectDeptForm(this);
    return deptPicker_;
}

// Created without setting SingleSelect, so it keeps the picker's own default.
TSelectEmployeeForm* TMoneyIntoOutQueryForm::EmployeePicker()
{
    if (!employeePicker_)
        employeePicker_ = new TSelectEmployeeForm(this);
    return employeePicker_;
}
