/*
 * Hands TSelectTreeForm the fixed description of the work-category tree picker.
 */
#include "SelectWorkTypeForm.h"

namespace {

const TSelectTree& Description()
{
    // Built once on first call and shared by every instance.
    static const TSelectTree picker{"SelectWorkTypeForm", "车辆工作任务类别选择窗口", TTree::WorkTypes, "工作类别", "必须选择一个工作类别节点", TSelectTree::TFindGives::Subtree};
    return picker;
}

} // namespace

TSelectWorkTypeForm::TSelectWorkTypeForm(QWidget* parent) : TSelectTreeForm(Description(), parent)
{
}
