#pragma once

#include "CategoryTreeForm.h"

// The tree of work-task categories (工作类别).
class TCarWorkTypeForm : public TCategoryTreeForm
{
    Q_OBJECT

public:
    explicit TCarWorkTypeForm(QWidget* owner = nullptr) : TCategoryTreeForm(TCategoryTree::WorkTypes(), owner) {}
};
