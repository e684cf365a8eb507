#include "MoneyIntoOutForm.h"

#include "EditPanel.h"
#include "ExcelSheet.h"
#include "FindFormDialog.h"
#include "LookupSearch.h"
#include "MessageBoxes.h"
#include "MoneyAmountField.h"
#include "MoneyItemOwner.h"
#include "MoneyRecords.h"
#include "MoneyRoutines.h"
#include "PrevForm.h"
#include "QXDBComboEdit.h"
#include "QXDataSource.h"
#include "QXEdit.h"
#include "QXNDBGrid.h"
#include "QXQuery.h"
#include "ReferencingRows.h"
#include "Report.h"
#include "RowView.h"
#include "SelectDeptForm.h"
#include "SelectEmployeeForm.h"
#include "SelectMoneyNameForm.h"
#include "SelectMoneyTypeForm.h"
#include "Session.h"

#include <QLabel>
#include <QStyleOptionViewItem>

namespace {

const QString NameTable = "QX_MONEY_NAME_TABLE";
const QString AmountColumn = "MONEY_AMOUNT"; // the unbound 帐款金额

// The edit panel in tab order; the amount is the one field bound to no
// column, and the department comes from its picker only, with its id.
const QList<TFieldEdit>& FieldEdits()
{
    static const QList<TFieldEdit> edits{
        {.Column = "MONEY_DATE", .Caption = "帐款日期", .Kind = TEditKind::Date, .Row = 0, .Place = 0},
        {.Column = "MONEY_NAME", .Caption = "帐款名称", .Kind = TEditKind::Picked, .Row = 0, .Place = 1},
        {.Column = "MONEY_ID", .Caption = "票据编号", .Row = 0, .Place = 2},
        {.Column = "MONEY_TYPE", .Caption = "收支类别", .Kind = TEditKind::Choice, .Row = 1, .Place = 0,
         .Values = {TMoneyRecords::Income, TMoneyRecords::Expense}},
        {.Column = AmountColumn, .Caption = "帐款金额", .Kind = TEditKind::Own, .Row = 1, .Place = 1},
        {.Column = "COMPANY_NAME", .Caption = "部门名称", .Kind = TEditKind::Picked, .Row = 1, .Place = 2,
         .NeverTyped = true},
        {.Column = "EMPLOYEE_NAME", .Caption = "经办人员", .Kind = TEditKind::Picked, .Row = 2, .Place = 0},
        {.Column = "CAR_ID", .Caption = "车辆牌号", .Kind = TEditKind::Picked, .Row = 2, .Place = 1},
        {.Column = "NOTE", .Caption = "备注", .Row = 3, .Place = 0, .Span = 5}};
    return edits;
}

TTreeListTerms LedgerTerms()
{
    TTreeListTerms terms;
    terms.Tree = TTree::MoneyTypes;
    terms.RootCaption = "帐款类别";
    terms.TreeColumn = "A.MONEY_TYPE_ID";
    terms.TypeIdField = "MONEY_TYPE_ID";
    terms.TypeNameField = "MONEY_TYPE_NAME";
    terms.OpenStatus = TMoneyRecords::Open;
    terms.CheckedStatus = TMoneyRecords::Checked;
    terms.CheckedMayMove = false;
    terms.Orderings = {{"按帐款日期排序", " ORDER BY A.MONEY_DATE,A.MONEY_TYPE,A.MONEY_ID"},
                       {"按车辆牌号排序", " ORDER BY B.CAR_ID,A.MONEY_DATE,A.MONEY_TYPE,A.MONEY_ID"},
                       {"按收入金额排序", " ORDER BY A.MONEY_INTO_NUMBER DESC,A.MONEY_DATE,A.MONEY_TYPE,A.MONEY_ID"},
                       {"按支出金额排序", " ORDER BY A.MONEY_OUT_NUMBER DESC,A.MONEY_DATE,A.MONEY_TYPE,A.MONEY_ID"}};
    terms.InitialOrdering = " ORDER BY A.MONEY_DATE,A.MONEY_TYPE,A.MONEY_INTO_NUMBER DESC";
    terms.FindCaption = "单位收支";
    terms.ClosedFindHidesAll = true;
    terms.NoCategoriesMessage = "请先打开基本数据录入编辑菜单下的单位帐款类别录入编辑窗口，录入帐款类别资料";
    terms.AddNoNodeMessage = "必须选择一个帐款类别节点";
    terms.AddRootMessage = "必须选择一个帐款类别节点";
    terms.FindNoNodeMessage = "必须选择一个帐款类别(节点)";
    terms.MoveEmptyMessage = "没有资金收支记录";
    return terms;
}

bool IsRepairEntry(const QString& recordId)
{
    return recordId.startsWith(TMoneyItemOwner::Repair().ItemPrefix);
}

bool IsTaskEntry(const QString& recordId)
{
    return recordId.startsWith(TMoneyItemOwner::WorkTask().ItemPrefix);
}

// An entry holds its amount on one side only: the other side stays blank
// rather than showing 0.00.
TReportColumn AmountColumnOf(const QString& caption, const QString& field, double width)
{
    TReportColumn column = TReportColumn::Money(caption, field, width);
    const auto money = column.Compute;
    column.Compute = [field, money](const TRowView& record, int number) {
        return record.FieldText(field).trimmed().isEmpty() ? QString() : money(record, number);
    };
    return column;
}

bool OwnerExists(const TMoneyItemOwner& owner, const QString& ownerId)
{
    return !ownerId.isEmpty() && TReferencingRows::Count(owner.Table, owner.KeyColumn, ownerId) > 0;
}

} // namespace

