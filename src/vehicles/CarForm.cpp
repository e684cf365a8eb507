/*
 * Builds and runs the vehicle archive screen. A tree of categories or departments on the left
 * picks a node, and LoadVehicles opens the main query on that node's subtree, narrowed by the last
 * find and sorted by the chosen ordering. The master page edits the vehicle's fields through
 * fields_ and DBGrid1. The picture and document pages are built at once, while the work and repair
 * pages are built by their makers the first time they are shown. While a page other than the
 * master is shown, the tool-bar clicks go to that page, and LockLeftSide keeps the left side
 * disabled while any of the data sets is being edited.
 */
#include "CarForm.h"

#include "AskChoice.h"
#include "CarDocumentPage.h"
#include "CarPage.h"
#include "CarPicturePage.h"
#include "CarRecords.h"
#include "CarRows.h"
#include "ControlTag.h"
#include "FindFormDialog.h"
#include "KeyPreview.h"
#include "ListOrdering.h"
#include "LookupSearch.h"
#include "MessageBoxes.h"
#include "PrevForm.h"
#include "QXDBComboEdit.h"
#include "QXDBEdit.h"
#include "QXDataSource.h"
#include "QXChild.h"
#include "QXDBGrid.h"
#include "QXNDBGrid.h"
#include "QXPageControl.h"
#include "QXQuery.h"
#include "QXTreeView.h"
#include "ReferencingRows.h"
#include "Report.h"
#include "RunFindQuery.h"
#include "SelectCarTypeForm.h"
#include "SelectDeptForm.h"
#include "SelectEmployeeForm.h"
#include "Session.h"
#include "SettingsTable.h"
#include "StampFields.h"
#include "SubtreeCondition.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The fields of the master page in entry order: column, caption and kind of
// edit. Department and Category share one place; the display mode shows one.
enum class TEditKind { Text, Number, Date, Status, Driver, Department, Category };
// One entry of FieldEdits; Kind chooses between a plain or number edit and a picker in
// BuildFields.
struct TFieldEdit
{
    QString Column;
    QString Caption;
    TEditKind Kind = TEditKind::Text;
};

const QList<TFieldEdit>& FieldEdits()
{
    static const QList<TFieldEdit> edits{
        {"CAR_ORDER_ID", "车辆编号"},
        {"CAR_ID", "车辆牌号"},
        {"CAR_NAME", "车辆型号"},
        {"CAR_STATUS", "车辆状态", TEditKind::Status},
        {"CAR_DRIVER_EMPLOYEE", "驾驶员", TEditKind::Driver},
        {"COMPANY_NAME", "所属部门", TEditKind::Department},
        {"CAR_TYPE_NAME", "车辆类别", TEditKind::Category},
        {"CAR_LOAD_NUMBER", "载重吨位", TEditKind::Number},
        {"CAR_PEW_NUMBER", "座位数量", TEditKind::Number},
        {"ENGINE_NUMBER", "发动机号"},
        {"BATHOLITH_NUMBER", "车架号"},
        {"CAR_BUY_DATE", "购置日期", TEditKind::Date},
        {"CAR_BUY_MONEY", "购置金额", TEditKind::Number},
        {"CAR_VERIFY_CIRCS", "年检情况"},
        {"CAR_INSURE_CIRCS", "保险情况"},
        {"NOTE", "备注"}};
    return edits;
}

struct TPageKey
{
    int Key;
    TCarForm::TPage Page;
};

// The Ctrl shortcuts read by the key preview in the constructor; each key goes to its page through
// GoToPage.
constexpr TPageKey PageKeys[] = {{Qt::Key_A, TCarForm::MasterPage},
                                 {Qt::Key_B, TCarForm::PicturePage},
                                 {Qt::Key_D, TCarForm::DocumentPage},
                                 {Qt::Key_E, TCarForm::WorkPage},
                                 {Qt::Key_F, TCarForm::RepairPage}};

// Department mode uses the department tree, and category mode the vehicle-type tree, both for the
// tree view and for the subtree condition in ListStatement.
const TTreeTable& TreeOf(TCarForm::TDisplayMode mode)
{
    return TTreeTable::Of(mode == TCarForm::ByDepartment ? TTree::Departments : TTree::CarTypes);
}

} // namespace

