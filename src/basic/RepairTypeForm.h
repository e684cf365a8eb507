#pragma once

#include "CategoryTreeForm.h"

// The tree of repair categories (维修类别).
class TRepairTypeForm : public TCategoryTreeForm
{
    Q_OBJECT

public:
    explicit TRepairTypeForm(QWidget* owner = nullptr) : TCategoryTreeForm(TCategoryTree::RepairTypes(), owner) {}
};
