#pragma once

#include <QList>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QListWidget;
class QPushButton;
class TQXChild;
class TQXQuery;

// The page "用户权限" of the user screen: a user of the user list, a group and
// one of its programs choose whose rights for what the four boxes show; a box
// the operator changes is written at once through the rights component. Only
// the rights that apply to the program (its SYS_PROGRAM_TABLE flags) are
// offered, and 浏览 stays granted while any other right is.
class TUserRightsPage : public QWidget
{
    Q_OBJECT

public:
    TUserRightsPage(TQXQuery& users, TQXChild& rights, QWidget* parent);

    QListWidget* UserList;    // 用户列表
    QComboBox* GroupBox;      // 程序组
    QListWidget* ProgramList; // 程序列表
    QGroupBox* RightsBox;     // 权限
    QCheckBox* EditBox;       // 编辑 (ADD_RIGHT)
    QCheckBox* BrowseBox;     // 浏览
    QCheckBox* PrintBox;      // 打印
    QCheckBox* VerifyBox;     // 审核
    QPushButton* SelectAllButton; // 全选
    QPushButton* InvertButton;    // 反选

    // Reads the groups; the user list follows the user query from now on.
    void Open();
    // Lists the users of the query again, its current user selected.
    void ShowUsers();

private:
    // A program of the chosen group with the rights that apply to it.
    struct TProgram
    {
        int Id = 0;
        QString Name;
        bool Add = false;
        bool Browse = false;
        bool Print = false;
        bool Verify = false;
    };
    // A box and the right column index it stands for.
    struct TRightBox
    {
        QCheckBox* Box;
        int RightIndex;
    };

    QWidget* BuildLists();
    QWidget* BuildRightsPanel();
    void UserChosen(int row);
    void ProgramChosen(int row);
    void GroupChosen(int index);
    void ShowRights();
    void LoadRights();
    void ClearPanel();
    void BoxToggled(QCheckBox* box);
    void WriteBox(QCheckBox* box, bool granted);
    void SetByProgram(QCheckBox* box, bool checked);
    bool OtherRightGranted() const;
    QString CurrentGroupId() const;
    QString CurrentProgramId() const;
    // The boxes in the order 全选 and 反选 go through them.
    QList<TRightBox> Boxes() const;
    int RightIndexOf(const QCheckBox* box) const;

    TQXQuery& users_;
    TQXChild& rights_;
    QList<int> groupIds_;
    QList<TProgram> programs_;
    QString userId_;
    QString groupId_;
    QString programId_;
    bool loaded_ = false;
    bool settingBoxes_ = false;
    bool fillingLists_ = false;
    bool userClicked_ = false;
    bool programClicked_ = false;
};