TCarForm::TCarForm(QWidget* owner)
    : TQXDForm(owner),
      SpeedButton(new QToolButton(Panel1)),
      LeftPanels(new QStackedWidget(Panel1)),
      QXTreeView(new TQXTreeView(LeftPanels)),
      CarList(new TQXDBGrid(LeftPanels)),
      FindBanner(new QLabel(Panel1)),
      PageControl1(new TQXPageControl(Panel1)),
      DBGrid1(new TQXNDBGrid(Panel1)),
      PicturePage1(new TCarPicturePage(*this, PageControl1)),
      DocumentPage1(new TCarDocumentPage(*this, PageControl1)),
      button_move(Button_Other),
      FindFormDialog(new TFindFormDialog(this))
{
    setObjectName("CarForm");
    setWindowTitle("车辆资料录入编辑窗口");
    ComposeName = "车辆管理";
    ProgramName = "车辆资料录入编辑";
    // The navigation buttons and the 移动 button are hidden by default in the base form and shown
    // here.
    for (QToolButton* button : {button_First, button_Prior, button_next, button_Last, button_move})
        button->setVisible(true);
    button_move->setText("移动");
    automaticNumbers_ = SettingIsOn("车辆编号");
    // Only the stored value "2" selects department mode; an empty or other value falls back to
    // category mode.
    mode_ = ReadSetting("车辆显示方式").trimmed() == "2" ? ByDepartment : ByCategory;
    // SetRules fills FieldsData and listFieldsData_ before BuildControls hands them to the grids,
    // and BuildControls creates the edits that ConnectPickers then wires.
    SetRules();
    BuildControls();
    ConnectPickers();
    SetFindFields();

    QXTreeView->OnChange = [this](QTreeWidgetItem* node) { SelectNode(node); };
    connect(SpeedButton, &QToolButton::clicked, this, [this] { SpeedButtonClick(); });
    connect(AwakeButton, &QPushButton::clicked, this, [this] { AwakeClick(); });
    connect(PageControl1, &QTabWidget::currentChanged, this, [this](int index) { PageChanged(index); });
    PageControl1->BeforeShowPage = [this](int index) { BuildPage(index); };
    DS->OnStateChange = [this] { StateChanged(); };
    // The vehicle's own controls react to its data set; the pages' lists
    // (Tags from tagDetailOffset on) to theirs.
    DS->IS_MASTER_CHANGE = true;
    // On each move of the main query, every page that has been built reloads for the new vehicle.
    connect(Query, &TQXQuery::CurrentChanged, this, [this] {
        for (TCarPage* page : pages_) {
            if (page)
                page->VehicleChanged();
        }
    });
    // CAR_NAME_ID is the one column the left-hand list shows. For example, plate "A123" and model
    // "X5" are saved as "A123 X5".
    Query->BeforePost = [this] {
        Query->SetFieldText("CAR_NAME_ID", Query->FieldText("CAR_ID") + " " + Query->FieldText("CAR_NAME"));
    };
    // Only Ctrl on its own counts: Ctrl+Shift+A is passed on. A matched key is consumed even when
    // GoToPage refuses the page.
    new TKeyPreview(this, [this](QKeyEvent& key, QWidget*) {
        if (key.modifiers() != Qt::ControlModifier)
            return false;
        for (const TPageKey& pageKey : PageKeys) {
            if (key.key() == pageKey.Key) {
                GoToPage(pageKey.Page);
                return true;
            }
        }
        return false;
    });
}

void TCarForm::BuildControls()
{
    BrowseControl = DBGrid1;
    // PageControl1 is given the master data set and query; AttachPage later adds each page's data
    // source so the control can hold the user on a page while it is being edited.
    PageControl1->DataSource1 = DS;
    PageControl1->QyMaster = Query;
    PageControl1->setObjectName("PageControl1");
    PageControl1->addTab(BuildMasterPage(), "车辆资料[Ctrl+A]");
    PageControl1->addTab(PicturePage1, "车辆图片[B]");
    PageControl1->addTab(DocumentPage1, "该车辆相关文档[D]");
    AttachPage(PicturePage, PicturePage1);
    AttachPage(DocumentPage, DocumentPage1);
    // The program puts the work and repair pages in these places.
    for (const QString caption : {"该车辆工作任务[E]", "该车辆维修记录[F]"})
        PageControl1->addTab(new QWidget(PageControl1), caption);
    FindBanner->setObjectName("FindBanner");
    FindBanner->setAlignment(Qt::AlignCenter);

    auto* right = new QVBoxLayout;
    right->addWidget(FindBanner);
    right->addWidget(PageControl1, 1);
    auto* layout = new QHBoxLayout(Panel1);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(BuildLeftSide(), 1);
    layout->addLayout(right, 4);
    // The screen is 670 high when StartScreenWidth is above 695, and 646 otherwise.
    setMinimumSize(1000, StartScreenWidth > 695 ? 670 : 646);
}

void TCarForm::SetPage(TPage page, TPageMaker make)
{
    // Any other page is ignored, because the picture and document pages are fixed in the
    // constructor.
    if (page == WorkPage || page == RepairPage)
        pageMakers_[page] = std::move(make);
}

TCarPage* TCarForm::Page(TPage page)
{
    // BuildPage does nothing for a page that is already built, so this returns the existing page,
    // or nullptr when no maker was set.
    BuildPage(page);
    return pages_[page];
}

