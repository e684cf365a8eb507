/*
 * A modal dialog that lets the operator choose one node of a tree table. The constructor wires 确定
 * and a double-click on a node to OkClick, which accepts only when the tree has a selected node.
 * It also wires the tree's OnChange callback to NodeChanged, which keeps SelectedId and
 * SelectedName in step with the current node. ShowModal builds the tree on the first show only and
 * then runs the dialog; PickForFind wraps ShowModal for a find field and copies the choice into a
 * TFindPick. SelectedId and SelectedName start as the table's root id and root caption, so they
 * hold a value before any node change is reported.
 */
#include "SelectTreeForm.h"

#include "MessageBoxes.h"
#include "QXTreeView.h"
#include "SubtreeCondition.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

// The picker is kept by reference in picker_, so it must outlive the form.
TSelectTreeForm::TSelectTreeForm(const TSelectTree& picker, QWidget* parent)
    : TQXDialog(parent),
      QXTreeView(new TQXTreeView(this)),
      button_ok(new QPushButton("确定", this)),
      button_close(new QPushButton("关闭", this)),
      SelectedId(picker.Table().RootId),
      SelectedName(picker.RootCaption),
      picker_(picker)
{
    setObjectName(picker.ScreenName);
    setWindowTitle(picker.Caption);
    setWindowFlags(Qt::Dialog | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    QXTreeView->setObjectName("QXTreeView");
    button_ok->setObjectName("button_ok");
    button_close->setObjectName("button_close");
    // With auto-default off, Enter in the tree does not click whichever button last had focus.
    for (QPushButton* button : {button_ok, button_close})
        button->setAutoDefault(false);
    SetConfirmButton(button_ok);
    SetCloseButton(button_close);
    connect(button_ok, &QPushButton::clicked, this, [this] { OkClick(); });
    connect(button_close, &QPushButton::clicked, this, &QDialog::reject);
    // A double-click goes through the same no-selection check as 确定.
    connect(QXTreeView, &QTreeWidget::itemDoubleClicked, this, [this] { OkClick(); });
    // A null node reaches NodeChanged when the tree loses its current node.
    QXTreeView->OnChange = [this](QTreeWidgetItem* node) { NodeChanged(node); };

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(button_ok);
    buttons->addWidget(button_close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(QXTreeView, 1);
    layout->addLayout(buttons);
    resize(360, 460);
}

int TSelectTreeForm::ShowModal()
{
    PrepareShow();
    QXTreeView->setFocus();
    return RunModal();
}

bool TSelectTreeForm::PickForFind(const QString& alias, TFindPick& pick)
{
    if (ShowModal() != QDialog::Accepted)
        return false;
    pick.Value = SelectedName;
    pick.Id = SelectedId;
    // Sql and Params are cleared first, so a TFindPick reused from an earlier pick carries no old
    // condition when this picker gives no subtree.
    pick.Sql.clear();
    pick.Params.clear();
    if (picker_.FindGives == TSelectTree::TFindGives::Subtree) {
        const TSubtreeCondition condition = TSubtreeCondition::Of(picker_.Kind, SelectedId, alias);
        pick.Sql = condition.Sql;
        pick.Params = condition.Params;
    }
    return true;
}

void TSelectTreeForm::PrepareShow()
{
    // The tree is empty only before the first show; later shows keep the tree and its current node
    // as they were left.
    if (QXTreeView->topLevelItemCount() == 0)
        BuildTree(picker_.Table(), picker_.RootCaption);
}

void TSelectTreeForm::BuildTree(const TTreeTable& tree, const QString& rootName)
{
    QXTreeView->ClearTree();
    QXTreeView->ShowTreeTable(tree, rootName);
}

void TSelectTreeForm::SelectionCleared()
{
    SelectedId.clear();
    SelectedName.clear();
}

void TSelectTreeForm::NodeChanged(QTreeWidgetItem* node)
{
    if (!node) {
        // SelectionCleared is virtual, so a subclass can set other values for the empty case.
        SelectionCleared();
        return;
    }
    SelectedId = QXTreeView->NodeId(node);
    SelectedName = node->text(0);
}

void TSelectTreeForm::OkClick()
{
    if (!QXTreeView->SelectedNode()) {
        ShowInfo(picker_.NoSelectionMessage, this);
        return;
    }
    accept();
}

bool TSelectTreeForm::PreviewKey(QKeyEvent& key, QWidget*)
{
    // Only F12 with no modifier is taken, and it closes through the 关闭 button and so through
    // reject; any other key returns false.
    if (key.key() != Qt::Key_F12 || key.modifiers() != Qt::NoModifier)
        return false;
    button_close->click();
    return true;
}

void TSelectTreeForm::showEvent(QShowEvent* event)
{
    TQXDialog::showEvent(event);
    // The dialog is re-centred on every show, after the base show handling.
    CentreOnScreen();
}
