#pragma once

#include "DatabaseEngine.h"
#include "FieldControls.h"
#include "FindCondition.h"
#include "QXDForm.h"

#include <QList>
#include <array>
#include <functional>

class QLabel;
class QPushButton;
class QStackedWidget;
class QToolButton;
class QTreeWidgetItem;
class TCarDocumentPage;
class TCarPage;
class TCarPicturePage;
class TFindFormDialog;
class TPrevForm;
class TQXDBComboEdit;
class TQXDBEdit;
class TQXDBGrid;
class TQXNDBGrid;
class TQXPageControl;
class TQXTreeView;
class TSelectCarTypeForm;
class TSelectDeptForm;
class TSelectEmployeeForm;

// "车辆资料录入编辑窗口": the vehicle archive. The tree on the left shows the
// vehicle categories or the company's departments (the display mode kept in
// the setting 车辆显示方式) and chooses whose vehicles the list shows; the
// selected vehicle's fields are above the list on the master page. The other
// pages (pictures, documents, work tasks, repairs) show a plain list of the
// loaded vehicles on the left instead of the tree.
class TCarForm : public TQXDForm
{
    Q_OBJECT

public:
    enum TDisplayMode { ByCategory = 1, ByDepartment = 2 };
    enum TPage { MasterPage, PicturePage, DocumentPage, WorkPage, RepairPage };

    explicit TCarForm(QWidget* owner = nullptr);

    QToolButton* SpeedButton;   // the display-mode switch above the tree
    QStackedWidget* LeftPanels; // the tree, or the vehicle list
    TQXTreeView* QXTreeView;
    TQXDBGrid* CarList;
    QLabel* FindBanner;
    TQXPageControl* PageControl1;
    TQXNDBGrid* DBGrid1;
    TCarPicturePage* PicturePage1;
    TCarDocumentPage* DocumentPage1;
    QLabel* NumberLabel;
    QLabel* SwitchedLabel;      // 所属部门 or 车辆类别, by the display mode
    QPushButton* AwakeButton;   // 事务提醒资料
    QToolButton* button_move;   // 移动
    TFindFormDialog* FindFormDialog;

    // The edit of a field.
    QWidget* FieldControl(const QString& field) const { return fields_.Control(field); }
    TDisplayMode DisplayMode() const { return mode_; }
    bool AutomaticNumbers() const { return automaticNumbers_; }
    QString Ordering() const { return ordering_; }

    using TPageMaker = std::function<TCarPage*(TCarForm&)>;
    // Puts the page `make` builds in the place of `page` (the work or the
    // repair page), which the program supplies since their rows are another
    // area's. The page is built when it is first shown: most openings of the
    // screen never show it. While a page is shown the tool bar acts through it.
    void SetPage(TPage page, TPageMaker make);
    // The page, built now if it was not yet.
    TCarPage* Page(TPage page);

    void AddClick() override;
    void EditClick() override;
    void DeleteClick() override;
    void SaveClick() override;
    void CheckClick() override;
    // Ctrl+A, B, D, E, F: the page of that key, when the screen allows.
    bool GoToPage(TPage page);
    // The employee picker the screen made on first use, kept until it closes.
    TSelectEmployeeForm* EmployeePicker();
    // 事务提醒资料 runs this for the current vehicle while the button waits;
    // the program sets it, since the reminder window is another area's.
    std::function<void(TCarForm& form)> ShowReminders;

protected:
    void FormShow() override;
    void FindClick() override;
    void PrintClick() override;
    void OtherClick() override;

private:
    struct TLoadedScope
    {
        TDisplayMode Mode = ByCategory;
        QString Id;
        bool operator==(const TLoadedScope&) const = default;
    };

    void BuildControls();
    QWidget* BuildLeftSide();
    QWidget* BuildMasterPage();
    QWidget* BuildFields(QWidget* parent);
    void ConnectPickers();
    void SetRules();
    void SetFindFields();
    void AttachPage(TPage page, TCarPage* carPage);
    // The page shown now; nullptr on the master page.
    TCarPage* ShownPage() const;
    void ShowPageFind(const QString& wording);
    void LockLeftSide();
    void ShowTree();
    void ShowSwitchedField();
    void SpeedButtonClick();
    void PageChanged(int index);
    void BuildPage(int index);
    void StateChanged();
    void SelectNode(QTreeWidgetItem* node);
    void LoadVehicles(bool force);
    QString ListStatement(const TFindCondition& find, TParams& params) const;
    bool ChooseOrdering();
    bool NodeChosen(const QString& message);
    bool DeleteRefused();
    void PickStatus();
    void PickDriver();
    void PickDepartment();
    void PickCategory();
    void PickBuyDate();
    void Move();
    TPrevForm* Preview();
    TSelectCarTypeForm* CategoryPicker();
    TSelectDeptForm* DeptPicker();
    void AwakeClick();

    TDisplayMode mode_ = ByCategory;
    bool automaticNumbers_ = false;
    QString ordering_;
    bool orderingChosen_ = false;
    bool askOrdering_ = false; // after the opening load, when none was chosen
    TFieldsDataArray listFieldsData_; // the list on the left: plate and model
    QTreeWidgetItem* selectedNode_ = nullptr;
    QString selectedId_;
    QString selectedName_;
    TLoadedScope loaded_;
    bool isLoaded_ = false;
    TFindCondition find_;
    TFieldControls fields_;
    TSelectCarTypeForm* categoryPicker_ = nullptr;
    TSelectDeptForm* deptPicker_ = nullptr;
    TSelectEmployeeForm* employeePicker_ = nullptr;
    std::array<TCarPage*, RepairPage + 1> pages_{};
    std::array<TPageMaker, RepairPage + 1> pageMakers_{};
    bool formShown_ = false;
    bool swappingPage_ = false; // a built page takes its placeholder's tab
};
