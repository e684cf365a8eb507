#pragma once

#include "FieldControls.h"
#include "QXDForm.h"

class QLabel;
class TFindFormDialog;
class TPrevForm;
class TQXDBComboBox;
class TQXDBEdit;
class TQXNDBGrid;
class TQXPageControl;
class TUserRightsPage;

// "用户管理": the operators of the program, for administrators. The page
// "用户列表" adds, edits, stops and deletes users (every new user is an
// ordinary one with the default password); the page "用户权限" grants each
// user his rights per program. Passwords are never shown: an administrator
// can only reset one to the default, which the user must then change at his
// next login. When the screen closes, the rights and grid layouts of users
// that no longer exist are purged.
class TUserForm : public TQXDForm
{
    Q_OBJECT

public:
    explicit TUserForm(QWidget* owner = nullptr);

    TQXPageControl* PageControl1;
    QWidget* UserPage;            // 用户列表
    TUserRightsPage* RightsPage;  // 用户权限
    TQXDBEdit* NumberEdit;        // USE_ID
    TQXDBEdit* NameEdit;          // USE_NAME
    TQXDBComboBox* StatusBox;     // STOP_RIGHT
    TQXDBEdit* NoteEdit;          // NOTE
    TQXNDBGrid* DBGrid1;
    QToolButton* button_reset;    // 重设口令
    TFindFormDialog* FindFormDialog;

    // The tables whose rows of deleted users go when the screen closes, in order.
    static const QStringList& PurgedTables();

    void AddClick() override;
    void EditClick() override;
    void DeleteClick() override;
    void SaveClick() override;

protected:
    void FormShow() override;
    void FindClick() override;
    void PrintClick() override;
    void OtherClick() override;
    void closeEvent(QCloseEvent* event) override;

private:
    QWidget* BuildUserPage();
    void SetRules();
    void SetInsertRules();
    void PageChanged(int index);
    void FollowPage();
    void ResetPassword();
    void PurgeRemovedUsers();
    bool IsAdministratorRow() const;
    TPrevForm* Preview();

    TFieldControls fields_;
    bool addingUser_ = false;
};
