/*
 * The reminder management window, where general reminders are typed and the reminders of every
 * vehicle are listed. The date-range tree on the left decides which rows are listed, the field
 * panel and grid on the right show and edit them, and a confirmed find adds its condition on top.
 * A change of tree node stores range_ in SelectRange, and LoadList then rebuilds the statement
 * through ListStatement and reopens the query. Insert and edit rules are set in FormShow, so they
 * apply only once the form has been shown. The employee picker is made on first use and serves
 * both the field panel and the find dialog.
 */
#include "CarAwakeForm.h"

#include "AwakeFieldsPanel.h"
#include "AwakeRecords.h"
#include "Clock.h"
#include "ControlTag.h"
#include "FindFormDialog.h"
#include "FindPick.h"
#include "LookupSearch.h"
#include "MessageBoxes.h"
#include "QXDataSource.h"
#include "QXNDBGrid.h"
#include "QXQuery.h"
#include "ReminderRange.h"
#include "RunFindQuery.h"
#include "SelectCarShowForm.h"
#include "SelectEmployeeForm.h"
#include "Session.h"
#include "SqlDialect.h"
#include "StampFields.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Shown by RangeChosen when adding or finding while range_ is still -1.
const QString NoRangeMessage = "必须选择一个事务提醒日期范围(节点)";

} // namespace

TCarAwakeForm::TCarAwakeForm(QWidget* owner)
    : TQXDForm(owner),
      FindBanner(new QLabel(Panel1)),
      DateTree(new QTreeWidget(Panel1)),
      DBGrid1(new TQXNDBGrid(Panel1)),
      FieldsPanel(new TAwakeFieldsPanel(Panel1, DS, Query, [this] { return EmployeePicker(); })),
      CarButton(new QPushButton("车辆资料", Panel1)),
      FindFormDialog(new TFindFormDialog(this))
{
    setObjectName("CarAwakeForm");
    setWindowTitle("事务提醒资料管理窗口");
    ComposeName = "车辆管理";
    ProgramName = "事务提醒资料管理";
    for (QToolButton* button : {button_First, button_Prior, button_next, button_Last, button_check})
        button->setVisible(true);
    button_check->setText("审核");
    // SetRules fills FieldsData before BuildControls hands it to the grid and SetFindFields hands
    // it to the find dialog, so the three calls must keep this order.
    SetRules();
    BuildControls();
    SetFindFields();

    // A node becomes its top-level index. A null node, when the tree has no current item, becomes
    // -1, which closes the list.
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
    // Each caption becomes a top-level node, and a node's index is the number later given to
    // TReminderRange::Of, so the caption order fixes what each index means.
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
    right->addWidget(FieldsPanel);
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
    // The height is 670 when StartScreenWidth is above 695 and 646 otherwise; the width is 900 in
    // both cases.
    const int height = StartScreenWidth > 695 ? 670 : 646;
    setMinimumSize(900, height);
    resize(900, height);
}

QWidget* TCarAwakeForm::FieldControl(const QString& field) const
{
    return FieldsPanel->FieldControl(field);
}

void TCarAwakeForm::SetRules()
{
    Query->SetTableName(TAwakeRecords::Table);
    Query->UpdateSql = TAwakeRecords::UpdateSql();
    FieldsData = TAwakeRecords::FieldRules();
    Query->SetFieldRules(FieldsData);
    Query->SetCheckRules(TAwakeRecords::CheckRules());
}

void TCarAwakeForm::SetFindFields()
{
    FindFormDialog->Caption = "事务提醒资料";
    FindFormDialog->SetFields(FieldsData);
    // Only three fields have a picker in the find: the employee name uses the shared employee
    // picker, and the reminder name and result use their lookup tables, where a LookupSearch
    // result of 0 counts as a pick. Any other field returns false and so has no picker.
    FindFormDialog->PopupWindow = [this](const TFieldsData& rule, TFindPick& pick) {
        if (rule.FieldName == "AWAKE_EMPLOYEE_NAME")
            return EmployeePicker()->PickForFind(pick);
        if (rule.FieldName == "AWAKE_NAME")
            return LookupSearch(TAwakeRecords::NameTable, pick.Value, pick.Id) == 0;
        if (rule.FieldName == "AWAKE_RESULT")
            return LookupSearch(TAwakeRecords::ResultTable, pick.Value, pick.Id) == 0;
        return false;
    };
}