// The page takes the place of its placeholder tab; the tab shown stays the
// one shown (the moves of the current index while the tabs are swapped are
// not page changes).
void TCarForm::BuildPage(int index)
{
    // Returns early for an index outside the pages, a page that is already built, or a place with
    // no maker. In practice this means only the work and repair pages are ever built here, and
    // only once.
    if (index < 0 || index >= static_cast<int>(pages_.size()) || pages_[index] || !pageMakers_[index])
        return;
    TCarPage* carPage = pageMakers_[index](*this);
    const QString caption = PageControl1->tabText(index);
    QWidget* placeholder = PageControl1->widget(index);
    // removeTab and insertTab move the current index and emit currentChanged. This flag makes
    // PageChanged ignore those signals.
    swappingPage_ = true;
    PageControl1->removeTab(index);
    delete placeholder;
    PageControl1->insertTab(index, carPage, caption);
    swappingPage_ = false;
    AttachPage(static_cast<TPage>(index), carPage);
    // A page built before the first show is prepared by the loop in FormShow, so only later builds
    // prepare the page here.
    if (formShown_) {
        // What the screen's first show gave its controls, the page's get now.
        QXChild->ApplyAppearanceTo(*carPage);
        carPage->Prepare();
    }
}

// The page is left only when its list is not being edited.
void TCarForm::AttachPage(TPage page, TCarPage* carPage)
{
    // Pages 1 to 4 map to DataSource2 to DataSource5 in turn.
    QPointer<TQXDataSource>* const guards[] = {nullptr, &PageControl1->DataSource2, &PageControl1->DataSource3,
                                               &PageControl1->DataSource4, &PageControl1->DataSource5};
    *guards[page] = carPage->Source();
    // When a page's state changes, the left side is locked or unlocked again, and the find banner
    // follows that page only while it is the one shown.
    carPage->OnStateChange = [this, carPage] {
        LockLeftSide();
        if (ShownPage() == carPage)
            ShowPageFind(carPage->FindText());
    };
    pages_[page] = carPage;
}

TCarPage* TCarForm::ShownPage() const
{
    const int index = PageControl1->currentIndex();
    // The master page has no entry in pages_, so it yields nullptr, as does an unbuilt placeholder
    // or the index -1 of an empty tab control.
    return index >= 0 && index < static_cast<int>(pages_.size()) ? pages_[index] : nullptr;
}

void TCarForm::ShowPageFind(const QString& wording)
{
    // An empty wording clears the banner rather than leaving a bare prefix.
    FindBanner->setText(wording.isEmpty() ? QString() : "查找条件：" + wording);
}

QWidget* TCarForm::BuildLeftSide()
{
    auto* side = new QWidget(Panel1);
    SpeedButton->setParent(side);
    SpeedButton->setObjectName("SpeedButton");
    SpeedButton->setFocusPolicy(Qt::NoFocus);
    SpeedButton->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    LeftPanels->setParent(side);
    QXTreeView->setObjectName("QXTreeView");
    CarList->setObjectName("CarList");
    // The list on the left is the older grid, linked to the data set beside
    // the page's grid (a data set keeps one grid of each kind); its rules
    // follow the screen's, with the plate and model alone shown.
    CarList->SetFieldRules(&listFieldsData_);
    CarList->SetQuery(Query);
    LeftPanels->addWidget(QXTreeView);
    LeftPanels->addWidget(CarList);
    for (QWidget* control : {static_cast<QWidget*>(SpeedButton), static_cast<QWidget*>(LeftPanels)})
        SetTag(control, tagLockedWhileEditing);
    auto* layout = new QVBoxLayout(side);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(SpeedButton);
    layout->addWidget(LeftPanels, 1);
    // The picture page's title box is moved under the list on the left, so it stays in view
    // whichever page is shown.
    PicturePage1->TitleBox->setParent(side);
    layout->addWidget(PicturePage1->TitleBox, 1);
    side->setMinimumWidth(180);
    return side;
}

QWidget* TCarForm::BuildMasterPage()
{
    auto* page = new QWidget(PageControl1);
    DBGrid1->setParent(page);
    DBGrid1->setObjectName("DBGrid1");
    DBGrid1->FormName = "CarForm";
    DBGrid1->LayoutTable = "SYS_CAR1_TABLE";
    DBGrid1->SetFieldRules(&FieldsData);
    DBGrid1->SetQuery(Query);
    AwakeButton = new QPushButton("事务提醒资料", page);
    AwakeButton->setObjectName("AwakeButton");
    AwakeButton->setFocusPolicy(Qt::NoFocus);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(BuildFields(page));
    layout->addWidget(DBGrid1, 1);
    layout->addWidget(AwakeButton, 0, Qt::AlignLeft);
    return page;
}

