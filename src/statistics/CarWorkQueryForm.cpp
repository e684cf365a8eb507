/*
 * Configures the shared statistics screen for vehicle work-task records. WorkTerms fills a
 * TStatisticsTerms with three groupings, four summed amounts, five sort orders and the find
 * fields. The constructor hands these terms to TStatisticsForm and sends list-backed find fields
 * to a picker or a lookup table. Both pickers are created on first use and kept for later finds.
 */
#include "CarWorkQueryForm.h"

#include "FindFormDialog.h"
#include "LookupSearch.h"
#include "SelectDeptForm.h"
#include "SelectWorkTypeForm.h"

namespace {

// Per-group sums of the count and money columns. IFNULL makes a group with only null values show
// 0, and the trailing space lets "FROM" follow.
const QString Sums = "IFNULL(SUM(A.WORK_NUMBER),0) AS WORK_NUMBER,IFNULL(SUM(A.WORK_MONEY),0) AS WORK_MONEY,"
                     "IFNULL(SUM(A.WORK_PAY_MONEY),0) AS WORK_PAY_MONEY,"
                     "IFNULL(SUM(A.WORK_OWE_MONEY),0) AS WORK_OWE_MONEY ";

TStatisticsTerms WorkTerms()
{
    using T = TStatisticsTerms;
    TStatisticsTerms terms;
    terms.FormName = "CarWorkQueryForm";
    terms.LayoutTable = "SYS_CAR_WORK_TABLE";
    terms.Tree = TTree::WorkTypes;
    terms.RootCaption = "工作类别";
    terms.TreeColumn = "A.WORK_TYPE_ID";
    // LedgerCells is 13 for the category and department groupings and 15 for the vehicle grouping.
    // It becomes the ledger digit count of that grouping's money columns in its grid.
    terms.Groupings = {
        {.RadioCaption = "按帐款类别统计",
         .Head = "SELECT A.WORK_TYPE_ID,(SELECT T.WORK_TYPE_NAME FROM QX_WORK_TYPE_TABLE T "
                 "WHERE T.WORK_TYPE_ID = A.WORK_TYPE_ID) AS WORK_TYPE_NAME," + Sums + "FROM QX_CAR_WORK_TABLE A WHERE ",
         .HeadCut = "WHERE ", .Tail = " GROUP BY A.WORK_TYPE_ID", .Key = "A.WORK_TYPE_ID",
         .FirstOrderCaption = "按任务类别排序", .NameField = "WORK_TYPE_NAME", .NameCaption = "工作类别",
         .IdField = "WORK_TYPE_ID", .LedgerCells = 13},
        {.RadioCaption = "按部门名称统计",
         .Head = "SELECT A.COMPANY_ID,(SELECT C.COMPANY_NAME FROM SYS_COMPANY_TABLE C "
                 "WHERE C.COMPANY_ID = A.COMPANY_ID) AS COMPANY_NAME," + Sums + "FROM QX_CAR_WORK_TABLE A WHERE ",
         .HeadCut = "WHERE ", .Tail = " GROUP BY A.COMPANY_ID", .Key = "A.COMPANY_ID",
         .FirstOrderCaption = "按部门名称排序", .NameField = "COMPANY_NAME", .NameCaption = "部门名称",
         .IdField = "COMPANY_ID", .LedgerCells = 13},
        {.RadioCaption = "按车辆牌号统计",
         .Head = "SELECT B.CAR_ID," + Sums + "FROM QX_CAR_WORK_TABLE A,QX_CAR_TABLE B "
                 "WHERE A.CAR_RECORD_ID = B.CAR_RECORD_ID AND ",
         .HeadCut = " AND ", .Tail = " GROUP BY B.CAR_ID", .Key = "B.CAR_ID",
         .FirstOrderCaption = "按车辆牌号排序", .NameField = "CAR_ID", .NameCaption = "车辆牌号", .LedgerCells = 15}};
    // The fourth member, false, marks WORK_NUMBER as not money. Its grid column gets no ledger
    // cells and a width of 0, and the report prints it as a right-aligned plain field instead of a
    // money column.
    terms.Amounts = {{"WORK_NUMBER", "工作次数", "工作次数", false},
                     {"WORK_MONEY", "收费金额", "收费金额"},
                     {"WORK_PAY_MONEY", "已收金额", "已收金额 "},
                     {"WORK_OWE_MONEY", "未收金额", "未收金额"}};
    // Index 1 of Amounts, so the chart starts on WORK_MONEY.
    terms.ChartAmount = 1;
    // The first order sorts by the grouping key first. The others append the key through {K}, so
    // ties between equal amounts are broken by the key.
    terms.Orders = {{{}, " ORDER BY {K},WORK_MONEY DESC,WORK_PAY_MONEY DESC"},
                    {"按工作次数排序", " ORDER BY WORK_NUMBER DESC,WORK_MONEY DESC,WORK_PAY_MONEY DESC,{K}"},
                    {"按收费金额排序", " ORDER BY WORK_MONEY DESC,WORK_PAY_MONEY DESC,{K}"},
                    {"按已收金额排序", " ORDER BY WORK_PAY_MONEY DESC,WORK_MONEY DESC,{K}"},
                    {"按未收金额排序", " ORDER BY WORK_OWE_MONEY DESC,WORK_MONEY DESC,WORK_PAY_MONEY DESC,{K}"}};
    terms.FindCaption = "车辆工作任务资料";
    terms.FindFields = {T::FindField("STATUS", "状态", "B"),
                        T::FindField("WORK_ID", "工作编号", "T"),
                        T::FindField("WORK_START_DATE", "起始日期", "D", "D"),
                        T::FindField("WORK_END_DATE", "结束日期", "D", "D"),
                        T::PlateFindField(),
                        T::FindField("WORK_TYPE_NAME", "工作类别", "BS"),
                        T::FindField("WORK_PLACE", "工作地点", "DT"),
                        T::FindField("WORK_CONTENT", "工作任务", "T"),
                        T::FindField("WORK_COMPANY", "工作单位", "DT"),
                        T::FindField("WORK_RELATION_MAN", "联系人员", "T"),
                        T::FindField("WORK_RELATION_PHONE", "联系电话", "T"),
                        T::FindField("WORK_PRICE", "收费单价", "T", "N"),
                        T::FindField("WORK_NUMBER", "工作次数", "T", "N"),
                        T::FindField("WORK_MONEY", "收费金额", "T", "N"),
                        T::FindField("WORK_PAY_MONEY", "已收金额", "T", "N"),
                        T::FindField("WORK_OWE_MONEY", "未收金额", "T", "N"),
                        T::FindField("COMPANY_NAME", "单位名称", "BS"),
                        T::FindField("NOTE", "备注", "T"),
                        T::FindField("VERIFY_NAME", "审核人员", "T"),
                        T::FindField("VERIFY_DATE", "审核日期", "D", "D"),
                        T::FindField("EDIT_NAME", "修改人员", "T"),
                        T::FindField("EDIT_DATE", "修改日期", "D", "D"),
                        T::FindField("CREATE_NAME", "建档人员", "T"),
                        T::FindField("CREATE_DATE", "建档日期", "D", "D")};
    // STATUS is index 0 of FindFields; its two values are separated by a semicolon.
    terms.FindFields[0].Values = "已完工;未完工";
    terms.FindNoNodeMessage = "必须选择一个任务类别(节点)";
    terms.ReportTitle = "车辆工作数据统计报表";
    return terms;
}

} // namespace

