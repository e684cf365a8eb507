/*
 * The repair records window, built on TTreeListForm, with repair types as the tree and RepairTerms
 * supplying its captions, statuses, orderings and messages. The constructor sets the query's
 * rules, builds the edit panel from FieldEdits, connects the pickers and the cost edits, and sets
 * the find pickers, in an order where each step uses what the one before it made. Plates go
 * through plates_, which also fills COMPANY_ID and COMPANY_NAME from the chosen vehicle; SaveClick
 * goes ahead only after plates_ accepts a typed plate. Pickers are made on first use with the form
 * as their parent, and printing builds a TListReport over the open query.
 */
#include "CarRepairForm.h"

#include "AmountEdits.h"
#include "EditPanel.h"
#include "FindFormDialog.h"
#include "ListReport.h"
#include "LookupSearch.h"
#include "MessageBoxes.h"
#include "QXDBComboEdit.h"
#include "QXNDBGrid.h"
#include "QXQuery.h"
#include "RepairRecords.h"
#include "SelectCarTypeForm.h"
#include "SelectDeptForm.h"
#include "SelectEmployeeForm.h"
#include "SelectMoneyTypeForm.h"
#include "SelectRepairTypeForm.h"
#include "SettingsTable.h"
#include "VehicleRecordHooks.h"

#include <QPushButton>

namespace {

const QString Blue = "blue";

// The edit panel in tab order: the handler comes right after the vehicle
// and its department, although the panel shows it beside the costs.
const QList<TFieldEdit>& FieldEdits()
{
    // Row and Place set where an edit sits in the panel and Span how wide it is, while the order
    // of the list sets the tab order. For example, 维修地点 sits at row 1, place 0 and spans 3.
    static const QList<TFieldEdit> edits{
        {.Column = "REPAIR_ID", .Caption = "维修编号", .Row = 0, .Place = 0},
        {.Column = "CAR_REPAIR_DATE", .Caption = "维修日期", .Kind = TEditKind::Date, .Row = 0, .Place = 1},
        {.Column = "CAR_ID", .Caption = "车辆牌号", .Kind = TEditKind::Picked, .Row = 0, .Place = 2,
         .Colour = "red"},
        // The department comes from the vehicle or its picker only.
        {.Column = "COMPANY_NAME", .Caption = "部门名称", .Kind = TEditKind::Picked, .Row = 0, .Place = 3,
         .Colour = Blue, .NeverTyped = true},
        {.Column = "EMPLOYEE_NAME", .Caption = "经办人员", .Kind = TEditKind::Picked, .Row = 3, .Place = 0},
        {.Column = "CAR_REPAIR_PLACE", .Caption = "维修地点", .Kind = TEditKind::Picked, .Row = 1, .Place = 0,
         .Span = 3},
        {.Column = "CAR_REPAIR_PART", .Caption = "维修部位", .Kind = TEditKind::Picked, .Row = 1, .Place = 2,
         .Span = 3},
        {.Column = "CAR_REPAIR_MAN", .Caption = "维修人员", .Kind = TEditKind::Picked, .Row = 2, .Place = 0,
         .Span = 3},
        {.Column = "CAR_REPAIR_HARDWARE", .Caption = "维修材料", .Row = 2, .Place = 2, .Span = 3},
        {.Column = "CAR_HARDWARE_MONEY", .Caption = "材料费用", .Kind = TEditKind::Number, .Row = 3, .Place = 1},
        {.Column = "CAR_SERVER_MONEY", .Caption = "人工费用", .Kind = TEditKind::Number, .Row = 3, .Place = 2},
        {.Column = "CAR_REPAIR_MONEY", .Caption = "合计费用", .Kind = TEditKind::ReadOnly, .Row = 3, .Place = 3,
         .Colour = Blue},
        // The balances follow the payments and the cost; they are never typed.
        {.Column = "CAR_REPAIR_PAY_MONEY", .Caption = "已付金额", .Kind = TEditKind::ReadOnly, .Row = 4,
         .Place = 0, .MaxLength = 10, .Colour = Blue},
        {.Column = "CAR_REPAIR_OWE_MONEY", .Caption = "未付金额", .Kind = TEditKind::ReadOnly, .Row = 4,
         .Place = 1, .MaxLength = 10, .Colour = Blue},
        {.Column = "NOTE", .Caption = "备注", .Row = 4, .Place = 2, .Span = 3}};
    return edits;
}

TTreeListTerms RepairTerms()
{
    TTreeListTerms terms;
    terms.Tree = TTree::RepairTypes;
    terms.RootCaption = "维修类别";
    terms.TreeColumn = "A.REPAIR_TYPE_ID";
    terms.TypeIdField = "REPAIR_TYPE_ID";
    terms.TypeNameField = "REPAIR_TYPE_NAME";
    terms.OpenStatus = TRepairRecords::Open;
    terms.CheckedStatus = TRepairRecords::Approved;
    terms.CheckedMayMove = false;
    // Each ordering is a caption and its ORDER BY text. The amount orderings list the largest
    // amount first and break ties by plate and then date, so two repairs with equal costs appear
    // in plate order.
    terms.Orderings = {{"按维修日期排序", " ORDER BY A.CAR_REPAIR_DATE,B.CAR_ID"},
                       {"按车辆牌号排序", " ORDER BY B.CAR_ID,A.CAR_REPAIR_DATE"},
                       {"按材料费用排序", " ORDER BY A.CAR_HARDWARE_MONEY DESC,B.CAR_ID,A.CAR_REPAIR_DATE"},
                       {"按人工费用排序", " ORDER BY A.CAR_SERVER_MONEY DESC,B.CAR_ID,A.CAR_REPAIR_DATE"},
                       {"按合计金额排序", " ORDER BY A.CAR_REPAIR_MONEY DESC,B.CAR_ID,A.CAR_REPAIR_DATE"}};
    terms.FindCaption = "车辆维修资料";
    terms.NoCategoriesMessage = "请先打开基本数据录入编辑菜单下的车辆维修类别录入编辑窗口，录入车辆类别资料";
    terms.AddNoNodeMessage = "必须选择一个维修别节点";
    terms.AddRootMessage = "必须选择一个维修类别节点";
    terms.FindNoNodeMessage = "必须选择一个维修类别(节点)";
    terms.MoveEmptyMessage = "没有车辆维修记录";
    return terms;
}

} // namespace

