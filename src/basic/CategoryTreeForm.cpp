#include "CategoryTreeForm.h"

#include "CategoryPrintList.h"
#include "DataControl.h"
#include "MessageBoxes.h"
#include "QXDBEdit.h"
#include "QXDataSource.h"
#include "QXQuery.h"
#include "PrevForm.h"
#include "QXTreeView.h"
#include "Report.h"
#include "SelectReportForm.h"
#include "QueryShortcuts.h"
#include "Session.h"
#include "SqlDialect.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int MaxLevel = 4;

TQXDBEdit* FieldEdit(QWidget* parent, TQXDataSource* source, const QString& field, int tag = 0)
{
    auto* edit = new TQXDBEdit(parent);
    edit->setObjectName("edit_" + field);
    edit->Bind(source, field);
    SetTag(edit, tag);
    return edit;
}

} // namespace

TCategoryTreeForm::TCategoryTreeForm(const TCategoryTree& tree, QWidget* owner)
    : TQXDForm(owner), QXTreeView(new TQXTreeView(Panel1)), PrintList(new TQXQuery(this)), tree_(tree)
{
    setObjectName(tree.ScreenName);
    setWindowTitle(tree.Caption);
    ComposeName = "基本数据录入编辑";
    ProgramName = tree.ProgramName;
    button_find->setVisible(false);
    button_print->setVisible(tree.PrintButtonShown);
    BuildControls();
    SetRules();

    QXTreeView->RootId = "G001";
    QXTreeView->RootName = tree.Word;
    QXTreeView->OnExpanding = [this](QTreeWidgetItem* node) { SetLevelQueries(node); };
    QXTreeView->OnChange = [this](QTreeWidgetItem* node) { SelectNode(node); };
    // The root shows as expandable before anything is read.
    QXTreeView->SetLevelQuery(TQXTreeView::ChildCount, QString(""), 0, {}, "A");
    QXTreeView->BuildRoot();
    QXTreeView->setCurrentItem(QXTreeView->Root());

    PrintList->setObjectName("PrintList");
    PrintList->Tag = 1; // a scratch list: it never holds an edit
    PrintList->SetSqlText("SELECT " + tree.NameColumn + ",NOTE FROM " + tree.Table + " WHERE 1 = 0");
    PrintList->OpenData();
}

void TCategoryTreeForm::BuildControls()
{
    QXTreeView->setObjectName("QXTreeView");
    SetTag(QXTreeView, 30); // no other category can be chosen during an edit
    QXTreeView->setMinimumWidth(300);

    NameEdit = FieldEdit(Panel1, DS, tree_.NameColumn);
    NoteEdit = FieldEdit(Panel1, DS, "NOTE");
    OrderEdit = FieldEdit(Panel1, DS, "ORDER_ID");
    OrderEdit->SetEditType(TEditType::etInteger);
    EditNameEdit = FieldEdit(Panel1, DS, "EDIT_NAME", 4);
    EditDateEdit = FieldEdit(Panel1, DS, "EDIT_DATE", 4);
    CreateNameEdit = FieldEdit(Panel1, DS, "CREATE_NAME", 4);
    CreateDateEdit = FieldEdit(Panel1, DS, "CREATE_DATE", 4);
    Query->ActiveControl = NameEdit->objectName();

    auto* fields = new QGroupBox(Panel1);
    auto* upper = new QFormLayout(fields);
    upper->addRow(tree_.Word, NameEdit);
    upper->addRow("备注", NoteEdit);
    upper->addRow("序号", OrderEdit);
    auto* stamps = new QGroupBox(Panel1);
    auto* lower = new QFormLayout(stamps);
    lower->addRow("修改人员", EditNameEdit);
    lower->addRow("修改日期", EditDateEdit);
    lower->addRow("建档人员", CreateNameEdit);
    lower->addRow("建档日期", CreateDateEdit);

    auto* right = new QVBoxLayout;
    right->addWidget(fields);
    right->addStretch();
    right->addWidget(stamps);
    auto* layout = new QHBoxLayout(Panel1);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(QXTreeView, 1);
    layout->addLayout(right, 1);
}