TMoneyIntoOutForm::TMoneyIntoOutForm(QWidget* owner)
    : TTreeListForm(LedgerTerms(), owner), plates_(this, *Query, fields_, {})
{
    setObjectName("MoneyIntoOutForm");
    setWindowTitle("单位收支资料管理窗口");
    ComposeName = "车辆管理";
    ProgramName = "单位收支资料管理";
    SetRules();
    BuildControls();
    ConnectPickers();
    SetFindFields();

    // The amount goes into the column of the entry's direction; a cleared
    // plate no longer names the vehicle it named before.
    Query->BeforePost = [this] {
        amount_->WriteAmount();
        if (Query->FieldText("CAR_ID").trimmed().isEmpty())
            Query->SetFieldText("CAR_RECORD_ID", QString());
    };
    // A repair's payment deleted here and its repair's new balance are
    // written whole.
    Query->AfterDeleteWrite = [this] {
        const TMoneyItemOwner* owner = OwnerToRecompute();
        if (!owner || owner->StoreBalance(Query->DatabaseName, Query->OldFieldText("CAR_WORK_ID")))
            return true;
        ShowInfo("不能更新该帐款所属单据的已付金额和未付金额,该帐款没有删除", this);
        return false;
    };
}

void TMoneyIntoOutForm::SetRules()
{
    Query->SetTableName(TMoneyRecords::Table);
    Query->FetchOnDemand = true; // years of rows: read as they are shown
    Query->UpdateSql = TMoneyRecords::UpdateSql();
    FieldsData = TMoneyRecords::FieldRules();
    Query->SetFieldRules(FieldsData);
    Query->SetCheckRules(TMoneyRecords::CheckRules(true));
    Query->ActiveStatus = true;
    Query->AddStatusEditValue(TMoneyRecords::Open);
}

void TMoneyIntoOutForm::BuildControls()
{
    DBGrid1->FormName = "MoneyIntoOutForm";
    DBGrid1->LayoutTable = "SYS_MONEY_INTO_OUT_TABLE";
    DBGrid1->SetFieldRules(&FieldsData);
    DBGrid1->SetQuery(Query);
    ColourRows();
    LayOut(BuildFields(Panel1), {});
}

