#include "CarRepairPage.h"

#include "AmountEdits.h"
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
#include "RepairRecords.h"
#include "RowMarks.h"
#include "SelectDeptForm.h"
#include "SelectEmployeeForm.h"
#include "SelectRepairMneyEditForm.h"
#include "SelectRepairTypeForm.h"
#include "Session.h"
#include "SettingsTable.h"
#include "VehicleRecordHooks.h"
#include "VehicleRecordRules.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QString Blue = "blue";

const QList<TFieldEdit>& FieldEdits()
{
    static const QList<TFieldEdit> edits{
        {.Column = "REPAIR_ID", .Caption = "维修编号", .Row = 0, .Place = 0},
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
        {.Column = "CAR_REPAIR_MONEY", .Caption = "合计费用", .Kind = TEditKind::ReadOnly, .Row = 3, .Place = 1,
         .Colour = Blue},
        {.Column = "CAR_REPAIR_PAY_MONEY", .Caption = "已付金额", .Kind = TEditKind::ReadOnly, .Row = 3,
         .Place = 2, .Colour = Blue},
        {.Column = "CAR_REPAIR_OWE_MONEY", .Caption = "未付金额", .Kind = TEditKind::ReadOnly, .Row = 4,
         .Place = 0, .Colour = Blue},
        {.Column = "COMPANY_NAME", .Caption = "部门名称", .Kind = TEditKind::Picked, .Row = 4, .Place = 1,
         .Colour = Blue, .NeverTyped = true},
        {.Column = "EMPLOYEE_NAME", .Caption = "经办人员", .Kind = TEditKind::Picked, .Row = 4, .Place = 2},
        {.Column = "NOTE", .Caption = "备注", .Row = 5, .Place = 0, .Span = 5}};
    return edits;
}

const QString Ordering = " ORDER BY A.CAR_REPAIR_DATE";

} // namespace

TCarRepairPage::TCarRepairPage(TCarForm& form)
    : TCarPage(form.PageControl1),
      Repairs(new TQXQuery(this)),
      RepairSource(new TQXDataSource(this)),
      DBGrid4(new TQXNDBGrid(this)),
      MoneyButton(new QPushButton("付款资料", this)),
      FindFormDialog(new TFindFormDialog(this)),
      form_(form),
      // The vehicle is the page's own, and the balances stay off the list.
      fieldRules_(TVehicleRecordRules::Without(TRepairRecords::FieldRules(),
                                               {"CAR_ID", "CAR_DRIVER_EMPLOYEE", "CAR_TYPE_NAME",
                                                "CAR_REPAIR_PAY_MONEY", "CAR_REPAIR_OWE_MONEY"}))
{
    setObjectName("RepairPage");
    Repairs->setObjectName("Repairs");
    Repairs->SetTableName(TRepairRecords::Table);
    Repairs->UpdateSql = TRepairRecords::UpdateSql();
    Repairs->SetFieldRules(fieldRules_);
    TCheckDataArray checks;
    for (const TCheckData& check : TRepairRecords::CheckRules()) {
        if (check.TriggerField != "CAR_ID")
            checks << check;
    }
    Repairs->SetCheckRules(checks);
    Repairs->ActiveStatus = true;
    Repairs->AddStatusEditValue(TRepairRecords::Open);
    TVehicleRecordHooks::Repairs(this, *Repairs);
    Repairs->AfterScroll = [this] { ShowCheckCaption(); };
    Repairs->AfterOpen = [this] { ShowCheckCaption(); };
    RepairSource->setObjectName("RepairSource");
    RepairSource->SetDataSet(Repairs);
    RepairSource->IS_DETAIL_CHANGE = true;
    RepairSource->OnStateChange = [this] { StateChanged(); };
    automaticNumbers_ = SettingIsOn(TRepairRecords::NumberSwitch);

    DBGrid4->setObjectName("DBGrid4");
    DBGrid4->FormName = "CarForm";
    DBGrid4->LayoutTable = "SYS_CAR4_TABLE";
    DBGrid4->SetFieldRules(&fieldRules_);
    DBGrid4->SetQuery(Repairs);
    SetTag(DBGrid4, tagDetailOffset);
    TRowMarks::Install(*DBGrid4, *Repairs, [this](int row, QColor& background, QColor& selectedText) {
        return TRowMarks::OpenRow(*Repairs, row, TRepairRecords::Open, background, selectedText);
    });
    MoneyButton->setObjectName("RepairMoneyButton");
    MoneyButton->setFocusPolicy(Qt::NoFocus);
    connect(MoneyButton, &QPushButton::clicked, this, [this] { MoneyClick(); });

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(MoneyButton);
    buttons->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new TCarStrip(TCarStrip::PageFields(), form.DS, this));
    layout->addWidget(BuildPanel());
    layout->addWidget(DBGrid4, 1);
    layout->addLayout(buttons);
    ConnectPickers();
    TAmountEdits::ConnectRepair(this, *Repairs, fields_);
    SetFindFields();
}

