/*
 * Runs the edit screen of one category tree: the tree view on the left picks a category and the
 * query on the right loads, edits, saves and deletes that one row. A node change goes through
 * SelectNode, which stores the node and its id and reloads the query through ShowSelected; add,
 * edit, save and delete all act on that stored node and id. After a save or delete the form
 * updates the tree view itself instead of rereading the table. Printing fills the scratch
 * PrintList with the subtree's lines and hands it to a report preview. The virtual hooks let the
 * department screen change the delete guard, the tree update after a save, the print list and the
 * preview.
 */
#include "CategoryTreeForm.h"

#include "ControlTag.h"
#include "MessageBoxes.h"
#include "QXDBEdit.h"
#include "QXDataSource.h"
#include "QXQuery.h"
#include "PrevForm.h"
#include "QXTreeView.h"
#include "Report.h"
#include "SelectReportForm.h"
#include "ReferencingRows.h"
#include "Session.h"
#include "SqlDialect.h"
#include "StampFields.h"
#include "TreePrintList.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

// The tree is kept by reference, so it must outlive the form; the static accessors of
// TCategoryTree give such references.
TCategoryTreeForm::TCategoryTreeForm(const TCategoryTree& tree, QWidget* owner)
    : TQXDForm(owner), QXTreeView(new TQXTreeView(Panel1)), PrintList(new TQXQuery(this)), tree_(tree)
{
    setObjectName(tree.ScreenName);
    setWindowTitle(tree.Caption);
    ComposeName = "基本数据录入编辑";
    ProgramName = tree.ProgramName;
    button_find->setVisible(false);
    button_print->setVisible(tree.PrintButtonShown);
    FunctionKeys().ActWhenHidden(Qt::Key_F11);
    for (QToolButton* navigation : {button_First, button_Prior, button_next, button_Last})
        navigation->setVisible(true);
    // The edits must exist before SetRules, which attaches two check rules to them.
    BuildControls();
    SetRules();

    // Hooked before ShowTreeTable fills the view, so node changes pass through SelectNode.
    QXTreeView->OnChange = [this](QTreeWidgetItem* node) { SelectNode(node); };
    QXTreeView->ShowTreeTable(tree.Table(), tree.Word);

    PrintList->setObjectName("PrintList");
    PrintList->Tag = 1; // a scratch list: it never holds an edit
    // WHERE 1 = 0 opens the list with the name and NOTE columns but no rows; FillPrintList appends
    // rows in that column order.
    PrintList->SetSqlText("SELECT " + tree.Table().NameColumn + ",NOTE FROM " + tree.Table().Table + " WHERE 1 = 0");
    PrintList->OpenData();
}

void TCategoryTreeForm::BuildControls()
{
    QXTreeView->setObjectName("QXTreeView");
    SetTag(QXTreeView, tagLockedWhileEditing);
    BrowseControl = QXTreeView;
    QXTreeView->setMinimumWidth(300);

    NameEdit = TQXDBEdit::ForField(Panel1, DS, tree_.Table().NameColumn);
    NoteEdit = TQXDBEdit::ForField(Panel1, DS, "NOTE");
    OrderEdit = TQXDBEdit::ForField(Panel1, DS, "ORDER_ID");
    OrderEdit->SetEditType(TEditType::etInteger);
    // The query knows its active control by object name.
    Query->ActiveControl = NameEdit->objectName();

    auto* fields = new QGroupBox(Panel1);
    FieldsBox = fields;
    auto* upper = new QFormLayout(fields);
    upper->addRow(tree_.Word, NameEdit);
    upper->addRow("备注", NoteEdit);
    upper->addRow("序号", OrderEdit);

    auto* right = new QVBoxLayout;
    right->addWidget(fields);
    right->addStretch();
    right->addWidget(TStampFields::AddEdits(Panel1, DS));
    auto* layout = new QHBoxLayout(Panel1);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(QXTreeView, 1);
    layout->addLayout(right, 1);
}

void TCategoryTreeForm::SetRules()
{
    Query->SetTableName(tree_.Table().Table);
    Query->UpdateSql = tree_.UpdateSql();
    FieldsData = tree_.FieldRules();
    Query->SetFieldRules(FieldsData);
    TCheckDataArray checks = tree_.CheckRules();
    // Indexes follow the order of CheckRules: a duplicate position points at the order edit, a
    // duplicate name at the name edit; the id check keeps no control.
    checks[0].Control = OrderEdit;
    checks[2].Control = NameEdit;
    Query->SetCheckRules(checks);

    // Only a tree with a detail table, the money types among the shown trees, has its detail rows
    // handled by the query with the category's id as key.
    if (!tree_.DetailTable.isEmpty()) {
        Query->DetailTable = tree_.DetailTable;
        Query->KeyValue = tree_.Table().IdColumn;
        Query->DetailDError = tree_.DetailWords;
    }
}