// Open entries, and approved ones by their direction, on their own
// background; in the selected row only the text colour changes.
void TMoneyIntoOutForm::ColourRows()
{
    DBGrid1->OnApplyCellAttr = [this](const QString&, QStyleOptionViewItem& cell, int row) {
        const TRecordModel* rows = Query->Model();
        const int status = rows->FieldIndex("STATUS");
        const int direction = rows->FieldIndex("MONEY_TYPE");
        if (status < 0 || direction < 0)
            return;
        const TMoneyRecords::TRowColours colours = TMoneyRecords::RowColours(
            rows->Value(row, status).toString(), rows->Value(row, direction).toString());
        if (!colours.Background.isValid())
            return;
        if (row == Query->RecNo()) {
            cell.palette.setColor(QPalette::HighlightedText, colours.SelectedText);
            cell.palette.setColor(QPalette::Text, colours.SelectedText);
            return;
        }
        cell.backgroundBrush = colours.Background;
        cell.palette.setColor(QPalette::Text, cell.palette.color(QPalette::WindowText));
    };
}

QWidget* TMoneyIntoOutForm::BuildFields(QWidget* parent)
{
    QWidget* fields = TEditPanel::Build(parent, DS, FieldEdits(), fields_, [this](QWidget* panel, const TFieldEdit&) {
        amount_ = new TMoneyAmountField(panel, *Query);
        return amount_->Edit();
    });
    Query->ActiveControl = FieldControl("MONEY_DATE")->objectName();
    return fields;
}

void TMoneyIntoOutForm::ConnectPickers()
{
    fields_.ConnectPicker("MONEY_DATE", *Query, [this] { fields_.PickDay(*Query, "MONEY_DATE", "MONEY_NAME"); },
                          true);
    fields_.ConnectPicker("MONEY_NAME", *Query, [this] { PickMoneyName(); }, true);
    fields_.ConnectPicker("COMPANY_NAME", *Query, [this] { PickDepartment(); }, false);
    fields_.ConnectPicker("EMPLOYEE_NAME", *Query, [this] { PickEmployee(); }, false);
    auto* plate = qobject_cast<TQXDBComboEdit*>(FieldControl("CAR_ID"));
    plate->OnButtonClick = [this] { PlateConfirmed(false); };
    plate->OnSelect = [this](bool& handled) {
        PlateConfirmed(true);
        handled = true;
    };
}

// Finds address the stored columns through "A" and the plate through the
// vehicle table; the department, handler and name fields offer their
// pickers.
void TMoneyIntoOutForm::SetFindFields()
{
    FindFormDialog->SetFields(FieldsData);
    FindFormDialog->PopupWindow = [this](const TFieldsData& rule, TFindPick& pick) {
        if (rule.FieldName == "COMPANY_NAME")
            return DeptPicker()->PickForFind("A", pick);
        if (rule.FieldName == "EMPLOYEE_NAME")
            return EmployeePicker()->PickForFind(pick);
        if (rule.FieldName == "MONEY_NAME")
            return LookupSearch(NameTable, pick.Value, pick.Id) == 0;
        return false;
    };
}

QString TMoneyIntoOutForm::ListHead() const
{
    return TMoneyRecords::ListHead();
}

TInsertDataArray TMoneyIntoOutForm::InsertRules() const
{
    return TMoneyRecords::InsertRules("M");
}

// A missing amount is refused before any other check of the save.
void TMoneyIntoOutForm::SaveClick()
{
    if (Query->IsEditing() && !amount_->AllowSave(this))
        return;
    TTreeListForm::SaveClick();
}

void TMoneyIntoOutForm::EditClick()
{
    if (!HasRows() || EditRefused())
        return;
    TTreeListForm::EditClick();
}

// Money of tasks and repairs is changed where it belongs.
bool TMoneyIntoOutForm::EditRefused()
{
    const QString recordId = Query->FieldText("MONEY_RECORD_ID");
    if (IsRepairEntry(recordId)) {
        ShowInfo("该帐款是车辆维修保养费用,不能在这里修改,请到车辆维修保养管理窗口修改该项费用", this);
        return true;
    }
    if (IsTaskEntry(recordId)) {
        ShowInfo("该帐款是车辆工作任务的费用,不能在这里修改,请到车辆工作任务管理窗口修改该项费用", this);
        return true;
    }
    return false;
}

