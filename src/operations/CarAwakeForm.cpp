#include "CarAwakeForm.h"

#include "AwakeRecords.h"
#include "Clock.h"
#include "ControlTag.h"
#include "DateRoutines.h"
#include "FindFormDialog.h"
#include "FindPick.h"
#include "LookupSearch.h"
#include "MessageBoxes.h"
#include "PickDate.h"
#include "QXDBComboEdit.h"
#include "QXDBEdit.h"
#include "QXDataSource.h"
#include "QXNDBGrid.h"
#include "QXQuery.h"
#include "ReminderRange.h"
#include "RunFindQuery.h"
#include "SelectCarShowForm.h"
#include "SelectEditForm.h"
#include "SelectEmployeeForm.h"
#include "Session.h"
#include "SqlDialect.h"
#include "StampFields.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// The stored columns in the order the grid shows them.
const QString ListHead = "SELECT STATUS,AWAKE_ID,AWAKE_DATE,AWAKE_NAME,AWAKE_RESULT,AWAKE_EMPLOYEE_NAME,NOTE,"
                         "VERIFY_NAME,VERIFY_DATE,EDIT_NAME,EDIT_DATE,CREATE_NAME,CREATE_DATE,CAR_RECORD_ID "
                         "FROM QX_CAR_AWAKE_TABLE";
const QString ListOrder = " ORDER BY AWAKE_DATE,AWAKE_ID";
const QString NoRangeMessage = "必须选择一个事务提醒日期范围(节点)";

enum class TEditKind { Date, Lookup, Employee, Text };
struct TFieldEdit
{
    QString Column;
    QString Caption;
    TEditKind Kind;
};

// The edit panel in tab order.
const QList<TFieldEdit>& FieldEdits()
{
    static const QList<TFieldEdit> edits{{"AWAKE_DATE", "提醒日期", TEditKind::Date},
                                         {"AWAKE_NAME", "提醒内容", TEditKind::Lookup},
                                         {"AWAKE_EMPLOYEE_NAME", "提醒人员", TEditKind::Employee},
                                         {"AWAKE_RESULT", "处理结果", TEditKind::Lookup},
                                         {"NOTE", "备注", TEditKind::Text}};
    return edits;
}

} // namespace

const QList<TCarAwakeForm::TLookupField>& TCarAwakeForm::LookupFields()
{
    static const QList<TLookupField> fields{
        {"AWAKE_NAME", TAwakeRecords::NameTable, "提醒内容", "AWAKE_EMPLOYEE_NAME"},
        {"AWAKE_RESULT", TAwakeRecords::ResultTable, "处理结果", "NOTE"}};
    return fields;
}

TCarAwakeForm::TCarAwakeForm(QWidget* owner)
    : TQXDForm(owner),
      FindBanner(new QLabel(Panel1)),
      DateTree(new QTreeWidget(Panel1)),
      DBGrid1(new TQXNDBGrid(Panel1)),
      CarButton(new QPushButton("车辆资料", Panel1)),
      FindFormDialog(new TFindFormDialog(this))
{
    setObjectName("CarAwakeForm");
    setWindowTitle("事务提醒资料管理窗口");
    ComposeName = "车辆管理";
    ProgramName = "事务提醒资料管理";
    for (QToolButton* navigation : {button_First, button_Prior, button_next, button_Last})
        navigation->setVisible(true);
    button_check->setText("审核");
    SetRules();
    BuildControls();
    ConnectPickers();
    SetFindFields();

    connect(DateTree, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* node) { SelectRange(node ? DateTree->indexOfTopLevelItem(node) : -1); });
    connect(CarButton, &QPushButton::clicked, this, [this] { ShowVehicle(); });
}

