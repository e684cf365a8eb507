/*
 * Builds the work-task page of the vehicle screen on top of TCarRecordPage. WorkTerms takes the
 * table, SQL, rules, list head and edit panel from TWorkRecords, and the base page uses them to
 * build Rows and fields_. The constructor then wires the hooks, pickers and amount edits to those
 * two objects. The list order is chosen lazily: Ordering prompts until a choice is accepted, and
 * FoundRows prompts again after each find. RowMark adds owed completed rows to the base marks, and
 * FindPopup sends the picked columns to the work-type picker, the department picker or a lookup
 * search.
 */
#include "CarWorkPage.h"

#include "AmountEdits.h"
#include "ListOrdering.h"
#include "FindPick.h"
#include "LookupSearch.h"
#include "QXQuery.h"
#include "RowMarks.h"
#include "SelectDeptForm.h"
#include "SelectWorkMneyEditForm.h"
#include "SelectWorkTypeForm.h"
#include "Session.h"
#include "TreeListTerms.h"
#include "VehicleRecordHooks.h"
#include "VehicleRecordRules.h"
#include "WorkRecords.h"

namespace {

// The edit panel in tab order; the times go beside their dates.
QList<TFieldEdit> FieldEdits()
{
    // The two time entries carry only a column and a five-character limit. Row and Place place
    // each captioned edit in the panel, and only NOTE has a Span.
    return {{.Column = "WORK_ID", .Caption = "工作编号", .Row = 0, .Place = 0},
            {.Column = "WORK_START_DATE", .Caption = "起始时间", .Kind = TEditKind::Date, .Row = 0, .Place = 1},
            {.Column = "WORK_START_TIME", .MaxLength = 5},
            {.Column = "WORK_END_DATE", .Caption = "结束时间", .Kind = TEditKind::Date, .Row = 0, .Place = 2},
            {.Column = "WORK_END_TIME", .MaxLength = 5},
            {.Column = "WORK_TYPE_NAME", .Caption = "工作类别", .Kind = TEditKind::Picked, .Row = 1, .Place = 0,
             .NeverTyped = true},
            {.Column = "WORK_PLACE", .Caption = "工作地点", .Kind = TEditKind::Picked, .Row = 1, .Place = 1},
            {.Column = "WORK_COMPANY", .Caption = "工作单位", .Kind = TEditKind::Picked, .Row = 1, .Place = 2},
            {.Column = "WORK_CONTENT", .Caption = "工作任务", .Row = 2, .Place = 0},
            {.Column = "WORK_RELATION_MAN", .Caption = "联系人员", .Row = 2, .Place = 1},
            {.Column = "WORK_RELATION_PHONE", .Caption = "联系电话", .Row = 2, .Place = 2},
            {.Column = "WORK_PRICE", .Caption = "收费单价", .Kind = TEditKind::Number, .Row = 3, .Place = 0},
            {.Column = "WORK_NUMBER", .Caption = "工作次数", .Kind = TEditKind::Number, .Row = 3, .Place = 1},
            {.Column = "WORK_MONEY", .Caption = "收费金额", .Kind = TEditKind::Number, .Row = 3, .Place = 2},
            {.Column = "WORK_PAY_MONEY", .Caption = "已收金额", .Kind = TEditKind::ReadOnly, .Row = 4, .Place = 0},
            {.Column = "WORK_OWE_MONEY", .Caption = "未收金额", .Kind = TEditKind::ReadOnly, .Row = 4, .Place = 1},
            {.Column = "COMPANY_NAME", .Caption = "部门名称", .Kind = TEditKind::Picked, .Row = 4, .Place = 2,
             .NeverTyped = true},
            {.Column = "NOTE", .Caption = "备注", .Row = 5, .Place = 0, .Span = 5}};
}

TCarRecordTerms WorkTerms()
{
    // Every rule and statement comes from TWorkRecords, so a task edited here follows the same
    // checks, ranges and statuses as on the work-task screen. Only the field rules are trimmed.
    return {.Name = "WorkPage",
            .Table = TWorkRecords::Table,
            .UpdateSql = TWorkRecords::UpdateSql(),
            // The vehicle is the page's own: its columns are not offered.
            .FieldRules = TVehicleRecordRules::Without(TWorkRecords::FieldRules(),
                                                       {"CAR_ID", "CAR_DRIVER_EMPLOYEE", "CAR_TYPE_NAME"}),
            .CheckRules = TWorkRecords::CheckRules(),
            .RangeRules = TWorkRecords::RangeRules(),
            .OpenStatus = TWorkRecords::Open,
            .CheckedStatus = TWorkRecords::Completed,
            .ListHead = TWorkRecords::ListHead(),
            .LayoutTable = "SYS_CAR3_TABLE",
            .MoneyCaption = "收款资料",
            .NoRowsMessage = "没有车辆工作纪录，不能有收款纪录",
            .FindCaption = "车辆工作任务",
            .NumberSwitch = "任务编号",
            .NumberColumn = "WORK_ID",
            .FirstColumn = "WORK_START_DATE",
            .Edits = FieldEdits()};
}

const QList<TListOrdering>& Orderings()
{
    // The list is built once, on the first call. Each fragment starts with a space so it can be
    // appended to the statement. Every fragment ends with A.WORK_ID, so rows that share a date
    // keep a stable order.
    static const QList<TListOrdering> orderings{{"按单据编号排序", " ORDER BY A.WORK_ID"},
                                                {"按起始日期排序", " ORDER BY A.WORK_START_DATE,A.WORK_ID"},
                                                {"按结束日期排序", " ORDER BY A.WORK_END_DATE,A.WORK_ID"}};
    return orderings;
}

} // namespace

