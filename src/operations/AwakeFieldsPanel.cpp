/*
 * Builds a reminder's edit panel: a grid of data-bound controls laid out in FieldEdits order, with
 * pickers hooked onto the combo edits afterwards. Controls are found again by the object name
 * "edit_" plus the column, so every look-up by column relies on BuildFields having named them, and
 * ConnectPickers must run after it. Each picker acts only while query_ is editing, writes its
 * choice through SetFieldValue, and then moves the focus to the next field.
 */
#include "AwakeFieldsPanel.h"

#include "AwakeRecords.h"
#include "DateRoutines.h"
#include "PickDate.h"
#include "QXDBComboEdit.h"
#include "QXDBEdit.h"
#include "QXQuery.h"
#include "SelectEditForm.h"
#include "SelectEmployeeForm.h"
#include "Session.h"

#include <QGridLayout>
#include <QLabel>

namespace {

enum class TEditKind { Date, Lookup, Employee, Text };
struct TFieldEdit
{
    QString Column;
    QString Caption;
    TEditKind Kind;
};

// The fields in tab order.
const QList<TFieldEdit>& FieldEdits()
{
    // This order sets both the tab order and the grid layout.
    static const QList<TFieldEdit> edits{{"AWAKE_DATE", "提醒日期", TEditKind::Date},
                                         {"AWAKE_NAME", "提醒内容", TEditKind::Lookup},
                                         {"AWAKE_EMPLOYEE_NAME", "提醒人员", TEditKind::Employee},
                                         {"AWAKE_RESULT", "处理结果", TEditKind::Lookup},
                                         {"NOTE", "备注", TEditKind::Text}};
    return edits;
}

} // namespace

const QList<TAwakeFieldsPanel::TLookupField>& TAwakeFieldsPanel::LookupFields()
{
    // Next is the field that gets the focus after a pick from the list.
    static const QList<TLookupField> fields{
        {"AWAKE_NAME", TAwakeRecords::NameTable, "提醒内容", "AWAKE_EMPLOYEE_NAME"},
        {"AWAKE_RESULT", TAwakeRecords::ResultTable, "处理结果", "NOTE"}};
    return fields;
}

TAwakeFieldsPanel::TAwakeFieldsPanel(QWidget* parent, TQXDataSource* source, TQXQuery* query,
                                     std::function<TSelectEmployeeForm*()> employeePicker)
    : QWidget(parent), query_(query), employeePicker_(std::move(employeePicker))
{
    BuildFields(source);
    ConnectPickers();
}

void TAwakeFieldsPanel::BuildFields(TQXDataSource* source)
{
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    int row = 0;
    int column = 0;
    // Each label takes an even grid column and its control the odd column after it. Two narrow
    // fields can fill a row. A wide field starts a new row if the current one is partly used,
    // spans three columns, and closes its row.
    for (const TFieldEdit& field : FieldEdits()) {
        QWidget* control = nullptr;
        if (field.Kind == TEditKind::Text) {
            control = TQXDBEdit::ForField(this, source, field.Column);
        } else {
            auto* picker = new TQXDBComboEdit(this);
            picker->Bind(source, field.Column);
            if (field.Kind == TEditKind::Date)
                picker->SetEditType(TEditType::etDate);
            // A content may be typed or taken from its list; results come
            // from their list only.
            if (field.Kind == TEditKind::Lookup && field.Column != "AWAKE_NAME")
                picker->SetDirectInput(false);
            control = picker;
        }
        // FieldControl finds controls by this name, so it must stay "edit_" plus the column.
        control->setObjectName("edit_" + field.Column);
        fieldControls_ << control;
        // Date and people share a line; the wide fields take one each.
        const bool wide = field.Kind == TEditKind::Lookup || field.Kind == TEditKind::Text;
        if (wide && column > 0) {
            ++row;
            column = 0;
        }
        grid->addWidget(new QLabel(field.Caption, this), row, column * 2);
        grid->addWidget(control, row, column * 2 + 1, 1, wide ? 3 : 1);
        if (wide || column == 1) {
            ++row;
            column = 0;
        } else {
            ++column;
        }
    }
    static_cast<TQXDBComboEdit*>(FieldControl("AWAKE_RESULT"))->setMaxLength(20);
    // The query is given the date edit's object name as its active control.
    query_->ActiveControl = FieldControl("AWAKE_DATE")->objectName();
}

