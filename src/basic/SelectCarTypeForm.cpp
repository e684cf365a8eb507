/*
 * Configures the vehicle-category picker with its name, title, tree, caption and empty-selection
 * message.
 */
#include "SelectCarTypeForm.h"

namespace {

const TSelectTree& Description()
{
    static const TSelectTree picker{"SelectCarTypeForm", "车辆类别选择窗口", TTree::CarTypes, "车辆类别", "必须选择一个车辆类别节点", TSelectTree::TFindGives::Id};
    return picker;
}

} // namespace

TSelectCarTypeForm::TSelectCarTypeForm(QWidget* parent) : TSelectTreeForm(Description(), parent)
{
}
