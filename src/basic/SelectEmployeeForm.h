#pragma once

#include "QXDataDialog.h"
#include "RecordRules.h"

#include <QStringList>

class QCheckBox;
class QPushButton;
class QTreeWidgetItem;
class TQXNDBGrid;
class TQXTreeView;
struct TFindPick;

// "人员选择窗口": chooses an employee by department, or several at once. In
// single selection the current row is the choice; in multiple selection
// the operator ticks employees (Space or a click in the 选择 column) and
// 确认 hands back exactly the ticked ones, in the order they were ticked;
// each use starts with none ticked. Made by a screen on first use and kept
// until the screen closes; the tree and the list stay as they were between
// uses.
class TSelectEmployeeForm : public TQXDataDialog
{
    Q_OBJECT

public:
    explicit TSelectEmployeeForm(QWidget* parent = nullptr);

    TQXTreeView* QXTreeView;
    TQXNDBGrid* DBGrid1;
    QCheckBox* OwnOnlyBox; // "不显示下级部门人员记录"
    QPushButton* button_ok;
    QPushButton* button_close;

    bool SingleSelect = false;
    QString SelectedDeptId;
    QString SelectedDeptName;
    const QStringList& CheckedIds() const { return checkedIds_; }
    const QStringList& CheckedNames() const { return checkedNames_; }

    // The chosen employee's name (single selection), and the department he
    // works in, whichever node the tree shows.
    QString EmployeeName() const;
    QString EmployeeDeptId() const;
    QString EmployeeDeptName() const;
    // Ticks or unticks the current employee (multiple selection).
    void ToggleCurrent();
    // For a find dialog: single selection; the name is both what is shown
    // and what is compared.
    bool PickForFind(TFindPick& pick);

protected:
    void FormShow() override;
    void showEvent(QShowEvent* event) override;
    bool PreviewKey(QKeyEvent& key, QWidget* target) override;

private:
    void SelectNode(QTreeWidgetItem* node);
    void LoadList(bool force);
    void Confirm();
    void ShowTicks();
    void ClearTicks();

    TFieldsDataArray fieldsData_;
    QString loadedId_;
    QStringList checkedIds_;
    QStringList checkedNames_;
    bool built_ = false;
};
