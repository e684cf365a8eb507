/*
 * Drives the rights page: the user list mirrors the shared user query, and the group combo and
 * program list come from SYS_COMPOSE_TABLE and SYS_PROGRAM_TABLE. The four boxes show and write
 * one user's rights for one program through the rights component. Choices flow from UserChosen,
 * ProgramChosen and GroupChosen into ShowRights and LoadRights, and toggles flow from BoxToggled
 * into WriteBox. Three flags keep changes made by the code from acting as operator input:
 * fillingLists_ while lists are refilled, settingBoxes_ while boxes are set from stored rights,
 * and loaded_ until a load has completed. Nothing is shown until both a user and a program have
 * been clicked.
 */
#include "UserRightsPage.h"

#include "GuardedCall.h"
#include "MessageBoxes.h"
#include "QXChild.h"
#include "QXQuery.h"
#include "QueryShortcuts.h"
#include "Rights.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

bool IsYes(const QVariant& value)
{
    // A stored flag or right counts as granted only when its text is exactly 是; any other text,
    // including an empty one, counts as not granted.
    return value.toString() == "是";
}

} // namespace

TUserRightsPage::TUserRightsPage(TQXQuery& users, TQXChild& rights, QWidget* parent)
    : QWidget(parent),
      UserList(new QListWidget(this)),
      GroupBox(new QComboBox(this)),
      ProgramList(new QListWidget(this)),
      RightsBox(new QGroupBox("权限", this)),
      EditBox(new QCheckBox(" 编辑", RightsBox)),
      BrowseBox(new QCheckBox(" 浏览", RightsBox)),
      PrintBox(new QCheckBox(" 打印", RightsBox)),
      VerifyBox(new QCheckBox(" 审核", RightsBox)),
      SelectAllButton(new QPushButton("全选", RightsBox)),
      InvertButton(new QPushButton("反选", RightsBox)),
      users_(users),
      rights_(rights)
{
    setObjectName("UserRightsPage");
    UserList->setObjectName("UserList");
    GroupBox->setObjectName("GroupBox");
    ProgramList->setObjectName("ProgramList");
    RightsBox->setObjectName("RightsBox");
    EditBox->setObjectName("EditBox");
    BrowseBox->setObjectName("BrowseBox");
    PrintBox->setObjectName("PrintBox");
    VerifyBox->setObjectName("VerifyBox");

    auto* layout = new QHBoxLayout(this);
    layout->addWidget(BuildLists(), 1);
    layout->addWidget(BuildRightsPanel());

    // A click counts also on the row that is current already.
    connect(UserList, &QListWidget::currentRowChanged, this, [this](int row) { UserChosen(row); });
    connect(UserList, &QListWidget::itemClicked, this, [this] { UserChosen(UserList->currentRow()); });
    connect(ProgramList, &QListWidget::currentRowChanged, this, [this](int row) { ProgramChosen(row); });
    connect(ProgramList, &QListWidget::itemClicked, this, [this] { ProgramChosen(ProgramList->currentRow()); });
    connect(GroupBox, &QComboBox::currentIndexChanged, this, [this](int index) { GroupChosen(index); });
    for (const TRightBox& right : Boxes()) {
        QCheckBox* box = right.Box;
        // Every toggle reaches BoxToggled through TGuardedCall::Run, whether it comes from a
        // click, 全选, 反选 or the browse rule; only SetByProgram keeps a toggle from being written.
        connect(box, &QCheckBox::toggled, this, [this, box] { TGuardedCall::Run([this, box] { BoxToggled(box); }); });
    }
    connect(SelectAllButton, &QPushButton::clicked, this, [this] {
        // Disabled boxes are unchecked rather than checked, so 全选 grants exactly the rights that
        // apply to the program, each change being written through BoxToggled.
        for (const TRightBox& right : Boxes())
            right.Box->setChecked(right.Box->isEnabled());
    });
    connect(InvertButton, &QPushButton::clicked, this, [this] {
        for (const TRightBox& right : Boxes()) {
            // Only boxes that apply are flipped. Because Boxes() lists 浏览 last, its flip sees the
            // other boxes already inverted: with all four checked, 编辑, 打印 and 审核 go off first, so
            // 浏览 can then be taken away instead of being forced back on.
            if (right.Box->isEnabled())
                right.Box->toggle();
        }
    });
    // The page starts with the panel disabled and all boxes unchecked until a user and a program
    // are chosen.
    ClearPanel();
}

