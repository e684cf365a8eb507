#pragma once

#include "CategoryTreeForm.h"

// The tree of vehicle categories (车辆类别).
class TCarTypeForm : public TCategoryTreeForm
{
    Q_OBJECT

public:
    explicit TCarTypeForm(QWidget* owner = nullptr) : TCategoryTreeForm(TCategoryTree::CarTypes(), owner) {}
};