// A repair payment, or an item whose owner is gone, may be deleted here;
// an owner that still exists gets its paid and owed amounts again.
void TMoneyIntoOutForm::DeleteClick()
{
    if (!HasRows() || DeleteRefused())
        return;
    TTreeListForm::DeleteClick();
}

// The owner whose balance the entry being deleted counts in; none for a
// typed entry, a cost entry, or an item whose owner is gone.
const TMoneyItemOwner* TMoneyIntoOutForm::OwnerToRecompute() const
{
    const QString ownerId = Query->OldFieldText("CAR_WORK_ID");
    const TMoneyItemOwner* owner = TMoneyItemOwner::OfItem(Query->OldFieldText("MONEY_RECORD_ID"), ownerId);
    return owner && OwnerExists(*owner, ownerId) ? owner : nullptr;
}

// The cost entry of an existing repair goes with the repair; an item of an
// existing task goes through its task. A cost entry is owned by the repair
// of its own id: a payment whose id happens to be a repair's is none.
bool TMoneyIntoOutForm::DeleteRefused()
{
    const QString recordId = Query->FieldText("MONEY_RECORD_ID");
    const bool costEntry = IsRepairEntry(recordId) && Query->FieldText("CAR_WORK_ID") == recordId;
    if (costEntry && OwnerExists(TMoneyItemOwner::Repair(), recordId)) {
        ShowInfo("该帐款是车辆维修费用,要删除该记录,请到车辆维修管理窗口删除车辆维修记录", this);
        return true;
    }
    if (IsTaskEntry(recordId) && OwnerExists(TMoneyItemOwner::WorkTask(), Query->FieldText("CAR_WORK_ID"))) {
        ShowInfo("该帐款是车辆工作任务的费用,要删除该记录,请到车辆工作任务管理窗口删除该收费记录", this);
        return true;
    }
    return false;
}

void TMoneyIntoOutForm::PickMoneyName()
{
    const QString category = Query->FieldText("MONEY_TYPE_ID");
    if (category.isEmpty()) {
        ShowInfo("必须先选择帐款类别", this);
        return;
    }
    // Made for this one choice, so it lists the names of this entry's
    // category and no other.
    TSelectMoneyNameForm picker(this);
    picker.SetMoneyType(category);
    if (picker.RunModal() == QDialog::Accepted)
        fields_.WritePicked("MONEY_NAME", picker.MoneyName(), "MONEY_ID");
}

void TMoneyIntoOutForm::PickDepartment()
{
    fields_.PickNode(*DeptPicker(), *Query, "COMPANY_ID", "COMPANY_NAME", "EMPLOYEE_NAME");
}

void TMoneyIntoOutForm::PickEmployee()
{
    TSelectEmployeeForm* picker = EmployeePicker();
    picker->SingleSelect = true;
    if (picker->RunModal() == QDialog::Accepted)
        fields_.WritePicked("EMPLOYEE_NAME", picker->EmployeeName(), "NOTE");
}

// While editing the plate chooses the vehicle, always through the picker;
// in browse it shows the vehicle of the current entry.
void TMoneyIntoOutForm::PlateConfirmed(bool confirmed)
{
    if (Query->IsEditing()) {
        plates_.Pick(confirmed, false, AmountColumn);
        return;
    }
    if (HasRows())
        plates_.ShowVehicle(Query->FieldText("CAR_ID"));
}

TSelectTreeForm* TMoneyIntoOutForm::CategoryPicker()
{
    return MoneyTypePicker();
}

TSelectMoneyTypeForm* TMoneyIntoOutForm::MoneyTypePicker()
{
    if (!moneyTypePicker_)
        moneyTypePicker_ = new TSelectMoneyTypeForm(this);
    return moneyTypePicker_;
}