QWidget* TUserRightsPage::BuildLists()
{
    auto* lists = new QWidget(this);
    auto* users = new QVBoxLayout;
    users->addWidget(new QLabel("用户列表", lists));
    users->addWidget(UserList, 1);
    auto* programs = new QVBoxLayout;
    auto* group = new QHBoxLayout;
    group->addWidget(new QLabel("程序组", lists));
    group->addWidget(GroupBox, 1);
    programs->addLayout(group);
    programs->addWidget(new QLabel("程序列表", lists));
    programs->addWidget(ProgramList, 1);
    auto* layout = new QHBoxLayout(lists);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(users, 2);
    layout->addLayout(programs, 3);
    return lists;
}

QWidget* TUserRightsPage::BuildRightsPanel()
{
    auto* layout = new QVBoxLayout(RightsBox);
    for (QCheckBox* box : {EditBox, BrowseBox, PrintBox, VerifyBox})
        layout->addWidget(box);
    layout->addSpacing(12);
    layout->addWidget(SelectAllButton);
    layout->addWidget(InvertButton);
    layout->addStretch();
    RightsBox->setMinimumWidth(140);
    return RightsBox;
}

QList<TUserRightsPage::TRightBox> TUserRightsPage::Boxes() const
{
    // 浏览 comes last so that, during 全选 and 反选, the browse rule in BoxToggled judges it against the
    // final state of the other three boxes.
    return {{EditBox, TRights::AddRight},
            {PrintBox, TRights::PrintRight},
            {VerifyBox, TRights::VerifyRight},
            {BrowseBox, TRights::BrowseRight}};
}

int TUserRightsPage::RightIndexOf(const QCheckBox* box) const
{
    for (const TRightBox& right : Boxes()) {
        if (right.Box == box)
            return right.RightIndex;
    }
    // A box that is not among the four falls back to the browse right.
    return TRights::BrowseRight;
}

void TUserRightsPage::Open()
{
    const auto groups = OpenQuery(rights_.DataBaseName, "SELECT  *  FROM  SYS_COMPOSE_TABLE ");
    // Adding the first item makes the combo's current index 0 and emits currentIndexChanged
    // mid-fill; fillingLists_ makes GroupChosen ignore that signal.
    fillingLists_ = true;
    GroupBox->clear();
    groupIds_.clear();
    while (groups->next()) {
        groupIds_ << groups->value("COMPOSE_ID").toInt();
        GroupBox->addItem(groups->value("COMPOSE_NAME").toString());
    }
    // Resetting to -1 makes the following setCurrentIndex(0) a real change, so currentIndexChanged
    // fires and GroupChosen loads the first group's programs.
    GroupBox->setCurrentIndex(-1);
    fillingLists_ = false;
    if (!groupIds_.isEmpty())
        GroupBox->setCurrentIndex(0);
    ShowUsers();
}

void TUserRightsPage::ShowUsers()
{
    fillingLists_ = true;
    UserList->clear();
    // A negative index (no USE_NAME column) lists every user with an empty name, which keeps the
    // rows aligned with the query's records.
    const int name = users_.Model()->FieldIndex("USE_NAME");
    for (int row = 0; row < users_.RecordCount(); ++row)
        UserList->addItem(name < 0 ? QString() : users_.Model()->Value(row, name).toString());
    // This selects the query's current record without running UserChosen, since fillingLists_ is
    // still set.
    UserList->setCurrentRow(users_.RecNo());
    fillingLists_ = false;
    // The user list's page may have moved to another user meanwhile (or
    // deleted the one shown): the boxes follow the user highlighted now.
    if (userClicked_ && programClicked_)
        TGuardedCall::Run([this] { ShowRights(); });
}