void TCarAwakeForm::BuildControls()
{
    FindBanner->setObjectName("FindBanner");
    FindBanner->setAlignment(Qt::AlignCenter);
    DateTree->setObjectName("DateTree");
    DateTree->setHeaderHidden(true);
    DateTree->setRootIsDecorated(false);
    const QIcon icon = style()->standardIcon(QStyle::SP_FileDialogDetailedView);
    for (const QString& caption : TReminderRange::Captions())
        new QTreeWidgetItem(DateTree, QStringList{caption}, 0);
    for (int node = 0; node < DateTree->topLevelItemCount(); ++node)
        DateTree->topLevelItem(node)->setIcon(0, icon);
    SetTag(DateTree, tagLockedWhileEditing);

    BrowseControl = DBGrid1;
    DBGrid1->setObjectName("DBGrid1");
    DBGrid1->FormName = "SelectCarAwakeForm";
    DBGrid1->LayoutTable = "SYS_CAR_AWAKE_TABLE";
    DBGrid1->SetFieldRules(&FieldsData);
    DBGrid1->SetQuery(Query);
    TAwakeRecords::ColourRows(*DBGrid1);
    CarButton->setObjectName("CarButton");
    CarButton->setFocusPolicy(Qt::NoFocus);

    auto* right = new QVBoxLayout;
    right->addWidget(BuildFields());
    right->addWidget(DBGrid1, 1);
    right->addWidget(CarButton, 0, Qt::AlignLeft);
    auto* sides = new QHBoxLayout;
    sides->addWidget(DateTree, 1);
    sides->addLayout(right, 4);
    auto* layout = new QVBoxLayout(Panel1);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(FindBanner);
    layout->addLayout(sides, 1);
    DateTree->setMinimumWidth(140);
    const int height = StartScreenWidth > 695 ? 670 : 646;
    setMinimumSize(900, height);
    resize(900, height);
}

QWidget* TCarAwakeForm::BuildFields()
{
    auto* fields = new QWidget(Panel1);
    auto* grid = new QGridLayout(fields);
    grid->setContentsMargins(0, 0, 0, 0);
    int row = 0;
    int column = 0;
    for (const TFieldEdit& field : FieldEdits()) {
        QWidget* control = nullptr;
        if (field.Kind == TEditKind::Text) {
            control = TQXDBEdit::ForField(fields, DS, field.Column);
        } else {
            auto* picker = new TQXDBComboEdit(fields);
            picker->Bind(DS, field.Column);
            if (field.Kind == TEditKind::Date)
                picker->SetEditType(TEditType::etDate);
            // Contents and results come from their lists only, yet the
            // cursor stops on them so Enter can open the list.
            if (field.Kind == TEditKind::Lookup)
                picker->SetDirectInput(false);
            control = picker;
        }
        control->setObjectName("edit_" + field.Column);
        fieldControls_ << control;
        // Date and people share a line; the wide fields take one each.
        const bool wide = field.Kind == TEditKind::Lookup || field.Kind == TEditKind::Text;
        if (wide && column > 0) {
            ++row;
            column = 0;
        }
        grid->addWidget(new QLabel(field.Caption, fields), row, column * 2);
        grid->addWidget(control, row, column * 2 + 1, 1, wide ? 3 : 1);
        if (wide || column == 1) {
            ++row;
            column = 0;
        } else {
            ++column;
        }
    }
    static_cast<TQXDBComboEdit*>(FieldControl("AWAKE_RESULT"))->setMaxLength(20);
    Query->ActiveControl = FieldControl("AWAKE_DATE")->objectName();
    return fields;
}

void TCarAwakeForm::ConnectPickers()
{
    auto* date = static_cast<TQXDBComboEdit*>(FieldControl("AWAKE_DATE"));
    date->OnButtonClick = [this] { PickAwakeDate(); };
    date->OnSelect = [this](bool& handled) { ConfirmAwakeDate(handled); };
    for (const TLookupField& lookup : LookupFields()) {
        auto* edit = static_cast<TQXDBComboEdit*>(FieldControl(lookup.Column));
        edit->OnButtonClick = [this, lookup] { PickLookup(lookup); };
        edit->OnSelect = [this, edit, lookup](bool& handled) {
            if (Query->IsEditing() && edit->text().isEmpty()) {
                PickLookup(lookup);
                handled = true;
            }
        };
    }
    static_cast<TQXDBComboEdit*>(FieldControl("AWAKE_EMPLOYEE_NAME"))->OnButtonClick = [this] { PickEmployees(); };
}

