#pragma once

#include "CategoryTreeForm.h"

class QStackedWidget;

// The company and its departments: one tree kept in SYS_COMPANY_TABLE whose
// root is the company row "G001" and whose departments nest to any depth.
// The tree screen of the categories with a company panel for the root, a
// department panel for the rest, and delete guards against every kind of
// record that names a department.
class TDeptForm : public TCategoryTreeForm
{
    Q_OBJECT

public:
    explicit TDeptForm(QWidget* owner = nullptr);

    QStackedWidget* Panels;
    QWidget* CompanyPanel;    // 单位资料
    QWidget* DepartmentPanel; // 部门资料 (the inherited name, remark and order edits)
    TQXDBEdit* PhoneEdit;     // 部门电话
    TQXDBEdit* CompanyNameEdit;
    TQXDBEdit* PostcodeEdit;
    TQXDBEdit* FaxEdit;
    TQXDBEdit* CompanyPhoneEdit;
    TQXDBEdit* AddressEdit;
    TQXDBEdit* EmailEdit;
    TQXDBEdit* BankEdit;
    TQXDBEdit* AccountEdit;
    TQXDBEdit* CompanyNoteEdit;

    // True while the running edit or insert is the company row's.
    bool CompanyEditing() const { return companyEdit_; }

    void AddClick() override;
    void EditClick() override;
    void SaveClick() override;

protected:
    bool DeleteRefused() override;
    void UpdateTreeAfterSave(bool inserted, const QString& savedId, const QString& name) override;
    void FillPrintList(bool numbered) override;
    TPrevForm* Preview(bool numbered) override;

private:
    void BuildPanels();
    QWidget* BuildCompanyPanel();
    void ArrangeDepartmentPanel();
    void SetRules();
    void ShowPanel();
    void RefreshCompanySession();

    bool companyEdit_ = false;
};