void TUserRightsPage::UserChosen(int row)
{
    if (fillingLists_)
        return;
    userClicked_ = true;
    // This moves the shared user query, so the user list page follows the user picked here;
    // ShowRights then reads USE_ID from that record.
    users_.MoveTo(row);
    TGuardedCall::Run([this] { ShowRights(); });
}

void TUserRightsPage::ProgramChosen(int)
{
    if (fillingLists_)
        return;
    // The row argument is unused because ShowRights reads the current row back from ProgramList.
    programClicked_ = true;
    TGuardedCall::Run([this] { ShowRights(); });
}

// The programs of the chosen group; the rights follow for its first program.
void TUserRightsPage::GroupChosen(int index)
{
    // This ignores the -1 of an emptied or reset combo and any index beyond the loaded group ids.
    if (fillingLists_ || index < 0 || index >= groupIds_.size())
        return;
    TGuardedCall::Run([this, index] {
        const auto rows = OpenQuery(rights_.DataBaseName,
                                    "SELECT  *  FROM  SYS_PROGRAM_TABLE   WHERE COMPOSE_ID = :COMPOSE_ID",
                                    {{"COMPOSE_ID", groupIds_[index]}});
        // Each program's four SYS_PROGRAM_TABLE flags are kept so that LoadRights can decide which
        // boxes to enable.
        programs_.clear();
        while (rows->next()) {
            programs_ << TProgram{rows->value("PROGRAM_ID").toInt(), rows->value("PROGRAM_NAME").toString(),
                                  IsYes(rows->value("ADD_RIGHT")), IsYes(rows->value("BROWSE_RIGHT")),
                                  IsYes(rows->value("PRINT_RIGHT")), IsYes(rows->value("VERIFY_RIGHT"))};
        }
        fillingLists_ = true;
        ProgramList->clear();
        for (const TProgram& program : programs_)
            ProgramList->addItem(program.Name);
        // The first program is selected while fillingLists_ is set, so ProgramChosen does not mark
        // a program as clicked; an empty group leaves no row selected.
        ProgramList->setCurrentRow(programs_.isEmpty() ? -1 : 0);
        fillingLists_ = false;
        // Once both lists have been used, the rights for the group's first program are shown at
        // once; otherwise the panel stays cleared.
        if (userClicked_ && programClicked_)
            ShowRights();
        else
            ClearPanel();
    });
}

QString TUserRightsPage::CurrentGroupId() const
{
    const int index = GroupBox->currentIndex();
    return index < 0 || index >= groupIds_.size() ? QString() : QString::number(groupIds_[index]);
}

QString TUserRightsPage::CurrentProgramId() const
{
    const int row = ProgramList->currentRow();
    return row < 0 || row >= programs_.size() ? QString() : QString::number(programs_[row].Id);
}

// Shows the rights of the chosen user for the chosen program, once both
// lists have been used; nothing is read again while the choice is the same.
void TUserRightsPage::ShowRights()
{
    if (!userClicked_ || !programClicked_)
        return;
    // If either list is empty or has no selection, the panel is cleared instead of reading rights.
    if (UserList->currentRow() < 0 || ProgramList->currentRow() < 0) {
        ClearPanel();
        return;
    }
    const QString user = users_.FieldText("USE_ID");
    const QString group = CurrentGroupId();
    const QString program = CurrentProgramId();
    // A repeated call for the same choice skips the reload, for example currentRowChanged followed
    // by itemClicked from one click. A cleared panel (disabled) or an incomplete load (loaded_
    // false) always reloads.
    if (loaded_ && RightsBox->isEnabled() && user == userId_ && group == groupId_ && program == programId_)
        return;
    userId_ = user;
    groupId_ = group;
    programId_ = program;
    LoadRights();
}

