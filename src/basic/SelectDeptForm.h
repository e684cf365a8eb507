#pragma once

#include "SelectTreeForm.h"
#include "Session.h"

// The department picker: the company tree from the root the caller gives.
// It opens at the root again after a department was chosen; after the root
// was chosen it keeps its tree.
class TSelectDeptForm : public TSelectTreeForm
{
    Q_OBJECT

public:
    explicit TSelectDeptForm(QWidget* parent = nullptr);

    // The root the tree starts from: the company, unless a caller says otherwise
    // before the first show.
    QString DeptRootId = "G001";
    QString DeptRootName = SessionCompanyName;

protected:
    void PrepareShow() override;
    void SelectionCleared() override;
};
