/*
 * Implements the staff register window. The constructor builds the controls, then sets the query's
 * table, save statement and rules, then the find dialog's fields. FormShow adds the insert and
 * edit rules and loads the department tree. Picking a node stores its id and name, and LoadScope,
 * ScopeStatement and OpenList then list that department's employees, with or without those of its
 * sub-departments. Add, edit, delete, find and print all need a selected node, and the transfer
 * button rewrites the current row's department directly.
 */
#include "OperationManForm.h"

#include "EmployeeRecords.h"

#include "ControlTag.h"
#include "FindFormDialog.h"
#include "LookupSearch.h"
#include "MessageBoxes.h"
#include "PickDate.h"
#include "PrevForm.h"
#include "QXDBComboBox.h"
#include "QXDBComboEdit.h"
#include "QXDBEdit.h"
#include "QXDataSource.h"
#include "QXNDBGrid.h"
#include "QXQuery.h"
#include "QXTreeView.h"
#include "Report.h"
#include "RunFindQuery.h"
#include "SelectDeptForm.h"
#include "Session.h"
#include "SettingsTable.h"
#include "StampFields.h"
#include "SubtreeCondition.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The fields above the list in entry order: column, caption and kind of edit.
enum class TEditKind { Text, Sex, Date, Lookup, Money };
// One entry of the field grid; Kind chooses which control BuildFields creates for the column.
struct TFieldEdit
{
    QString Column;
    QString Caption;
    TEditKind Kind = TEditKind::Text;
};

// The order here is the grid order, three fields to a row. The Next entries of LookupFields and
// FieldAfterDate follow this order.
const QList<TFieldEdit>& FieldEdits()
{
    static const QList<TFieldEdit> edits{
        {"EMPLOYEE_ID", "员工编号"},
        {"EMPLOYEE_NAME", "员工姓名"},
        {"EMPLOYEE_SEX", "员工性别", TEditKind::Sex},
        {"EMPLOYEE_BIRTHDAY", "出生日期", TEditKind::Date},
        {"EMPLOYEE_CARD", "身份证"},
        {"EMPLOYEE_MARRIAGE", "婚姻状况", TEditKind::Lookup},
        {"EMPLOYEE_CULTURE_LEVEL", "文化水平", TEditKind::Lookup},
        {"EMPLOYEE_TECHNIC_POST", "技术职称", TEditKind::Lookup},
        {"EMPLOYEE_POST", "员工职务", TEditKind::Lookup},
        {"EMPLOYEE_HANDSET", "员工手机"},
        {"EMPLOYEE_WORK_PHONE", "办公电话"},
        {"EMPLOYEE_FAMILY_PHONE", "家庭电话"},
        {"EMPLOYEE_FAMILY_ADDRESS", "家庭地址"},
        {"EMPLOYEE_STIPEND", "基本工资", TEditKind::Money},
        {"EMPLOYEE_BANK", "开户银行", TEditKind::Lookup},
        {"EMPLOYEE_ACCOUNT_NUMBER", "银行帐号"},
        {"EMPLOYEE_DRIVER_ID", "驾驶证号"},
        {"EMPLOYEE_DRIVER_DATE", "领证日期", TEditKind::Date},
        {"EMPLOYEE_DRIVER_LIMIT", "证件期限"},
        {"EMPLOYEE_DRIVER_TYPE", "准驾车型", TEditKind::Lookup},
        {"EMPLOYEE_DRIVER_CIRCS", "年检情况"},
        {"NOTE", "备注"}};
    return edits;
}

// The field after a date field, where the cursor goes once a date is picked.
QString FieldAfterDate(const QString& column)
{
    // Only called with the two date columns: the birthday moves on to the identity card, and any
    // other column (the driver's licence date) moves on to EMPLOYEE_DRIVER_LIMIT.
    return column == "EMPLOYEE_BIRTHDAY" ? "EMPLOYEE_CARD" : "EMPLOYEE_DRIVER_LIMIT";
}

} // namespace

