#pragma once

#include "CarRecordPage.h"

class TSelectEmployeeForm;
class TSelectRepairTypeForm;

// The page "该车辆维修记录[F]" of the vehicle screen: the repairs of the
// current vehicle, added, changed, approved (审核) and reset (重置) there
// with the rules of the repair screen, the repair's cost entry included.
class TCarRepairPage : public TCarRecordPage
{
    Q_OBJECT

public:
    explicit TCarRepairPage(TCarForm& form);

protected:
    TInsertDataArray RowInsertRules() const override;
    QString Ordering() override;
    void RunMoneyItems(const QString& plate) override;
    bool FindPopup(const TFieldsData& rule, TFindPick& pick) override;

private:
    void ConnectPickers();
    void PickRepairType();
    void PickEmployee();
    TSelectRepairTypeForm* RepairTypePicker();
    TSelectEmployeeForm* EmployeePicker();

    TSelectRepairTypeForm* repairTypePicker_ = nullptr;
};
