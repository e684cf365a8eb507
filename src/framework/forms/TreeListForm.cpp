/*
 * Drives a list screen filtered by a category tree. Picking a node loads the grid with rows from
 * that category's subtree, narrowed by the current find, and a banner shows that find.
 * ListStatement builds the SQL from the screen's ListHead, the subtree condition, the find and the
 * chosen ordering. LoadList and FindClick run that SQL and record which node was loaded, so
 * picking the same node again does not query again. The form also fills the chosen category into
 * new rows, flips row status for 审核 and 重置, and moves rows through the screen's picker.
 */
#include "TreeListForm.h"

#include "AskChoice.h"
#include "ControlTag.h"
#include "FindFormDialog.h"
#include "MessageBoxes.h"
#include "QXDataSource.h"
#include "QXNDBGrid.h"
#include "QXQuery.h"
#include "QXTreeView.h"
#include "RowMarks.h"
#include "RunFindQuery.h"
#include "SelectTreeForm.h"
#include "StampFields.h"
#include "SubtreeCondition.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// A condition no row meets: the list opens empty.
const QString NoRows = "1 = 0";
const QString HiddenText = "查找条件：不显示数据";

} // namespace

TTreeListForm::TTreeListForm(const TTreeListTerms& terms, QWidget* owner)
    : TQXDForm(owner),
      FindBanner(new QLabel(Panel1)),
      QXTreeView(new TQXTreeView(Panel1)),
      DBGrid1(new TQXNDBGrid(Panel1)),
      FindFormDialog(new TFindFormDialog(this)),
      terms_(terms),
      ordering_(terms.InitialOrdering),
      selectedName_(terms.RootCaption)
{
    for (QToolButton* button : {button_First, button_Prior, button_next, button_Last, Button_Other, button_check})
        button->setVisible(true);
    Button_Other->setText("移动");
    button_check->setText("审核");
    FindBanner->setObjectName("FindBanner");
    FindBanner->setAlignment(Qt::AlignCenter);
    QXTreeView->setObjectName("QXTreeView");
    // The state reaction disables the tree while the data set is being edited, so the category
    // cannot change under an unsaved row.
    SetTag(QXTreeView, tagLockedWhileEditing);
    DBGrid1->setObjectName("DBGrid1");
    BrowseControl = DBGrid1;
    FindFormDialog->Caption = terms.FindCaption;

    // The check button's caption follows the current row after every scroll and every open.
    QXTreeView->OnChange = [this](QTreeWidgetItem* node) { SelectNode(node); };
    DS->OnStateChange = [this] { StateChanged(); };
    Query->AfterScroll = [this] { ShowCheckCaption(); };
    Query->AfterOpen = [this] { ShowCheckCaption(); };
    ColourRows();
}

void TTreeListForm::ColourRows()
{
    // The callback only forwards to the virtual RowMark, so a screen's override takes effect.
    TRowMarks::Install(*DBGrid1, *Query, [this](int row, QColor& background, QColor& selectedText) {
        return RowMark(row, background, selectedText);
    });
}

bool TTreeListForm::RowMark(int row, QColor& background, QColor& selectedText) const
{
    return TRowMarks::OpenRow(*Query, row, terms_.OpenStatus, background, selectedText);
}

void TTreeListForm::RunForRow(QPushButton* button, const QString& emptyMessage, const std::function<void()>& run)
{
    // While editing nothing happens at all, not even the message.
    if (Query->IsEditing())
        return;
    if (!Query->IsOpen() || Query->IsEmpty()) {
        if (!emptyMessage.isEmpty())
            ShowInfo(emptyMessage, this);
        return;
    }
    if (!run)
        return;
    // The button is enabled again after the run, even if it was disabled before the call.
    button->setEnabled(false);
    run();
    button->setEnabled(true);
}

void TTreeListForm::LayOut(QWidget* fields, const QList<QPushButton*>& buttons)
{
    auto* right = new QVBoxLayout;
    right->addWidget(fields);
    right->addWidget(DBGrid1, 1);
    auto* row = new QHBoxLayout;
    for (QPushButton* button : buttons) {
        button->setFocusPolicy(Qt::NoFocus);
        row->addWidget(button);
    }
    row->addStretch(1);
    right->addLayout(row);
    auto* sides = new QHBoxLayout;
    sides->addWidget(QXTreeView, 1);
    // The tree and the right-hand side share the width in the ratio 1 : 4.
    sides->addLayout(right, 4);
    auto* layout = new QVBoxLayout(Panel1);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(FindBanner);
    layout->addLayout(sides, 1);
    QXTreeView->setMinimumWidth(160);
    const int height = StartScreenWidth > 695 ? 670 : 646;
    setMinimumSize(1000, height);
    resize(1000, height);
}

