#include "CarWorkPage.h"

#include "AmountEdits.h"
#include "AskChoice.h"
#include "CarForm.h"
#include "CarStrip.h"
#include "ControlTag.h"
#include "EditPanel.h"
#include "FindFormDialog.h"
#include "LookupSearch.h"
#include "MessageBoxes.h"
#include "QXDataSource.h"
#include "QXNDBGrid.h"
#include "QXPageControl.h"
#include "QXQuery.h"
#include "RowMarks.h"
#include "SelectDeptForm.h"
#include "SelectWorkMneyEditForm.h"
#include "SelectWorkTypeForm.h"
#include "Session.h"
#include "SettingsTable.h"
#include "TreeListTerms.h"
#include "VehicleRecordHooks.h"
#include "VehicleRecordRules.h"
#include "WorkRecords.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The edit panel in tab order; the times go beside their dates.
const QList<TFieldEdit>& FieldEdits()
{
    static const QList<TFieldEdit> edits{
        {.Column = "WORK_ID", .Caption = "工作编号", .Row = 0, .Place = 0},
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
    return edits;
}

const QList<TListOrdering>& Orderings()
{
    static const QList<TListOrdering> orderings{
        {"按单据编号排序", " ORDER BY A.WORK_ID"},
        {"按起始日期排序", " ORDER BY A.WORK_START_DATE,A.WORK_ID"},
        {"按结束日期排序", " ORDER BY A.WORK_END_DATE,A.WORK_ID"}};
    return orderings;
}

} // namespace

TCarWorkPage::TCarWorkPage(TCarForm& form)
    : TCarPage(form.PageControl1),
      Tasks(new TQXQuery(this)),
      TaskSource(new TQXDataSource(this)),
      DBGrid3(new TQXNDBGrid(this)),
      MoneyButton(new QPushButton("收款资料", this)),
      FindFormDialog(new TFindFormDialog(this)),
      form_(form),
      // The vehicle is the page's own: its columns are not offered.
      fieldRules_(TVehicleRecordRules::Without(TWorkRecords::FieldRules(),
                                               {"CAR_ID", "CAR_DRIVER_EMPLOYEE", "CAR_TYPE_NAME"}))
{
    setObjectName("WorkPage");
    Tasks->setObjectName("Tasks");
    Tasks->SetTableName(TWorkRecords::Table);
    Tasks->UpdateSql = TWorkRecords::UpdateSql();
    Tasks->SetFieldRules(fieldRules_);
    TCheckDataArray checks;
    for (const TCheckData& check : TWorkRecords::CheckRules()) {
        if (check.TriggerField != "CAR_ID")
            checks << check;
    }
    Tasks->SetCheckRules(checks);
    Tasks->ActiveStatus = true;
    Tasks->AddStatusEditValue(TWorkRecords::Open);
    TVehicleRecordHooks::WorkTasks(this, *Tasks);
    Tasks->AfterScroll = [this] { ShowCheckCaption(); };
    Tasks->AfterOpen = [this] { ShowCheckCaption(); };
    TaskSource->setObjectName("TaskSource");
    TaskSource->SetDataSet(Tasks);
    TaskSource->IS_DETAIL_CHANGE = true;
    TaskSource->OnStateChange = [this] { StateChanged(); };
    automaticNumbers_ = SettingIsOn("任务编号");

    DBGrid3->setObjectName("DBGrid3");
    DBGrid3->FormName = "CarForm";
    DBGrid3->LayoutTable = "SYS_CAR3_TABLE";
    DBGrid3->SetFieldRules(&fieldRules_);
    DBGrid3->SetQuery(Tasks);
    SetTag(DBGrid3, tagDetailOffset);
    TRowMarks::Install(*DBGrid3, *Tasks, [this](int row, QColor& background, QColor& selectedText) {
        return TRowMarks::OpenRow(*Tasks, row, TWorkRecords::Open, background, selectedText)
               || TRowMarks::OwedRow(*Tasks, row, "WORK_OWE_MONEY", background, selectedText);
    });
    MoneyButton->setObjectName("WorkMoneyButton");
    MoneyButton->setFocusPolicy(Qt::NoFocus);
    connect(MoneyButton, &QPushButton::clicked, this, [this] { MoneyClick(); });

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(MoneyButton);
    buttons->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new TCarStrip(TCarStrip::PageFields(), form.DS, this));
    layout->addWidget(BuildPanel());
    layout->addWidget(DBGrid3, 1);
    layout->addLayout(buttons);
    ConnectPickers();
    TAmountEdits::ConnectWork(this, *Tasks, fields_);
    SetFindFields();
}