void TUserRightsPage::LoadRights()
{
    // loaded_ stays false until every read below is done, so BoxToggled writes nothing meanwhile
    // or after an early return.
    loaded_ = false;
    const TProgram& program = programs_[ProgramList->currentRow()];
    // All boxes are unchecked through SetByProgram so that the reset is not written back as
    // revoked rights.
    for (const TRightBox& right : Boxes())
        SetByProgram(right.Box, false);
    RightsBox->setEnabled(true);
    // Only rights the program offers get an enabled box; the others stay unchecked whatever is
    // stored for them.
    EditBox->setEnabled(program.Add);
    BrowseBox->setEnabled(program.Browse);
    PrintBox->setEnabled(program.Print);
    VerifyBox->setEnabled(program.Verify);
    // An empty id leaves the boxes unchecked and loaded_ false, so no change can be written under
    // an incomplete key.
    if (userId_.trimmed().isEmpty()) {
        ShowInfo("用户编号为空", this);
        return;
    }
    if (groupId_.trimmed().isEmpty()) {
        ShowInfo("程序组编号为空", this);
        return;
    }
    if (programId_.trimmed().isEmpty()) {
        ShowInfo("程序编号为空", this);
        return;
    }
    // Each applicable right is read from the rights component, and only an exact 是 checks its box.
    for (const TRightBox& right : Boxes()) {
        if (right.Box->isEnabled())
            SetByProgram(right.Box, rights_.ReadRight(userId_, groupId_.toInt(), programId_.toInt(), right.RightIndex) == "是");
    }
    loaded_ = true;
}

void TUserRightsPage::ClearPanel()
{
    // Disabling the group box greys out all of its children. Each box is re-enabled on its own so
    // that only RightsBox decides, and LoadRights can later narrow them per program.
    RightsBox->setEnabled(false);
    for (const TRightBox& right : Boxes()) {
        right.Box->setEnabled(true);
        SetByProgram(right.Box, false);
    }
}

void TUserRightsPage::SetByProgram(QCheckBox* box, bool checked)
{
    // settingBoxes_ is raised around setChecked so that the resulting toggled signal reaches
    // BoxToggled but is not written.
    settingBoxes_ = true;
    box->setChecked(checked);
    settingBoxes_ = false;
}

// A box that does not apply to the program is not shown checked, yet its
// right may be stored as granted; it counts as well.
bool TUserRightsPage::OtherRightGranted() const
{
    // 浏览 itself is left out of this check. For example, 审核 disabled for this program but stored as
    // 是 still keeps 浏览 granted.
    for (QCheckBox* box : {EditBox, PrintBox, VerifyBox}) {
        const bool granted = box->isEnabled()
            ? box->isChecked()
            : rights_.ReadRight(userId_, groupId_.toInt(), programId_.toInt(), RightIndexOf(box)) == "是";
        if (granted)
            return true;
    }
    return false;
}

// A box the operator changed is written at once. Any other right needs the
// browse right, so 浏览 is checked with it and cannot be taken away while
// another right is granted.
void TUserRightsPage::BoxToggled(QCheckBox* box)
{
    // Toggles made before a completed load, and those made by SetByProgram, are ignored.
    if (!loaded_ || settingBoxes_)
        return;
    if (box != BrowseBox) {
        // Checking 浏览 here emits its own toggle only when it was unchecked, and that nested
        // BoxToggled call writes it.
        WriteBox(box, box->isChecked());
        if (box->isChecked())
            BrowseBox->setChecked(true); // written by its own toggle
        return;
    }
    // Unchecking 浏览 while another right is granted is undone without re-entering, and 是 is written
    // again.
    if (OtherRightGranted()) {
        SetByProgram(BrowseBox, true);
        WriteBox(BrowseBox, true);
        return;
    }
    WriteBox(BrowseBox, BrowseBox->isChecked());
}

// Always to the user whose rights the boxes show.
void TUserRightsPage::WriteBox(QCheckBox* box, bool granted)
{
    // The ids written are the ones cached by ShowRights, not the lists' current selection. The
    // values 是 and 否 are the same texts that ReadRight results are compared against.
    rights_.WriteRight(userId_, groupId_.toInt(), programId_.toInt(), granted ? "是" : "否", RightIndexOf(box));
}