void TTreeListForm::FormShow()
{
    TQXDForm::FormShow();
    // The rules are built after the base form's show and given to the query before any list is
    // loaded.
    InsertData = InsertRules();
    EditData = TStampFields::EditRules();
    Query->SetInsertRules(InsertData);
    Query->SetEditRules(EditData);
    Button_Other->setEnabled(editRight_);
    FindFormDialog->Color = DS->EditColor;
    ChooseOrdering();
    // Selection changes fired while the tree is being filled only record the node; the list is
    // loaded once, below.
    building_ = true;
    QXTreeView->ShowTreeTable(TTreeTable::Of(terms_.Tree), terms_.RootCaption);
    building_ = false;
    OfferAllData();
    if (FindFormDialog->Execute()) {
        find_ = FindFormDialog->Condition();
        ShowFind();
        LoadList(true);
        return;
    }
    // A cancelled find loads the list with NoRows. find_ then returns to its earlier value unless
    // ClosedFindHidesAll; in that case later node changes keep listing nothing and the banner
    // stays.
    const TFindCondition kept = find_;
    find_ = TFindCondition{NoRows, {}, {}};
    LoadList(true);
    if (!terms_.ClosedFindHidesAll)
        find_ = kept;
    FindBanner->setText(HiddenText);
}

void TTreeListForm::ChooseOrdering()
{
    TListOrdering::Choose(terms_.Orderings, ordering_);
}

void TTreeListForm::SelectNode(QTreeWidgetItem* node)
{
    selectedNode_ = node;
    // With no node the list is closed, and the id and name fall back to their starting values
    // without a load.
    if (!node) {
        Query->CloseData();
        selectedId_ = "G001";
        selectedName_ = terms_.RootCaption;
        return;
    }
    selectedId_ = QXTreeView->NodeId(node);
    selectedName_ = QXTreeView->NodeName(node);
    if (!building_)
        LoadList(false);
}

QString TTreeListForm::ListStatement(const TFindCondition& find, TParams& params) const
{
    // The root, or no node at all, means no subtree condition, so every category is listed.
    const bool root = !selectedNode_ || selectedNode_ == QXTreeView->Root();
    const TSubtreeCondition scope = root ? TSubtreeCondition{}
                                         : TSubtreeCondition::RowsOf(TTreeTable::Of(terms_.Tree), terms_.TreeColumn,
                                                                     selectedId_, false);
    params = scope.Params;
    params.insert(find.Params);
    QStringList conditions;
    if (!scope.IsEmpty())
        conditions << scope.Sql;
    if (!find.IsEmpty())
        conditions << find.Sql;
    QString sql = ListHead();
    // With a head that has no condition of its own, a chosen node and a find, the result is head +
    // " WHERE " + subtree + " AND " + find + " " + ordering. With the root and no find, only the
    // ordering follows the head.
    if (!conditions.isEmpty())
        sql += (ListHeadHasCondition() ? " AND " : " WHERE ") + conditions.join(" AND ");
    return sql + " " + ordering_;
}

void TTreeListForm::LoadList(bool force)
{
    if (Query->IsEditing())
        return;
    // Unless forced, picking the node that is already loaded into an open query does not query
    // again.
    if (!force && Query->IsOpen() && loadedId_ == selectedId_)
        return;
    TParams params;
    const QString sql = ListStatement(find_, params);
    Query->CloseData();
    Query->SetSqlText(sql);
    Query->Params = params;
    Query->OpenData();
    loadedId_ = selectedId_;
    // Without a find a category lists all its rows: the banner no longer
    // says that nothing is shown.
    if (find_.IsEmpty() && FindBanner->text() == HiddenText)
        FindBanner->clear();
}

bool TTreeListForm::HasRows() const
{
    return Query->IsOpen() && !Query->IsEmpty() && !Query->IsEditing();
}

void TTreeListForm::StateChanged()
{
    // While the row is being edited, 移动 is disabled whatever editRight_ says.
    Button_Other->setEnabled(!Query->IsEditing() && editRight_);
    ShowCheckCaption();
}

