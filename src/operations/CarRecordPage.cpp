/*
 * A page of the vehicle screen listing the current vehicle's rows of one table. Everything
 * specific to that table comes from a TCarRecordTerms, and subclasses supply the ordering, the
 * insert rules, the money editor and the find pickers. Rows feeds both RowSource and Grid. Prepare
 * then connects RowSource to the form's shared toolbar buttons and rights. Enter and Leave switch
 * active_, which decides whether a vehicle move reloads the list and whether the page updates the
 * form's print, other and check buttons. Load reads the rows again only when the vehicle has
 * changed or the load is forced, and never while a row is being edited.
 */
#include "CarRecordPage.h"

#include "CarForm.h"
#include "CarStrip.h"
#include "ControlTag.h"
#include "EditPanel.h"
#include "FindFormDialog.h"
#include "FindPick.h"
#include "MessageBoxes.h"
#include "QXDataSource.h"
#include "QXNDBGrid.h"
#include "QXPageControl.h"
#include "QXQuery.h"
#include "RowMarks.h"
#include "SelectDeptForm.h"
#include "Session.h"
#include "SettingsTable.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// This starts with AND because it is appended to ListHead, which ends with a join condition. Load
// always binds the vehicle id as :CAR_RECORD_ID.
const QString VehicleCondition = " AND A.CAR_RECORD_ID = :CAR_RECORD_ID";

// The vehicle is the page's own: its plate is never checked.
TCheckDataArray WithoutPlateCheck(const TCheckDataArray& checks)
{
    // Every check triggered by CAR_ID is dropped, however many there are, and the remaining checks
    // keep their order.
    TCheckDataArray kept;
    for (const TCheckData& check : checks) {
        if (check.TriggerField != "CAR_ID")
            kept << check;
    }
    return kept;
}

} // namespace

TCarRecordPage::TCarRecordPage(TCarForm& form, const TCarRecordTerms& terms)
    : TCarPage(form.PageControl1),
      Rows(new TQXQuery(this)),
      RowSource(new TQXDataSource(this)),
      Grid(new TQXNDBGrid(this)),
      MoneyButton(new QPushButton(terms.MoneyCaption, this)),
      FindFormDialog(new TFindFormDialog(this)),
      form_(form),
      terms_(terms),
      automaticNumbers_(SettingIsOn(terms.NumberSwitch))
{
    setObjectName(terms.Name);
    Rows->setObjectName(terms.Name + "Rows");
    Rows->SetTableName(terms.Table);
    Rows->UpdateSql = terms.UpdateSql;
    Rows->SetFieldRules(terms_.FieldRules);
    Rows->SetCheckRules(WithoutPlateCheck(terms.CheckRules));
    Rows->SetRangeRules(terms.RangeRules);
    Rows->ActiveStatus = true;
    // With ActiveStatus on, OpenStatus is added as a status whose rows may be edited.
    Rows->AddStatusEditValue(terms.OpenStatus);
    // The check button caption depends on the current row's STATUS, so it is refreshed after every
    // scroll and every open.
    Rows->AfterScroll = [this] { ShowCheckCaption(); };
    Rows->AfterOpen = [this] { ShowCheckCaption(); };
    RowSource->SetDataSet(Rows);
    RowSource->IS_DETAIL_CHANGE = true;
    RowSource->OnStateChange = [this] { StateChanged(); };

    Grid->setObjectName(terms.Name + "Grid");
    Grid->FormName = "CarForm";
    Grid->LayoutTable = terms.LayoutTable;
    // The grid gets the address of the member copy, which lives as long as the page, not the
    // address of the constructor's argument.
    Grid->SetFieldRules(&terms_.FieldRules);
    Grid->SetQuery(Rows);
    SetTag(Grid, tagDetailOffset);
    // The colour callback calls the virtual RowMark, so a subclass can change how rows are marked.
    TRowMarks::Install(*Grid, *Rows, [this](int row, QColor& background, QColor& selectedText) {
        return RowMark(row, background, selectedText);
    });
    MoneyButton->setObjectName(terms.Name + "MoneyButton");
    MoneyButton->setFocusPolicy(Qt::NoFocus);
    connect(MoneyButton, &QPushButton::clicked, this, [this] { MoneyClick(); });

    FindFormDialog->Caption = terms.FindCaption;
    FindFormDialog->SetFields(terms_.FieldRules);
    // 全部数据 lists all the vehicle's rows: the page's find is lifted.
    FindFormDialog->AllDataSql = terms_.ListHead + VehicleCondition;
    FindFormDialog->PopupWindow = [this](const TFieldsData& rule, TFindPick& pick) { return FindPopup(rule, pick); };

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(MoneyButton);
    buttons->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    // The strip reads the form's data source, so it follows the vehicle list and not this page's
    // rows.
    layout->addWidget(new TCarStrip(TCarStrip::PageFields(), form.DS, this));
    layout->addWidget(BuildPanel(terms.Edits));
    layout->addWidget(Grid, 1);
    layout->addLayout(buttons);
}