TCarWorkQueryForm::TCarWorkQueryForm(QWidget* owner)
    : TStatisticsForm(WorkTerms(), owner)
{
    setWindowTitle("车辆工作任务统计报表窗口");
    ComposeName = "数据统计报表";
    ProgramName = "车辆工作任务统计报表";
    // Returns whether a value was picked for the field. A LookupSearch result of 0 counts as a
    // pick, and any unlisted field gets false.
    FindFormDialog->PopupWindow = [this](const TFieldsData& rule, TFindPick& pick) {
        if (rule.FieldName == "COMPANY_NAME")
            return DeptPicker()->PickForFind("A", pick);
        if (rule.FieldName == "WORK_TYPE_NAME")
            return WorkTypePicker()->PickForFind("A", pick);
        if (rule.FieldName == "WORK_PLACE")
            return LookupSearch("QX_WORK_PLACE_TABLE", pick.Value, pick.Id) == 0;
        if (rule.FieldName == "WORK_COMPANY")
            return LookupSearch("QX_WORK_COMPANY_TABLE", pick.Value, pick.Id) == 0;
        return false;
    };
}

// Created on the first find that needs it, parented to the form, and reused after that.
TSelectDeptForm* TCarWorkQueryForm::DeptPicker()
{
    if (!deptPicker_)
        deptPicker_ = new TSelectDeptForm(this);
    return deptPicker_;
}

// Likewise built once, on first use.
TSelectWorkTypeForm* TCarWorkQueryForm::WorkTypePicker()
{
    if (!workTypePicker_)
        workTypePicker_ = new TSelectWorkTypeForm(this);
    return workTypePicker_;
}
