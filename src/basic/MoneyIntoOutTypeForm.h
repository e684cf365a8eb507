#pragma once

#include "CategoryTreeForm.h"

// The tree of money categories (帐款类别); a category's money names go with
// it when it is deleted.
class TMoneyIntoOutTypeForm : public TCategoryTreeForm
{
    Q_OBJECT

public:
    explicit TMoneyIntoOutTypeForm(QWidget* owner = nullptr)
        : TCategoryTreeForm(TCategoryTree::MoneyTypes(), owner)
    {
    }
};