const QList<TOperationManForm::TLookupField>& TOperationManForm::LookupFields()
{
    // Each entry is the column, its look-up table, a caption and the field that gets the focus
    // after a value is chosen. The find popup searches the same table.
    static const QList<TLookupField> fields{
        {"EMPLOYEE_POST", "QX_EMPLOYEE_POST_TABLE", "员工职务", "EMPLOYEE_HANDSET"},
        {"EMPLOYEE_MARRIAGE", "QX_EMPLOYEE_MARRIAGE_TABLE", "婚姻状况", "EMPLOYEE_CULTURE_LEVEL"},
        {"EMPLOYEE_CULTURE_LEVEL", "QX_EMPLOYEE_CULTURE_LEVEL_TABLE", "文化水平", "EMPLOYEE_TECHNIC_POST"},
        {"EMPLOYEE_TECHNIC_POST", "QX_EMPLOYEE_TECHNIC_POST_TABLE", "技术职称", "EMPLOYEE_POST"},
        {"EMPLOYEE_BANK", "QX_EMPLOYEE_BANK_TABLE", "开户银行", "EMPLOYEE_ACCOUNT_NUMBER"},
        {"EMPLOYEE_DRIVER_TYPE", "QX_EMPLOYEE_DRIVER_TYPE_TABLE", "准驾车型", "EMPLOYEE_DRIVER_CIRCS"}};
    return fields;
}

TOperationManForm::TOperationManForm(QWidget* owner)
    : TQXDForm(owner),
      QXTreeView(new TQXTreeView(Panel1)),
      OwnOnlyBox(new QCheckBox("不显示下级部门人员记录", Panel1)),
      DBGrid1(new TQXNDBGrid(Panel1)),
      button_transfer(Button_Other),
      FindFormDialog(new TFindFormDialog(this))
{
    setObjectName("OperationManForm");
    setWindowTitle("单位员工资料录入编辑窗口");
    ComposeName = "基本数据录入编辑";
    ProgramName = "单位员工资料录入编辑";
    // button_transfer is the base form's Button_Other, so its click arrives in OtherClick.
    for (QToolButton* navigation : {button_First, button_Prior, button_next, button_Last, button_transfer})
        navigation->setVisible(true);
    button_transfer->setText("调动");
    // Read before BuildControls because BuildFields uses it to mark the number field and to choose
    // the first field to edit.
    automaticNumbers_ = SettingIsOn("员工编号");
    // BuildControls hands the grid a pointer to FieldsData while that member is still empty, and
    // SetRules fills the same member afterwards. SetFindFields must come last because it copies
    // FieldsData.
    BuildControls();
    SetRules();
    SetFindFields();

    QXTreeView->OnChange = [this](QTreeWidgetItem* node) { SelectNode(node); };
    // A toggle forces a reload: the department is unchanged, so LoadScope would otherwise skip it.
    connect(OwnOnlyBox, &QCheckBox::toggled, this, [this] { LoadScope(true); });
    // 调动 goes with 增加: the same right, and only while browsing.
    DS->OnStateChange = [this] { button_transfer->setEnabled(button_add->isEnabled()); };
}

void TOperationManForm::BuildControls()
{
    QXTreeView->setObjectName("QXTreeView");
    SetTag(QXTreeView, tagLockedWhileEditing);
    SetTag(OwnOnlyBox, tagLockedWhileEditing);
    BrowseControl = DBGrid1;
    DBGrid1->setObjectName("DBGrid1");
    DBGrid1->FormName = "OperationManForm";
    DBGrid1->LayoutTable = "SYS_OPERATION_MAN_TABLE";
    DBGrid1->SetFieldRules(&FieldsData);
    DBGrid1->SetQuery(Query);

    auto* left = new QVBoxLayout;
    left->addWidget(OwnOnlyBox);
    left->addWidget(QXTreeView, 1);
    auto* right = new QVBoxLayout;
    right->addWidget(BuildFields());
    right->addWidget(DBGrid1, 1);
    auto* layout = new QHBoxLayout(Panel1);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(left, 1);
    layout->addLayout(right, 3);
    QXTreeView->setMinimumWidth(180);
    setMinimumSize(980, 640);
}

