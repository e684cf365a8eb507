/*
 * Builds the repairs page of the vehicle screen by handing TCarRecordPage one set of terms: the
 * edit panel's layout, the repair table and its update SQL, the field and check rules, the open
 * and approved status values, and the page's captions and messages. The constructor then attaches
 * the repair hooks to the page's query Rows, wires each picker and lookup of the edit panel, and
 * connects the cost edits. Employees come from the vehicle screen's shared picker, while the
 * repair-type picker belongs to the page and is made on first use. FindPopup sends each searchable
 * field of a find to its picker or lookup table.
 */
#include "CarRepairPage.h"

#include "AmountEdits.h"
#include "CarForm.h"
#include "FindPick.h"
#include "LookupSearch.h"
#include "QXQuery.h"
#include "RepairRecords.h"
#include "SelectDeptForm.h"
#include "SelectEmployeeForm.h"
#include "SelectRepairMneyEditForm.h"
#include "SelectRepairTypeForm.h"
#include "VehicleRecordHooks.h"
#include "VehicleRecordRules.h"

namespace {

// Colour given to the read-only cost and balance edits and to the department, none of which the
// user types.
const QString Blue = "blue";

// Rows run 0 to 5 and places 0 to 2. NeverTyped keeps 维修类别 and 部门名称 filled only through their
// pickers. The list is rebuilt on each call.
QList<TFieldEdit> FieldEdits()
{
    return {{.Column = "REPAIR_ID", .Caption = "维修编号", .Row = 0, .Place = 0},
            {.Column = "CAR_REPAIR_DATE", .Caption = "维修日期", .Kind = TEditKind::Date, .Row = 0, .Place = 1},
            {.Column = "REPAIR_TYPE_NAME", .Caption = "维修类别", .Kind = TEditKind::Picked, .Row = 0, .Place = 2,
             .NeverTyped = true},
            {.Column = "CAR_REPAIR_PLACE", .Caption = "维修地点", .Kind = TEditKind::Picked, .Row = 1, .Place = 0},
            {.Column = "CAR_REPAIR_PART", .Caption = "维修部位", .Kind = TEditKind::Picked, .Row = 1, .Place = 1},
            {.Column = "CAR_REPAIR_MAN", .Caption = "维修人员", .Kind = TEditKind::Picked, .Row = 1, .Place = 2},
            {.Column = "CAR_REPAIR_HARDWARE", .Caption = "维修材料", .Row = 2, .Place = 0, .Span = 3},
            {.Column = "CAR_HARDWARE_MONEY", .Caption = "材料费用", .Kind = TEditKind::Number, .Row = 2, .Place = 2},
            {.Column = "CAR_SERVER_MONEY", .Caption = "人工费用", .Kind = TEditKind::Number, .Row = 3, .Place = 0},
            // The cost and the balances follow the typed costs and the payments.
            {.Column = "CAR_REPAIR_MONEY", .Caption = "合计费用", .Kind = TEditKind::ReadOnly, .Row = 3,
             .Place = 1, .Colour = Blue},
            {.Column = "CAR_REPAIR_PAY_MONEY", .Caption = "已付金额", .Kind = TEditKind::ReadOnly, .Row = 3,
             .Place = 2, .Colour = Blue},
            {.Column = "CAR_REPAIR_OWE_MONEY", .Caption = "未付金额", .Kind = TEditKind::ReadOnly, .Row = 4,
             .Place = 0, .Colour = Blue},
            {.Column = "COMPANY_NAME", .Caption = "部门名称", .Kind = TEditKind::Picked, .Row = 4, .Place = 1,
             .Colour = Blue, .NeverTyped = true},
            {.Column = "EMPLOYEE_NAME", .Caption = "经办人员", .Kind = TEditKind::Picked, .Row = 4, .Place = 2},
            {.Column = "NOTE", .Caption = "备注", .Row = 5, .Place = 0, .Span = 5}};
}

// NumberSwitch and NumberColumn tie the repair number to the numbering setting. NoRowsMessage goes
// with the 付款资料 caption: there can be no payment record without a repair record.
TCarRecordTerms RepairTerms()
{
    return {.Name = "RepairPage",
            .Table = TRepairRecords::Table,
            .UpdateSql = TRepairRecords::UpdateSql(),
            // The vehicle is the page's own, and the balances stay off the list.
            .FieldRules = TVehicleRecordRules::Without(TRepairRecords::FieldRules(),
                                                       {"CAR_ID", "CAR_DRIVER_EMPLOYEE", "CAR_TYPE_NAME",
                                                        "CAR_REPAIR_PAY_MONEY", "CAR_REPAIR_OWE_MONEY"}),
            .CheckRules = TRepairRecords::CheckRules(),
            .OpenStatus = TRepairRecords::Open,
            .CheckedStatus = TRepairRecords::Approved,
            .ListHead = TRepairRecords::ListHead(),
            .LayoutTable = "SYS_CAR4_TABLE",
            .MoneyCaption = "付款资料",
            .NoRowsMessage = "没有车辆维修保养纪录，不能有付款纪录",
            .FindCaption = "车辆工作维修",
            .NumberSwitch = TRepairRecords::NumberSwitch,
            .NumberColumn = "REPAIR_ID",
            .FirstColumn = "CAR_REPAIR_DATE",
            .Edits = FieldEdits()};
}

} // namespace

