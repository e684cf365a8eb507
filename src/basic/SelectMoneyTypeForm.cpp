/*
 * Hands TSelectTreeForm the fixed description of the money-category tree picker.
 */
#include "SelectMoneyTypeForm.h"

namespace {

const TSelectTree& Description()
{
    // Built once on first call and shared by every instance.
    static const TSelectTree picker{"SelectMoneyTypeForm", "资金帐款类别选择窗口", TTree::MoneyTypes, "帐款类别", "必须选择一个帐款类别节点", TSelectTree::TFindGives::Subtree};
    return picker;
}

} // namespace

TSelectMoneyTypeForm::TSelectMoneyTypeForm(QWidget* parent) : TSelectTreeForm(Description(), parent)
{
}
