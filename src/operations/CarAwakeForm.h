#pragma once

#include "FindCondition.h"
#include "QXDForm.h"

class QLabel;
class QPushButton;
class QTreeWidget;
class TAwakeFieldsPanel;
class TFindFormDialog;
class TPrevForm;
class TQXNDBGrid;
class TSelectEmployeeForm;

// "事务提醒资料管理窗口": reminders, general ones typed here and those of
// every vehicle. The tree on the left chooses a date range; a find narrows
// the list further and stays in force for every range chosen after it.
class TCarAwakeForm : public TQXDForm
{
    Q_OBJECT

public:
    explicit TCarAwakeForm(QWidget* owner = nullptr);

    QLabel* FindBanner;
    QTreeWidget* DateTree;
    TQXNDBGrid* DBGrid1;
    TAwakeFieldsPanel* FieldsPanel;
    QPushButton* CarButton; // 车辆资料
    TFindFormDialog* FindFormDialog;

    // The edit of a field.
    QWidget* FieldControl(const QString& field) const;
    // The selected node's index; -1 before one is chosen.
    int SelectedRange() const { return range_; }
    // Shows the reminders of a range under a filter, as the start-up check
    // opens the screen: the filter stays until a find replaces it.
    void OpenRange(int range, const TFindCondition& filter);

    void AddClick() override;
    void CheckClick() override;

protected:
    void FormShow() override;
    void FindClick() override;
    void PrintClick() override;

private:
    void BuildControls();
    void SetRules();
    void SetFindFields();
    void SelectRange(int range);
    QString ListStatement(const TFindCondition& filter, TParams& params) const;
    void LoadList();
    bool RangeChosen();
    void ShowVehicle();
    void ShowFilter();
    TSelectEmployeeForm* EmployeePicker();

    int range_ = -1;
    TFindCondition filter_;
    TSelectEmployeeForm* employeePicker_ = nullptr; // made on first use
};