QWidget* TOperationManForm::BuildFields()
{
    auto* fields = new QWidget(Panel1);
    auto* grid = new QGridLayout(fields);
    grid->setContentsMargins(0, 0, 0, 0);
    constexpr int Columns = 3;
    int index = 0;
    // Each field gets its control by kind: a two-item combo box for sex, a combo edit for dates
    // and look-ups, a float edit capped at 10 characters for money, and a plain edit for the rest.
    for (const TFieldEdit& field : FieldEdits()) {
        QWidget* control = nullptr;
        if (field.Kind == TEditKind::Sex) {
            auto* sex = new TQXDBComboBox(fields);
            sex->addItems({"男", "女"});
            sex->Bind(DS, field.Column);
            control = sex;
        } else if (field.Kind == TEditKind::Date || field.Kind == TEditKind::Lookup) {
            auto* picker = new TQXDBComboEdit(fields);
            picker->Bind(DS, field.Column);
            control = picker;
        } else {
            TQXDBEdit* edit = TQXDBEdit::ForField(fields, DS, field.Column);
            if (field.Kind == TEditKind::Money) {
                edit->SetEditType(TEditType::etFloat);
                edit->setMaxLength(10);
            }
            control = edit;
        }
        // Registering the control here is what lets FieldControl and the look-up and date wiring
        // below find it by column.
        fields_.Add(field.Column, control);
        auto* label = new QLabel(field.Caption, fields);
        // Three fields per row, each using a label column and a control column. For example, index
        // 4 (EMPLOYEE_CARD) goes to row 1, grid columns 2 and 3.
        grid->addWidget(label, index / Columns, (index % Columns) * 2);
        grid->addWidget(control, index / Columns, (index % Columns) * 2 + 1);
        if (field.Column == "EMPLOYEE_ID")
            NumberLabel = label;
        ++index;
    }
    // These casts hold only because EMPLOYEE_ID and EMPLOYEE_NAME are Text kind in FieldEdits and
    // so were made by TQXDBEdit::ForField.
    NumberEdit = static_cast<TQXDBEdit*>(FieldControl("EMPLOYEE_ID"));
    NameEdit = static_cast<TQXDBEdit*>(FieldControl("EMPLOYEE_NAME"));

    // The department shows beside the last field; it is set from the tree.
    CompanyEdit = TQXDBEdit::ForField(fields, DS, "COMPANY_NAME", tagNeverTyped);
    CompanyEdit->setFocusPolicy(Qt::NoFocus);
    auto* details = new QToolButton(fields);
    details->setText("显示详细部门资料");
    details->setFocusPolicy(Qt::NoFocus);
    auto* company = new QHBoxLayout;
    company->addWidget(CompanyEdit, 1);
    company->addWidget(details);
    // After the loop index is 22, so the department label lands in row 7, grid column 2, right
    // after NOTE.
    grid->addWidget(new QLabel("任职部门", fields), index / Columns, (index % Columns) * 2);
    grid->addLayout(company, index / Columns, (index % Columns) * 2 + 1);

    for (const TLookupField& lookup : LookupFields()) {
        fields_.ConnectLookup(this, *Query, lookup.Column, lookup.Caption, lookup.Table, lookup.Next);
    }
    // The cast relies on both columns being Date kind, which made them combo edits. The lambda
    // copies column, so each picker remembers its own field.
    for (const QString& column : {QString("EMPLOYEE_BIRTHDAY"), QString("EMPLOYEE_DRIVER_DATE")}) {
        static_cast<TQXComboEdit*>(FieldControl(column))->SetEditType(TEditType::etDate);
        fields_.ConnectPicker(column, *Query, [this, column] { fields_.PickDay(*Query, column, FieldAfterDate(column)); },
                              true);
    }
    if (automaticNumbers_)
        TFieldControls::MarkProgramNumber(NumberLabel, NumberEdit);
    // With automatic numbers the number is not typed, so entry starts at the name.
    Query->ActiveControl = (automaticNumbers_ ? NameEdit : NumberEdit)->objectName();
    return fields;
}

