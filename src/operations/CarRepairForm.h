#pragma once

#include "FieldControls.h"
#include "PlatePicker.h"
#include "TreeListForm.h"

#include <functional>

class QPushButton;
class TPrevForm;
class TSelectCarTypeForm;
class TSelectDeptForm;
class TSelectEmployeeForm;
class TSelectMoneyTypeForm;
class TSelectRepairTypeForm;

// "车辆维修资料管理窗口": the repairs of the vehicles, with their material and
// labour cost. The tree of repair categories chooses whose repairs the list
// shows; a find narrows the list further. An approved repair (已审核) is
// locked, also against 移动, until it is reset; approving or resetting
// writes the repair's cost entry into the ledger.
class TCarRepairForm : public TTreeListForm
{
    Q_OBJECT

public:
    explicit TCarRepairForm(QWidget* owner = nullptr);

    QPushButton* CarButton;   // 车辆资料
    QPushButton* MoneyButton; // 付款资料

    QWidget* FieldControl(const QString& field) const { return fields_.Control(field); }
    QLabel* FieldLabel(const QString& field) const { return fields_.Label(field); }
    bool AutomaticNumbers() const { return automaticNumbers_; }
    TPrevForm* Preview();
    // 付款资料 runs this for the current repair while the button waits; the
    // program sets it, since the money-item editor is another screen's.
    std::function<void(TCarRepairForm& form)> ShowMoneyItems;
    // The pickers the money-item editor shares with this screen; made on
    // first use and kept until the screen closes.
    TSelectEmployeeForm* EmployeePicker();
    TSelectDeptForm* DeptPicker();
    TSelectMoneyTypeForm* MoneyTypePicker();

    void SaveClick() override;

protected:
    void PrintClick() override;
    QString ListHead() const override;
    TInsertDataArray InsertRules() const override;
    TSelectTreeForm* CategoryPicker() override;

private:
    void BuildControls();
    void ConnectPickers();
    void ConnectAmounts();
    void SetRules();
    void SetFindFields();
    void PickDepartment();
    void PickEmployee();
    TSelectRepairTypeForm* RepairTypePicker();
    TSelectCarTypeForm* CarTypePicker();

    bool automaticNumbers_ = false;
    TFieldControls fields_;
    TPlatePicker plates_;
    TSelectEmployeeForm* employeePicker_ = nullptr;
    TSelectDeptForm* deptPicker_ = nullptr;
    TSelectMoneyTypeForm* moneyTypePicker_ = nullptr;
    TSelectRepairTypeForm* repairTypePicker_ = nullptr;
    TSelectCarTypeForm* carTypePicker_ = nullptr;
};
