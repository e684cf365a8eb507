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
class TSelectWorkTypeForm;

// The page "该车辆工作任务[E]" of the vehicle screen: the work tasks of the
// current vehicle, added, changed, completed (审核) and reset (重置) there
// with the rules of the work-task screen. New tasks belong to the vehicle
// and start with its department. A find stays in force for every vehicle
// until the next find on this page.
class TCarWorkPage : public TCarPage
{
    Q_OBJECT

public:
    explicit TCarWorkPage(TCarForm& form);

    TQXQuery* Tasks;
    TQXDataSource* TaskSource;
    TQXNDBGrid* DBGrid3;
    QPushButton* MoneyButton; // 收款资料
    TFindFormDialog* FindFormDialog;

    QWidget* FieldControl(const QString& column) const { return fields_.Control(column); }
    QString Ordering() const { return ordering_; }
    bool AutomaticNumbers() const { return automaticNumbers_; }

    TQXQuery* Records() const override { return Tasks; }
    TQXDataSource* Source() const override { return TaskSource; }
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
    bool ChooseOrdering();
    void StateChanged();
    void ShowCheckCaption();
    bool HasRows() const;
    void PickWorkType();
    void PickDepartment();
    TSelectWorkTypeForm* WorkTypePicker();
    TSelectDeptForm* DeptPicker();

    TCarForm& form_;
    TFieldsDataArray fieldRules_;
    TFieldControls fields_;
    TFindCondition find_;
    QString ordering_;
    bool orderingChosen_ = false;
    bool automaticNumbers_ = false;
    bool active_ = false;
    QString loadedVehicle_;
    TSelectWorkTypeForm* workTypePicker_ = nullptr;
    TSelectDeptForm* deptPicker_ = nullptr;
};
