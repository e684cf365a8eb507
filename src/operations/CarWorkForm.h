#pragma once

#include "FieldControls.h"
#include "PlatePicker.h"
#include "TreeListForm.h"

#include <functional>

class QLabel;
class QPushButton;
class TPrevForm;
class TSelectCarTypeForm;
class TSelectDeptForm;
class TSelectWorkTypeForm;

// "车辆工作任务管理窗口": the work tasks of the vehicles. The tree of work
// categories on the left chooses whose tasks the list shows; a find narrows
// the list further. A completed task (已完工) is locked until it is reset,
// but can still be moved to another category.
class TCarWorkForm : public TTreeListForm
{
    Q_OBJECT

public:
    explicit TCarWorkForm(QWidget* owner = nullptr);

    QLabel* NumberLabel = nullptr;
    QPushButton* CarButton;   // 车辆资料
    QPushButton* MoneyButton; // 收款资料

    QWidget* FieldControl(const QString& field) const { return fields_.Control(field); }
    bool AutomaticNumbers() const { return automaticNumbers_; }
    TPrevForm* Preview();
    // 收款资料 runs this for the current task while the button waits; the
    // program sets it, since the money-item editor is another screen's.
    std::function<void(TCarWorkForm& form)> ShowMoneyItems;

    void SaveClick() override;

protected:
    void PrintClick() override;
    QString ListHead() const override;
    TInsertDataArray InsertRules() const override;
    TSelectTreeForm* CategoryPicker() override;
    bool RowMark(int row, QColor& background, QColor& selectedText) const override;

private:
    void BuildControls();
    void ConnectPickers();
    void ConnectAmounts();
    void SetRules();
    void SetFindFields();
    void PickDepartment();
    void ShowVehicle();
    void MoneyClick();
    TSelectDeptForm* DeptPicker();
    TSelectWorkTypeForm* WorkTypePicker();
    TSelectCarTypeForm* CarTypePicker();

    bool automaticNumbers_ = false;
    TFieldControls fields_;
    TPlatePicker plates_;
    TSelectDeptForm* deptPicker_ = nullptr;
    TSelectWorkTypeForm* workTypePicker_ = nullptr;
    TSelectCarTypeForm* carTypePicker_ = nullptr;
};