// Rows is the query over the current vehicle's repairs, made by the base page from these terms.
// The same Rows and fields_ are handed to the hooks, the pickers and the amount wiring.
TCarRepairPage::TCarRepairPage(TCarForm& form) : TCarRecordPage(form, RepairTerms())
{
    TVehicleRecordHooks::Repairs(this, *Rows);
    ConnectPickers();
    TAmountEdits::ConnectRepair(this, *Rows, fields_);
}

// Each date, lookup and type picker also names a second column: the one that comes next in the
// panel's order, as in 维修日期 → 维修类别 → 维修地点 → 维修部位 → 维修人员 → 维修材料.
void TCarRepairPage::ConnectPickers()
{
    fields_.ConnectPicker("CAR_REPAIR_DATE", *Rows,
                          [this] { fields_.PickDay(*Rows, "CAR_REPAIR_DATE", "REPAIR_TYPE_NAME"); }, true);
    fields_.ConnectPicker("REPAIR_TYPE_NAME", *Rows, [this] { PickRepairType(); }, false);
    fields_.ConnectLookup(this, *Rows, "CAR_REPAIR_PLACE", "维修地点", TRepairRecords::PlaceTable, "CAR_REPAIR_PART");
    fields_.ConnectLookup(this, *Rows, "CAR_REPAIR_PART", "维修部位", TRepairRecords::PartTable, "CAR_REPAIR_MAN");
    fields_.ConnectLookup(this, *Rows, "CAR_REPAIR_MAN", "维修人员", TRepairRecords::ManTable, "CAR_REPAIR_HARDWARE");
    fields_.ConnectPicker("COMPANY_NAME", *Rows, [this] { PickDepartment("CAR_REPAIR_OWE_MONEY"); }, false);
    fields_.ConnectPicker("EMPLOYEE_NAME", *Rows, [this] { PickEmployee(); }, false);
}

// A new row's starting values depend on whether repair numbers are made by the program.
TInsertDataArray TCarRepairPage::RowInsertRules() const
{
    return TRepairRecords::InsertRules(AutomaticNumbers());
}

// Repairs are listed by date, earliest first; A is the repair table's alias in the page's query.
QString TCarRepairPage::Ordering()
{
    return " ORDER BY A.CAR_REPAIR_DATE";
}

void TCarRepairPage::RunMoneyItems(const QString& plate)
{
    TSelectRepairMneyEditForm::RunFor(this, *Rows, plate);
}

// The find dialog calls this for the field being searched, and a true result means the picker or
// lookup has filled pick. LookupSearch counts as a pick only when it returns 0. Any other field,
// 维修人员 included, gets no popup and returns false.
bool TCarRepairPage::FindPopup(const TFieldsData& rule, TFindPick& pick)
{
    if (rule.FieldName == "REPAIR_TYPE_NAME")
        return RepairTypePicker()->PickForFind("A", pick);
    if (rule.FieldName == "COMPANY_NAME")
        return DeptPicker()->PickForFind("A", pick);
    if (rule.FieldName == "EMPLOYEE_NAME")
        return EmployeePicker()->PickForFind(pick);
    if (rule.FieldName == "CAR_REPAIR_PLACE")
        return LookupSearch(TRepairRecords::PlaceTable, pick.Value, pick.Id) == 0;
    if (rule.FieldName == "CAR_REPAIR_PART")
        return LookupSearch(TRepairRecords::PartTable, pick.Value, pick.Id) == 0;
    return false;
}

// The chosen type's id and name go into Rows, and the pick then names 维修地点 as the next column.
void TCarRepairPage::PickRepairType()
{
    fields_.PickNode(*RepairTypePicker(), *Rows, "REPAIR_TYPE_ID", "REPAIR_TYPE_NAME", "CAR_REPAIR_PLACE");
}

// The handler's department becomes the repair's.
void TCarRepairPage::PickEmployee()
{
    // The picker belongs to the vehicle screen, so single selection is set again before every run.
    // A cancel leaves the row unchanged.
    TSelectEmployeeForm* picker = EmployeePicker();
    picker->SingleSelect = true;
    if (picker->RunModal() != QDialog::Accepted)
        return;
    // The department is written straight into Rows before the employee name, which goes through
    // the field controls.
    Rows->SetFieldText("COMPANY_ID", picker->EmployeeDeptId());
    Rows->SetFieldText("COMPANY_NAME", picker->EmployeeDeptName());
    fields_.WritePicked("EMPLOYEE_NAME", picker->EmployeeName(), "COMPANY_NAME");
}

// The picker is parented to the page, so Qt deletes it together with the page.
TSelectRepairTypeForm* TCarRepairPage::RepairTypePicker()
{
    if (!repairTypePicker_)
        repairTypePicker_ = new TSelectRepairTypeForm(this);
    return repairTypePicker_;
}

// The screen's employee picker, kept until the screen closes.
TSelectEmployeeForm* TCarRepairPage::EmployeePicker()
{
    return form_.EmployeePicker();
}