TCarRepairForm::TCarRepairForm(QWidget* owner)
    : TTreeListForm(RepairTerms(), owner),
      CarButton(new QPushButton("车辆资料", Panel1)),
      MoneyButton(new QPushButton("付款资料", Panel1)),
      plates_(this, *Query, fields_, {"COMPANY_ID", "COMPANY_NAME"})
{
    setObjectName("CarRepairForm");
    setWindowTitle("车辆维修资料管理窗口");
    ComposeName = "车辆管理";
    ProgramName = "车辆维修资料管理";
    // The setting is read before BuildControls, which uses it to mark the number edit and choose
    // where the cursor starts.
    automaticNumbers_ = SettingIsOn(TRepairRecords::NumberSwitch);
    // SetRules fills FieldsData for the grid and the find dialog. BuildControls creates the edits
    // that ConnectPickers and ConnectAmounts look up, so these calls must stay in this order.
    SetRules();
    BuildControls();
    ConnectPickers();
    ConnectAmounts();
    SetFindFields();

    connect(CarButton, &QPushButton::clicked, this, [this] {
        // Both buttons run through RunForRow: the car button passes no message, and the money
        // button passes the text for an empty list. The money items are shown only when
        // ShowMoneyItems has been set.
        RunForRow(CarButton, {}, [this] { plates_.ShowVehicle(Query->FieldText("CAR_ID")); });
    });
    connect(MoneyButton, &QPushButton::clicked, this, [this] {
        RunForRow(MoneyButton, "没有车辆工作纪录，不能有收款纪录", [this] {
            if (ShowMoneyItems)
                ShowMoneyItems(*this);
        });
    });
    TVehicleRecordHooks::Repairs(this, *Query);
}

