#pragma once

#include "FieldControls.h"
#include "PlatePicker.h"
#include "TreeListForm.h"

class TMoneyAmountField;
class TMoneyItemOwner;
class TPrevForm;
class TSelectDeptForm;
class TSelectEmployeeForm;
class TSelectMoneyTypeForm;

// "单位收支资料管理窗口": the income and expenditure ledger. The tree of money
// categories chooses whose entries the list shows. Entries typed here are
// kept here; the money items of tasks and repairs and a repair's cost entry
// are listed, approved and moved here but edited where they belong.
class TMoneyIntoOutForm : public TTreeListForm
{
    Q_OBJECT

public:
    explicit TMoneyIntoOutForm(QWidget* owner = nullptr);

    QWidget* FieldControl(const QString& field) const { return fields_.Control(field); }
    TMoneyAmountField* AmountField() const { return amount_; }
    TPrevForm* Preview();

    void EditClick() override;
    void DeleteClick() override;
    void SaveClick() override;

protected:
    void PrintClick() override;
    QString ListHead() const override;
    bool ListHeadHasCondition() const override { return false; }
    TInsertDataArray InsertRules() const override;
    TSelectTreeForm* CategoryPicker() override;

private:
    void SetRules();
    void BuildControls();
    QWidget* BuildFields(QWidget* parent);
    void ColourRows();
    void ConnectPickers();
    void SetFindFields();
    bool EditRefused();
    bool DeleteRefused();
    const TMoneyItemOwner* OwnerToRecompute() const;
    void PickMoneyName();
    void PickDepartment();
    void PickEmployee();
    void PlateConfirmed(bool confirmed);
    TSelectDeptForm* DeptPicker();
    TSelectEmployeeForm* EmployeePicker();
    TSelectMoneyTypeForm* MoneyTypePicker();

    TFieldControls fields_;
    TPlatePicker plates_;
    TMoneyAmountField* amount_ = nullptr;
    TSelectDeptForm* deptPicker_ = nullptr;
    TSelectEmployeeForm* employeePicker_ = nullptr;
    TSelectMoneyTypeForm* moneyTypePicker_ = nullptr;
};
