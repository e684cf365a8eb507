/*
 * Turns the category tree screen into the company and department screen. The base constructor
 * builds the tree, edits and rules; this one then puts a stacked pair of panels in place of the
 * field group, swaps in department update and field rules, labels the root with the company name
 * and repoints the print list at three columns. The companyEdit_ flag, set by AddClick and
 * EditClick, decides which panel shows while an edit runs, what SaveClick writes and how the tree
 * changes after the save. Deleting a department is refused while any listed table has a row naming
 * it or a department below it.
 */
#include "DeptForm.h"

#include "DeptRecords.h"

#include "MessageBoxes.h"
#include "PrevForm.h"
#include "QXChild.h"
#include "QXDBEdit.h"
#include "QXQuery.h"
#include "QXTreeView.h"
#include "ReferencingRows.h"
#include "Report.h"
#include "Session.h"
#include "StampFields.h"
#include "TreePrintList.h"
#include "UpdateSql.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLayout>
#include <QStackedWidget>

namespace {

// The records that name a department in COMPANY_ID; while one of them names
// the department or a department below it, the department stays.
struct TDeptReference
{
    QString Table;
    QString Message;
};

// Checked in this order; the first table with a referencing row gives the message shown.
const TDeptReference DeptReferences[] = {
    {"QX_EMPLOYEE_TABLE", "有该部门的员工记录的引用,该部门记录不能删除"},
    {"QX_INTO_OUT_MONEY_TABLE", "有该部门的收支记录的引用,该部门记录不能删除"},
    {"QX_CAR_TABLE", "有该部门的车辆资料，该部门不能删除"},
    {"QX_CAR_WORK_TABLE", "有该部门的车辆工作记录，该部门不能删除"},
    {"QX_CAR_REPAIR_TABLE", "有该部门的车辆维修记录，该部门不能删除"},
};

} // namespace

TDeptForm::TDeptForm(QWidget* owner) : TCategoryTreeForm(TCategoryTree::Departments(), owner)
{
    BuildPanels();
    // This SetRules replaces the update and field rules the base constructor set; the base check
    // rules stay.
    SetRules();

    QTreeWidgetItem* root = QXTreeView->Root();
    // The root shows the session's company name instead of the tree's word.
    root->setText(0, SessionCompanyName);
    QXTreeView->SetNodeName(root, SessionCompanyName);
    QXTreeView->RootName = SessionCompanyName;

    // The panel follows the selected node, and the edit once it ends.
    const auto selectNode = QXTreeView->OnChange;
    // The base handler is copied and called first, so the selection and the query are updated
    // before the panel is chosen.
    QXTreeView->OnChange = [this, selectNode](QTreeWidgetItem* node) {
        selectNode(node);
        ShowPanel();
    };
    // Once an edit ends and the query is back in browse mode, the panel follows the selection
    // again.
    connect(Query, &TQXQuery::StateChanged, this, [this](TQXQuery::TState state) {
        if (state == TQXQuery::Browse)
            ShowPanel();
    });
    ShowPanel();

    PrintList->CloseData();
    // Three empty columns in the order FillPrintList fills them: name, phone, remark.
    PrintList->SetSqlText("SELECT COMPANY_NAME,COMPANY_PHONE,NOTE FROM SYS_COMPANY_TABLE WHERE 1 = 0");
    PrintList->OpenData();
}

void TDeptForm::BuildPanels()
{
    // The field group is rearranged before it moves into the stack.
    ArrangeDepartmentPanel();
    Panels = new QStackedWidget(Panel1);
    Panels->setObjectName("Panels");
    CompanyPanel = BuildCompanyPanel();
    DepartmentPanel = FieldsBox;
    // The stack takes the field group's place; replaceWidget searches nested layouts by default,
    // and the group sits in one.
    Panel1->layout()->replaceWidget(DepartmentPanel, Panels);
    Panels->addWidget(CompanyPanel);
    Panels->addWidget(DepartmentPanel);
}