QWidget* TCarAwakeForm::FieldControl(const QString& field) const
{
    for (QWidget* control : fieldControls_) {
        if (control->objectName() == "edit_" + field)
            return control;
    }
    return nullptr;
}

void TCarAwakeForm::SetRules()
{
    Query->SetTableName(TAwakeRecords::Table);
    Query->UpdateSql = TAwakeRecords::UpdateSql();
    FieldsData = TAwakeRecords::FieldRules();
    Query->SetFieldRules(FieldsData);
    Query->SetCheckRules(TAwakeRecords::CheckRules());
    TAwakeRecords::KeepVehicleId(*Query, QString(""));
}

void TCarAwakeForm::SetFindFields()
{
    FindFormDialog->Caption = "事务提醒资料";
    FindFormDialog->SetFields(FieldsData);
    FindFormDialog->PopupWindow = [this](const TFieldsData& rule, TFindPick& pick) {
        if (rule.FieldName == "AWAKE_EMPLOYEE_NAME")
            return EmployeePicker()->PickForFind(pick);
        for (const TLookupField& lookup : LookupFields()) {
            if (lookup.Column == rule.FieldName)
                return LookupSearch(lookup.Table, pick.Value, pick.Id) == 0;
        }
        return false;
    };
}

void TCarAwakeForm::FormShow()
{
    TQXDForm::FormShow();
    InsertData = TAwakeRecords::InsertRules();
    EditData = TStampFields::EditRules();
    Query->SetInsertRules(InsertData);
    Query->SetEditRules(EditData);
    FindFormDialog->Color = DS->EditColor;
}

void TCarAwakeForm::OpenRange(int range, const TFindCondition& filter)
{
    filter_ = filter;
    ShowFilter();
    if (DateTree->currentItem() == DateTree->topLevelItem(range))
        LoadList();
    else
        DateTree->setCurrentItem(DateTree->topLevelItem(range));
}

void TCarAwakeForm::SelectRange(int range)
{
    range_ = range;
    if (range_ < 0) {
        Query->CloseData();
        return;
    }
    LoadList();
}

// The filter, then the range's bounds; the values all go in bound.
QString TCarAwakeForm::ListStatement(TParams& params) const
{
    const TReminderRange range = TReminderRange::Of(range_, TClock::Today());
    QStringList conditions;
    params = filter_.Params;
    if (!filter_.IsEmpty())
        conditions << filter_.Sql;
    if (range.From.isValid()) {
        conditions << "AWAKE_DATE >= :AWAKE_FROM";
        params.insert("AWAKE_FROM", TSqlDialect::DateValue(range.From));
    }
    if (range.To.isValid()) {
        conditions << "AWAKE_DATE <= :AWAKE_TO";
        params.insert("AWAKE_TO", TSqlDialect::DateValue(range.To));
    }
    return ListHead + (conditions.isEmpty() ? QString() : " WHERE " + conditions.join(" AND ")) + ListOrder;
}

void TCarAwakeForm::LoadList()
{
    if (range_ < 0 || Query->IsEditing())
        return;
    TParams params;
    const QString sql = ListStatement(params);
    Query->CloseData();
    Query->SetSqlText(sql);
    Query->Params = params;
    Query->OpenData();
}

bool TCarAwakeForm::RangeChosen()
{
    if (range_ >= 0)
        return true;
    ShowInfo(NoRangeMessage, this);
    return false;
}

// A new reminder needs an open list to join, which only a range gives.
void TCarAwakeForm::AddClick()
{
    if (RangeChosen())
        TQXDForm::AddClick();
}

void TCarAwakeForm::CheckClick()
{
    TAwakeRecords::ChangeStatus(*Query, this);
}