void TCarRepairForm::BuildControls()
{
    DBGrid1->FormName = "CarRepairForm";
    DBGrid1->LayoutTable = "SYS_CAR_REPAIR_TABLE";
    DBGrid1->SetFieldRules(&FieldsData);
    DBGrid1->SetQuery(Query);
    CarButton->setObjectName("CarButton");
    MoneyButton->setObjectName("MoneyButton");
    QWidget* panel = TEditPanel::Build(Panel1, DS, FieldEdits(), fields_);
    if (automaticNumbers_)
        TFieldControls::MarkProgramNumber(fields_.Label("REPAIR_ID"), FieldControl("REPAIR_ID"));
    // The cursor starts on the repair date when numbers are automatic, and on the number
    // otherwise.
    Query->ActiveControl = FieldControl(automaticNumbers_ ? "CAR_REPAIR_DATE" : "REPAIR_ID")->objectName();
    LayOut(panel, {CarButton, MoneyButton});
}

void TCarRepairForm::ConnectPickers()
{
    auto* plate = qobject_cast<TQXDBComboEdit*>(FieldControl("CAR_ID"));
    // The picker is shown also for a single match.
    plate->OnButtonClick = [this] {
        if (Query->IsEditing())
            plates_.Pick(false, false, "COMPANY_NAME");
    };
    // The pick is made, and the event marked as handled, only while a row is being edited. At
    // other times the combo's own handling is left in place.
    plate->OnSelect = [this](bool& handled) {
        if (Query->IsEditing()) {
            plates_.Pick(true, false, "COMPANY_NAME");
            handled = true;
        }
    };
    fields_.ConnectPicker("CAR_REPAIR_DATE", *Query,
                          [this] {
                              // After a day is picked, the cursor moves to the plate.
                              fields_.PickDay(*Query, "CAR_REPAIR_DATE", "CAR_ID");
                              fields_.Focus("CAR_ID");
                          },
                          true);
    fields_.ConnectPicker("COMPANY_NAME", *Query, [this] { PickDepartment(); }, false);
    fields_.ConnectPicker("EMPLOYEE_NAME", *Query, [this] { PickEmployee(); }, false);
    // Each lookup moves the cursor to the next field: place, then part, then repairer, then
    // materials.
    fields_.ConnectLookup(this, *Query, "CAR_REPAIR_PLACE", "维修地点", TRepairRecords::PlaceTable, "CAR_REPAIR_PART");
    fields_.ConnectLookup(this, *Query, "CAR_REPAIR_PART", "维修部位", TRepairRecords::PartTable, "CAR_REPAIR_MAN");
    fields_.ConnectLookup(this, *Query, "CAR_REPAIR_MAN", "维修人员", TRepairRecords::ManTable, "CAR_REPAIR_HARDWARE");
}

void TCarRepairForm::ConnectAmounts()
{
    TAmountEdits::ConnectRepair(this, *Query, fields_);
}

void TCarRepairForm::SetRules()
{
    Query->SetTableName(TRepairRecords::Table);
    Query->FetchOnDemand = true; // years of rows: read as they are shown
    Query->UpdateSql = TRepairRecords::UpdateSql();
    FieldsData = TRepairRecords::FieldRules();
    Query->SetFieldRules(FieldsData);
    Query->SetCheckRules(TRepairRecords::CheckRules());
    // Status control is on, with Open as a status whose rows may be edited.
    Query->ActiveStatus = true;
    Query->AddStatusEditValue(TRepairRecords::Open);
}