void TCategoryTreeForm::FormShow()
{
    TQXDForm::FormShow();
    // InsertData is kept as a member so AddClick can rewrite its ORDER_ID condition for the chosen
    // parent before each add.
    InsertData = tree_.InsertRules();
    EditData = TStampFields::EditRules();
    Query->SetInsertRules(InsertData);
    Query->SetEditRules(EditData);
    QXTreeView->setFocus();
}

void TCategoryTreeForm::SelectNode(QTreeWidgetItem* node)
{
    selectedNode_ = node;
    // With no node the id falls back to G001 and the query is closed, so the right side shows
    // nothing.
    selectedId_ = node ? QXTreeView->NodeId(node) : QString("G001");
    if (!node) {
        Query->CloseData();
        return;
    }
    ShowSelected();
}

// The data set shows the selected category (nothing for the root).
void TCategoryTreeForm::ShowSelected()
{
    // While an edit runs the query keeps its record; reloading would drop the unsaved changes.
    if (Query->IsEditing())
        return;
    // No reload when the one open row already is the selected category, as after saving that row.
    if (Query->IsOpen() && Query->RecordCount() == 1 && Query->FieldText(tree_.Table().IdColumn) == selectedId_)
        return;
    Query->CloseData();
    Query->SetSqlText("SELECT  *  FROM  " + tree_.Table().Table + " WHERE  " + tree_.Table().IdColumn
                      + " = :ID ORDER BY ORDER_ID");
    Query->Params = {{"ID", selectedId_}};
    Query->OpenData();
}

bool TCategoryTreeForm::NodeChosen()
{
    if (selectedNode_)
        return true;
    ShowInfo("必须选择一个节点", this);
    return false;
}

void TCategoryTreeForm::AddClick()
{
    if (!NodeChosen())
        return;
    // The level of the selected node decides, since the new row would sit one level below it.
    if (!tree_.Table().AllowsChildrenAt(TQXTreeView::Level(selectedNode_))) {
        ShowInfo(tree_.DepthMessage, this);
        return;
    }
    // New categories are numbered among the siblings under the selected node.
    TCategoryTree::NumberAmongSiblings(InsertData, selectedId_);
    // Passed again because the rules were changed after FormShow gave them to the query.
    Query->SetInsertRules(InsertData);
    TQXDForm::AddClick();
    // Only when the base add really entered insert mode does the new row get the selected node as
    // parent.
    if (Query->State() == TQXQuery::Insert)
        Query->SetFieldText("PRIOR_ID", selectedId_);
}

void TCategoryTreeForm::EditClick()
{
    if (!NodeChosen() || selectedNode_ == QXTreeView->Root())
        return;
    TQXDForm::EditClick();
}

void TCategoryTreeForm::SaveClick()
{
    // Read before the save, which leaves insert mode when it succeeds.
    const bool inserting = Query->State() == TQXQuery::Insert;
    TQXDForm::SaveClick();
    if (Query->IsEditing())
        return; // refused: the record stays for correcting
    // Name, id and outcome are read before ShowSelected, which may reload the query with the
    // selected node's row: after an insert the saved id differs from the selected one, so the new
    // child's values would otherwise be gone.
    const QString name = NameEdit->text().trimmed();
    const QString savedId = Query->FieldText(tree_.Table().IdColumn);
    const bool saved = Query->Succeeded;
    ShowSelected();
    if (saved)
        UpdateTreeAfterSave(inserting, savedId, name);
}

void TCategoryTreeForm::UpdateTreeAfterSave(bool inserted, const QString& savedId, const QString& name)
{
    if (inserted) {
        // The row was added under the selected node, so the view gains a child there with the
        // saved name and id.
        QXTreeView->AddChild(selectedNode_, name, savedId);
        return;
    }
    // An edit of the shown node renames it directly; otherwise every node carrying the saved id is
    // renamed.
    if (savedId == selectedId_ && selectedNode_) {
        selectedNode_->setText(0, name);
        QXTreeView->SetNodeName(selectedNode_, name);
    } else {
        QXTreeView->RenameNodes(savedId, name);
    }
}