void TCategoryTreeForm::SetRules()
{
    const QString id = tree_.IdColumn;
    Query->SetTableName(tree_.Table);
    const QStringList columns{id, tree_.NameColumn, "PRIOR_ID", "ORDER_ID", "NOTE",
                              "EDIT_NAME", "EDIT_DATE", "CREATE_NAME", "CREATE_DATE"};
    Query->UpdateSql = TUpdateSql::ForTable(tree_.Table, columns, {id});
    FieldsData = {{.FieldName = "ORDER_ID", .Caption = "序号", .DataType = "C", .Required = true},
                  {.FieldName = id, .Caption = "纪录编号", .DataType = "C"},
                  {.FieldName = tree_.NameColumn, .Caption = tree_.Word, .DataType = "C", .Required = true},
                  {.FieldName = "NOTE", .Caption = "备注", .DataType = "C"},
                  {.FieldName = "CREATE_NAME", .Caption = "建档人员", .DataType = "C"},
                  {.FieldName = "CREATE_DATE", .Caption = "建档日期", .DataType = "D"},
                  {.FieldName = "EDIT_NAME", .Caption = "修改人员", .DataType = "C"},
                  {.FieldName = "EDIT_DATE", .Caption = "修改日期", .DataType = "D"}};
    Query->SetFieldRules(FieldsData);

    const QString head = "SELECT " + id + " FROM " + tree_.Table + " WHERE ";
    TCheckData sibling;
    sibling.Fields = {{"PRIOR_ID", "PRIOR_ID", {}, {}, "C"}, {"ORDER_ID", "ORDER_ID", {}, {}, "C"}};
    sibling.Message = "序号重复";
    sibling.TriggerField = "ORDER_ID";
    sibling.Control = OrderEdit;
    sibling.SelectSql = head;
    sibling.MustNotExist = true;
    TCheckData unique;
    unique.Fields = {{id, id, {}, {}, "C"}};
    unique.Message = "纪录编号重复";
    unique.TriggerField = id;
    unique.SelectSql = head;
    unique.MustNotExist = true;
    Query->SetCheckRules({sibling, unique});
}

void TCategoryTreeForm::FormShow()
{
    TQXDForm::FormShow();
    InsertData = {{.FieldName = tree_.IdColumn, .Caption = "纪录编号", .Width = 12, .Kind = "T", .Prefix = tree_.IdPrefix},
                  {.FieldName = "CREATE_NAME", .Caption = "建档人员", .Value = SessionUserName, .Kind = "A"},
                  {.FieldName = "CREATE_DATE", .Caption = "建档日期", .Value = WorkDate, .Kind = "A"},
                  {.FieldName = "ORDER_ID", .Caption = "序号", .Kind = "C"}};
    orderRule_ = static_cast<int>(InsertData.size()) - 1;
    EditData = {{"EDIT_NAME", {}, SessionUserName}, {"EDIT_DATE", {}, WorkDate}};
    Query->SetInsertRules(InsertData);
    Query->SetEditRules(EditData);
    QXTreeView->setFocus();
}

void TCategoryTreeForm::SetLevelQueries(QTreeWidgetItem* node)
{
    const int level = TQXTreeView::Level(node);
    const QString list = "SELECT " + tree_.IdColumn + "," + tree_.NameColumn + ",ORDER_ID FROM " + tree_.Table
                         + " WHERE PRIOR_ID = ";
    if (level == 0)
        QXTreeView->SetLevelQuery(TQXTreeView::Children, list + "'G001'", 0, {}, {}, " ORDER BY ORDER_ID");
    else
        QXTreeView->SetLevelQuery(TQXTreeView::Children, list, 0, {}, "C", " ORDER BY ORDER_ID");
    if (level < MaxLevel)
        QXTreeView->SetLevelQuery(TQXTreeView::ChildCount,
                                  "SELECT Count(" + tree_.IdColumn + ") FROM " + tree_.Table + " WHERE PRIOR_ID = ",
                                  0, {}, "C");
    else
        QXTreeView->SetLevelQuery(TQXTreeView::ChildCount, QString());
}

