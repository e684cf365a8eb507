#include "CarWorkForm.h"

#include "AskChoice.h"
#include "ControlTag.h"
#include "FindFormDialog.h"
#include "LookupSearch.h"
#include "MoneyRoutines.h"
#include "MessageBoxes.h"
#include "PrevForm.h"
#include "QXDBComboEdit.h"
#include "QXDBEdit.h"
#include "QXDataSource.h"
#include "QXNDBGrid.h"
#include "QXQuery.h"
#include "QXTreeView.h"
#include "QueryShortcuts.h"
#include "ReferencingRows.h"
#include "Report.h"
#include "RunFindQuery.h"
#include "SelectCarForm.h"
#include "SelectCarShowForm.h"
#include "SelectCarTypeForm.h"
#include "SelectDeptForm.h"
#include "SelectEditForm.h"
#include "SelectWorkTypeForm.h"
#include "Session.h"
#include "SettingsTable.h"
#include "StampFields.h"
#include "SubtreeCondition.h"
#include "TreeTable.h"
#include "WorkAmounts.h"
#include "WorkRecords.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyleOptionViewItem>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The edit panel in tab order: column, caption, kind of edit and the place
// in the panel's grid (row, column); the time goes beside its date.
enum class TEditKind { Text, Number, Date, Picked, ReadOnly };
struct TFieldEdit
{
    QString Column;
    QString Caption;
    TEditKind Kind = TEditKind::Text;
    int Row = 0;
    int Column2 = 0;
};

const QList<TFieldEdit>& FieldEdits()
{
    static const QList<TFieldEdit> edits{
        {"WORK_ID", "工作编号", TEditKind::Text, 0, 0},
        {"CAR_ID", "车辆牌号", TEditKind::Picked, 0, 1},
        {"COMPANY_NAME", "部门名称", TEditKind::Picked, 0, 2},
        {"WORK_START_DATE", "起始时间", TEditKind::Date, 1, 0},
        {"WORK_START_TIME", {}, TEditKind::Text, 1, 0},
        {"WORK_END_DATE", "结束时间", TEditKind::Date, 1, 1},
        {"WORK_END_TIME", {}, TEditKind::Text, 1, 1},
        {"WORK_COMPANY", "工作单位", TEditKind::Picked, 1, 2},
        {"WORK_CONTENT", "工作任务", TEditKind::Text, 2, 0},
        {"WORK_PLACE", "工作地点", TEditKind::Picked, 2, 1},
        {"WORK_RELATION_MAN", "联系人员", TEditKind::Text, 2, 2},
        {"WORK_RELATION_PHONE", "联系电话", TEditKind::Text, 3, 0},
        {"WORK_PRICE", "收费单价", TEditKind::Number, 3, 1},
        {"WORK_NUMBER", "工作次数", TEditKind::Number, 3, 2},
        {"WORK_MONEY", "收费金额", TEditKind::Number, 4, 0},
        {"WORK_PAY_MONEY", "已收金额", TEditKind::ReadOnly, 4, 1},
        {"WORK_OWE_MONEY", "未收金额", TEditKind::ReadOnly, 4, 2},
        {"NOTE", "备注", TEditKind::Text, 5, 0}};
    return edits;
}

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
    automaticNumbers_ = SettingIsOn("任务编号");
    SetRules();
    BuildControls();
    ConnectPickers();
    ConnectAmounts();
    SetFindFields();

    connect(CarButton, &QPushButton::clicked, this, [this] { ShowVehicle(); });
    connect(MoneyButton, &QPushButton::clicked, this, [this] { MoneyClick(); });
    // A task with money items keeps them: it cannot be deleted.
    Query->BeforeDelete = [this] {
        if (TReferencingRows::Count("QX_INTO_OUT_MONEY_TABLE", "CAR_WORK_ID", Query->FieldText("CAR_WORK_ID")) == 0)
            return true;
        ShowInfo("有该车辆工作任务的收款记录,该车辆工作任务不能删除", this);
        return false;
    };
    // The date-and-time texts follow the values saved with them.
    Query->BeforePost = [this] {
        Query->SetFieldText("WORK_SDATE_TIME", TWorkRecords::DateTime(Query->FieldText("WORK_START_DATE"),
                                                                      Query->FieldText("WORK_START_TIME")));
        Query->SetFieldText("WORK_EDATE_TIME", TWorkRecords::DateTime(Query->FieldText("WORK_END_DATE"),
                                                                      Query->FieldText("WORK_END_TIME")));
    };
}