void TTreeListForm::ShowCheckCaption()
{
    // The status is trimmed before comparing, so trailing spaces in the stored value do not affect
    // the match.
    const bool checked = Query->IsOpen() && !Query->IsEmpty()
                         && Query->FieldText("STATUS").trimmed() == terms_.CheckedStatus;
    button_check->setText(checked ? "重置" : "审核");
}

void TTreeListForm::AddClick()
{
    // A new row needs a concrete category, so an empty tree, no selection and the root are each
    // refused with the screen's message.
    if (QXTreeView->Root() && QXTreeView->Root()->childCount() == 0) {
        ShowInfo(terms_.NoCategoriesMessage, this);
        return;
    }
    if (!selectedNode_ || selectedNode_ == QXTreeView->Root()) {
        ShowInfo(selectedNode_ ? terms_.AddRootMessage : terms_.AddNoNodeMessage, this);
        return;
    }
    // A closed list is loaded first, so the insert happens in an open query.
    if (!Query->IsOpen())
        LoadList(true);
    TQXDForm::AddClick();
    // If the base add did not reach insert state, the category fields are left alone.
    if (Query->State() != TQXQuery::Insert)
        return;
    Query->SetFieldText(terms_.TypeIdField, selectedId_);
    Query->SetFieldText(terms_.TypeNameField, selectedName_);
}

// The rights were checked by the tool bar; 审核 sets the checked status and
// 重置 the open one, saved at once with the verify stamps.
void TTreeListForm::CheckClick()
{
    if (!HasRows())
        return;
    const bool checked = Query->FieldText("STATUS").trimmed() == terms_.CheckedStatus;
    // The status flips on each click: CheckedStatus goes back to OpenStatus, and any other status
    // becomes CheckedStatus. StatusChanged runs only when SetStatus reports success.
    if (Query->SetStatus(checked ? terms_.OpenStatus : terms_.CheckedStatus))
        StatusChanged();
    // The caption is refreshed even when the change failed.
    ShowCheckCaption();
}

void TTreeListForm::FindClick()
{
    if (Query->IsEditing())
        return;
    // A find needs a chosen node, but here the root counts as one.
    if (!selectedNode_) {
        ShowInfo(terms_.FindNoNodeMessage, this);
        return;
    }
    OfferAllData();
    if (!FindFormDialog->Execute())
        return;
    find_ = FindFormDialog->Condition();
    ShowFind();
    // The ordering may be changed before the query runs. The result goes through RunFindQuery
    // rather than LoadList and then counts as loaded for the current node.
    ChooseOrdering();
    TParams params;
    const QString sql = ListStatement(find_, params);
    RunFindQuery(*Query, sql, params);
    loadedId_ = selectedId_;
}

// 全部数据 lists the chosen category (at the start: every category)
// without any find.
void TTreeListForm::OfferAllData()
{
    TParams params;
    FindFormDialog->AllDataSql = ListStatement({}, params);
}

void TTreeListForm::ShowFind()
{
    FindBanner->setText(find_.IsEmpty() ? QString() : "查找条件：" + find_.Text);
}

void TTreeListForm::OtherClick()
{
    Move();
}

// Moves the row to the chosen category at once: saved without the status
// lock and the save checks, with the edit stamps.
void TTreeListForm::Move()
{
    if (Query->IsEditing())
        return;
    if (!Query->IsOpen() || Query->IsEmpty()) {
        ShowInfo(terms_.MoveEmptyMessage, this);
        return;
    }
    if (!terms_.CheckedMayMove && Query->FieldText("STATUS").trimmed() == terms_.CheckedStatus) {
        ShowInfo("状态是\"" + terms_.CheckedStatus + "\"的记录不能移动", this);
        return;
    }
    TSelectTreeForm* picker = CategoryPicker();
    // A cancelled picker, or picking the row's current category, ends the move without editing.
    if (picker->ShowModal() != QDialog::Accepted || picker->SelectedId == Query->FieldText(terms_.TypeIdField))
        return;
    // Unchecked is set only around the edit and save, and it is reset whether they succeed or not.
    Query->Unchecked = true;
    if (Query->EditRecord()) {
        Query->SetFieldText(terms_.TypeIdField, picker->SelectedId);
        Query->SetFieldText(terms_.TypeNameField, picker->SelectedName);
        // A failed save that leaves the row in editing is cancelled, so the query returns to
        // browsing with the old category.
        if (!Query->SaveRecord() && Query->IsEditing())
            Query->CancelRecord();
    }
    Query->Unchecked = false;
}