void TCategoryTreeForm::DeleteClick()
{
    if (!NodeChosen())
        return;
    // Checked in order: root, children still in the table, then rows that use the category; each
    // refusal shows its message and stops.
    if (selectedNode_ == QXTreeView->Root()) {
        ShowInfo("根节点不能删除", this);
        return;
    }
    if (tree_.Table().ChildCount(selectedId_) > 0) {
        ShowInfo(tree_.SubcategoryMessage, this);
        return;
    }
    if (DeleteRefused())
        return;
    TQXDForm::DeleteClick();
    // The node leaves the view only when the delete went through.
    if (Query->Succeeded)
        QXTreeView->DeleteNode(selectedNode_, false);
}

bool TCategoryTreeForm::DeleteRefused()
{
    // Counts rows of the in-use table whose column named like the tree's id column holds the
    // selected id.
    if (TReferencingRows::Count(tree_.InUseTable, tree_.Table().IdColumn, selectedId_) == 0)
        return false;
    ShowInfo(tree_.InUseMessage, this);
    return true;
}

// The navigation buttons walk the tree's shown nodes, as the arrow keys do.
void TCategoryTreeForm::FirstClick()
{
    QXTreeView->setCurrentItem(QXTreeView->Root());
}

void TCategoryTreeForm::PriorClick()
{
    // itemAbove and itemBelow follow the shown order, so children of collapsed nodes are skipped.
    if (QTreeWidgetItem* above = QXTreeView->itemAbove(QXTreeView->currentItem()))
        QXTreeView->setCurrentItem(above);
}

void TCategoryTreeForm::NextClick()
{
    if (QTreeWidgetItem* below = QXTreeView->itemBelow(QXTreeView->currentItem()))
        QXTreeView->setCurrentItem(below);
}

void TCategoryTreeForm::LastClick()
{
    // Walks down from the root to the last shown node.
    QTreeWidgetItem* last = QXTreeView->Root();
    while (QTreeWidgetItem* below = QXTreeView->itemBelow(last))
        last = below;
    QXTreeView->setCurrentItem(last);
}

void TCategoryTreeForm::FillPrintList(bool numbered)
{
    // Closing and reopening empties the list, since its query selects no rows.
    PrintList->CloseData();
    PrintList->OpenData();
    TRecordModel* lines = PrintList->Model();
    for (const TTreePrintLine& line : TTreePrintList::Build(tree_.Table(), selectedId_, numbered)) {
        const int row = lines->AppendEmptyRow();
        lines->SetValue(row, 0, line.Name);
        lines->SetValue(row, 1, line.Note);
    }
    // Rewinds to the first line for the report.
    PrintList->First();
}

void TCategoryTreeForm::PrintClick()
{
    if (!selectedNode_)
        return;
    // A negative choice means the dialog was left; 0 prints without and 1 with a number column.
    const int choice = AskReportChoice("打印选择窗口", {"不打印序号", "打印序号"});
    if (choice < 0)
        return;
    const bool numberColumn = choice == 1;
    // The list without a number column numbers the categories in their names.
    FillPrintList(!numberColumn);
    if (numberColumn && PrintList->IsEmpty()) {
        ShowInfo("没有数据，不能打印", this);
        return;
    }
    Preview(numberColumn);
}

TPrevForm* TCategoryTreeForm::Preview(bool numberColumn)
{
    auto* preview = new TPrevForm(this);
    auto* report = new TReport(preview);
    report->Name = numberColumn ? "RepRegionOrder" : "RepRegion";
    report->ReportTitle = tree_.ReportTitle;
    report->HeaderLines << TReportHeaderLine{SessionCompanyName, Qt::AlignLeft};
    // The 15-wide number column comes before the name and remark columns.
    if (numberColumn)
        report->Columns << TReportColumn::Numbering(15);
    report->Columns << TReportColumn::Field(tree_.Word, tree_.Table().NameColumn, 110)
                    << TReportColumn::Field("备注", "NOTE", 65);
    report->DataSet = PrintList;
    // Every page is given at least 35 detail lines.
    report->OnStartPage = [](TReport& page, int) { page.SetMinDetailLines(35); };
    preview->LoadMargins(*report, 20, 20);
    // Exports the name and remark columns under the screen's own word and the remark caption.
    preview->SetExport(PrintList, tree_.ReportTitle, {{tree_.Table().NameColumn, {}, tree_.Word}, {"NOTE", {}, "备注"}},
                       {}, {},
                       false);
    preview->ShowReport(*report);
    return preview;
}
