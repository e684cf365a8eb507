/*
 * Shows and edits the reminders of the one vehicle whose fields RunFor copies from the archive's
 * current row. The constructor wires the query to the reminder table's update, field and check
 * rules. FormShow then sets insert rules tied to CarRecordId, fills the red header and opens the
 * list filtered by that id, so the vehicle fields must be set before the window is shown. The
 * employee picker is created on first need unless the caller passes one in.
 */
#include "SelectCarAwakeForm.h"

#include "AwakeFieldsPanel.h"
#include "AwakeRecords.h"
#include "QXChild.h"
#include "QXNDBGrid.h"
#include "QXQuery.h"
#include "SelectEmployeeForm.h"
#include "StampFields.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TSelectCarAwakeForm::TSelectCarAwakeForm(QWidget* parent, TSelectEmployeeForm* employeePicker)
    : TQXAppPopForm(parent),
      HeaderLabel(new QLabel(Panel3)),
      FieldsPanel(new TAwakeFieldsPanel(Panel3, DS, Query, [this] { return EmployeePicker(); })),
      employeePicker_(employeePicker)
{
    setObjectName("SelectCarAwakeForm");
    setWindowTitle("车辆提醒信息窗口");
    ComposeName = "车辆管理";
    ProgramName = "事务提醒资料管理";
    HeaderLabel->setObjectName("HeaderLabel");
    EditLayout()->addWidget(HeaderLabel);
    EditLayout()->addWidget(FieldsPanel);
    button_Ok->setText("审核[F3]");
    ArrangeButtons({button_add, button_edit, button_delete, button_save, button_cancel, button_Ok, Button_Print,
                    button_close});

    Query->SetTableName(TAwakeRecords::Table);
    Query->UpdateSql = TAwakeRecords::UpdateSql();
    FieldsData = TAwakeRecords::FieldRules();
    Query->SetFieldRules(FieldsData);
    Query->SetCheckRules(TAwakeRecords::CheckRules());
    DBGrid->FormName = "SelectCarAwakeForm";
    DBGrid->LayoutTable = "SYS_SELECT_CAR_AWAKE_TABLE";
    TAwakeRecords::ColourRows(*DBGrid);
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    setFixedSize(680, 420);
}

void TSelectCarAwakeForm::RunFor(QWidget* owner, const TQXQuery& cars, TSelectEmployeeForm* employeePicker)
{
    // The window lives on the stack and is destroyed when RunModal returns.
    TSelectCarAwakeForm window(owner, employeePicker);
    window.CarRecordId = cars.FieldText("CAR_RECORD_ID");
    window.CarName = cars.FieldText("CAR_NAME");
    window.CarId = cars.FieldText("CAR_ID");
    window.CarDriver = cars.FieldText("CAR_DRIVER_EMPLOYEE");
    window.RunModal();
}

QString TSelectCarAwakeForm::VehicleLine() const
{
    QStringList parts;
    if (!CarId.isEmpty())
        parts << "车辆牌号:" + CarId;
    if (!CarName.isEmpty())
        parts << "车辆型号:" + CarName;
    if (!CarDriver.isEmpty())
        parts << "驾驶员:" + CarDriver;
    return parts.join("  ");
}

void TSelectCarAwakeForm::FormShow()
{
    // The insert rules are set here and not in the constructor because they need CarRecordId,
    // which RunFor sets only after construction.
    Query->SetInsertRules(TAwakeRecords::InsertRules(CarRecordId));
    Query->SetEditRules(TStampFields::EditRules());
    ShowHeader();
    OpenList();
    TQXAppPopForm::FormShow();
}

// The values in red after their captions.
void TSelectCarAwakeForm::ShowHeader()
{
    const auto part = [](const QString& caption, const QString& value) {
        // The values are HTML-escaped because the label renders rich text; the captions are fixed
        // texts.
        return caption + "<font color=\"red\">" + value.toHtmlEscaped() + "</font>";
    };
    HeaderLabel->setText(part("车辆牌号:", CarId) + "&nbsp;&nbsp;" + part("车辆型号:", CarName) + "&nbsp;&nbsp;"
                         + part("驾驶员:", CarDriver));
}

void TSelectCarAwakeForm::OpenList()
{
    Query->CloseData();
    // The list is closed and reopened with the id as a bound parameter, so each show reloads the
    // vehicle's reminders.
    Query->SetSqlText(TAwakeRecords::ListHead + " WHERE CAR_RECORD_ID = :CAR_RECORD_ID" + TAwakeRecords::ListOrder);
    Query->Params = {{"CAR_RECORD_ID", CarRecordId}};
    Query->OpenData();
}

// On the fields Enter confirms and moves on; Up and Down move too, but
// only while browsing, so an edit keeps them for the text.
bool TSelectCarAwakeForm::PreviewKey(QKeyEvent& key, QWidget* target)
{
    // The base form's key handling comes first; keys aimed outside the fields panel are left
    // alone.
    if (TQXAppPopForm::PreviewKey(key, target))
        return true;
    if (!target || !FieldsPanel->isAncestorOf(target))
        return false;
    QXChild->Options = Query->IsEditing() ? TQXChild::moEnter : TQXChild::moEnter | TQXChild::moUpDn;
    return QXChild->HandleKey(key, target);
}

void TSelectCarAwakeForm::OkClick()
{
    TAwakeRecords::ChangeStatus(*Query, this);
}

void TSelectCarAwakeForm::PrintClick()
{
    // Printing needs an open, non-empty list that is not being edited; otherwise the click does
    // nothing.
    if (!Query->IsOpen() || Query->IsEmpty() || Query->IsEditing())
        return;
    TAwakeRecords::Preview(this, Query, VehicleLine());
}

TSelectEmployeeForm* TSelectCarAwakeForm::EmployeePicker()
{
    // A picker made here gets this window as its Qt parent and is freed with it; a picker handed
    // in by the caller does not.
    if (!employeePicker_)
        employeePicker_ = new TSelectEmployeeForm(this);
    return employeePicker_;
}
