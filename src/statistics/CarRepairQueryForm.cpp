/*
 * Configures the shared statistics screen for vehicle repair records. RepairTerms fills a
 * TStatisticsTerms with three groupings, five summed amounts, six sort orders and the find fields,
 * and the constructor hands it to TStatisticsForm. The constructor then sends find fields that
 * need a list to the matching picker or lookup table. The three pickers are created on first use,
 * parented to the form, and reused on later finds.
 */
#include "CarRepairQueryForm.h"

#include "FindFormDialog.h"
#include "LookupSearch.h"
#include "SelectDeptForm.h"
#include "SelectEmployeeForm.h"
#include "SelectRepairTypeForm.h"

namespace {

// Select list shared by every grouping: each amount is summed per group, and IFNULL turns the sum
// of a group with only null values into 0. It ends in a space so that "FROM" can follow directly.
const QString Sums = "IFNULL(SUM(A.CAR_HARDWARE_MONEY),0) AS CAR_HARDWARE_MONEY,"
                     "IFNULL(SUM(A.CAR_SERVER_MONEY),0) AS CAR_SERVER_MONEY,"
                     "IFNULL(SUM(A.CAR_REPAIR_MONEY),0) AS CAR_REPAIR_MONEY,"
                     "IFNULL(SUM(A.CAR_REPAIR_PAY_MONEY),0) AS CAR_REPAIR_PAY_MONEY,"
                     "IFNULL(SUM(A.CAR_REPAIR_OWE_MONEY),0) AS CAR_REPAIR_OWE_MONEY ";

TStatisticsTerms RepairTerms()
{
    using T = TStatisticsTerms;
    TStatisticsTerms terms;
    terms.FormName = "CarRepairQueryForm";
    terms.LayoutTable = "SYS_CAR_REPAIR_TABLE";
    terms.Tree = TTree::RepairTypes;
    terms.RootCaption = "维修类别";
    terms.TreeColumn = "A.REPAIR_TYPE_ID";
    // Each Head ends in "WHERE " or " AND ", and HeadCut names that ending so Statement can drop
    // it when there is no condition. The vehicle grouping joins QX_CAR_TABLE and has no IdField,
    // so its grid gets no hidden id column.
    terms.Groupings = {
        {.RadioCaption = "按帐款类别统计",
         .Head = "SELECT A.REPAIR_TYPE_ID,(SELECT T.REPAIR_TYPE_NAME FROM QX_REPAIR_TYPE_TABLE T "
                 "WHERE T.REPAIR_TYPE_ID = A.REPAIR_TYPE_ID) AS REPAIR_TYPE_NAME," + Sums
                 + "FROM QX_CAR_REPAIR_TABLE A WHERE ",
         .HeadCut = "WHERE ", .Tail = " GROUP BY A.REPAIR_TYPE_ID", .Key = "A.REPAIR_TYPE_ID",
         .FirstOrderCaption = "按维修类别排序", .NameField = "REPAIR_TYPE_NAME", .NameCaption = "维修类别",
         .IdField = "REPAIR_TYPE_ID", .LedgerCells = 9},
        {.RadioCaption = "按部门名称统计",
         .Head = "SELECT A.COMPANY_ID,(SELECT C.COMPANY_NAME FROM SYS_COMPANY_TABLE C "
                 "WHERE C.COMPANY_ID = A.COMPANY_ID) AS COMPANY_NAME," + Sums + "FROM QX_CAR_REPAIR_TABLE A WHERE ",
         .HeadCut = "WHERE ", .Tail = " GROUP BY A.COMPANY_ID", .Key = "A.COMPANY_ID",
         .FirstOrderCaption = "按部门名称排序", .NameField = "COMPANY_NAME", .NameCaption = "部门名称",
         .IdField = "COMPANY_ID", .LedgerCells = 9},
        {.RadioCaption = "按车辆牌号统计",
         .Head = "SELECT B.CAR_ID," + Sums + "FROM QX_CAR_REPAIR_TABLE A,QX_CAR_TABLE B "
                 "WHERE A.CAR_RECORD_ID = B.CAR_RECORD_ID AND ",
         .HeadCut = " AND ", .Tail = " GROUP BY B.CAR_ID", .Key = "B.CAR_ID",
         .FirstOrderCaption = "按车辆牌号排序", .NameField = "CAR_ID", .NameCaption = "车辆牌号", .LedgerCells = 9}};
    // The order of this list sets the grid columns, the chart choices and the report columns.
    // ChartAmount = 2 below picks CAR_REPAIR_MONEY, the third entry.
    terms.Amounts = {{"CAR_HARDWARE_MONEY", "材料费用", "材料费用"},
                     {"CAR_SERVER_MONEY", "人工费用", "人工费用 "},
                     {"CAR_REPAIR_MONEY", "合计费用", "合计费用"},
                     {"CAR_REPAIR_PAY_MONEY", "已付金额", "已付金额 "},
                     {"CAR_REPAIR_OWE_MONEY", "未付金额", "未付金额"}};
    terms.ChartAmount = 2;
    // The first order has no caption and takes the grouping's FirstOrderCaption. {K} becomes the
    // grouping's Key: for departments the first order reads " ORDER BY
    // A.COMPANY_ID,CAR_REPAIR_MONEY DESC".
    terms.Orders = {{{}, " ORDER BY {K},CAR_REPAIR_MONEY DESC"},
                    {"按材料费用排序", " ORDER BY CAR_HARDWARE_MONEY DESC,{K}"},
                    {"按人工费用排序", " ORDER BY CAR_SERVER_MONEY DESC,{K}"},
                    {"按合计金额排序", " ORDER BY CAR_REPAIR_MONEY DESC,{K}"},
                    {"按已付金额排序", " ORDER BY CAR_REPAIR_PAY_MONEY DESC,{K}"},
                    {"按未付金额排序", " ORDER BY CAR_REPAIR_OWE_MONEY DESC,{K}"}};
    terms.FindCaption = "车辆维修资料";
    terms.FindFields = {T::FindField("STATUS", "状态", "B"),
                        T::FindField("CAR_REPAIR_DATE", "维修日期", "D", "D"),
                        T::PlateFindField(),
                        T::FindField("REPAIR_TYPE_NAME", "维修类别", "BS"),
                        T::FindField("CAR_REPAIR_PLACE", "维修地点", "DT"),
                        T::FindField("CAR_REPAIR_PART", "维修部位", "DT"),
                        T::FindField("CAR_REPAIR_MAN", "维修人员", "T"),
                        T::FindField("CAR_REPAIR_HARDWARE", "维修材料", "T"),
                        T::FindField("CAR_HARDWARE_MONEY", "材料费用", "T", "N"),
                        T::FindField("CAR_SERVER_MONEY", "人工费用", "T", "N"),
                        T::FindField("CAR_REPAIR_MONEY", "合计费用", "T", "N"),
                        T::FindField("COMPANY_NAME", "部门名称", "BS"),
                        T::FindField("EMPLOYEE_NAME", "经办人员", "DT"),
                        T::FindField("NOTE", "备注", "T"),
                        T::FindField("VERIFY_NAME", "审核人员", "T"),
                        T::FindField("VERIFY_DATE", "审核日期", "DT", "D"),
                        T::FindField("EDIT_NAME", "修改人员", "T"),
                        T::FindField("EDIT_DATE", "修改日期", "D", "D"),
                        T::FindField("CREATE_NAME", "建档人员", "T"),
                        T::FindField("CREATE_DATE", "建档日期", "D", "D")};
    // Semicolon-separated values of STATUS, which is index 0. The index must stay in step with the
    // list above.
    terms.FindFields[0].Values = "已审核;未审核";
    terms.FindNoNodeMessage = "必须选择一个维修类别(节点)";
    terms.ReportTitle = "车辆维修数据统计报表";
    return terms;
}

} // namespace