QWidget* TCarWorkPage::BuildPanel()
{
    QWidget* panel = TEditPanel::Build(this, TaskSource, FieldEdits(), fields_, {}, tagDetailOffset);
    if (automaticNumbers_) {
        TFieldControls::MarkProgramNumber(fields_.Label("WORK_ID"), FieldControl("WORK_ID"));
        SetTag(FieldControl("WORK_ID"), tagDetailOffset + tagNeverTyped);
    }
    Tasks->ActiveControl = FieldControl(automaticNumbers_ ? "WORK_START_DATE" : "WORK_ID")->objectName();
    return panel;
}

void TCarWorkPage::ConnectPickers()
{
    fields_.ConnectPicker("WORK_START_DATE", *Tasks,
                          [this] { fields_.PickDay(*Tasks, "WORK_START_DATE", "WORK_END_DATE"); }, true);
    fields_.ConnectPicker("WORK_END_DATE", *Tasks,
                          [this] { fields_.PickDay(*Tasks, "WORK_END_DATE", "WORK_TYPE_NAME"); }, true);
    fields_.ConnectPicker("WORK_TYPE_NAME", *Tasks, [this] { PickWorkType(); }, false);
    fields_.ConnectPicker("WORK_PLACE", *Tasks,
                          [this] { fields_.PickLookup(this, "WORK_PLACE", "工作地点", TWorkRecords::PlaceTable,
                                                      "WORK_COMPANY"); },
                          true);
    fields_.ConnectPicker("WORK_COMPANY", *Tasks,
                          [this] { fields_.PickLookupContaining(this, "WORK_COMPANY", "工作单位",
                                                                TWorkRecords::CompanyTable, "WORK_CONTENT"); },
                          true);
    fields_.ConnectPicker("COMPANY_NAME", *Tasks, [this] { PickDepartment(); }, false);
}