QWidget* TCarForm::BuildFields(QWidget* parent)
{
    auto* fields = new QWidget(parent);
    auto* grid = new QGridLayout(fields);
    grid->setContentsMargins(0, 0, 0, 0);
    constexpr int Columns = 3;
    int index = 0;
    for (const TFieldEdit& field : FieldEdits()) {
        QWidget* control = nullptr;
        // Text and number fields get a plain edit. Every other kind gets a combo picker whose
        // button is hooked up in ConnectPickers.
        if (field.Kind == TEditKind::Text || field.Kind == TEditKind::Number) {
            TQXDBEdit* edit = TQXDBEdit::ForField(fields, DS, field.Column);
            if (field.Kind == TEditKind::Number) {
                edit->SetEditType(TEditType::etFloat);
                // Number fields take floats of at most 12 characters.
                edit->setMaxLength(12);
            }
            control = edit;
        } else {
            auto* picker = new TQXDBComboEdit(fields);
            picker->Bind(DS, field.Column);
            // Names come from their pickers only.
            if (field.Kind != TEditKind::Status && field.Kind != TEditKind::Date)
                SetTag(picker, tagNeverTyped);
            if (field.Kind == TEditKind::Date)
                picker->SetEditType(TEditType::etDate);
            control = picker;
        }
        fields_.Add(field.Column, control);
        // The category shares the department's place and label.
        if (field.Kind == TEditKind::Category) {
            // This reuses the index of the department entry before it without advancing. With
            // department at index 5, the category goes to row 1, column 5, in the same cell as the
            // department edit; ShowSwitchedField shows only one of them.
            grid->addWidget(control, (index - 1) / Columns, ((index - 1) % Columns) * 2 + 1);
            continue;
        }
        auto* label = new QLabel(field.Caption, fields);
        grid->addWidget(label, index / Columns, (index % Columns) * 2);
        grid->addWidget(control, index / Columns, (index % Columns) * 2 + 1);
        if (field.Column == "CAR_ORDER_ID")
            NumberLabel = label;
        if (field.Kind == TEditKind::Department)
            SwitchedLabel = label;
        ++index;
    }
    // With automatic numbering, the number edit is marked as filled by the program and the cursor
    // starts at the plate, CAR_ID.
    if (automaticNumbers_)
        TFieldControls::MarkProgramNumber(NumberLabel, FieldControl("CAR_ORDER_ID"));
    Query->ActiveControl = FieldControl(automaticNumbers_ ? "CAR_ID" : "CAR_ORDER_ID")->objectName();
    return fields;
}

void TCarForm::ConnectPickers()
{
    struct TPicker
    {
        QString Column;
        void (TCarForm::*Pick)();
        // Only the status picker opens on the select key when the field is empty.
        bool OnSelectKey; // the select key opens it when the field is empty
    };
    const QList<TPicker> pickers{{"CAR_STATUS", &TCarForm::PickStatus, true},
                                 {"CAR_DRIVER_EMPLOYEE", &TCarForm::PickDriver, false},
                                 {"COMPANY_NAME", &TCarForm::PickDepartment, false},
                                 {"CAR_TYPE_NAME", &TCarForm::PickCategory, false},
                                 // Enter on the purchase date moves on, empty or not.
                                 {"CAR_BUY_DATE", &TCarForm::PickBuyDate, false}};
    for (const TPicker& picker : pickers) {
        // The member pointer is copied into the lambda, because the loop's picker entry does not
        // outlive the loop.
        const auto pick = picker.Pick;
        fields_.ConnectPicker(picker.Column, *Query, [this, pick] { (this->*pick)(); }, picker.OnSelectKey);
    }
}

void TCarForm::SetRules()
{
    Query->SetTableName(TCarRecords::Table);
    Query->FetchOnDemand = true; // a large fleet: its first rows shown at once, the rest as scrolled to
    Query->UpdateSql = TCarRecords::UpdateSql();
    FieldsData = TCarRecords::FieldRules();
    Query->SetFieldRules(FieldsData);
    listFieldsData_ = FieldsData;
    // The list's copy of the rules shows only CAR_NAME_ID. FieldsData itself still shows every
    // column in DBGrid1.
    for (TFieldsData& rule : listFieldsData_)
        rule.Shown = rule.FieldName == "CAR_NAME_ID";
    Query->SetCheckRules(TCarRecords::CheckRules());
}

void TCarForm::SetFindFields()
{
    FindFormDialog->Caption = "车辆资料";
    FindFormDialog->SetFields(FieldsData);
    // The find dialog calls this for a field's pick button; true means a value was picked into
    // pick. Driver, department and status have pickers, and any other field returns false.
    FindFormDialog->PopupWindow = [this](const TFieldsData& rule, TFindPick& pick) {
        if (rule.FieldName == "CAR_DRIVER_EMPLOYEE")
            return EmployeePicker()->PickForFind(pick);
        if (rule.FieldName == "COMPANY_NAME")
            return DeptPicker()->PickForFind({}, pick);
        if (rule.FieldName == "CAR_STATUS")
            return LookupSearch(TCarRecords::StatusTable, pick.Value, pick.Id) == 0;
        return false;
    };
}

