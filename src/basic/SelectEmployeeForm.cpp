/*
 * Implements the employee picker dialog, where a department tree chooses which employees the grid
 * lists. In single selection the current row is the choice. In multiple selection, ticks in the
 * CHECK column collect the choice in checkedIds_ and checkedNames_, two lists kept at matching
 * positions. FormShow loads the tree and sets built_, which LoadList waits for, and each show
 * clears earlier ticks and shows or hides the tick column.
 */
#include "SelectEmployeeForm.h"

#include "FindPick.h"
#include "MessageBoxes.h"
#include "QXNDBGrid.h"
#include "QXQuery.h"
#include "QXTreeView.h"
#include "Session.h"
#include "SubtreeCondition.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// CHECK is an empty text column that only holds the tick mark in the model. The department name
// comes from a subquery on SYS_COMPANY_TABLE.
const QString ListHead = "SELECT '' AS \"CHECK\",COMPANY_ID,EMPLOYEE_ID,EMPLOYEE_NAME,EMPLOYEE_POST,"
                         "(SELECT C.COMPANY_NAME FROM SYS_COMPANY_TABLE C WHERE C.COMPANY_ID = "
                         "QX_EMPLOYEE_TABLE.COMPANY_ID) AS COMPANY_NAME  FROM QX_EMPLOYEE_TABLE ";
const QString ListOrder = " ORDER BY EMPLOYEE_ID";
const QString Tick = "√";

TFieldsDataArray ListFields()
{
    // ShowTicks changes CHECK's Shown flag at each show. COMPANY_ID is loaded but hidden.
    return {{.FieldName = "CHECK", .Caption = "选择", .Width = 4, .DataType = "C"},
            {.FieldName = "EMPLOYEE_ID", .Caption = "员工编号", .DataType = "C", .FindKind = "T"},
            {.FieldName = "EMPLOYEE_NAME", .Caption = "员工姓名", .DataType = "C", .FindKind = "T"},
            {.FieldName = "EMPLOYEE_POST", .Caption = "员工职务", .DataType = "C", .FindKind = "DT"},
            {.FieldName = "COMPANY_NAME", .Caption = "任职部门", .DataType = "C"},
            {.FieldName = "COMPANY_ID", .Caption = "任职部门编号", .DataType = "C", .Shown = false}};
}

} // namespace

TSelectEmployeeForm::TSelectEmployeeForm(QWidget* parent)
    : TQXDataDialog(parent),
      QXTreeView(new TQXTreeView(this)),
      DBGrid1(new TQXNDBGrid(this)),
      OwnOnlyBox(new QCheckBox("不显示下级部门人员记录", this)),
      button_ok(new QPushButton("确认[F3]", this)),
      button_close(new QPushButton("关闭[F12]", this)),
      SelectedDeptId("G001"),
      SelectedDeptName(SessionCompanyName),
      fieldsData_(ListFields())
{
    setObjectName("SelectEmployeeForm");
    setWindowTitle("人员选择窗口");
    setWindowFlag(Qt::WindowStaysOnTopHint);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    QXTreeView->setObjectName("QXTreeView");
    DBGrid1->setObjectName("DBGrid1");
    Query->Tag = 1; // a list to choose from: never edited
    Query->SetFieldRules(fieldsData_);
    DBGrid1->SetFieldRules(&fieldsData_);
    DBGrid1->SetQuery(Query);
    // With auto-default off, no button claims Enter when it has the focus.
    for (QPushButton* button : {button_ok, button_close})
        button->setAutoDefault(false);
    SetConfirmButton(button_ok);
    SetCloseButton(button_close);
    connect(button_ok, &QPushButton::clicked, this, &TSelectEmployeeForm::Confirm);
    connect(button_close, &QPushButton::clicked, this, &QDialog::reject);
    connect(OwnOnlyBox, &QCheckBox::toggled, this, [this] { LoadList(true); });
    // Clicking the CHECK cell toggles the row, but only in multiple selection.
    connect(DBGrid1, &QAbstractItemView::clicked, this, [this](const QModelIndex& index) {
        if (!SingleSelect && index.column() == Query->Model()->FieldIndex("CHECK"))
            ToggleCurrent();
    });
    QXTreeView->OnChange = [this](QTreeWidgetItem* node) { SelectNode(node); };

    auto* lists = new QHBoxLayout;
    lists->addWidget(QXTreeView, 2);
    lists->addWidget(DBGrid1, 3);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(OwnOnlyBox);
    buttons->addStretch();
    buttons->addWidget(button_ok);
    buttons->addWidget(button_close);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(lists, 1);
    layout->addLayout(buttons);
    // Its largest size, so that the list shows each employee's department.
    setFixedSize(630, 400);
    CentreOnScreen();
}

void TSelectEmployeeForm::FormShow()
{
    // Set before the tree is shown, so that from then on LoadList may open the list.
    built_ = true;
    QXTreeView->ShowTreeTable(TTreeTable::Of(TTree::Departments), SessionCompanyName);
}

void TSelectEmployeeForm::showEvent(QShowEvent* event)
{
    TQXDataDialog::showEvent(event);
    // Ticks are cleared before the tick column is laid out for this show's selection mode.
    ClearTicks();
    ShowTicks();
    DBGrid1->setFocus();
}