QWidget* TCarRecordPage::BuildPanel(const QList<TFieldEdit>& edits)
{
    QWidget* panel = TEditPanel::Build(this, RowSource, edits, fields_, {}, tagDetailOffset);
    QWidget* number = FieldControl(terms_.NumberColumn);
    // When numbers are automatic, the number edit is marked as filled by the program and tagged as
    // never typed, and a new row's cursor starts at FirstColumn. When they are not, the cursor
    // starts at NumberColumn.
    if (automaticNumbers_) {
        TFieldControls::MarkProgramNumber(fields_.Label(terms_.NumberColumn), number);
        SetTag(number, tagDetailOffset + tagNeverTyped);
    }
    Rows->ActiveControl = FieldControl(automaticNumbers_ ? terms_.FirstColumn : terms_.NumberColumn)->objectName();
    return panel;
}

void TCarRecordPage::Prepare()
{
    // The page shares the form's toolbar: its data source drives the form's add, edit, delete,
    // save, cancel, find and check buttons, using the form's edit and check rights and the form's
    // EditData stamps.
    TQXDForm::PrepareQuery(*Rows);
    Rows->SetEditRules(form_.EditData);
    RowSource->ButtonAdd = form_.button_add;
    RowSource->ButtonEdit = form_.button_edit;
    RowSource->ButtonDelete = form_.button_delete;
    RowSource->ButtonSave = form_.button_save;
    RowSource->ButtonCancel = form_.button_cancel;
    RowSource->ButtonFind = form_.button_find;
    RowSource->ButtonCheck = form_.button_check;
    TQXDForm::PrepareDataSource(*RowSource, this, form_.EditRight(), false, form_.CheckRight());
    RowSource->ActiveColor = true;
    FindFormDialog->Color = RowSource->EditColor;
}

QString TCarRecordPage::VehicleId() const
{
    const TQXQuery& vehicles = *form_.Query;
    // This is empty when the vehicle list is closed or empty. AddClick then refuses to add.
    return vehicles.IsOpen() && !vehicles.IsEmpty() ? vehicles.FieldText("CAR_RECORD_ID") : QString();
}

void TCarRecordPage::Enter()
{
    active_ = true;
    // Entering the page again for the same vehicle keeps the open list. StateChanged then updates
    // the shared toolbar for this page.
    Load(false);
    RowSource->StateChanged();
}

void TCarRecordPage::Leave()
{
    active_ = false;
}

void TCarRecordPage::VehicleChanged()
{
    // An inactive page ignores vehicle moves. It catches up on Enter, because loadedVehicle_ no
    // longer matches.
    if (active_)
        Load(false);
}

// The list is read again only for another vehicle or after a find.
void TCarRecordPage::Load(bool force)
{
    const QString vehicle = VehicleId();
    // For example, if vehicle V1 is already loaded, Load(false) for V1 returns at once, while a
    // move to V2 reads the list again. While a row is being edited even Load(true) returns, so the
    // unsaved row is kept.
    if ((!force && Rows->IsOpen() && loadedVehicle_ == vehicle) || Rows->IsEditing())
        return;
    const QString ordering = Ordering();
    TParams params = find_.Params;
    // The vehicle id is inserted after the find's parameters and replaces any find parameter with
    // the same name.
    params.insert("CAR_RECORD_ID", vehicle);
    Rows->CloseData();
    Rows->SetSqlText(terms_.ListHead + VehicleCondition + (find_.IsEmpty() ? QString() : " AND " + find_.Sql)
                     + ordering);
    Rows->Params = params;
    Rows->OpenData();
    loadedVehicle_ = vehicle;
}