void TCarForm::FormShow()
{
    TQXDForm::FormShow();
    // Insert and edit rules are set at first show, not at construction; the insert rules depend on
    // automaticNumbers_.
    InsertData = TCarRecords::InsertRules(automaticNumbers_);
    EditData = TStampFields::EditRules();
    Query->SetInsertRules(InsertData);
    Query->SetEditRules(EditData);
    FindFormDialog->Color = DS->EditColor;
    // From here on, pages built by BuildPage are prepared at once; those built before now are
    // prepared by the loop below.
    formShown_ = true;
    for (TCarPage* page : pages_) {
        if (page)
            page->Prepare();
    }
    // The ordering is asked before ShowTree, because selecting the root loads the vehicles.
    // askOrdering_ is set only afterwards, so the opening load does not ask a second time; later
    // loads ask if no ordering was chosen.
    ChooseOrdering();
    ShowTree();
    askOrdering_ = true;
    // The tab is already the master, so this call sets up the buttons and the left side.
    PageChanged(MasterPage);
}

// The tree of the display mode with its root selected, which loads the
// vehicles.
void TCarForm::ShowTree()
{
    QXTreeView->ClearTree();
    ShowSwitchedField();
    QXTreeView->ShowTreeTable(TreeOf(mode_), mode_ == ByDepartment ? SessionCompanyName : QString("车辆类别"));
}

void TCarForm::ShowSwitchedField()
{
    const bool byCategory = mode_ == ByCategory;
    // Category mode shows the department edit in the shared place, and department mode shows the
    // category edit.
    FieldControl("COMPANY_NAME")->setVisible(byCategory);
    FieldControl("CAR_TYPE_NAME")->setVisible(!byCategory);
    SwitchedLabel->setText(byCategory ? "所属部门" : "车辆类别");
}

// Offers the orderings; false when the window was closed without a choice.
bool TCarForm::ChooseOrdering()
{
    // When the window is closed with no choice, ordering_ and orderingChosen_ stay as they were.
    if (!TListOrdering::Choose(TCarRecords::Orderings(), ordering_))
        return false;
    orderingChosen_ = true;
    return true;
}

void TCarForm::SpeedButtonClick()
{
    // On the master page the button only refreshes the page state. The display-mode question is
    // asked only from the other pages.
    if (PageControl1->currentIndex() == MasterPage) {
        PageChanged(MasterPage);
        return;
    }
    const int choice = AskChoice2("按车辆类别显示", "按所属部门显示", "显示方式选择窗口");
    // Choice 0 (no answer) or the current mode changes nothing. Choices 1 and 2 are the
    // TDisplayMode values, and are stored as such in the setting the constructor reads.
    if (choice == 0 || choice == mode_)
        return;
    mode_ = static_cast<TDisplayMode>(choice);
    WriteSetting("车辆显示方式", QString::number(choice));
    ShowTree();
    SpeedButton->setText(mode_ == ByCategory ? "按车辆类别显示" : "按所属部门显示");
}

bool TCarForm::GoToPage(TPage page)
{
    // The master page can always be requested. Any other page needs the vehicle saved or cancelled
    // first, and at least one vehicle loaded when leaving the master page.
    if (page != MasterPage) {
        if (Query->IsEditing()) {
            ShowInfo("必须先保存或取消新增的数据或修改后的数据", this);
            return false;
        }
        if (PageControl1->currentIndex() == MasterPage && Query->IsEmpty()) {
            ShowInfo("没有车辆纪录，不能改变页面", this);
            return false;
        }
    }
    return PageControl1->RequestPage(page);
}