void TCarWorkPage::SetFindFields()
{
    FindFormDialog->Caption = "车辆工作任务";
    FindFormDialog->SetFields(fieldRules_);
    FindFormDialog->PopupWindow = [this](const TFieldsData& rule, TFindPick& pick) {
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

void TCarWorkPage::Prepare()
{
    TQXDForm::PrepareQuery(*Tasks);
    Tasks->SetEditRules(form_.EditData);
    TaskSource->ButtonAdd = form_.button_add;
    TaskSource->ButtonEdit = form_.button_edit;
    TaskSource->ButtonDelete = form_.button_delete;
    TaskSource->ButtonSave = form_.button_save;
    TaskSource->ButtonCancel = form_.button_cancel;
    TaskSource->ButtonFind = form_.button_find;
    TaskSource->ButtonCheck = form_.button_check;
    TQXDForm::PrepareDataSource(*TaskSource, this, form_.EditRight(), false, form_.CheckRight());
    TaskSource->ActiveColor = true;
    FindFormDialog->Color = TaskSource->EditColor;
}

// The vehicle's own values come from the vehicle list when the row is added.
TInsertDataArray TCarWorkPage::InsertRules() const
{
    const auto fromVehicle = [this](const QString& column) {
        return TInsertData{.FieldName = column, .Caption = column, .Value = column, .DataSet = form_.Query,
                           .Kind = "B"};
    };
    TInsertDataArray rules{fromVehicle("CAR_RECORD_ID")};
    rules << TWorkRecords::InsertRules(automaticNumbers_)
          << TInsertData{.FieldName = "WORK_END_DATE", .Caption = "结束日期", .Value = WorkDate, .Kind = "A"}
          << fromVehicle("COMPANY_ID") << fromVehicle("COMPANY_NAME") << fromVehicle("CAR_ID");
    return rules;
}

QString TCarWorkPage::VehicleId() const
{
    const TQXQuery& vehicles = *form_.Query;
    return vehicles.IsOpen() && !vehicles.IsEmpty() ? vehicles.FieldText("CAR_RECORD_ID") : QString();
}

void TCarWorkPage::Enter()
{
    active_ = true;
    Load(false);
    TaskSource->StateChanged();
}

void TCarWorkPage::Leave()
{
    active_ = false;
}

void TCarWorkPage::VehicleChanged()
{
    if (active_)
        Load(false);
}

void TCarWorkPage::Load(bool force)
{
    const QString vehicle = VehicleId();
    if (!force && Tasks->IsOpen() && loadedVehicle_ == vehicle)
        return;
    if (Tasks->IsEditing())
        return;
    if (!orderingChosen_)
        ChooseOrdering();
    TParams params = find_.Params;
    params.insert("CAR_RECORD_ID", vehicle);
    Tasks->CloseData();
    Tasks->SetSqlText(TWorkRecords::ListHead() + " AND A.CAR_RECORD_ID = :CAR_RECORD_ID"
                      + (find_.IsEmpty() ? QString() : " AND " + find_.Sql) + ordering_);
    Tasks->Params = params;
    Tasks->OpenData();
    loadedVehicle_ = vehicle;
}

// False when the window was closed: the ordering stays as it was.
bool TCarWorkPage::ChooseOrdering()
{
    const int choice = AskChoice3(1, Orderings()[0].Caption, Orderings()[1].Caption, Orderings()[2].Caption,
                                  "排序选择窗口");
    if (choice == 0)
        return false;
    ordering_ = Orderings()[choice - 1].Sql;
    orderingChosen_ = true;
    return true;
}

void TCarWorkPage::StateChanged()
{
    if (active_) {
        form_.button_print->setEnabled(false);
        form_.Button_Other->setEnabled(false);
        ShowCheckCaption();
    }
    if (OnStateChange)
        OnStateChange();
}

void TCarWorkPage::ShowCheckCaption()
{
    if (!active_)
        return;
    const bool completed = HasRows() && Tasks->FieldText("STATUS").trimmed() == TWorkRecords::Completed;
    form_.button_check->setText(completed ? "重置" : "审核");
}

bool TCarWorkPage::HasRows() const
{
    return Tasks->IsOpen() && !Tasks->IsEmpty();
}

void TCarWorkPage::AddClick()
{
    if (VehicleId().isEmpty())
        return;
    Load(false);
    RefreshWorkDate();
    Tasks->SetInsertRules(InsertRules());
    form_.TQXDForm::AddClick();
}

void TCarWorkPage::EditClick()
{
    form_.TQXDForm::EditClick();
}

void TCarWorkPage::SaveClick()
{
    form_.TQXDForm::SaveClick();
}

void TCarWorkPage::DeleteClick()
{
    if (!Tasks->IsEditing())
        form_.TQXDForm::DeleteClick();
}

void TCarWorkPage::FindClick()
{
    if (Tasks->IsEditing() || !FindFormDialog->Execute())
        return;
    find_ = FindFormDialog->Condition();
    ChooseOrdering();
    Load(true);
    if (OnStateChange)
        OnStateChange();
}

// 审核 completes the task and 重置 opens it again, saved at once with the
// verify stamps.
void TCarWorkPage::CheckClick()
{
    if (!HasRows() || Tasks->IsEditing())
        return;
    const bool completed = Tasks->FieldText("STATUS").trimmed() == TWorkRecords::Completed;
    Tasks->SetStatus(completed ? TWorkRecords::Open : TWorkRecords::Completed);
    ShowCheckCaption();
}

void TCarWorkPage::MoneyClick()
{
    if (Tasks->IsEditing())
        return;
    if (!HasRows()) {
        ShowInfo("没有车辆工作纪录，不能有收款纪录", this);
        return;
    }
    MoneyButton->setEnabled(false);
    TSelectWorkMneyEditForm::RunFor(this, *Tasks, form_.Query->FieldText("CAR_ID"));
    MoneyButton->setEnabled(true);
}

void TCarWorkPage::PickWorkType()
{
    if (WorkTypePicker()->ShowModal() != QDialog::Accepted)
        return;
    Tasks->SetFieldText("WORK_TYPE_ID", workTypePicker_->SelectedId);
    Tasks->SetFieldText("WORK_TYPE_NAME", workTypePicker_->SelectedName);
    fields_.Focus("WORK_PLACE");
}

void TCarWorkPage::PickDepartment()
{
    if (DeptPicker()->ShowModal() != QDialog::Accepted)
        return;
    Tasks->SetFieldText("COMPANY_ID", deptPicker_->SelectedId);
    Tasks->SetFieldText("COMPANY_NAME", deptPicker_->SelectedName);
    fields_.Focus("NOTE");
}

TSelectWorkTypeForm* TCarWorkPage::WorkTypePicker()
{
    if (!workTypePicker_) {
        workTypePicker_ = new TSelectWorkTypeForm(this);
        workTypePicker_->setWindowTitle("车辆工作任务类别选择窗口");
    }
    return workTypePicker_;
}

TSelectDeptForm* TCarWorkPage::DeptPicker()
{
    if (!deptPicker_)
        deptPicker_ = new TSelectDeptForm(this);
    return deptPicker_;
}
