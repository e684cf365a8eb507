#pragma once

#include "StatisticsForm.h"

class TSelectDeptForm;
class TSelectEmployeeForm;

// "单位收支数据统计报表窗口": income, expenditure and their balance of the
// ledger entries of every kind, by money category, department or vehicle.
class TMoneyIntoOutQueryForm : public TStatisticsForm
{
    Q_OBJECT

public:
    explicit TMoneyIntoOutQueryForm(QWidget* owner = nullptr);

private:
    TSelectDeptForm* DeptPicker();
    TSelectEmployeeForm* EmployeePicker();

    TSelectDeptForm* deptPicker_ = nullptr;
    TSelectEmployeeForm* employeePicker_ = nullptr;
};