void TCarRepairForm::SetFindFields()
{
    FindFormDialog->SetFields(FieldsData);
    // Seven fields have a find picker: four through the shared pickers, the employee through the
    // employee picker, and place and part through their lookup tables, where a LookupSearch result
    // of 0 counts as a pick. Any other field returns false.
    FindFormDialog->PopupWindow = [this](const TFieldsData& rule, TFindPick& pick) {
        if (rule.FieldName == "CAR_TYPE_NAME")
            return CarTypePicker()->PickForFind("B", pick);
        if (rule.FieldName == "REPAIR_TYPE_NAME")
            return RepairTypePicker()->PickForFind("A", pick);
        if (rule.FieldName == "COMPANY_NAME")
            return DeptPicker()->PickForFind("A", pick);
        if (rule.FieldName == "EMPLOYEE_NAME")
            return EmployeePicker()->PickForFind(pick);
        if (rule.FieldName == "MONEY_TYPE_NAME")
            return MoneyTypePicker()->PickForFind("A", pick);
        if (rule.FieldName == "CAR_REPAIR_PLACE")
            return LookupSearch(TRepairRecords::PlaceTable, pick.Value, pick.Id) == 0;
        if (rule.FieldName == "CAR_REPAIR_PART")
            return LookupSearch(TRepairRecords::PartTable, pick.Value, pick.Id) == 0;
        return false;
    };
}

TInsertDataArray TCarRepairForm::InsertRules() const
{
    // The repair insert rules depend on whether numbers are automatic.
    return TRepairRecords::InsertRules(automaticNumbers_);
}

QString TCarRepairForm::ListHead() const
{
    return TRepairRecords::ListHead();
}

void TCarRepairForm::SaveClick()
{
    // If the typed plate is not accepted, the save stops and the row stays in editing.
    if (!plates_.TakeTypedPlate())
        return;
    TQXDForm::SaveClick();
}

void TCarRepairForm::PickDepartment()
{
    // After a department is picked, the cursor goes to the repair place.
    fields_.PickNode(*DeptPicker(), *Query, "COMPANY_ID", "COMPANY_NAME", "CAR_REPAIR_PLACE");
}

void TCarRepairForm::PickEmployee()
{
    TSelectEmployeeForm* picker = EmployeePicker();
    // This is set on every call, because the same picker instance also serves the find dialog.
    picker->SingleSelect = true;
    if (picker->RunModal() == QDialog::Accepted)
        fields_.WritePicked("EMPLOYEE_NAME", picker->EmployeeName(), "CAR_REPAIR_PLACE");
}

TSelectEmployeeForm* TCarRepairForm::EmployeePicker()
{
    if (!employeePicker_)
        employeePicker_ = new TSelectEmployeeForm(this);
    return employeePicker_;
}

TSelectDeptForm* TCarRepairForm::DeptPicker()
{
    if (!deptPicker_)
        deptPicker_ = new TSelectDeptForm(this);
    return deptPicker_;
}

TSelectMoneyTypeForm* TCarRepairForm::MoneyTypePicker()
{
    if (!moneyTypePicker_)
        moneyTypePicker_ = new TSelectMoneyTypeForm(this);
    return moneyTypePicker_;
}

TSelectTreeForm* TCarRepairForm::CategoryPicker()
{
    // The tree's category picker and the repair type find picker are the same instance.
    return RepairTypePicker();
}

TSelectRepairTypeForm* TCarRepairForm::RepairTypePicker()
{
    if (!repairTypePicker_)
        repairTypePicker_ = new TSelectRepairTypeForm(this);
    return repairTypePicker_;
}

TSelectCarTypeForm* TCarRepairForm::CarTypePicker()
{
    if (!carTypePicker_)
        carTypePicker_ = new TSelectCarTypeForm(this);
    return carTypePicker_;
}

void TCarRepairForm::PrintClick()
{
    // Nothing is printed when the list is closed or empty.
    if (HasRows())
        Preview();
}