void TCarForm::PageChanged(int index)
{
    // Tab moves made while BuildPage swaps a placeholder are not real page changes.
    if (swappingPage_)
        return;
    const bool master = index == MasterPage;
    // Every built page is left first, and only the page now shown is entered at the end.
    for (TCarPage* page : pages_) {
        if (page)
            page->Leave();
    }
    TCarPage* shown = ShownPage();
    // CurrentQuery is the data set the base form's buttons act on: the vehicles on the master
    // page, the shown page's records elsewhere, and nullptr for a placeholder that was never
    // built.
    CurrentQuery = master ? Query : shown ? shown->Records() : nullptr;
    button_check->setVisible(index == WorkPage || index == RepairPage);
    button_move->setText("移动");
    button_edit->setEnabled(editRight_);
    button_delete->setEnabled(editRight_);
    LockLeftSide();
    button_add->setEnabled(master && editRight_);
    button_find->setEnabled(master);
    button_print->setEnabled(master && printRight_);
    button_move->setEnabled(master && editRight_);
    // The master page shows the tree; the other pages show the flat list of the loaded vehicles.
    LeftPanels->setCurrentWidget(master ? static_cast<QWidget*>(QXTreeView) : CarList);
    if (master) {
        SpeedButton->setText(mode_ == ByCategory ? "车辆类别" : "按所属部门显示");
        // The master's find banner shows the vehicle find kept in find_; the other pages show
        // their own find.
        FindBanner->setText(find_.IsEmpty() ? QString() : "查找条件：" + find_.Text);
        return;
    }
    SpeedButton->setText(selectedName_ == "车辆类别" ? QString("车辆型号") : selectedName_);
    FindBanner->clear();
    if (shown) {
        shown->Enter();
        ShowPageFind(shown->FindText());
    }
}

// During an edit nothing on the left can be used, and 移动 waits.
void TCarForm::StateChanged()
{
    const bool browsing = !Query->IsEditing();
    button_move->setEnabled(browsing && editRight_ && PageControl1->currentIndex() == MasterPage);
    LockLeftSide();
}

// Nothing on the left can be used while a record of any page is added or
// edited; otherwise it chooses what the pages show, for an operator who may
// only browse as well.
void TCarForm::LockLeftSide()
{
    // The vehicle query and the records of every built page all count, so editing on any page
    // locks the left side.
    bool editing = Query->IsEditing();
    for (const TCarPage* page : pages_) {
        if (page && page->Records() && page->Records()->IsEditing())
            editing = true;
    }
    LeftPanels->setEnabled(!editing);
    SpeedButton->setEnabled(!editing);
}

void TCarForm::SelectNode(QTreeWidgetItem* node)
{
    selectedNode_ = node;
    // With no node, the id and name are cleared and the loaded vehicles stay as they were.
    selectedId_ = node ? QXTreeView->NodeId(node) : QString();
    selectedName_ = node ? QXTreeView->NodeName(node) : QString();
    if (node)
        LoadVehicles(false);
}

QString TCarForm::ListStatement(const TFindCondition& find, TParams& params) const
{
    // The rows are limited to the selected node's subtree, by COMPANY_ID in department mode and by
    // CAR_TYPE_ID in category mode.
    const TSubtreeCondition scope = TSubtreeCondition::RowsOf(
        TreeOf(mode_), mode_ == ByDepartment ? "COMPANY_ID" : "CAR_TYPE_ID", selectedId_, false);
    params = scope.Params;
    params.insert(find.Params);
    QStringList conditions;
    if (!scope.IsEmpty())
        conditions << scope.Sql;
    if (!find.IsEmpty())
        conditions << find.Sql;
    // With both a scope and a find, this gives Head + " WHERE " + scope + " AND " + find +
    // ordering. With neither, it gives Head + ordering. ordering_ is appended as it stands.
    return TCarRows::Head() + (conditions.isEmpty() ? QString() : " WHERE " + conditions.join(" AND ")) + ordering_;
}

void TCarForm::LoadVehicles(bool force)
{
    // Nothing is loaded without a node, or while the vehicle is being edited, because reopening
    // the query would drop the edit.
    if (!selectedNode_ || Query->IsEditing())
        return;
    const TLoadedScope scope{mode_, selectedId_};
    // Selecting the same node in the same mode again keeps the open rows, including any find
    // result; force reloads anyway.
    if (!force && isLoaded_ && loaded_ == scope && Query->IsOpen())
        return;
    if (askOrdering_ && !orderingChosen_)
        ChooseOrdering();
    TParams params;
    Query->CloseData();
    Query->SetSqlText(ListStatement(find_, params));
    Query->Params = params;
    Query->OpenData();
    loaded_ = scope;
    isLoaded_ = true;
}

bool TCarForm::NodeChosen(const QString& message)
{
    if (selectedNode_)
        return true;
    ShowInfo(message, this);
    return false;
}

void TCarForm::AddClick()
{
    if (TCarPage* page = ShownPage()) {
        page->AddClick();
        return;
    }
    // A vehicle must be added under a real node, because its category or department is taken from
    // that node. The root is refused.
    if (!selectedNode_ || selectedNode_ == QXTreeView->Root()) {
        ShowInfo("必须选择一个车辆类别节点", this);
        return;
    }
    // When the query is closed, the node's vehicles are loaded first so the new row has a data set
    // to go into.
    if (!Query->IsOpen())
        LoadVehicles(true);
    TQXDForm::AddClick();
    // Stops here if the base form did not start an insert.
    if (Query->State() != TQXQuery::Insert)
        return;
    // The vehicle belongs to the node it is added under: its category, or
    // in department mode its department (the category is then picked; none
    // is carried over from an earlier category-mode selection).
    const bool byCategory = mode_ == ByCategory;
    Query->SetFieldText(byCategory ? "CAR_TYPE_ID" : "COMPANY_ID", selectedId_);
    Query->SetFieldText(byCategory ? "CAR_TYPE_NAME" : "COMPANY_NAME", selectedName_);
}

