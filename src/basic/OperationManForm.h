#pragma once

#include "DatabaseEngine.h"
#include "FieldControls.h"
#include "QXDForm.h"

#include <QList>

class QCheckBox;
class QLabel;
class QToolButton;
class QTreeWidgetItem;
class TFindFormDialog;
class TPrevForm;
class TQXDBComboEdit;
class TQXDBEdit;
class TQXNDBGrid;
class TQXTreeView;
class TSelectDeptForm;

// "单位员工资料录入编辑窗口": the staff register. The department tree on the
// left chooses whose employees the list shows (with or without those of the
// sub-departments); the selected employee's fields are above the list. Six
// fields take their values from look-up lists kept from the field itself,
// two are dates with a picker; 调动 moves an employee to another department.
class TOperationManForm : public TQXDForm
{
    Q_OBJECT

public:
    explicit TOperationManForm(QWidget* owner = nullptr);

    TQXTreeView* QXTreeView;
    QCheckBox* OwnOnlyBox;   // "不显示下级部门人员记录"
    TQXNDBGrid* DBGrid1;
    QLabel* NumberLabel;
    TQXDBEdit* NumberEdit;   // EMPLOYEE_ID
    TQXDBEdit* NameEdit;     // EMPLOYEE_NAME
    TQXDBEdit* CompanyEdit;  // COMPANY_NAME, shown only
    QToolButton* button_transfer; // 调动
    TFindFormDialog* FindFormDialog;

    // The edit of a field.
    QWidget* FieldControl(const QString& field) const { return fields_.Control(field); }
    bool AutomaticNumbers() const { return automaticNumbers_; }
    QString SelectedId() const { return selectedId_; }

    void AddClick() override;
    void EditClick() override;
    void DeleteClick() override;

protected:
    void FormShow() override;
    void FindClick() override;
    void PrintClick() override;
    void OtherClick() override;

private:
    struct TLookupField
    {
        QString Column;
        QString Table;
        QString Caption;
        QString Next;
    };
    static const QList<TLookupField>& LookupFields();

    void BuildControls();
    QWidget* BuildFields();
    void SetRules();
    void SetFindFields();
    void SelectNode(QTreeWidgetItem* node);
    void LoadScope(bool force);
    void OpenList(const QString& sql, const TParams& params);
    QString ScopeStatement(TParams& params) const;
    bool NodeChosen();
    void Transfer();
    QString DepartmentPath() const;
    TPrevForm* Preview();

    QTreeWidgetItem* selectedNode_ = nullptr;
    QString selectedId_;
    QString selectedName_;
    QString loadedId_;   // the department whose employees are listed
    bool automaticNumbers_ = false;
    TFieldControls fields_;
    TSelectDeptForm* deptPicker_ = nullptr; // made on the first 调动
};