TPrevForm* TCarRepairForm::Preview()
{
    TListReport report;
    report.Title = "车辆维修资料";
    // The printed columns are numbered from 0: 0 is the row number, 1 to 5 are plate, date, place,
    // part and materials, and 6 to 8 are the three costs.
    report.Columns << TReportColumn::Numbering(12) << TReportColumn::Field("车辆牌号", "CAR_ID", 22)
                   << TReportColumn::Field("维修日期", "CAR_REPAIR_DATE", 22)
                   << TReportColumn::Wrapped("维修地点", "CAR_REPAIR_PLACE", 40, 28)
                   << TReportColumn::Wrapped("维修部位", "CAR_REPAIR_PART", 40, 27)
                   << TReportColumn::Wrapped("维修材料", "CAR_REPAIR_HARDWARE", 48, 35)
                   << TReportColumn::Money("材料费用", "CAR_HARDWARE_MONEY", 22)
                   << TReportColumn::Money("人工费用", "CAR_SERVER_MONEY", 22)
                   << TReportColumn::Money("合计费用", "CAR_REPAIR_MONEY", 22);
    // Paid and owed are totalled even though they are not printed, because the export totals at
    // columns 12 and 13 use them.
    report.TotalFields = {"CAR_HARDWARE_MONEY", "CAR_SERVER_MONEY", "CAR_REPAIR_MONEY", "CAR_REPAIR_PAY_MONEY",
                          "CAR_REPAIR_OWE_MONEY"};
    // The caption cell spans the printed columns 0 to 5, so each of the three totals sits under
    // its own cost column, at 6, 7 and 8.
    report.Summary = {TSummaryCell{.Column = 0, .Span = 6, .Align = Qt::AlignLeft, .Text = "合计："},
                      TSummaryCell{.Column = 6, .TotalOf = "CAR_HARDWARE_MONEY"},
                      TSummaryCell{.Column = 7, .TotalOf = "CAR_SERVER_MONEY"},
                      TSummaryCell{.Column = 8, .TotalOf = "CAR_REPAIR_MONEY"}};
    report.ExportColumns = {{"STATUS", {}, "状态"},
                            {"REPAIR_ID", {}, "维修编号"},
                            {"CAR_REPAIR_DATE", {}, "维修日期"},
                            {"CAR_ID", {}, "车辆牌号"},
                            {"REPAIR_TYPE_NAME", {}, "维修类别"},
                            {"CAR_REPAIR_PLACE", {}, "维修地点"},
                            {"CAR_REPAIR_PART", {}, "维修部位"},
                            {"CAR_REPAIR_MAN", {}, "维修人员"},
                            {"CAR_REPAIR_HARDWARE", {}, "维修材料"},
                            {"CAR_HARDWARE_MONEY", {}, "材料费用"},
                            {"CAR_SERVER_MONEY", {}, "人工费用"},
                            {"CAR_REPAIR_MONEY", {}, "合计费用"},
                            {"CAR_REPAIR_PAY_MONEY", {}, "已付金额"},
                            {"CAR_REPAIR_OWE_MONEY", {}, "未付金额"},
                            {"COMPANY_NAME", {}, "部门名称"},
                            {"EMPLOYEE_NAME", {}, "经办人员"},
                            {"NOTE", {}, "备注"}};
    // These indices count ExportColumns from 0: column 8 is 维修材料 and holds 合计, and columns 9 to 13
    // are the five money columns from 材料费用 to 未付金额.
    report.ExportTotals = {{.Column = 8, .Text = "合计"},
                           {.Column = 9, .TotalOf = "CAR_HARDWARE_MONEY"},
                           {.Column = 10, .TotalOf = "CAR_SERVER_MONEY"},
                           {.Column = 11, .TotalOf = "CAR_REPAIR_MONEY"},
                           {.Column = 12, .TotalOf = "CAR_REPAIR_PAY_MONEY"},
                           {.Column = 13, .TotalOf = "CAR_REPAIR_OWE_MONEY"}};
    // The report runs over the form's open query, and the preview form it creates is returned to
    // the caller.
    return report.Show(this, Query);
}