void TCarAwakeForm::FocusField(const QString& column)
{
    if (QWidget* control = FieldControl(column))
        control->setFocus();
}

void TCarAwakeForm::PickAwakeDate()
{
    if (!Query->IsEditing())
        return;
    const QString date = PickDate(Query->FieldText("AWAKE_DATE"), WorkDate);
    if (!date.isEmpty())
        static_cast<TQXDBComboEdit*>(FieldControl("AWAKE_DATE"))->SetFieldValue(date);
    FocusField("AWAKE_NAME");
}

// A date that is empty or wrong opens the picker instead of moving on. The
// cursor goes to 提醒内容 by hand: the move by Enter passes read-only fields.
void TCarAwakeForm::ConfirmAwakeDate(bool& handled)
{
    auto* edit = static_cast<TQXDBComboEdit*>(FieldControl("AWAKE_DATE"));
    if (!Query->IsEditing())
        return;
    handled = true;
    if (CheckDateText(edit->text(), "错误的日期格式")) {
        FocusField("AWAKE_NAME");
        return;
    }
    const QString date = PickDate(edit->text(), WorkDate);
    if (date.isEmpty())
        return;
    edit->SetFieldValue(date);
    FocusField("AWAKE_NAME");
}

void TCarAwakeForm::PickLookup(const TLookupField& field)
{
    if (!Query->IsEditing())
        return;
    TSelectEditForm editor(this);
    editor.SetLookupTable(field.Column, field.Caption, field.Table);
    if (editor.RunModal() != QDialog::Accepted)
        return;
    static_cast<TQXDBComboEdit*>(FieldControl(field.Column))->SetFieldValue(editor.Value());
    FocusField(field.Next);
}

// The people ticked in the picker, in the order they were ticked. A find
// may have left the picker in single selection, so it is set back first.
void TCarAwakeForm::PickEmployees()
{
    if (!Query->IsEditing())
        return;
    TSelectEmployeeForm* picker = EmployeePicker();
    picker->SingleSelect = false;
    if (picker->RunModal() != QDialog::Accepted)
        return;
    static_cast<TQXDBComboEdit*>(FieldControl("AWAKE_EMPLOYEE_NAME"))->SetFieldValue(picker->CheckedNames().join("、"));
    FocusField("AWAKE_RESULT");
}

TSelectEmployeeForm* TCarAwakeForm::EmployeePicker()
{
    if (!employeePicker_)
        employeePicker_ = new TSelectEmployeeForm(this);
    return employeePicker_;
}

void TCarAwakeForm::ShowFilter()
{
    FindBanner->setText(filter_.Text.isEmpty() ? QString() : "查找条件：" + filter_.Text);
}

void TCarAwakeForm::FindClick()
{
    if (Query->IsEditing() || !RangeChosen())
        return;
    if (!FindFormDialog->Execute())
        return;
    filter_ = FindFormDialog->Condition();
    ShowFilter();
    TParams params;
    const QString sql = ListStatement(params);
    RunFindQuery(*Query, sql, params);
}

void TCarAwakeForm::ShowVehicle()
{
    if (!Query->IsOpen() || Query->IsEmpty() || Query->IsEditing())
        return;
    const QString vehicle = Query->FieldText("CAR_RECORD_ID");
    if (vehicle.trimmed().isEmpty()) {
        ShowInfo("该事务里没有车辆信息", this);
        return;
    }
    CarButton->setEnabled(false);
    TSelectCarShowForm view(this);
    view.SetStatement("SELECT * FROM QX_CAR_TABLE WHERE CAR_RECORD_ID = :CAR_RECORD_ID", {{"CAR_RECORD_ID", vehicle}});
    view.RunModal();
    CarButton->setEnabled(true);
}

void TCarAwakeForm::PrintClick()
{
    if (!Query->IsOpen() || Query->IsEmpty() || Query->IsEditing())
        return;
    TAwakeRecords::Preview(this, Query, {});
}
