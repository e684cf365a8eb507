#pragma once

#include "StatisticsForm.h"

class TSelectDeptForm;
class TSelectWorkTypeForm;

// "车辆工作任务统计报表窗口": units, charges, receipts and amounts owed of the
// work tasks, by work category, department or vehicle.
class TCarWorkQueryForm : public TStatisticsForm
{
    Q_OBJECT

public:
    explicit TCarWorkQueryForm(QWidget* owner = nullptr);

private:
    TSelectDeptForm* DeptPicker();
    TSelectWorkTypeForm* WorkTypePicker();

    TSelectDeptForm* deptPicker_ = nullptr;
    TSelectWorkTypeForm* workTypePicker_ = nullptr;
};