void TCarWorkForm::BuildControls()
{
    DBGrid1->FormName = "CarWorkForm";
    DBGrid1->LayoutTable = "SYS_CAR_WORK_TABLE";
    DBGrid1->SetFieldRules(&FieldsData);
    DBGrid1->SetQuery(Query);
    ColourRows();
    CarButton->setObjectName("CarButton");
    MoneyButton->setObjectName("MoneyButton");
    LayOut(BuildFields(Panel1), {CarButton, MoneyButton});
}

// Open tasks, and completed ones still owed 0.01 or more, on their own
// background; in the selected row only the text colour changes.
void TCarWorkForm::ColourRows()
{
    DBGrid1->OnApplyCellAttr = [this](const QString&, QStyleOptionViewItem& cell, int row) {
        const TRecordModel* rows = Query->Model();
        const int status = rows->FieldIndex("STATUS");
        const int owe = rows->FieldIndex("WORK_OWE_MONEY");
        if (status < 0 || owe < 0)
            return;
        const bool open = rows->Value(row, status).toString().trimmed() == TWorkRecords::Open;
        if (!open && rows->Value(row, owe).toDouble() < 0.01)
            return;
        if (row == Query->RecNo()) {
            const QColor text = open ? QColor(5, 175, 129) : QColor(251, 125, 0);
            cell.palette.setColor(QPalette::HighlightedText, text);
            cell.palette.setColor(QPalette::Text, text);
            return;
        }
        cell.backgroundBrush = open ? QColor(152, 252, 224) : QColor(255, 221, 255);
        cell.palette.setColor(QPalette::Text, cell.palette.color(QPalette::WindowText));
    };
}

QWidget* TCarWorkForm::BuildFields(QWidget* parent)
{
    auto* fields = new QWidget(parent);
    auto* grid = new QGridLayout(fields);
    grid->setContentsMargins(0, 0, 0, 0);
    QHBoxLayout* dateRow = nullptr;
    for (const TFieldEdit& field : FieldEdits()) {
        QWidget* control = nullptr;
        if (field.Kind == TEditKind::Picked || field.Kind == TEditKind::Date) {
            auto* picker = new TQXDBComboEdit(fields);
            picker->Bind(DS, field.Column);
            if (field.Kind == TEditKind::Date)
                picker->SetEditType(TEditType::etDate);
            // The department comes from the vehicle or its picker only.
            if (field.Column == "COMPANY_NAME")
                SetTag(picker, tagNeverTyped);
            control = picker;
        } else {
            TQXDBEdit* edit = TQXDBEdit::ForField(fields, DS, field.Column,
                                                  field.Kind == TEditKind::ReadOnly ? tagNeverTyped : tagNone);
            if (field.Kind != TEditKind::Text) {
                edit->SetEditType(TEditType::etFloat);
                edit->setMaxLength(12);
            }
            if (field.Column.endsWith("_TIME"))
                edit->setMaxLength(5);
            if (field.Kind == TEditKind::ReadOnly)
                edit->setFocusPolicy(Qt::NoFocus);
            control = edit;
        }
        fields_.Add(field.Column, control);
        if (field.Caption.isEmpty()) {
            dateRow->addWidget(control, 1);
            continue;
        }
        auto* label = new QLabel(field.Caption, fields);
        grid->addWidget(label, field.Row, field.Column2 * 2);
        dateRow = new QHBoxLayout;
        dateRow->addWidget(control, 2);
        if (field.Column == "NOTE")
            grid->addLayout(dateRow, field.Row, 1, 1, 5);
        else
            grid->addLayout(dateRow, field.Row, field.Column2 * 2 + 1);
        if (field.Column == "WORK_ID")
            NumberLabel = label;
    }
    if (automaticNumbers_)
        TFieldControls::MarkProgramNumber(NumberLabel, FieldControl("WORK_ID"));
    Query->ActiveControl = FieldControl(automaticNumbers_ ? "CAR_ID" : "WORK_ID")->objectName();
    return fields;
}

