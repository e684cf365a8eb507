#pragma once

#include "SelectTreeForm.h"

// The department picker: the company tree from the root the caller gives.
// It opens at the root again after a department was chosen; after the root
// was chosen it keeps its tree.
class TSelectDeptForm : public TSelectTreeForm
{
    Q_OBJECT

public:
    explicit TSelectDeptForm(QWidget* parent = nullptr);

    // Set before the first show; every caller gives "G001" and the company.
    QString DeptRootId = "G001";
    QString DeptRootName;

protected:
    void PrepareShow() override;
    void SelectionCleared() override;
};