TSelectDeptForm* TMoneyIntoOutForm::DeptPicker()
{
    if (!deptPicker_)
        deptPicker_ = new TSelectDeptForm(this);
    return deptPicker_;
}

TSelectEmployeeForm* TMoneyIntoOutForm::EmployeePicker()
{
    if (!employeePicker_)
        employeePicker_ = new TSelectEmployeeForm(this);
    return employeePicker_;
}

void TMoneyIntoOutForm::PrintClick()
{
    if (!HasRows())
        return;
    Preview();
}

TPrevForm* TMoneyIntoOutForm::Preview()
{
    auto* preview = new TPrevForm(this);
    auto* report = new TReport(preview);
    report->Name = "RepMoneyIntoOut";
    report->ReportTitle = "单位资金收支资料报表";
    report->Page = QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF(10, 10, 10, 10),
                               QPageLayout::Millimeter);
    report->HeaderLines = {TReportHeaderLine::Title(), TReportHeaderLine{SessionCompanyName, Qt::AlignHCenter}};
    report->Columns << TReportColumn::Numbering(12) << TReportColumn::Field("收支日期", "MONEY_DATE", 22)
                    << TReportColumn::Field("帐款类别", "MONEY_TYPE_NAME", 30)
                    << TReportColumn::Field("车辆牌号", "CAR_ID", 22)
                    << TReportColumn::Field("帐款名称", "MONEY_NAME", 40)
                    << TReportColumn::Field("部门名称", "COMPANY_NAME", 30)
                    << TReportColumn::Field("经办人员", "EMPLOYEE_NAME", 20)
                    << AmountColumnOf("收入金额", "MONEY_INTO_NUMBER", 26)
                    << AmountColumnOf("支出金额", "MONEY_OUT_NUMBER", 26);
    report->Summary = {
        TSummaryCell{.Row = 0, .Column = 0, .Span = 7, .Align = Qt::AlignLeft, .Text = "资金收支合计："},
        TSummaryCell{.Row = 0,
                     .Column = 7,
                     .Compute =
                         [](const TReport& done) {
                             return NumberToMoney(
                                 2, false, done.Total("MONEY_INTO_NUMBER") - done.Total("MONEY_OUT_NUMBER"));
                         }},
        TSummaryCell{.Row = 1, .Column = 0, .Span = 7, .Align = Qt::AlignLeft, .Text = "合计："},
        TSummaryCell{.Row = 1, .Column = 7, .TotalOf = "MONEY_INTO_NUMBER"},
        TSummaryCell{.Row = 1, .Column = 8, .TotalOf = "MONEY_OUT_NUMBER"}};
    report->DataSet = Query;
    report->OnStartPage = [](TReport& page, int) { page.SetMinDetailLines(23); };
    preview->LoadMargins(*report, 20, 20);
    const TExcelFieldArray columns{{"STATUS", {}, "状态"},
                                   {"MONEY_DATE", {}, "帐款日期"},
                                   {"MONEY_TYPE", {}, "收支类别"},
                                   {"MONEY_TYPE_NAME", {}, "帐款类别"},
                                   {"CAR_ID", {}, "车辆牌号"},
                                   {"MONEY_NAME", {}, "帐款名称"},
                                   {"MONEY_INTO_NUMBER", {}, "进帐金额"},
                                   {"MONEY_OUT_NUMBER", {}, "支出金额"},
                                   {"MONEY_ID", {}, "票据编号"},
                                   {"COMPANY_NAME", {}, "部门名称"},
                                   {"EMPLOYEE_NAME", {}, "经办人员"},
                                   {"NOTE", {}, "备注"}};
    preview->ShowReport(*report);
    // The totals row under the two amounts, as the prepared report added
    // them up; the cells after the data start one column in.
    TExcelFieldArray totals(7);
    totals[5] = TExcelSheet::Total(report->Total("MONEY_INTO_NUMBER"));
    totals[6] = TExcelSheet::Total(report->Total("MONEY_OUT_NUMBER"), true);
    preview->SetExport(Query, "单位资金收支资料报表", columns, {}, totals, false);
    return preview;
}