void TAwakeFieldsPanel::ConnectPickers()
{
    auto* date = static_cast<TQXDBComboEdit*>(FieldControl("AWAKE_DATE"));
    date->OnButtonClick = [this] { PickAwakeDate(); };
    date->OnSelect = [this](bool& handled) { ConfirmAwakeDate(handled); };
    for (const TLookupField& lookup : LookupFields()) {
        auto* edit = static_cast<TQXDBComboEdit*>(FieldControl(lookup.Column));
        edit->OnButtonClick = [this, lookup] { PickLookup(lookup); };
        // Selecting while editing with the text empty opens the list picker instead and marks the
        // event handled; with text present, handled is left as it was.
        edit->OnSelect = [this, edit, lookup](bool& handled) {
            if (query_->IsEditing() && edit->text().isEmpty()) {
                PickLookup(lookup);
                handled = true;
            }
        };
    }
    static_cast<TQXDBComboEdit*>(FieldControl("AWAKE_EMPLOYEE_NAME"))->OnButtonClick = [this] { PickEmployee(); };
}

// Linear search over the panel's five controls; returns null for a column the panel does not have.
QWidget* TAwakeFieldsPanel::FieldControl(const QString& field) const
{
    for (QWidget* control : fieldControls_) {
        if (control->objectName() == "edit_" + field)
            return control;
    }
    return nullptr;
}

void TAwakeFieldsPanel::FocusField(const QString& column)
{
    if (QWidget* control = FieldControl(column))
        control->setFocus();
}

void TAwakeFieldsPanel::PickAwakeDate()
{
    if (!query_->IsEditing())
        return;
    // An empty result means the picker was cancelled, and the field is kept; the focus moves on
    // either way.
    const QString date = PickDate(query_->FieldText("AWAKE_DATE"), WorkDate);
    if (!date.isEmpty())
        static_cast<TQXDBComboEdit*>(FieldControl("AWAKE_DATE"))->SetFieldValue(date);
    FocusField("AWAKE_NAME");
}

// A date that is empty or wrong opens the picker instead of moving on. The
// cursor goes to 提醒内容 by hand: the move by Enter passes read-only fields.
void TAwakeFieldsPanel::ConfirmAwakeDate(bool& handled)
{
    auto* edit = static_cast<TQXDBComboEdit*>(FieldControl("AWAKE_DATE"));
    if (!query_->IsEditing())
        return;
    // Set whenever editing, so the default select action never runs here.
    handled = true;
    // The caption names the field: the message reads "错误的提醒日期,正确的提醒日期格式是:…".
    if (CheckDateText(edit->text(), "提醒日期")) {
        FocusField("AWAKE_NAME");
        return;
    }
    const QString date = PickDate(edit->text(), WorkDate);
    // A cancelled picker leaves the focus on the date.
    if (date.isEmpty())
        return;
    edit->SetFieldValue(date);
    FocusField("AWAKE_NAME");
}

void TAwakeFieldsPanel::PickLookup(const TLookupField& field)
{
    if (!query_->IsEditing())
        return;
    // A modal dialog on the stack, parented to the panel's window, showing the field's look-up
    // table.
    TSelectEditForm editor(window());
    editor.SetLookupTable(field.Column, field.Caption, field.Table);
    if (editor.RunModal() != QDialog::Accepted)
        return;
    static_cast<TQXDBComboEdit*>(FieldControl(field.Column))->SetFieldValue(editor.Value());
    FocusField(field.Next);
}

// The employee chosen in the picker: one person deals with a reminder. A
// find may have left the picker in single selection too, so it is set
// each time.
void TAwakeFieldsPanel::PickEmployee()
{
    if (!query_->IsEditing())
        return;
    // The window hands out the picker, which may be reused between calls; that is why single
    // selection is set again each time.
    TSelectEmployeeForm* picker = employeePicker_();
    picker->SingleSelect = true;
    if (picker->RunModal() != QDialog::Accepted)
        return;
    static_cast<TQXDBComboEdit*>(FieldControl("AWAKE_EMPLOYEE_NAME"))->SetFieldValue(picker->EmployeeName());
    FocusField("AWAKE_RESULT");
}
