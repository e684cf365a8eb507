/*
 * Builds the vehicle work-task screen on top of TTreeListForm. WorkTerms supplies the tree of work
 * categories, the sort orders and the messages. The constructor sets the query's rules, builds the
 * grid, the edit panel and the two buttons, and wires the pickers, the amounts and the find
 * dialog. Query holds the listed tasks, and fields_ maps each column to its edit control and
 * label. plates_ picks the vehicle and fills COMPANY_ID and COMPANY_NAME from it. The department,
 * work-type and car-type pickers are made on first use and parented to the form. Saving goes
 * through plates_ first, and printing builds a list report over Query.
 */
#include "CarWorkForm.h"

#include "AmountEdits.h"
#include "EditPanel.h"
#include "FindFormDialog.h"
#include "ListReport.h"
#include "LookupSearch.h"
#include "MessageBoxes.h"
#include "QXDBComboEdit.h"
#include "QXNDBGrid.h"
#include "QXQuery.h"
#include "RowMarks.h"
#include "SelectCarTypeForm.h"
#include "SelectDeptForm.h"
#include "SelectWorkTypeForm.h"
#include "SettingsTable.h"
#include "VehicleRecordHooks.h"
#include "WorkRecords.h"

#include <QPushButton>

namespace {

// The edit panel in tab order; the times go beside their dates.
const QList<TFieldEdit>& FieldEdits()
{
    // Built once and handed out by reference. The time edits take five characters, enough for a
    // time such as 08:30.
    static const QList<TFieldEdit> edits{
        {.Column = "WORK_ID", .Caption = "工作编号", .Row = 0, .Place = 0},
        {.Column = "CAR_ID", .Caption = "车辆牌号", .Kind = TEditKind::Picked, .Row = 0, .Place = 1},
        // The department comes from the vehicle or its picker only.
        {.Column = "COMPANY_NAME", .Caption = "部门名称", .Kind = TEditKind::Picked, .Row = 0, .Place = 2,
         .NeverTyped = true},
        {.Column = "WORK_START_DATE", .Caption = "起始时间", .Kind = TEditKind::Date, .Row = 1, .Place = 0},
        {.Column = "WORK_START_TIME", .MaxLength = 5},
        {.Column = "WORK_END_DATE", .Caption = "结束时间", .Kind = TEditKind::Date, .Row = 1, .Place = 1},
        {.Column = "WORK_END_TIME", .MaxLength = 5},
        {.Column = "WORK_COMPANY", .Caption = "工作单位", .Kind = TEditKind::Picked, .Row = 1, .Place = 2},
        {.Column = "WORK_CONTENT", .Caption = "工作任务", .Row = 2, .Place = 0},
        {.Column = "WORK_PLACE", .Caption = "工作地点", .Kind = TEditKind::Picked, .Row = 2, .Place = 1},
        {.Column = "WORK_RELATION_MAN", .Caption = "联系人员", .Row = 2, .Place = 2},
        {.Column = "WORK_RELATION_PHONE", .Caption = "联系电话", .Row = 3, .Place = 0},
        {.Column = "WORK_PRICE", .Caption = "收费单价", .Kind = TEditKind::Number, .Row = 3, .Place = 1},
        {.Column = "WORK_NUMBER", .Caption = "工作次数", .Kind = TEditKind::Number, .Row = 3, .Place = 2},
        {.Column = "WORK_MONEY", .Caption = "收费金额", .Kind = TEditKind::Number, .Row = 4, .Place = 0},
        {.Column = "WORK_PAY_MONEY", .Caption = "已收金额", .Kind = TEditKind::ReadOnly, .Row = 4, .Place = 1},
        {.Column = "WORK_OWE_MONEY", .Caption = "未收金额", .Kind = TEditKind::ReadOnly, .Row = 4, .Place = 2},
        {.Column = "NOTE", .Caption = "备注", .Row = 5, .Place = 0, .Span = 5}};
    return edits;
}

// TreeColumn is the column that the chosen tree node filters the list on. Each ordering pairs a
// caption with its ORDER BY clause, where A is the work table and B is the vehicle side. Ties fall
// back to the plate and then the start date, and 收费金额 sorts largest first.
TTreeListTerms WorkTerms()
{
    TTreeListTerms terms;
    terms.Tree = TTree::WorkTypes;
    terms.RootCaption = "工作类别";
    terms.TreeColumn = "A.WORK_TYPE_ID";
    terms.TypeIdField = "WORK_TYPE_ID";
    terms.TypeNameField = "WORK_TYPE_NAME";
    terms.OpenStatus = TWorkRecords::Open;
    terms.CheckedStatus = TWorkRecords::Completed;
    terms.CheckedMayMove = true;
    terms.Orderings = {{"按起始日期排序", " ORDER BY A.WORK_START_DATE,B.CAR_ID"},
                       {"按结束日期排序", " ORDER BY A.WORK_END_DATE,B.CAR_ID"},
                       {"按车辆牌号排序", " ORDER BY B.CAR_ID,A.WORK_START_DATE"},
                       {"按收费金额排序", " ORDER BY A.WORK_MONEY DESC,B.CAR_ID,A.WORK_START_DATE"}};
    terms.FindCaption = "车辆工作任务";
    terms.NoCategoriesMessage = "请先打开基本数据录入编辑菜单下的车辆工作类别录入编辑窗口，录入车辆类别资料";
    terms.AddNoNodeMessage = "必须选择一个工作类别节点";
    terms.AddRootMessage = "必须选择一个工作类别节点";
    terms.FindNoNodeMessage = "必须选择一个工作类别(节点)";
    terms.MoveEmptyMessage = "没有车辆工作记录";
    return terms;
}

} // namespace