void TCarAwakeForm::FormShow()
{
    TQXDForm::FormShow();
    // Reminders added in this window are general ones, tied to no vehicle.
    InsertData = TAwakeRecords::InsertRules(TAwakeRecords::GeneralVehicleId);
    EditData = TStampFields::EditRules();
    Query->SetInsertRules(InsertData);
    Query->SetEditRules(EditData);
    FindFormDialog->Color = DS->EditColor;
}

void TCarAwakeForm::OpenRange(int range, const TFindCondition& filter)
{
    // filter_ is stored before the node changes, so the LoadList that SelectRange triggers already
    // applies the new filter.
    filter_ = filter;
    ShowFilter();
    // Setting the node that is already current emits no currentItemChanged, so the list is
    // reloaded directly; otherwise the tree signal leads to SelectRange and LoadList.
    if (DateTree->currentItem() == DateTree->topLevelItem(range))
        LoadList();
    else
        DateTree->setCurrentItem(DateTree->topLevelItem(range));
}

void TCarAwakeForm::SelectRange(int range)
{
    range_ = range;
    // With no node, the list is closed rather than showing every reminder.
    if (range_ < 0) {
        Query->CloseData();
        return;
    }
    LoadList();
}

// The filter, then the range's bounds; the values all go in bound.
QString TCarAwakeForm::ListStatement(const TFindCondition& filter, TParams& params) const
{
    // The bounds are worked out again against today's date on each call. A side that has no valid
    // date adds no condition.
    const TReminderRange range = TReminderRange::Of(range_, TClock::Today());
    QStringList conditions;
    // The filter's own parameters come first. AWAKE_FROM and AWAKE_TO are inserted afterwards and
    // would replace a filter parameter with the same name.
    params = filter.Params;
    if (!filter.IsEmpty())
        conditions << filter.Sql;
    if (range.From.isValid()) {
        conditions << "AWAKE_DATE >= :AWAKE_FROM";
        params.insert("AWAKE_FROM", TSqlDialect::DateValue(range.From));
    }
    if (range.To.isValid()) {
        conditions << "AWAKE_DATE <= :AWAKE_TO";
        params.insert("AWAKE_TO", TSqlDialect::DateValue(range.To));
    }
    // A filter X plus both bounds gives " WHERE X AND AWAKE_DATE >= :AWAKE_FROM AND AWAKE_DATE <=
    // :AWAKE_TO". A range with no bounds and an empty filter gives no WHERE clause.
    const QString where = conditions.isEmpty() ? QString() : " WHERE " + conditions.join(" AND ");
    return TAwakeRecords::ListHead + where + TAwakeRecords::ListOrder;
}

void TCarAwakeForm::LoadList()
{
    // The query is left alone while a row is being edited, so that closing it cannot drop the
    // unsaved row.
    if (range_ < 0 || Query->IsEditing())
        return;
    TParams params;
    const QString sql = ListStatement(filter_, params);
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
    // A find needs a range, because the find statement is built with the range's bounds.
    if (Query->IsEditing() || !RangeChosen())
        return;
    // 全部数据 lifts every filter, the start-up one too.
    TParams allParams;
    // The statement built with an empty filter still holds the selected range's date bounds.
    FindFormDialog->AllDataSql = ListStatement({}, allParams);
    if (!FindFormDialog->Execute())
        return;
    // The confirmed condition replaces filter_ instead of being added to it. It stays in force for
    // every range chosen later.
    filter_ = FindFormDialog->Condition();
    ShowFilter();
    TParams params;
    const QString sql = ListStatement(filter_, params);
    RunFindQuery(*Query, sql, params);
}

void TCarAwakeForm::ShowVehicle()
{
    if (!Query->IsOpen() || Query->IsEmpty() || Query->IsEditing())
        return;
    const QString vehicle = Query->FieldText("CAR_RECORD_ID");
    // A general reminder's CAR_RECORD_ID holds GeneralVehicleId, so there is no vehicle to show.
    if (TAwakeRecords::IsGeneral(vehicle)) {
        ShowInfo("该事务里没有车辆信息", this);
        return;
    }
    // The button stays disabled while the modal vehicle view runs, so it cannot be clicked again
    // before the view closes.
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
    // An empty vehicle line prints the list without a vehicle heading.
    TAwakeRecords::Preview(this, Query, {});
}
