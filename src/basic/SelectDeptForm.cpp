/*
 * Sets up the department picker and moves its tree back to the given root before a show.
 */
#include "SelectDeptForm.h"

namespace {

const TSelectTree& Description()
{
    static const TSelectTree picker{"SelectDeptForm", "部门选择窗口", TTree::Departments, "",
                                    "必须选择一个业务单位节点", TSelectTree::TFindGives::Subtree};
    return picker;
}

} // namespace

TSelectDeptForm::TSelectDeptForm(QWidget* parent) : TSelectTreeForm(Description(), parent)
{
    // Emptied so that the first PrepareShow always builds the tree from DeptRootId.
    SelectedId.clear();
}

void TSelectDeptForm::PrepareShow()
{
    // After the root was chosen the existing tree is kept. Any other choice rebuilds the tree and
    // resets the selection to the root.
    if (SelectedId == DeptRootId)
        return;
    TTreeTable tree = Picker().Table(); // its root moved to DeptRootId
    tree.RootId = DeptRootId;
    BuildTree(tree, DeptRootName);
    SelectedId = DeptRootId;
    SelectedName = DeptRootName;
}

void TSelectDeptForm::SelectionCleared()
{
    SelectedId = DeptRootId;
    SelectedName = DeptRootName;
}