TCarRepairQueryForm::TCarRepairQueryForm(QWidget* owner)
    : TStatisticsForm(RepairTerms(), owner)
{
    setWindowTitle("车辆维修数据统计报表窗口");
    ComposeName = "数据统计报表";
    ProgramName = "车辆维修数据统计报表";
    // The find dialog calls this for a field that needs a chooser. It returns whether a value was
    // picked, and false for any field not listed. A LookupSearch result of 0 counts as a pick.
    FindFormDialog->PopupWindow = [this](const TFieldsData& rule, TFindPick& pick) {
        if (rule.FieldName == "REPAIR_TYPE_NAME")
            return RepairTypePicker()->PickForFind("A", pick);
        if (rule.FieldName == "COMPANY_NAME")
            return DeptPicker()->PickForFind("A", pick);
        if (rule.FieldName == "EMPLOYEE_NAME")
            return EmployeePicker()->PickForFind(pick);
        if (rule.FieldName == "CAR_REPAIR_PLACE")
            return LookupSearch("QX_CAR_REPAIR_PLACE_TABLE", pick.Value, pick.Id) == 0;
        if (rule.FieldName == "CAR_REPAIR_PART")
            return LookupSearch("QX_CAR_REPAIR_PART_TABLE", pick.Value, pick.Id) == 0;
        return false;
    };
}

// Created on the first find that needs it and reused after that. Being parented to the form, it is
// destroyed with the form.
TSelectDeptForm* TCarRepairQueryForm::DeptPicker()
{
    if (!deptPicker_)
        deptPicker_ = new TSelectDeptForm(this);
    return deptPicker_;
}

// One employee is chosen for a find.
TSelectEmployeeForm* TCarRepairQueryForm::EmployeePicker()
{
    // SingleSelect is set only when the picker is created, so it holds for every later find as
    // well.
    if (!employeePicker_) {
        employeePicker_ = new TSelectEmployeeForm(this);
        employeePicker_->SingleSelect = true;
    }
    return employeePicker_;
}

// Built once, on first use, like the other pickers.
TSelectRepairTypeForm* TCarRepairQueryForm::RepairTypePicker()
{
    if (!repairTypePicker_)
        repairTypePicker_ = new TSelectRepairTypeForm(this);
    return repairTypePicker_;
}