QWidget* TCarRepairPage::BuildPanel()
{
    QWidget* panel = TEditPanel::Build(this, RepairSource, FieldEdits(), fields_, {}, tagDetailOffset);
    if (automaticNumbers_) {
        TFieldControls::MarkProgramNumber(fields_.Label("REPAIR_ID"), FieldControl("REPAIR_ID"));
        SetTag(FieldControl("REPAIR_ID"), tagDetailOffset + tagNeverTyped);
    }
    Repairs->ActiveControl = FieldControl(automaticNumbers_ ? "CAR_REPAIR_DATE" : "REPAIR_ID")->objectName();
    return panel;
}

void TCarRepairPage::ConnectPickers()
{
    fields_.ConnectPicker("CAR_REPAIR_DATE", *Repairs,
                          [this] { fields_.PickDay(*Repairs, "CAR_REPAIR_DATE", "REPAIR_TYPE_NAME"); }, true);
    fields_.ConnectPicker("REPAIR_TYPE_NAME", *Repairs, [this] { PickRepairType(); }, false);
    const auto lookup = [this](const QString& column, const QString& caption, const QString& table,
                               const QString& next) {
        fields_.ConnectPicker(column, *Repairs,
                              [this, column, caption, table, next] {
                                  fields_.PickLookup(this, column, caption, table, next);
                              },
                              true);
    };
    lookup("CAR_REPAIR_PLACE", "维修地点", TRepairRecords::PlaceTable, "CAR_REPAIR_PART");
    lookup("CAR_REPAIR_PART", "维修部位", TRepairRecords::PartTable, "CAR_REPAIR_MAN");
    lookup("CAR_REPAIR_MAN", "维修人员", TRepairRecords::ManTable, "CAR_REPAIR_HARDWARE");
    fields_.ConnectPicker("COMPANY_NAME", *Repairs, [this] { PickDepartment(); }, false);
    fields_.ConnectPicker("EMPLOYEE_NAME", *Repairs, [this] { PickEmployee(); }, false);
}

void TCarRepairPage::SetFindFields()
{
    FindFormDialog->Caption = "车辆工作维修";
    FindFormDialog->SetFields(fieldRules_);
    FindFormDialog->PopupWindow = [this](const TFieldsData& rule, TFindPick& pick) {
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
    };
}

void TCarRepairPage::Prepare()
{
    TQXDForm::PrepareQuery(*Repairs);
    Repairs->SetEditRules(form_.EditData);
    RepairSource->ButtonAdd = form_.button_add;
    RepairSource->ButtonEdit = form_.button_edit;
    RepairSource->ButtonDelete = form_.button_delete;
    RepairSource->ButtonSave = form_.button_save;
    RepairSource->ButtonCancel = form_.button_cancel;
    RepairSource->ButtonFind = form_.button_find;
    RepairSource->ButtonCheck = form_.button_check;
    TQXDForm::PrepareDataSource(*RepairSource, this, form_.EditRight(), false, form_.CheckRight());
    RepairSource->ActiveColor = true;
    FindFormDialog->Color = RepairSource->EditColor;
}

// The vehicle's own values come from the vehicle list when the row is added.
TInsertDataArray TCarRepairPage::InsertRules() const
{
    const auto fromVehicle = [this](const QString& column) {
        return TInsertData{.FieldName = column, .Caption = column, .Value = column, .DataSet = form_.Query,
                           .Kind = "B"};
    };
    TInsertDataArray rules{fromVehicle("CAR_RECORD_ID")};
    rules << TRepairRecords::InsertRules(automaticNumbers_) << fromVehicle("COMPANY_ID")
          << fromVehicle("COMPANY_NAME") << fromVehicle("CAR_ID");
    return rules;
}

QString TCarRepairPage::VehicleId() const
{
    const TQXQuery& vehicles = *form_.Query;
    return vehicles.IsOpen() && !vehicles.IsEmpty() ? vehicles.FieldText("CAR_RECORD_ID") : QString();
}

void TCarRepairPage::Enter()
{
    active_ = true;
    Load(false);
    RepairSource->StateChanged();
}

void TCarRepairPage::Leave()
{
    active_ = false;
}

void TCarRepairPage::VehicleChanged()
{
    if (active_)
        Load(false);
}

void TCarRepairPage::Load(bool force)
{
    const QString vehicle = VehicleId();
    if (!force && Repairs->IsOpen() && loadedVehicle_ == vehicle)
        return;
    if (Repairs->IsEditing())
        return;
    TParams params = find_.Params;
    params.insert("CAR_RECORD_ID", vehicle);
    Repairs->CloseData();
    Repairs->SetSqlText(TRepairRecords::ListHead() + " AND A.CAR_RECORD_ID = :CAR_RECORD_ID"
                        + (find_.IsEmpty() ? QString() : " AND " + find_.Sql) + Ordering);
    Repairs->Params = params;
    Repairs->OpenData();
    loadedVehicle_ = vehicle;
}