void TCarWorkForm::ConnectPickers()
{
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
    fields_.ConnectPicker("WORK_START_DATE", *Query,
                          [this] { fields_.PickDay(*Query, "WORK_START_DATE", "WORK_END_DATE"); }, true);
    fields_.ConnectPicker("WORK_END_DATE", *Query,
                          [this] { fields_.PickDay(*Query, "WORK_END_DATE", "WORK_COMPANY"); }, true);
    fields_.ConnectPicker("WORK_PLACE", *Query,
                          [this] { fields_.PickLookup(this, "WORK_PLACE", "工作地点", TWorkRecords::PlaceTable,
                                                      "WORK_RELATION_MAN"); },
                          true);
    fields_.ConnectPicker("WORK_COMPANY", *Query, [this] { PickCompany(); }, true);
}

// Typing (never a value the program writes) drives the arithmetic, so the
// price and the charge do not recompute each other in a loop.
void TCarWorkForm::ConnectAmounts()
{
    const auto typed = [this](const QString& column, const std::function<void()>& react) {
        connect(qobject_cast<QLineEdit*>(FieldControl(column)), &QLineEdit::textEdited, this, [this, react] {
            if (Query->IsEditing())
                react();
        });
    };
    const auto money = [this] {
        Query->SetFieldText("WORK_MONEY",
                            TWorkAmounts::Money(Query->FieldText("WORK_PRICE"), Query->FieldText("WORK_NUMBER")));
    };
    const auto owe = [this] {
        Query->SetFieldText("WORK_OWE_MONEY", TWorkAmounts::Owe(Query->FieldText("WORK_MONEY"),
                                                                Query->FieldText("WORK_PAY_MONEY")));
    };
    typed("WORK_PRICE", [money, owe] {
        money();
        owe();
    });
    typed("WORK_NUMBER", [money, owe] {
        money();
        owe();
    });
    typed("WORK_MONEY", [this, owe] {
        const QString price = TWorkAmounts::Price(Query->FieldText("WORK_MONEY"), Query->FieldText("WORK_NUMBER"));
        if (!price.isEmpty())
            Query->SetFieldText("WORK_PRICE", price);
        owe();
    });
}

void TCarWorkForm::SetRules()
{
    Query->SetTableName(TWorkRecords::Table);
    Query->UpdateSql = TWorkRecords::UpdateSql();
    FieldsData = TWorkRecords::FieldRules();
    Query->SetFieldRules(FieldsData);
    Query->SetCheckRules(TWorkRecords::CheckRules());
    Query->ActiveStatus = true;
    Query->AddStatusEditValue(TWorkRecords::Open);
}

void TCarWorkForm::SetFindFields()
{
    FindFormDialog->SetFields(FieldsData);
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

// A plate typed by hand on a new task has no vehicle id yet: it is looked up
// before the required fields are checked, so that the operator hears about
// the plate and not about the hidden id.
void TCarWorkForm::SaveClick()
{
    const QString plate = Query->IsEditing() ? Query->FieldText("CAR_ID").trimmed() : QString();
    if (!plate.isEmpty() && Query->FieldText("CAR_RECORD_ID").isEmpty()) {
        const QString vehicle = QueryString(MainDatabaseName,
                                            "SELECT CAR_RECORD_ID FROM QX_CAR_TABLE WHERE CAR_ID = :CAR_ID",
                                            {{"CAR_ID", plate}});
        if (vehicle.isEmpty()) {
            ShowInfo("错误的车牌号码,车辆数据库里没有该牌号的车辆", this);
            return;
        }
        Query->SetFieldText("CAR_RECORD_ID", vehicle);
    }
    TQXDForm::SaveClick();
}

// The client list shows the clients whose names contain the typed text.
void TCarWorkForm::PickCompany()
{
    TSelectEditForm editor(this);
    editor.SetLookupTable("WORK_COMPANY", "工作单位", TWorkRecords::CompanyTable);
    editor.ListContaining(qobject_cast<TQXDBComboEdit*>(FieldControl("WORK_COMPANY"))->text());
    if (editor.RunModal() == QDialog::Accepted)
        fields_.WritePicked("WORK_COMPANY", editor.Value(), "WORK_CONTENT");
}

void TCarWorkForm::PickDepartment()
{
    if (DeptPicker()->ShowModal() != QDialog::Accepted)
        return;
    Query->SetFieldText("COMPANY_ID", deptPicker_->SelectedId);
    Query->SetFieldText("COMPANY_NAME", deptPicker_->SelectedName);
    fields_.Focus("WORK_START_DATE");
}

TSelectDeptForm* TCarWorkForm::DeptPicker()
{
    if (!deptPicker_)
        deptPicker_ = new TSelectDeptForm(this);
    return deptPicker_;
}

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
    if (!HasRows())
        return;
    CarButton->setEnabled(false);
    plates_.ShowVehicle(Query->FieldText("CAR_ID"));
    CarButton->setEnabled(true);
}

