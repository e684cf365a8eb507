#pragma once

#include "StatisticsForm.h"

class TSelectDeptForm;
class TSelectEmployeeForm;
class TSelectRepairTypeForm;

// "车辆维修数据统计报表窗口": material and labour costs, total cost, amounts
// paid and owed of the repairs, by repair category, department or vehicle.
class TCarRepairQueryForm : public TStatisticsForm
{
    Q_OBJECT

public:
    explicit TCarRepairQueryForm(QWidget* owner = nullptr);

private:
    TSelectDeptForm* DeptPicker();
    TSelectEmployeeForm* EmployeePicker();
    TSelectRepairTypeForm* RepairTypePicker();

    TSelectDeptForm* deptPicker_ = nullptr;
    TSelectEmployeeForm* employeePicker_ = nullptr;
    TSelectRepairTypeForm* repairTypePicker_ = nullptr;
};