// The inherited edits in the order 序号, 部门名称, 部门电话, 备注.
void TDeptForm::ArrangeDepartmentPanel()
{
    FieldsBox->setTitle("部门资料");
    auto* rows = qobject_cast<QFormLayout*>(FieldsBox->layout());
    PhoneEdit = TQXDBEdit::ForField(FieldsBox, DS, "COMPANY_PHONE");
    // takeRow hands back the layout items but keeps the widgets, which go back in at the top
    // before the emptied items are deleted. The rows name, remark, order become order, name,
    // remark, and the phone at 2 gives order, name, phone, remark.
    const QFormLayout::TakeRowResult order = rows->takeRow(OrderEdit);
    rows->insertRow(0, order.labelItem->widget(), order.fieldItem->widget());
    delete order.labelItem;
    delete order.fieldItem;
    rows->insertRow(2, "部门电话", PhoneEdit);
    setTabOrder(OrderEdit, NameEdit);
    setTabOrder(NameEdit, PhoneEdit);
    setTabOrder(PhoneEdit, NoteEdit);
}

QWidget* TDeptForm::BuildCompanyPanel()
{
    auto* panel = new QGroupBox("单位资料", Panel1);
    panel->setObjectName("CompanyPanel");
    auto* rows = new QFormLayout(panel);
    const auto add = [this, panel, rows](const QString& label, const QString& field) {
        TQXDBEdit* edit = TQXDBEdit::ForField(panel, DS, field);
        // The query finds its active control by object name, and these edits share fields with the
        // department edits.
        edit->setObjectName("company_" + field); // apart from the department panel's edits
        rows->addRow(label, edit);
        return edit;
    };
    CompanyNameEdit = add("单位名称", "COMPANY_NAME");
    CompanyNameEdit->setMaxLength(30);
    PostcodeEdit = add("邮编", "COMPANY_POSTCODE");
    FaxEdit = add("传真", "COMPANY_FAX");
    CompanyPhoneEdit = add("电话", "COMPANY_PHONE");
    AddressEdit = add("单位地址", "COMPANY_ADDRESS");
    EmailEdit = add("E_MAIL", "COMPANY_EMAIL");
    BankEdit = add("开户银行", "COMPANY_BANK");
    AccountEdit = add("单位帐号", "ACCOUNT_NUMBER");
    CompanyNoteEdit = add("备注", "NOTE");
    return panel;
}

void TDeptForm::SetRules()
{
    Query->UpdateSql = TDeptRecords::UpdateSql();
    FieldsData = TDeptRecords::FieldRules();
    Query->SetFieldRules(FieldsData);
}

void TDeptForm::ShowPanel()
{
    // During an edit the panel follows companyEdit_; otherwise the company panel shows only for
    // the selected root, and no selection shows the department panel.
    const bool company =
        Query->IsEditing() ? companyEdit_ : SelectedNode() != nullptr && SelectedNode() == QXTreeView->Root();
    Panels->setCurrentWidget(company ? CompanyPanel : DepartmentPanel);
}

void TDeptForm::AddClick()
{
    companyEdit_ = false;
    if (SelectedNode())
        Panels->setCurrentWidget(DepartmentPanel); // before the add puts the cursor in 部门名称
    // Adding always makes a department, even with the root selected, so the department name edit
    // takes focus.
    Query->ActiveControl = NameEdit->objectName();
    TCategoryTreeForm::AddClick();
    ShowPanel();
}

void TDeptForm::EditClick()
{
    if (!NodeChosen())
        return;
    // Any node but the root is edited as a department through the base checks.
    if (SelectedNode() != QXTreeView->Root()) {
        companyEdit_ = false;
        Query->ActiveControl = NameEdit->objectName();
        TCategoryTreeForm::EditClick();
        return;
    }
    companyEdit_ = true;
    Panels->setCurrentWidget(CompanyPanel);
    Query->ActiveControl = CompanyNameEdit->objectName();
    // Edits the loaded row unless the query is open and empty; a closed query also takes the edit
    // path.
    if (!Query->IsOpen() || !Query->IsEmpty()) {
        TQXDForm::EditClick();
    } else {
        // No company row yet: editing the root writes it.
        TQXDForm::AddClick();
        if (Query->State() == TQXQuery::Insert)
            Query->SetFieldText("ORDER_ID", "1");
    }
    ShowPanel();
}

