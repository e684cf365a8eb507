#pragma once

#include "CarPage.h"
#include "FieldControls.h"
#include "FindCondition.h"
#include "RecordRules.h"

class QLabel;
class QPushButton;
class TCarForm;
class TFindFormDialog;
class TQXNDBGrid;
class TSelectDeptForm;
class TSelectEmployeeForm;
class TSelectRepairTypeForm;

// The page "该车辆维修记录[F]" of the vehicle screen: the repairs of the
// current vehicle, added, changed, approved (审核) and reset (重置) there
// with the rules of the repair screen, the cost entry included. New repairs
// belong to the vehicle and start with its department. A find stays in
// force for every vehicle until the next find on this page.
class TCarRepairPage : public TCarPage
{
    Q_OBJECT

public:
    explicit TCarRepairPage(TCarForm& form);

    TQXQuery* Repairs;
    TQXDataSource* RepairSource;
    TQXNDBGrid* DBGrid4;
    QPushButton* MoneyButton; // 付款资料
    TFindFormDialog* FindFormDialog;

    QWidget* FieldControl(const QString& column) const { return fields_.Control(column); }
    bool AutomaticNumbers() const { return automaticNumbers_; }

    TQXQuery* Records() const override { return Repairs; }
    TQXDataSource* Source() const override { return RepairSource; }
    void Prepare() override;
    void Enter() override;
    void Leave() override;
    void VehicleChanged() override;
    QString FindText() const override { return find_.Text; }

    void AddClick() override;
    void EditClick() override;
    void SaveClick() override;
    void DeleteClick() override;
    void FindClick() override;
    void CheckClick() override;
    void MoneyClick();

private:
    QWidget* BuildPanel();
    void ConnectPickers();
    void SetFindFields();
    TInsertDataArray InsertRules() const;
    QString VehicleId() const;
    void Load(bool force);
    void StateChanged();
    void ShowCheckCaption();
    bool HasRows() const;
    void PickRepairType();
    void PickDepartment();
    void PickEmployee();
    TSelectRepairTypeForm* RepairTypePicker();
    TSelectDeptForm* DeptPicker();
    TSelectEmployeeForm* EmployeePicker();

    TCarForm& form_;
    TFieldsDataArray fieldRules_;
    TFieldControls fields_;
    TFindCondition find_;
    bool automaticNumbers_ = false;
    bool active_ = false;
    QString loadedVehicle_;
    TSelectRepairTypeForm* repairTypePicker_ = nullptr;
    TSelectDeptForm* deptPicker_ = nullptr;
};
