#pragma once

#include "DatabaseEngine.h"
#include "FieldControls.h"
#include "FindCondition.h"
#include "QXDForm.h"

#include <functional>

class QLabel;
class QPushButton;
class QTreeWidgetItem;
class TFindFormDialog;
class TPrevForm;
class TQXNDBGrid;
class TQXTreeView;
class TSelectCarForm;
class TSelectCarTypeForm;
class TSelectDeptForm;
class TSelectWorkTypeForm;

// "车辆工作任务管理窗口": the work tasks of the vehicles. The tree of work
// categories on the left chooses whose tasks the list shows; a find narrows
// the list further. A completed task (已完工) is locked until it is reset,
// but can still be moved to another category.
class TCarWorkForm : public TQXDForm
{
    Q_OBJECT

public:
    explicit TCarWorkForm(QWidget* owner = nullptr);

    QLabel* FindBanner;
    TQXTreeView* QXTreeView;
    TQXNDBGrid* DBGrid1;
    QLabel* NumberLabel;
    QPushButton* CarButton;   // 车辆资料
    QPushButton* MoneyButton; // 收款资料
    TFindFormDialog* FindFormDialog;

    QWidget* FieldControl(const QString& field) const { return fields_.Control(field); }
    bool AutomaticNumbers() const { return automaticNumbers_; }
    QString Ordering() const { return ordering_; }
    TPrevForm* Preview();
    // 收款资料 runs this for the current task while the button waits; the
    // program sets it, since the money-item editor is another screen's.
    std::function<void(TCarWorkForm& form)> ShowMoneyItems;

    void AddClick() override;
    void SaveClick() override;
    void CheckClick() override;

protected:
    void FormShow() override;
    void FindClick() override;
    void PrintClick() override;
    void OtherClick() override;

private:
    void BuildControls();
    QWidget* BuildFields(QWidget* parent);
    void ColourRows();
    void ConnectPickers();
    void ConnectAmounts();
    void SetRules();
    void SetFindFields();
    void ChooseOrdering();
    void SelectNode(QTreeWidgetItem* node);
    void LoadList(bool force);
    QString ListStatement(TParams& params) const;
    void StateChanged();
    void ShowCheckCaption();
    void PickVehicle(bool confirmed);
    void PickCompany();
    void PickDepartment();
    void Move();
    void ShowVehicle();
    void MoneyClick();
    TSelectCarForm* CarPicker();
    TSelectDeptForm* DeptPicker();
    TSelectWorkTypeForm* WorkTypePicker();
    TSelectCarTypeForm* CarTypePicker();

    bool automaticNumbers_ = false;
    QString ordering_;
    QTreeWidgetItem* selectedNode_ = nullptr;
    QString selectedId_ = "G001";
    QString selectedName_ = "工作类别";
    QString loadedId_;
    bool building_ = false; // the tree's first selection loads nothing
    TFindCondition find_;
    TFieldControls fields_;
    TSelectCarForm* carPicker_ = nullptr;
    TSelectDeptForm* deptPicker_ = nullptr;
    TSelectWorkTypeForm* workTypePicker_ = nullptr;
    TSelectCarTypeForm* carTypePicker_ = nullptr;
};