void TCategoryTreeForm::SelectNode(QTreeWidgetItem* node)
{
    selectedNode_ = node;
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
    if (Query->IsEditing())
        return;
    if (Query->IsOpen() && Query->RecordCount() == 1 && Query->FieldText(tree_.IdColumn) == selectedId_)
        return;
    Query->CloseData();
    Query->SetSqlText("SELECT  *  FROM  " + tree_.Table + " WHERE  " + tree_.IdColumn + " = :ID ORDER BY ORDER_ID");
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
    if (TQXTreeView::Level(selectedNode_) >= MaxLevel) {
        ShowInfo(tree_.DepthMessage, this);
        return;
    }
    // New categories are numbered among the siblings under the selected node.
    InsertData[orderRule_].Condition = "  PRIOR_ID = " + TSqlDialect::Literal(selectedId_);
    Query->SetInsertRules(InsertData);
    TQXDForm::AddClick();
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
    const bool inserting = Query->State() == TQXQuery::Insert;
    TQXDForm::SaveClick();
    if (Query->IsEditing())
        return; // refused: the record stays for correcting
    const QString name = NameEdit->text().trimmed();
    const QString savedId = Query->FieldText(tree_.IdColumn);
    const bool saved = Query->Succeeded;
    ShowSelected();
    if (saved)
        UpdateTreeAfterSave(inserting, savedId, name);
}

void TCategoryTreeForm::UpdateTreeAfterSave(bool inserted, const QString& savedId, const QString& name)
{
    if (inserted) {
        QXTreeView->AddChild(selectedNode_, name, savedId);
        return;
    }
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
    if (selectedNode_ == QXTreeView->Root()) {
        ShowInfo("根节点不能删除", this);
        return;
    }
    if (selectedNode_->childCount() > 0) {
        ShowInfo(tree_.SubcategoryMessage, this);
        return;
    }
    const double uses = QueryNumber(MainDatabaseName,
                                    "SELECT COUNT(" + tree_.IdColumn + ") FROM " + tree_.InUseTable + " WHERE "
                                        + tree_.IdColumn + " =:ID",
                                    {{"ID", selectedId_}});
    if (uses > 0) {
        ShowInfo(tree_.InUseMessage, this);
        return;
    }
    TQXDForm::DeleteClick();
    if (Query->Succeeded)
        QXTreeView->DeleteNode(selectedNode_, false);
}

void TCategoryTreeForm::FillPrintList(bool numbered)
{
    PrintList->CloseData();
    PrintList->OpenData();
    TRecordModel* lines = PrintList->Model();
    for (const TCategoryPrintLine& line : TCategoryPrintList::Build(tree_, selectedId_, numbered)) {
        const int row = lines->AppendEmptyRow();
        lines->SetValue(row, 0, line.Name);
        lines->SetValue(row, 1, line.Note);
    }
    PrintList->First();
}

void TCategoryTreeForm::PrintClick()
{
    if (!selectedNode_)
        return;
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
    if (numberColumn)
        report->Columns << TReportColumn::Numbering(15);
    report->Columns << TReportColumn::Field(tree_.Word, tree_.NameColumn, 110)
                    << TReportColumn::Field("备注", "NOTE", 65);
    report->DataSet = PrintList;
    report->OnStartPage = [](TReport& page, int) { page.SetMinDetailLines(35); };
    preview->LoadMargins(*report, 20, 20);
    preview->SetExport(PrintList, tree_.ReportTitle, {{tree_.NameColumn, {}, tree_.Word}, {"NOTE", {}, "备注"}}, {}, {},
                       false);
    preview->ShowReport(*report);
    return preview;
}