// fields_ is declared before plates_, so it exists when plates_ takes it, but it stays empty until
// BuildControls fills it. The two company columns are the ones plates_ fills from the chosen
// vehicle.
TCarWorkForm::TCarWorkForm(QWidget* owner)
    : TTreeListForm(WorkTerms(), owner),
      CarButton(new QPushButton("车辆资料", Panel1)),
      MoneyButton(new QPushButton("收款资料", Panel1)),
      plates_(this, *Query, fields_, {"COMPANY_ID", "COMPANY_NAME"})
{
    setObjectName("CarWorkForm");
    setWindowTitle("车辆工作任务管理窗口");
    ComposeName = "车辆管理";
    ProgramName = "车辆工作任务管理";
    // Read before BuildControls, which uses the setting to mark the number label and to choose the
    // first focused edit.
    automaticNumbers_ = SettingIsOn("任务编号");
    // SetRules must run first: BuildControls hands the grid a pointer to FieldsData, and
    // SetFindFields copies FieldsData, so both need it filled.
    SetRules();
    BuildControls();
    // The pickers look up controls that BuildControls has just created.
    ConnectPickers();
    ConnectAmounts();
    SetFindFields();

    connect(CarButton, &QPushButton::clicked, this, [this] { ShowVehicle(); });
    connect(MoneyButton, &QPushButton::clicked, this, [this] { MoneyClick(); });
    TVehicleRecordHooks::WorkTasks(this, *Query);
}

void TCarWorkForm::BuildControls()
{
    DBGrid1->FormName = "CarWorkForm";
    DBGrid1->LayoutTable = "SYS_CAR_WORK_TABLE";
    // The grid gets the address of the member, so it sees FieldsData as it stands.
    DBGrid1->SetFieldRules(&FieldsData);
    DBGrid1->SetQuery(Query);
    CarButton->setObjectName("CarButton");
    MoneyButton->setObjectName("MoneyButton");
    // Fills fields_ with the panel's edits and labels, and every later FieldControl or Label call
    // depends on this.
    QWidget* panel = TEditPanel::Build(Panel1, DS, FieldEdits(), fields_);
    NumberLabel = fields_.Label("WORK_ID");
    if (automaticNumbers_)
        TFieldControls::MarkProgramNumber(NumberLabel, FieldControl("WORK_ID"));
    // With program-made numbers, focus starts at 车辆牌号, since the number isn't typed. The query
    // keeps the control by its object name.
    Query->ActiveControl = FieldControl(automaticNumbers_ ? "CAR_ID" : "WORK_ID")->objectName();
    LayOut(panel, {CarButton, MoneyButton});
}

// Besides the open tasks, completed ones still owed 0.01 or more are marked.
bool TCarWorkForm::RowMark(int row, QColor& background, QColor& selectedText) const
{
    // The owed-row check runs only when the base class hasn't already marked the row.
    return TTreeListForm::RowMark(row, background, selectedText)
           || TRowMarks::OwedRow(*Query, row, "WORK_OWE_MONEY", background, selectedText);
}