void TCarWorkForm::MoneyClick()
{
    if (Query->IsEditing())
        return;
    if (!Query->IsOpen() || Query->IsEmpty()) {
        ShowInfo("没有车辆工作纪录，不能有收款纪录", this);
        return;
    }
    if (!ShowMoneyItems)
        return;
    MoneyButton->setEnabled(false);
    ShowMoneyItems(*this);
    MoneyButton->setEnabled(true);
}

void TCarWorkForm::PrintClick()
{
    if (!Query->IsOpen() || Query->IsEmpty() || Query->IsEditing())
        return;
    Preview();
}

TPrevForm* TCarWorkForm::Preview()
{
    auto* preview = new TPrevForm(this);
    auto* report = new TReport(preview);
    report->Name = "RepMoney";
    report->ReportTitle = "车辆工作任务资料";
    report->Page = QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF(10, 10, 10, 10),
                               QPageLayout::Millimeter);
    report->HeaderLines = {TReportHeaderLine::Title(), TReportHeaderLine{SessionCompanyName, Qt::AlignHCenter}};
    TReportColumn place = TReportColumn::Wrapped("工作地点", "WORK_PLACE", 44, 30);
    place.SmallFontAbove = 32;
    report->Columns << TReportColumn::Numbering(12) << TReportColumn::Field("工作编号", "WORK_ID", 22)
                    << TReportColumn::Field("车辆牌号", "CAR_ID", 22)
                    << TReportColumn::Field("起始时间", "WORK_SDATE_TIME", 30)
                    << TReportColumn::Field("结束时间", "WORK_EDATE_TIME", 30)
                    << TReportColumn::Wrapped("工作任务", "WORK_CONTENT", 34, 20) << place
                    << TReportColumn::Money("收费单价", "WORK_PRICE", 20)
                    << TReportColumn::Money("工作次数", "WORK_NUMBER", 18)
                    << TReportColumn::Money("收费金额", "WORK_MONEY", 22)
                    << TReportColumn::Money("未收金额", "WORK_OWE_MONEY", 22);
    report->TotalFields = {"WORK_NUMBER", "WORK_MONEY", "WORK_PAY_MONEY", "WORK_OWE_MONEY"};
    report->Summary = {TSummaryCell{.Column = 0, .Span = 8, .Align = Qt::AlignLeft, .Text = "合计："},
                       TSummaryCell{.Column = 8, .TotalOf = "WORK_NUMBER"},
                       TSummaryCell{.Column = 9, .TotalOf = "WORK_MONEY"},
                       TSummaryCell{.Column = 10, .TotalOf = "WORK_OWE_MONEY"}};
    report->DataSet = Query;
    report->OnStartPage = [](TReport& page, int) { page.SetMinDetailLines(23); };
    preview->LoadMargins(*report, 20, 20);
    const TExcelFieldArray columns{{"STATUS", {}, "状态"},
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
    preview->ShowReport(*report);
    // The totals row under the amounts, as the prepared report added them up;
    // the cells after the data start one column in.
    TExcelFieldArray totals(16);
    totals[12].FieldName = NumberToMoney(2, false, report->Total("WORK_NUMBER"));
    totals[13].FieldName = NumberToMoney(2, false, report->Total("WORK_MONEY"));
    totals[14].FieldName = NumberToMoney(2, true, report->Total("WORK_PAY_MONEY"));
    totals[15].FieldName = NumberToMoney(2, true, report->Total("WORK_OWE_MONEY"));
    preview->SetExport(Query, "车辆工作任务资料", columns, {}, totals, false);
    return preview;
}