void TOperationManForm::SetRules()
{
    Query->SetTableName(TEmployeeRecords::Table);
    Query->UpdateSql = TEmployeeRecords::UpdateSql();
    FieldsData = TEmployeeRecords::FieldRules();
    Query->SetFieldRules(FieldsData);
    Query->SetCheckRules(TEmployeeRecords::CheckRules());
}

void TOperationManForm::SetFindFields()
{
    FindFormDialog->Caption = "员工资料";
    FindFormDialog->SetFields(FieldsData);
    // Returns true when a value was picked. BIRTHDAY asks for a month-and-day condition on
    // EMPLOYEE_BIRTHDAY and shows its text with dashes turned into slashes. A look-up column opens
    // a search on its table, where a result of 0 counts as a pick. Every other field has no popup.
    FindFormDialog->PopupWindow = [](const TFieldsData& rule, TFindPick& pick) {
        if (rule.FieldName == "BIRTHDAY") {
            QString dateText;
            if (!PickMonthDayCondition("EMPLOYEE_BIRTHDAY", TDateDialect::LocalTables, dateText, pick.Sql))
                return false;
            pick.Value = QString(dateText).replace('-', '/');
            return true;
        }
        for (const TLookupField& lookup : LookupFields()) {
            if (lookup.Column == rule.FieldName)
                return LookupSearch(lookup.Table, pick.Value, pick.Id) == 0;
        }
        return false;
    };
}

void TOperationManForm::FormShow()
{
    TQXDForm::FormShow();
    // Insert and edit rules are set on each show rather than in the constructor; the insert rules
    // depend on automaticNumbers_.
    InsertData = TEmployeeRecords::InsertRules(automaticNumbers_);
    EditData = TStampFields::EditRules();
    Query->SetInsertRules(InsertData);
    Query->SetEditRules(EditData);
    FindFormDialog->Color = DS->EditColor;
    QXTreeView->ShowTreeTable(TTreeTable::Of(TTree::Departments), SessionCompanyName);
    button_transfer->setEnabled(button_add->isEnabled());
}

void TOperationManForm::SelectNode(QTreeWidgetItem* node)
{
    selectedNode_ = node;
    // A null node clears the id, the name and the list, and resets loadedId_ so that the next node
    // always reloads.
    selectedId_ = node ? QXTreeView->NodeId(node) : QString();
    selectedName_ = node ? QXTreeView->NodeName(node) : QString();
    if (!node) {
        loadedId_.clear();
        Query->CloseData();
        return;
    }
    LoadScope(false);
}

QString TOperationManForm::ScopeStatement(TParams& params) const
{
    // The condition covers the selected department, and only its own rows when the box is ticked.
    // An empty condition leaves the statement without WHERE, so every employee is listed.
    const TSubtreeCondition scope = TSubtreeCondition::RowsOf(TTreeTable::Of(TTree::Departments), "COMPANY_ID",
                                                          selectedId_, OwnOnlyBox->isChecked());
    params = scope.Params;
    return TEmployeeRecords::ListHead + (scope.IsEmpty() ? QString() : " WHERE " + scope.Sql) + TEmployeeRecords::ListOrder;
}

void TOperationManForm::LoadScope(bool force)
{
    // Nothing is reloaded while a row is being edited, so switching nodes mid-edit keeps the
    // edited row in the list.
    if (!selectedNode_ || Query->IsEditing())
        return;
    // Without force, re-selecting the department already listed keeps the open list and its
    // current row.
    if (!force && loadedId_ == selectedId_ && Query->IsOpen())
        return;
    TParams params;
    const QString sql = ScopeStatement(params);
    OpenList(sql, params);
    loadedId_ = selectedId_;
}