void TCarRepairPage::StateChanged()
{
    if (active_) {
        form_.button_print->setEnabled(false);
        form_.Button_Other->setEnabled(false);
        ShowCheckCaption();
    }
    if (OnStateChange)
        OnStateChange();
}

void TCarRepairPage::ShowCheckCaption()
{
    if (!active_)
        return;
    const bool approved = HasRows() && Repairs->FieldText("STATUS").trimmed() == TRepairRecords::Approved;
    form_.button_check->setText(approved ? "重置" : "审核");
}

bool TCarRepairPage::HasRows() const
{
    return Repairs->IsOpen() && !Repairs->IsEmpty();
}

void TCarRepairPage::AddClick()
{
    if (VehicleId().isEmpty())
        return;
    Load(false);
    RefreshWorkDate();
    Repairs->SetInsertRules(InsertRules());
    form_.TQXDForm::AddClick();
}

void TCarRepairPage::EditClick()
{
    form_.TQXDForm::EditClick();
}

// A saved change of a repair brings its cost entry in step.
void TCarRepairPage::SaveClick()
{
    const bool changing = Repairs->State() == TQXQuery::Edit;
    form_.TQXDForm::SaveClick();
    if (changing && !Repairs->IsEditing())
        TVehicleRecordHooks::RepairChanged(this, *Repairs);
}

void TCarRepairPage::DeleteClick()
{
    if (!Repairs->IsEditing())
        form_.TQXDForm::DeleteClick();
}

void TCarRepairPage::FindClick()
{
    if (Repairs->IsEditing() || !FindFormDialog->Execute())
        return;
    find_ = FindFormDialog->Condition();
    Load(true);
    if (OnStateChange)
        OnStateChange();
}

// 审核 approves the repair and 重置 opens it again, saved at once with the
// verify stamps; both write the repair's cost entry.
void TCarRepairPage::CheckClick()
{
    if (!HasRows() || Repairs->IsEditing())
        return;
    const bool approved = Repairs->FieldText("STATUS").trimmed() == TRepairRecords::Approved;
    if (Repairs->SetStatus(approved ? TRepairRecords::Open : TRepairRecords::Approved))
        TVehicleRecordHooks::RepairStatusChanged(this, *Repairs);
    ShowCheckCaption();
}

void TCarRepairPage::MoneyClick()
{
    if (Repairs->IsEditing())
        return;
    if (!HasRows()) {
        ShowInfo("没有车辆维修保养纪录，不能有付款纪录", this);
        return;
    }
    MoneyButton->setEnabled(false);
    TSelectRepairMneyEditForm::RunFor(this, *Repairs, form_.Query->FieldText("CAR_ID"));
    MoneyButton->setEnabled(true);
}

void TCarRepairPage::PickRepairType()
{
    if (RepairTypePicker()->ShowModal() != QDialog::Accepted)
        return;
    Repairs->SetFieldText("REPAIR_TYPE_ID", repairTypePicker_->SelectedId);
    Repairs->SetFieldText("REPAIR_TYPE_NAME", repairTypePicker_->SelectedName);
    fields_.Focus("CAR_REPAIR_PLACE");
}

void TCarRepairPage::PickDepartment()
{
    if (DeptPicker()->ShowModal() != QDialog::Accepted)
        return;
    Repairs->SetFieldText("COMPANY_ID", deptPicker_->SelectedId);
    Repairs->SetFieldText("COMPANY_NAME", deptPicker_->SelectedName);
    fields_.Focus("CAR_REPAIR_OWE_MONEY");
}

// The handler's department becomes the repair's.
void TCarRepairPage::PickEmployee()
{
    TSelectEmployeeForm* picker = EmployeePicker();
    picker->SingleSelect = true;
    if (picker->RunModal() != QDialog::Accepted)
        return;
    Repairs->SetFieldText("COMPANY_ID", picker->SelectedDeptId);
    Repairs->SetFieldText("COMPANY_NAME", picker->SelectedDeptName);
    fields_.WritePicked("EMPLOYEE_NAME", picker->EmployeeName(), "COMPANY_NAME");
}

TSelectRepairTypeForm* TCarRepairPage::RepairTypePicker()
{
    if (!repairTypePicker_)
        repairTypePicker_ = new TSelectRepairTypeForm(this);
    return repairTypePicker_;
}

TSelectDeptForm* TCarRepairPage::DeptPicker()
{
    if (!deptPicker_)
        deptPicker_ = new TSelectDeptForm(this);
    return deptPicker_;
}

TSelectEmployeeForm* TCarRepairPage::EmployeePicker()
{
    return form_.EmployeePicker();
}