void TCarWorkForm::ConnectPickers()
{
    // Both handlers act only while Query is editing, so a click or selection on a row being
    // browsed does nothing. OnSelect sets handled only after it has picked, which leaves any other
    // selection to the edit's own handling.
    auto* plate = qobject_cast<TQXDBComboEdit*>(FieldControl("CAR_ID"));
    plate->OnButtonClick = [this] {
        if (Query->IsEditing())
            plates_.Pick(false, true, "WORK_START_DATE");
    };
    plate->OnSelect = [this](bool& handled) {
        if (Query->IsEditing()) {
            plates_.Pick(true, true, "WORK_START_DATE");
            handled = true;
        }
    };
    fields_.ConnectPicker("COMPANY_NAME", *Query, [this] { PickDepartment(); }, false);
    // As on the repair page, each date and lookup names the next column in panel order: 起始时间 →
    // 结束时间 → 工作单位, and 工作地点 → 联系人员.
    fields_.ConnectPicker("WORK_START_DATE", *Query,
                          [this] { fields_.PickDay(*Query, "WORK_START_DATE", "WORK_END_DATE"); }, true);
    fields_.ConnectPicker("WORK_END_DATE", *Query,
                          [this] { fields_.PickDay(*Query, "WORK_END_DATE", "WORK_COMPANY"); }, true);
    fields_.ConnectLookup(this, *Query, "WORK_PLACE", "工作地点", TWorkRecords::PlaceTable, "WORK_RELATION_MAN");
    // The client list shows the clients whose names contain the typed text.
    fields_.ConnectPicker("WORK_COMPANY", *Query,
                          [this] { fields_.PickLookupContaining(this, "WORK_COMPANY", "工作单位",
                                                                TWorkRecords::CompanyTable, "WORK_CONTENT"); },
                          true);
}

void TCarWorkForm::ConnectAmounts()
{
    TAmountEdits::ConnectWork(this, *Query, fields_);
}

void TCarWorkForm::SetRules()
{
    // FieldsData is kept as a member and also given to the query, for the grid and the find
    // dialog.
    Query->SetTableName(TWorkRecords::Table);
    Query->FetchOnDemand = true; // years of rows: read as they are shown
    Query->UpdateSql = TWorkRecords::UpdateSql();
    FieldsData = TWorkRecords::FieldRules();
    Query->SetFieldRules(FieldsData);
    Query->SetCheckRules(TWorkRecords::CheckRules());
    Query->SetRangeRules(TWorkRecords::RangeRules());
    Query->ActiveStatus = true;
    // Open is the status value registered for editing, which leaves a completed task locked.
    Query->AddStatusEditValue(TWorkRecords::Open);
}

void TCarWorkForm::SetFindFields()
{
    FindFormDialog->SetFields(FieldsData);
    // A true result means pick was filled. Car types use alias B because they are vehicle columns,
    // while the work type and department use alias A. The lookups count as a pick only when
    // LookupSearch returns 0.
    FindFormDialog->PopupWindow = [this](const TFieldsData& rule, TFindPick& pick) {
        if (rule.FieldName == "CAR_TYPE_NAME")
            return CarTypePicker()->PickForFind("B", pick);
        if (rule.FieldName == "WORK_TYPE_NAME")
            return WorkTypePicker()->PickForFind("A", pick);
        if (rule.FieldName == "COMPANY_NAME")
            return DeptPicker()->PickForFind("A", pick);
        if (rule.FieldName == "WORK_PLACE")
            return LookupSearch(TWorkRecords::PlaceTable, pick.Value, pick.Id) == 0;
        if (rule.FieldName == "WORK_COMPANY")
            return LookupSearch(TWorkRecords::CompanyTable, pick.Value, pick.Id) == 0;
        return false;
    };
}

TInsertDataArray TCarWorkForm::InsertRules() const
{
    return TWorkRecords::InsertRules(automaticNumbers_);
}

QString TCarWorkForm::ListHead() const
{
    return TWorkRecords::ListHead();
}

// Nothing is saved unless plates_ accepts the plate typed into the edit. The save then goes
// straight to TQXDForm's.
void TCarWorkForm::SaveClick()
{
    if (plates_.TakeTypedPlate())
        TQXDForm::SaveClick();
}

void TCarWorkForm::PickDepartment()
{
    // The department's id and name are written into Query, and the pick then names 起始时间 as the
    // next column.
    fields_.PickNode(*DeptPicker(), *Query, "COMPANY_ID", "COMPANY_NAME", "WORK_START_DATE");
}

// Created on first use and parented to the form, so Qt deletes it with the form. The same holds
// for the two pickers below.
TSelectDeptForm* TCarWorkForm::DeptPicker()
{
    if (!deptPicker_)
        deptPicker_ = new TSelectDeptForm(this);
    return deptPicker_;
}

// The tree-list base uses the work-type picker for its categories.
TSelectTreeForm* TCarWorkForm::CategoryPicker()
{
    return WorkTypePicker();
}

TSelectWorkTypeForm* TCarWorkForm::WorkTypePicker()
{
    if (!workTypePicker_) {
        workTypePicker_ = new TSelectWorkTypeForm(this);
        workTypePicker_->setWindowTitle("车辆工作任务类别选择窗口");
    }
    return workTypePicker_;
}