bool TCarRecordPage::HasRows() const
{
    return Rows->IsOpen() && !Rows->IsEmpty();
}

void TCarRecordPage::StateChanged()
{
    if (active_) {
        // While this page is active, print and Button_Other are disabled on every state change.
        // OnStateChange is forwarded whether or not the page is active.
        form_.button_print->setEnabled(false);
        form_.Button_Other->setEnabled(false);
        ShowCheckCaption();
    }
    if (OnStateChange)
        OnStateChange();
}

void TCarRecordPage::ShowCheckCaption()
{
    if (!active_)
        return;
    // STATUS is trimmed before it is compared, so padding in the stored value does not matter.
    const bool checked = HasRows() && Rows->FieldText("STATUS").trimmed() == terms_.CheckedStatus;
    form_.button_check->setText(checked ? "重置" : "审核");
}

bool TCarRecordPage::RowMark(int row, QColor& background, QColor& selectedText) const
{
    return TRowMarks::OpenRow(*Rows, row, terms_.OpenStatus, background, selectedText);
}

// The vehicle's own values come from the vehicle list when the row is added.
void TCarRecordPage::AddClick()
{
    if (VehicleId().isEmpty())
        return;
    // The list is brought to the current vehicle first, so that the new row joins that vehicle's
    // list.
    Load(false);
    RefreshWorkDate();
    // Each of these rules copies the column of the same name from the vehicle list. The rules are
    // rebuilt on each add, so they take the vehicle that is current at that moment.
    const auto fromVehicle = [this](const QString& column) {
        return TInsertData{.FieldName = column, .Caption = column, .Value = column, .DataSet = form_.Query,
                           .Kind = "B"};
    };
    TInsertDataArray rules{fromVehicle("CAR_RECORD_ID")};
    rules << RowInsertRules() << fromVehicle("COMPANY_ID") << fromVehicle("COMPANY_NAME") << fromVehicle("CAR_ID");
    Rows->SetInsertRules(rules);
    // The qualified call runs the base handler and bypasses any override in TCarForm.
    form_.TQXDForm::AddClick();
}

void TCarRecordPage::EditClick()
{
    form_.TQXDForm::EditClick();
}

void TCarRecordPage::SaveClick()
{
    form_.TQXDForm::SaveClick();
}

void TCarRecordPage::DeleteClick()
{
    if (!Rows->IsEditing())
        form_.TQXDForm::DeleteClick();
}

void TCarRecordPage::FindClick()
{
    // A cancelled dialog leaves the current find unchanged.
    if (Rows->IsEditing() || !FindFormDialog->Execute())
        return;
    find_ = FindFormDialog->Condition();
    FoundRows();
    // The read is forced, because the vehicle may be the same as before while the condition has
    // changed.
    Load(true);
    if (OnStateChange)
        OnStateChange();
}

// 审核 sets the checked status and 重置 the open one, saved at once with the
// verify stamps; nothing happens on an empty list.
void TCarRecordPage::CheckClick()
{
    if (!HasRows() || Rows->IsEditing())
        return;
    // A row whose status is CheckedStatus goes back to OpenStatus. A row with any other status,
    // including an unknown one, is set to CheckedStatus.
    const bool checked = Rows->FieldText("STATUS").trimmed() == terms_.CheckedStatus;
    Rows->SetStatus(checked ? terms_.OpenStatus : terms_.CheckedStatus);
    ShowCheckCaption();
}

void TCarRecordPage::MoneyClick()
{
    if (Rows->IsEditing())
        return;
    if (!HasRows()) {
        ShowInfo(terms_.NoRowsMessage, this);
        return;
    }
    // The button stays disabled while the modal editor runs. The plate comes from the vehicle
    // list, not from the page's row.
    MoneyButton->setEnabled(false);
    RunMoneyItems(form_.Query->FieldText("CAR_ID"));
    MoneyButton->setEnabled(true);
}

void TCarRecordPage::PickDepartment(const QString& next)
{
    // The picked department's id and name are written into COMPANY_ID and COMPANY_NAME, and the
    // cursor moves to `next`.
    fields_.PickNode(*DeptPicker(), *Rows, "COMPANY_ID", "COMPANY_NAME", next);
}

TSelectDeptForm* TCarRecordPage::DeptPicker()
{
    if (!deptPicker_)
        deptPicker_ = new TSelectDeptForm(this);
    return deptPicker_;
}