void TCarForm::EditClick()
{
    if (TCarPage* page = ShownPage()) {
        page->EditClick();
        return;
    }
    if (!Query->IsOpen() || Query->IsEmpty())
        return;
    if (NodeChosen("必须选择一个车辆类别节点"))
        TQXDForm::EditClick();
}

void TCarForm::DeleteClick()
{
    if (TCarPage* page = ShownPage()) {
        page->DeleteClick();
        return;
    }
    // A vehicle still used by other rows is not deleted; DeleteRefused tells the user why.
    if (!Query->IsOpen() || Query->IsEmpty() || DeleteRefused())
        return;
    TQXDForm::DeleteClick();
}

bool TCarForm::DeleteRefused()
{
    const QString id = Query->FieldText("CAR_RECORD_ID");
    // Checks each referencing table in order. The first one with a row for this CAR_RECORD_ID
    // shows its message and refuses the delete.
    for (const TCarRecords::TReference& reference : TCarRecords::References()) {
        if (TReferencingRows::Count(reference.Table, "CAR_RECORD_ID", id) > 0) {
            ShowInfo(reference.Message, this);
            return true;
        }
    }
    return false;
}

void TCarForm::PickStatus()
{
    fields_.PickLookup(this, "CAR_STATUS", "车辆状态", TCarRecords::StatusTable, "CAR_DRIVER_EMPLOYEE");
}

void TCarForm::PickDriver()
{
    TSelectEmployeeForm* picker = EmployeePicker();
    picker->SingleSelect = true;
    if (picker->RunModal() != QDialog::Accepted)
        return;
    // The vehicle belongs where its driver works.
    Query->SetFieldText("COMPANY_ID", picker->EmployeeDeptId());
    Query->SetFieldText("COMPANY_NAME", picker->EmployeeDeptName());
    // The focus target passed on is the field shown in the shared place: COMPANY_NAME in category
    // mode, CAR_TYPE_NAME in department mode.
    fields_.WritePicked("CAR_DRIVER_EMPLOYEE", picker->EmployeeName(),
                        mode_ == ByCategory ? "COMPANY_NAME" : "CAR_TYPE_NAME");
}

void TCarForm::PickDepartment()
{
    fields_.PickNode(*DeptPicker(), *Query, "COMPANY_ID", "COMPANY_NAME", "CAR_LOAD_NUMBER");
}

void TCarForm::PickCategory()
{
    fields_.PickNode(*CategoryPicker(), *Query, "CAR_TYPE_ID", "CAR_TYPE_NAME", "CAR_LOAD_NUMBER");
}

void TCarForm::PickBuyDate()
{
    fields_.PickDay(*Query, "CAR_BUY_DATE", "CAR_BUY_MONEY");
}

TSelectCarTypeForm* TCarForm::CategoryPicker()
{
    // Each picker is made on first use as a child of the form, and then reused.
    if (!categoryPicker_)
        categoryPicker_ = new TSelectCarTypeForm(this);
    return categoryPicker_;
}

TSelectDeptForm* TCarForm::DeptPicker()
{
    if (!deptPicker_)
        deptPicker_ = new TSelectDeptForm(this);
    return deptPicker_;
}

TSelectEmployeeForm* TCarForm::EmployeePicker()
{
    if (!employeePicker_)
        employeePicker_ = new TSelectEmployeeForm(this);
    return employeePicker_;
}

void TCarForm::AwakeClick()
{
    if (!Query->IsOpen() || Query->IsEmpty() || Query->IsEditing() || !ShowReminders)
        return;
    // The button stays disabled while the reminders run, so a second click cannot start them
    // again.
    AwakeButton->setEnabled(false);
    ShowReminders(*this);
    AwakeButton->setEnabled(true);
}

void TCarForm::FindClick()
{
    if (TCarPage* page = ShownPage()) {
        page->FindClick();
        return;
    }
    // A find needs the master page, no edit in progress and a selected node.
    if (PageControl1->currentIndex() != MasterPage || Query->IsEditing())
        return;
    if (!NodeChosen("必须选择一个车辆类别(节点)"))
        return;
    // 全部数据 lists the chosen node's vehicles without any find.
    TParams allParams;
    // This statement is built with an empty find, so the dialog's 全部数据 lists the whole node.
    FindFormDialog->AllDataSql = ListStatement({}, allParams);
    if (!FindFormDialog->Execute())
        return;
    find_ = FindFormDialog->Condition();
    FindBanner->setText(find_.IsEmpty() ? QString() : "查找条件：" + find_.Text);
    // The ordering is offered again with each find; if it is dismissed, the previous ordering is
    // kept.
    ChooseOrdering();
    TParams params;
    const QString sql = ListStatement(find_, params);
    RunFindQuery(*Query, sql, params);
    // The scope is recorded as loaded, so reselecting the same node keeps the find result instead
    // of reloading it.
    loaded_ = {mode_, selectedId_};
    isLoaded_ = true;
}