// The 选择 column is there in multiple selection only. The grid lays its
// columns out again, so its current cell stays in a shown column and the
// arrow keys reach every row.
void TSelectEmployeeForm::ShowTicks()
{
    for (TFieldsData& rule : fieldsData_) {
        if (rule.FieldName == "CHECK")
            rule.Shown = !SingleSelect;
    }
    DBGrid1->ApplyLayout();
}

// What was ticked for the last use is not a choice for this one.
void TSelectEmployeeForm::ClearTicks()
{
    checkedIds_.clear();
    checkedNames_.clear();
    if (!Query->IsOpen())
        return;
    TRecordModel* rows = Query->Model();
    const int check = rows->FieldIndex("CHECK");
    for (int row = 0; row < rows->RowCount(); ++row) {
        if (!rows->Value(row, check).toString().isEmpty())
            rows->SetValue(row, check, QString());
    }
}

void TSelectEmployeeForm::SelectNode(QTreeWidgetItem* node)
{
    // With no node the list closes and the department id returns to G001, while SelectedDeptName
    // keeps its last value.
    if (!node) {
        Query->CloseData();
        loadedId_.clear();
        SelectedDeptId = "G001";
        return;
    }
    SelectedDeptId = QXTreeView->NodeId(node);
    SelectedDeptName = QXTreeView->NodeName(node);
    LoadList(false);
}

void TSelectEmployeeForm::LoadList(bool force)
{
    // Nothing loads before the first FormShow. Without force, the open list of the same department
    // is kept.
    if (!built_ || (!force && Query->IsOpen() && loadedId_ == SelectedDeptId))
        return;
    const TSubtreeCondition scope = TSubtreeCondition::RowsOf(TTreeTable::Of(TTree::Departments), "COMPANY_ID",
                                                          SelectedDeptId, OwnOnlyBox->isChecked());
    Query->CloseData();
    Query->SetSqlText(ListHead + (scope.IsEmpty() ? QString() : " WHERE " + scope.Sql) + ListOrder);
    Query->Params = scope.Params;
    Query->OpenData();
    loadedId_ = SelectedDeptId;
    // Ticks made before a reload stay ticked where the employees show again.
    TRecordModel* rows = Query->Model();
    const int check = rows->FieldIndex("CHECK");
    const int id = rows->FieldIndex("EMPLOYEE_ID");
    // For example, an employee ticked under one department is ticked again when the list switches
    // to its parent department and shows that employee.
    for (int row = 0; row < rows->RowCount(); ++row) {
        if (checkedIds_.contains(rows->Value(row, id).toString()))
            rows->SetValue(row, check, Tick);
    }
    ShowTicks();
}

// This getter and the two department getters below read the current row, so they describe the
// single-selection choice.
QString TSelectEmployeeForm::EmployeeName() const
{
    return Query->FieldText("EMPLOYEE_NAME");
}

QString TSelectEmployeeForm::EmployeeDeptId() const
{
    return Query->FieldText("COMPANY_ID");
}

QString TSelectEmployeeForm::EmployeeDeptName() const
{
    return Query->FieldText("COMPANY_NAME");
}

void TSelectEmployeeForm::ToggleCurrent()
{
    // Toggling needs multiple selection and a current row.
    if (SingleSelect || Query->IsEmpty() || Query->RecNo() < 0)
        return;
    TRecordModel* rows = Query->Model();
    const int row = Query->RecNo();
    const QString id = Query->FieldText("EMPLOYEE_ID");
    const int at = checkedIds_.indexOf(id);
    // Removing at the same index from both lists keeps ids and names matched.
    if (at >= 0) {
        checkedIds_.removeAt(at);
        checkedNames_.removeAt(at);
        rows->SetValue(row, rows->FieldIndex("CHECK"), QString());
    } else {
        checkedIds_ << id;
        checkedNames_ << Query->FieldText("EMPLOYEE_NAME");
        rows->SetValue(row, rows->FieldIndex("CHECK"), Tick);
    }
}

void TSelectEmployeeForm::Confirm()
{
    // Single selection needs a listed row; multiple selection needs at least one tick.
    const bool nothing = SingleSelect ? (!Query->IsOpen() || Query->IsEmpty()) : checkedIds_.isEmpty();
    if (nothing) {
        ShowInfo("必须选择一个人员记录", this);
        return;
    }
    accept();
}

bool TSelectEmployeeForm::PickForFind(TFindPick& pick)
{
    // Switches the dialog to single selection for this show and later ones. Both the value and the
    // id handed back are the employee's name.
    SingleSelect = true;
    if (RunModal() != QDialog::Accepted)
        return false;
    pick.Value = EmployeeName();
    pick.Id = EmployeeName();
    return true;
}

// Enter confirms like F3; Space ticks in multiple selection.
bool TSelectEmployeeForm::PreviewKey(QKeyEvent& key, QWidget* target)
{
    // Only keys without modifiers are handled, and returning true consumes the key.
    if (key.modifiers() != Qt::NoModifier)
        return false;
    if (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) {
        // Enter on the close button or the check box is left to that widget, so it does not
        // confirm.
        if (target == button_close || target == OwnOnlyBox)
            return false;
        Confirm();
        return true;
    }
    if (key.key() == Qt::Key_Space && target == DBGrid1 && !SingleSelect) {
        ToggleCurrent();
        return true;
    }
    // F12 rejects from any widget, like the close button.
    if (key.key() == Qt::Key_F12) {
        reject();
        return true;
    }
    return false;
}
