#pragma once

#include "FindPick.h"
#include "QXDialog.h"
#include "SelectTree.h"

class QPushButton;
class QTreeWidgetItem;
class TQXTreeView;

// A picker of one node of a tree kept in a table: the read-only tree above,
// 确定 and 关闭 below. ShowModal gives QDialog::Accepted after 确定 (or a
// double-click on a node), and the caller reads SelectedId and
// SelectedName; the root counts as a choice. A screen keeps its picker and
// reuses it: the tree and the selection stay as they were left.
class TSelectTreeForm : public TQXDialog
{
    Q_OBJECT

public:
    TSelectTreeForm(const TSelectTree& picker, QWidget* parent = nullptr);

    TQXTreeView* QXTreeView;
    QPushButton* button_ok;
    QPushButton* button_close;
    QString SelectedId;
    QString SelectedName;

    const TSelectTree& Picker() const { return picker_; }

    int ShowModal();
    // For a find dialog's field with this picker: shows the picker and, on
    // 确定, hands back the chosen name and id, and for a subtree picker the
    // condition on the id column (with `alias` before it when given).
    bool PickForFind(const QString& alias, TFindPick& pick);

protected:
    // Before each show: the tree is built at the first show only.
    virtual void PrepareShow();
    // The values SelectedId and SelectedName take when nothing is selected.
    virtual void SelectionCleared();
    // Shows the tree from `tree`'s root, captioned `rootName`, and selects
    // the root.
    void BuildTree(const TTreeTable& tree, const QString& rootName);

    bool PreviewKey(QKeyEvent& key, QWidget* target) override;
    void showEvent(QShowEvent* event) override;

private:
    void NodeChanged(QTreeWidgetItem* node);
    void OkClick();

    const TSelectTree& picker_;
};