void TCarForm::SaveClick()
{
    if (TCarPage* page = ShownPage())
        page->SaveClick();
    else
        TQXDForm::SaveClick();
}

void TCarForm::CheckClick()
{
    if (TCarPage* page = ShownPage())
        page->CheckClick();
}

void TCarForm::OtherClick()
{
    if (TCarPage* page = ShownPage())
        page->OtherClick();
    else
        Move();
}

// Moves the vehicle to the category chosen in the picker at once: the row is
// saved without the checks of an ordinary edit, with the edit stamps, and
// found through its old key.
void TCarForm::Move()
{
    if (PageControl1->currentIndex() != MasterPage || Query->IsEditing())
        return;
    if (!NodeChosen("必须选择一个车辆类别(节点)"))
        return;
    // An empty CAR_TYPE_ID counts as having no vehicle to move.
    if (!Query->IsOpen() || Query->IsEmpty() || Query->FieldText("CAR_TYPE_ID").isEmpty()) {
        ShowInfo("没有车辆记录", this);
        return;
    }
    if (CategoryPicker()->ShowModal() != QDialog::Accepted)
        return;
    // Unchecked stays set only for this one save and is cleared on every path after it.
    Query->Unchecked = true;
    if (Query->EditRecord()) {
        Query->SetFieldText("CAR_TYPE_ID", categoryPicker_->SelectedId);
        Query->SetFieldText("CAR_TYPE_NAME", categoryPicker_->SelectedName);
        // A failed save that leaves the row in edit mode is cancelled, so the screen returns to
        // browsing with the old category.
        if (!Query->SaveRecord() && Query->IsEditing())
            Query->CancelRecord();
    }
    Query->Unchecked = false;
}

void TCarForm::PrintClick()
{
    if (PageControl1->currentIndex() != MasterPage || !Query->IsOpen())
        return;
    Preview();
}

TPrevForm* TCarForm::Preview()
{
    auto* preview = new TPrevForm(this);
    auto* report = new TReport(preview);
    report->Name = "车辆资料报表";
    report->ReportTitle = "车辆资料报表";
    report->HeaderLines = {TReportHeaderLine{SessionCompanyName, Qt::AlignHCenter}, TReportHeaderLine::Title()};
    report->Columns << TReportColumn::Numbering(14) << TReportColumn::Field("车辆牌号", "CAR_ID", 26)
                    << TReportColumn::Field("车辆型号", "CAR_NAME", 34)
                    << TReportColumn::Field("车辆类别", "CAR_TYPE_NAME", 30)
                    << TReportColumn::Field("所属部门", "COMPANY_NAME", 34)
                    << TReportColumn::Field("驾驶员", "CAR_DRIVER_EMPLOYEE", 24);
    report->DataSet = Query;
    // The pages are padded to 34 detail lines only when there are rows to print.
    if (!Query->IsEmpty())
        report->OnStartPage = [](TReport& page, int) { page.SetMinDetailLines(34); };
    preview->LoadMargins(*report, 20, 20);
    preview->SetExport(Query, "车辆资料报表",
                       {{"CAR_ORDER_ID", {}, "车辆编号"},
                        {"CAR_ID", {}, "车辆牌号"},
                        {"CAR_NAME", {}, "车辆型号"},
                        {"CAR_LOAD_NUMBER", {}, "载重吨位"},
                        {"CAR_PEW_NUMBER", {}, "座位数量"},
                        {"ENGINE_NUMBER", {}, "发动机号"},
                        {"BATHOLITH_NUMBER", {}, "车架号"},
                        {"CAR_BUY_DATE", {}, "购置日期"},
                        {"CAR_BUY_MONEY", {}, "购置金额"},
                        {"CAR_VERIFY_CIRCS", {}, "年检情况"},
                        {"CAR_INSURE_CIRCS", {}, "保险情况"},
                        {"CAR_STATUS", {}, "车辆状态"},
                        {"COMPANY_NAME", {}, "单位名称"},
                        {"CAR_DRIVER_EMPLOYEE", {}, "驾驶员"},
                        {"NOTE", {}, "备注"},
                        // Without its category a vehicle could not be read back in.
                        {"CAR_TYPE_NAME", {}, "车辆类别"}},
                       {}, {}, false);
    preview->ShowReport(*report);
    return preview;
}