void TDeptForm::SaveClick()
{
    if (companyEdit_ && Query->IsEditing()) {
        // The company row is always written as G001 under G002, whatever the insert rules filled
        // in.
        Query->SetFieldText("COMPANY_ID", "G001");
        Query->SetFieldText("PRIOR_ID", "G002");
    }
    // The name's messages name the field shown: 单位名称 or 部门名称.
    for (TFieldsData& rule : FieldsData) {
        // Set on every save because the same field rules serve both panels.
        if (rule.FieldName == "COMPANY_NAME")
            rule.Caption = companyEdit_ ? "单位名称" : "部门名称";
    }
    Query->SetFieldRules(FieldsData);
    TCategoryTreeForm::SaveClick();
    ShowPanel();
}

void TDeptForm::UpdateTreeAfterSave(bool inserted, const QString& savedId, const QString& name)
{
    // A department save updates the tree as the base does; a company save adds no node and only
    // relabels the root.
    if (!companyEdit_) {
        TCategoryTreeForm::UpdateTreeAfterSave(inserted, savedId, name);
        return;
    }
    RefreshCompanySession();
    QTreeWidgetItem* root = QXTreeView->Root();
    root->setText(0, SessionCompanyName);
    QXTreeView->SetNodeName(root, SessionCompanyName);
    QXTreeView->RootName = SessionCompanyName;
}

// The company's particulars that reports and the main window show, from the
// row just saved. They are taken after the first insert as well, so a new
// company row is printed with its telephone, fax and address at once.
void TDeptForm::RefreshCompanySession()
{
    // Values come from the query's current row after the base save and its reload.
    SessionCompanyName = Query->FieldText("COMPANY_NAME");
    CompanyPhone = Query->FieldText("COMPANY_PHONE");
    CompanyFax = Query->FieldText("COMPANY_FAX");
    CompanyAddress = Query->FieldText("COMPANY_ADDRESS");
    if (QWidget* main = TQXChild::MainWindow())
        main->setWindowTitle(SessionCompanyName + "Vekora");
}

bool TDeptForm::DeleteRefused()
{
    // The selected id plus every descendant id, so a reference to any department below also keeps
    // this one.
    const QStringList ids = QStringList{SelectedId()} + Tree().Table().DescendantIds(SelectedId());
    for (const TDeptReference& reference : DeptReferences) {
        if (TReferencingRows::Count(reference.Table, "COMPANY_ID", ids) > 0) {
            ShowInfo(reference.Message, this);
            return true;
        }
    }
    return false;
}

void TDeptForm::FillPrintList(bool numbered)
{
    PrintList->CloseData();
    PrintList->OpenData();
    TRecordModel* lines = PrintList->Model();
    // value(0) gives an empty string when a line has no extra value, so the phone column is then
    // blank.
    for (const TTreePrintLine& line : TTreePrintList::Build(Tree().Table(), SelectedId(), numbered, "NOTE", {"COMPANY_PHONE"})) {
        const int row = lines->AppendEmptyRow();
        lines->SetValue(row, 0, line.Name);
        lines->SetValue(row, 1, line.More.value(0));
        lines->SetValue(row, 2, line.Note);
    }
    PrintList->First();
}

TPrevForm* TDeptForm::Preview(bool numberColumn)
{
    auto* preview = new TPrevForm(this);
    auto* report = new TReport(preview);
    report->Name = numberColumn ? "RepDeptOrder" : "RepDept";
    report->ReportTitle = "单位部门资料";
    report->HeaderLines << TReportHeaderLine{SessionCompanyName, Qt::AlignLeft};
    if (numberColumn)
        report->Columns << TReportColumn::Numbering(15);
    // With a number column the name heading reads 名称, otherwise 部门名称; the remark is exported but
    // not printed.
    report->Columns << TReportColumn::Field(numberColumn ? "名称" : "部门名称", "COMPANY_NAME", 110)
                    << TReportColumn::Field("联系电话", "COMPANY_PHONE", 65);
    report->DataSet = PrintList;
    report->OnStartPage = [](TReport& page, int) { page.SetMinDetailLines(35); };
    preview->LoadMargins(*report, 20, 20);
    preview->SetExport(PrintList, numberColumn ? "单位部门资料" : "公司部门组织结构报表",
                       {{"COMPANY_NAME", {}, "部门名称"}, {"COMPANY_PHONE", {}, "电话"}, {"NOTE", {}, "备注"}}, {}, {},
                       false);
    preview->ShowReport(*report);
    return preview;
}