TSelectCarTypeForm* TCarWorkForm::CarTypePicker()
{
    if (!carTypePicker_)
        carTypePicker_ = new TSelectCarTypeForm(this);
    return carTypePicker_;
}

void TCarWorkForm::ShowVehicle()
{
    // The empty message passes no text for the no-rows case. The plate is read from the current
    // row when the button runs.
    RunForRow(CarButton, {}, [this] { plates_.ShowVehicle(Query->FieldText("CAR_ID")); });
}

void TCarWorkForm::MoneyClick()
{
    // The message appears when the list has no tasks. When ShowMoneyItems is unset, the click does
    // nothing further.
    RunForRow(MoneyButton, "没有车辆工作纪录，不能有收款纪录", [this] {
        if (ShowMoneyItems)
            ShowMoneyItems(*this);
    });
}

void TCarWorkForm::PrintClick()
{
    // With no rows nothing is printed, and the preview that is returned is not kept.
    if (HasRows())
        Preview();
}

TPrevForm* TCarWorkForm::Preview()
{
    TListReport report;
    report.Title = "车辆工作任务资料";
    TReportColumn place = TReportColumn::Wrapped("工作地点", "WORK_PLACE", 44, 30);
    place.SmallFontAbove = 32;
    // The numbering column is index 0, so 工作次数, 收费金额 and 未收金额 are indices 8, 9 and 10. This is why
    // the summary's 合计： spans columns 0 to 7.
    report.Columns << TReportColumn::Numbering(12) << TReportColumn::Field("工作编号", "WORK_ID", 22)
                   << TReportColumn::Field("车辆牌号", "CAR_ID", 22)
                   << TReportColumn::Field("起始时间", "WORK_SDATE_TIME", 30)
                   << TReportColumn::Field("结束时间", "WORK_EDATE_TIME", 30)
                   << TReportColumn::Wrapped("工作任务", "WORK_CONTENT", 34, 20) << place
                   << TReportColumn::Money("收费单价", "WORK_PRICE", 20)
                   << TReportColumn::Money("工作次数", "WORK_NUMBER", 18)
                   << TReportColumn::Money("收费金额", "WORK_MONEY", 22)
                   << TReportColumn::Money("未收金额", "WORK_OWE_MONEY", 22);
    // WORK_PAY_MONEY is totalled even though it isn't printed, because the export totals use it.
    report.TotalFields = {"WORK_NUMBER", "WORK_MONEY", "WORK_PAY_MONEY", "WORK_OWE_MONEY"};
    report.Summary = {TSummaryCell{.Column = 0, .Span = 8, .Align = Qt::AlignLeft, .Text = "合计："},
                      TSummaryCell{.Column = 8, .TotalOf = "WORK_NUMBER"},
                      TSummaryCell{.Column = 9, .TotalOf = "WORK_MONEY"},
                      TSummaryCell{.Column = 10, .TotalOf = "WORK_OWE_MONEY"}};
    report.ExportColumns = {{"STATUS", {}, "状态"},
                            {"CAR_ID", {}, "车辆牌号"},
                            {"WORK_ID", {}, "工作编号"},
                            {"COMPANY_NAME", {}, "部门名称"},
                            {"WORK_TYPE_NAME", {}, "工作类别"},
                            {"WORK_SDATE_TIME", {}, "起始时间"},
                            {"WORK_EDATE_TIME", {}, "结束时间"},
                            {"WORK_CONTENT", {}, "工作任务"},
                            {"WORK_COMPANY", {}, "工作单位"},
                            {"WORK_PLACE", {}, "工作地点"},
                            {"WORK_RELATION_MAN", {}, "联系人员"},
                            {"WORK_RELATION_PHONE", {}, "联系电话"},
                            {"WORK_PRICE", {}, "收费单价"},
                            {"WORK_NUMBER", {}, "工作次数"},
                            {"WORK_MONEY", {}, "收费金额"},
                            {"WORK_PAY_MONEY", {}, "已收金额"},
                            {"WORK_OWE_MONEY", {}, "未收金额"},
                            {"NOTE", {}, "备注"}};
    // The indices count from STATUS at 0: 工作次数 is 13, 收费金额 is 14, 已收金额 is 15 and 未收金额 is 16. Only
    // the last two are marked Currency.
    report.ExportTotals = {{.Column = 13, .TotalOf = "WORK_NUMBER"},
                           {.Column = 14, .TotalOf = "WORK_MONEY"},
                           {.Column = 15, .TotalOf = "WORK_PAY_MONEY", .Currency = true},
                           {.Column = 16, .TotalOf = "WORK_OWE_MONEY", .Currency = true}};
    return report.Show(this, Query);
}