void TOperationManForm::OpenList(const QString& sql, const TParams& params)
{
    Query->CloseData();
    Query->SetSqlText(sql);
    Query->Params = params;
    Query->OpenData();
}

bool TOperationManForm::NodeChosen()
{
    if (selectedNode_)
        return true;
    ShowInfo("必须选择一个部门(节点)", this);
    return false;
}

void TOperationManForm::AddClick()
{
    // An add needs a department to put the employee in. If the list is closed, it is opened first.
    if (!NodeChosen())
        return;
    if (!Query->IsOpen())
        LoadScope(true);
    TQXDForm::AddClick();
    // The base add may not enter insert state, so the department is filled only when the query
    // really is inserting.
    if (Query->State() != TQXQuery::Insert)
        return;
    Query->SetFieldText("COMPANY_ID", selectedId_);
    Query->SetFieldText("COMPANY_NAME", selectedName_);
}

void TOperationManForm::EditClick()
{
    if (NodeChosen())
        TQXDForm::EditClick();
}

void TOperationManForm::DeleteClick()
{
    if (NodeChosen())
        TQXDForm::DeleteClick();
}

void TOperationManForm::FindClick()
{
    // No find is started while editing, and every find stays inside the selected department's
    // scope.
    if (!NodeChosen() || Query->IsEditing())
        return;
    TParams scopeParams;
    // AllDataSql is the plain scope listing; it is also what runs when the dialog returns an empty
    // condition.
    FindFormDialog->AllDataSql = ScopeStatement(scopeParams);
    if (!FindFormDialog->Execute())
        return;
    const TFindCondition find = FindFormDialog->Condition();
    if (find.IsEmpty()) {
        RunFindQuery(*Query, FindFormDialog->AllDataSql, scopeParams);
        return;
    }
    const TSubtreeCondition scope = TSubtreeCondition::RowsOf(TTreeTable::Of(TTree::Departments), "COMPANY_ID",
                                                          selectedId_, OwnOnlyBox->isChecked());
    TParams params = find.Params;
    params.insert(scope.Params);
    // The find condition is ANDed after the scope: scope S and find F give WHERE S AND F, or WHERE
    // F when the scope is empty.
    const QString where = (scope.IsEmpty() ? QString() : scope.Sql + " AND ") + find.Sql;
    RunFindQuery(*Query, TEmployeeRecords::ListHead + " WHERE " + where + TEmployeeRecords::ListOrder, params);
}

void TOperationManForm::OtherClick()
{
    Transfer();
}

// The path of the selected department from the company down, joined by "--".
QString TOperationManForm::DepartmentPath() const
{
    QStringList names;
    // Walks from the selected node up to the root, putting each name in front, and shows the root
    // as the session company name. A node two levels below the root gives company--parent--node.
    // With nothing selected the path is empty.
    for (const QTreeWidgetItem* node = selectedNode_; node; node = node->parent())
        names.prepend(node->parent() ? QXTreeView->NodeName(node) : SessionCompanyName);
    return names.join("--");
}

void TOperationManForm::PrintClick()
{
    if (!NodeChosen() || Query->IsEmpty())
        return;
    Preview();
}