// The base page is built from WorkTerms first, which makes Rows and fields_. Only after that can
// the hooks, pickers and amount edits be connected to them.
TCarWorkPage::TCarWorkPage(TCarForm& form) : TCarRecordPage(form, WorkTerms())
{
    TVehicleRecordHooks::WorkTasks(this, *Rows);
    ConnectPickers();
    TAmountEdits::ConnectWork(this, *Rows, fields_);
}

void TCarWorkPage::ConnectPickers()
{
    // Each picker names the field that takes the focus after a pick, following the tab order:
    // start date, end date, work type, place, company, content. The last argument is false exactly
    // for the two columns that FieldEdits marks NeverTyped.
    fields_.ConnectPicker("WORK_START_DATE", *Rows,
                          [this] { fields_.PickDay(*Rows, "WORK_START_DATE", "WORK_END_DATE"); }, true);
    fields_.ConnectPicker("WORK_END_DATE", *Rows,
                          [this] { fields_.PickDay(*Rows, "WORK_END_DATE", "WORK_TYPE_NAME"); }, true);
    fields_.ConnectPicker("WORK_TYPE_NAME", *Rows, [this] { PickWorkType(); }, false);
    // The place uses a plain lookup on PlaceTable. The company uses a picker that calls
    // PickLookupContaining on CompanyTable, and both hand the focus on to the next field.
    fields_.ConnectLookup(this, *Rows, "WORK_PLACE", "工作地点", TWorkRecords::PlaceTable, "WORK_COMPANY");
    fields_.ConnectPicker("WORK_COMPANY", *Rows,
                          [this] { fields_.PickLookupContaining(this, "WORK_COMPANY", "工作单位",
                                                                TWorkRecords::CompanyTable, "WORK_CONTENT"); },
                          true);
    fields_.ConnectPicker("COMPANY_NAME", *Rows, [this] { PickDepartment("NOTE"); }, false);
}

TInsertDataArray TCarWorkPage::RowInsertRules() const
{
    // A new task takes its number and other defaults from TWorkRecords, plus an end date that
    // starts at WorkDate.
    return TWorkRecords::InsertRules(AutomaticNumbers())
           << TInsertData{.FieldName = "WORK_END_DATE", .Caption = "结束日期", .Value = WorkDate, .Kind = "A"};
}

// Until an order is chosen it is asked at every load; the list is read
// unordered meanwhile.
QString TCarWorkPage::Ordering()
{
    if (!orderingChosen_)
        ChooseOrdering();
    return ordering_;
}

// A closed window keeps the order there was.
void TCarWorkPage::FoundRows()
{
    ChooseOrdering();
}

bool TCarWorkPage::ChooseOrdering()
{
    // orderingChosen_ is set only when Choose reports success. If the first choice is cancelled,
    // Ordering asks again at the next load.
    if (!TListOrdering::Choose(Orderings(), ordering_))
        return false;
    orderingChosen_ = true;
    return true;
}

// Besides the open tasks, completed ones still owed 0.01 or more are marked.
bool TCarWorkPage::RowMark(int row, QColor& background, QColor& selectedText) const
{
    // The base marks are tried first. Because of the short-circuit, OwedRow runs only for rows the
    // base left unmarked, so the base colours win whenever both apply.
    return TCarRecordPage::RowMark(row, background, selectedText)
           || TRowMarks::OwedRow(*Rows, row, "WORK_OWE_MONEY", background, selectedText);
}

void TCarWorkPage::RunMoneyItems(const QString& plate)
{
    TSelectWorkMneyEditForm::RunFor(this, *Rows, plate);
}

bool TCarWorkPage::FindPopup(const TFieldsData& rule, TFindPick& pick)
{
    // The type and department pickers search through alias "A". A LookupSearch result of 0 counts
    // as a pick. Any other field gets no pop-up.
    if (rule.FieldName == "WORK_TYPE_NAME")
        return WorkTypePicker()->PickForFind("A", pick);
    if (rule.FieldName == "COMPANY_NAME")
        return DeptPicker()->PickForFind("A", pick);
    if (rule.FieldName == "WORK_PLACE")
        return LookupSearch(TWorkRecords::PlaceTable, pick.Value, pick.Id) == 0;
    if (rule.FieldName == "WORK_COMPANY")
        return LookupSearch(TWorkRecords::CompanyTable, pick.Value, pick.Id) == 0;
    return false;
}

void TCarWorkPage::PickWorkType()
{
    // PickNode receives the id and name columns to fill, and WORK_PLACE as the next field.
    fields_.PickNode(*WorkTypePicker(), *Rows, "WORK_TYPE_ID", "WORK_TYPE_NAME", "WORK_PLACE");
}

TSelectWorkTypeForm* TCarWorkPage::WorkTypePicker()
{
    // The picker is made on first use, owned by the page, and then shared by the edit picker and
    // the find pop-up.
    if (!workTypePicker_) {
        workTypePicker_ = new TSelectWorkTypeForm(this);
        workTypePicker_->setWindowTitle("车辆工作任务类别选择窗口");
    }
    return workTypePicker_;
}
