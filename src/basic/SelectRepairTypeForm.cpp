/*
 * Hands TSelectTreeForm the fixed description of the repair-category tree picker.
 */
#include "SelectRepairTypeForm.h"

namespace {

const TSelectTree& Description()
{
    // Built once on first call and shared by every instance.
    static const TSelectTree picker{"SelectRepairTypeForm", "车辆维修类别选择窗口", TTree::RepairTypes, "维修类别", "必须选择一个维修类别节点", TSelectTree::TFindGives::Subtree};
    return picker;
}

} // namespace

TSelectRepairTypeForm::TSelectRepairTypeForm(QWidget* parent) : TSelectTreeForm(Description(), parent)
{
}