TPrevForm* TOperationManForm::Preview()
{
    // The report is created with the preview as its parent and prints the query's current rows.
    auto* preview = new TPrevForm(this);
    auto* report = new TReport(preview);
    report->Name = "RepOperation";
    report->ReportTitle = "单位员工资料列表";
    report->HeaderLines << TReportHeaderLine{DepartmentPath(), Qt::AlignLeft};
    report->Columns << TReportColumn::Field("编号", "EMPLOYEE_ID", 22) << TReportColumn::Field("员工姓名", "EMPLOYEE_NAME", 22)
                    << TReportColumn::Field("任职部门", "COMPANY_NAME", 34)
                    << TReportColumn::Field("职务", "EMPLOYEE_POST", 26)
                    << TReportColumn::Field("办公电话", "EMPLOYEE_WORK_PHONE", 26)
                    << TReportColumn::Field("手机", "EMPLOYEE_HANDSET", 26)
                    << TReportColumn::Field("家庭电话", "EMPLOYEE_FAMILY_PHONE", 26);
    report->DataSet = Query;
    report->OnStartPage = [](TReport& page, int) { page.SetMinDetailLines(35); };
    preview->LoadMargins(*report, 20, 20);
    // The export holds the department name followed by the 22 fields of the entry grid, while the
    // printed report has seven columns.
    preview->SetExport(Query, "单位员工资料列表",
                       {{"COMPANY_NAME", {}, "部门名称"},
                        {"EMPLOYEE_ID", {}, "员工编号"},
                        {"EMPLOYEE_NAME", {}, "员工姓名"},
                        {"EMPLOYEE_SEX", {}, "员工性别"},
                        {"EMPLOYEE_BIRTHDAY", {}, "出生日期"},
                        {"EMPLOYEE_CARD", {}, "身份证"},
                        {"EMPLOYEE_POST", {}, "员工职务"},
                        {"EMPLOYEE_MARRIAGE", {}, "婚姻状况"},
                        {"EMPLOYEE_CULTURE_LEVEL", {}, "文化水平"},
                        {"EMPLOYEE_TECHNIC_POST", {}, "技术职称"},
                        {"EMPLOYEE_HANDSET", {}, "员工手机"},
                        {"EMPLOYEE_WORK_PHONE", {}, "办公电话"},
                        {"EMPLOYEE_FAMILY_PHONE", {}, "家庭电话"},
                        {"EMPLOYEE_FAMILY_ADDRESS", {}, "家庭地址"},
                        {"EMPLOYEE_STIPEND", {}, "基本工资"},
                        {"EMPLOYEE_BANK", {}, "开户银行"},
                        {"EMPLOYEE_ACCOUNT_NUMBER", {}, "银行帐号"},
                        {"EMPLOYEE_DRIVER_ID", {}, "驾驶证号"},
                        {"EMPLOYEE_DRIVER_DATE", {}, "领证日期"},
                        {"EMPLOYEE_DRIVER_LIMIT", {}, "证件期限"},
                        {"EMPLOYEE_DRIVER_TYPE", {}, "准驾车型"},
                        {"EMPLOYEE_DRIVER_CIRCS", {}, "年检情况"},
                        {"NOTE", {}, "备注"}},
                       {}, {}, false);
    preview->ShowReport(*report);
    return preview;
}

// Moves the employee to the department chosen in the picker at once: the
// row is saved without the checks of an ordinary edit, with the edit stamps.
void TOperationManForm::Transfer()
{
    if (Query->IsEditing())
        return;
    // A list with no rows, or a row without a number, has no employee to move.
    if (!Query->IsOpen() || Query->FieldText("EMPLOYEE_ID").isEmpty()) {
        ShowInfo("没有员工记录", this);
        return;
    }
    // The picker is made on the first transfer and reused afterwards, so it keeps its state
    // between transfers.
    if (!deptPicker_)
        deptPicker_ = new TSelectDeptForm(this);
    if (deptPicker_->ShowModal() != QDialog::Accepted)
        return;
    if (deptPicker_->SelectedId == Query->FieldText("COMPANY_ID"))
        return;
    // Unchecked is raised around the edit and save and lowered again on every path past this
    // point, including a failed EditRecord.
    Query->Unchecked = true;
    if (Query->EditRecord()) {
        Query->SetFieldText("COMPANY_ID", deptPicker_->SelectedId);
        Query->SetFieldText("COMPANY_NAME", deptPicker_->SelectedName);
        // A failed save that leaves the row in edit state is cancelled, so the list returns to
        // browsing.
        if (!Query->SaveRecord() && Query->IsEditing())
            Query->CancelRecord();
    }
    Query->Unchecked = false;
}
