/*
 * Builds the 用户管理 screen over SYS_USER_TABLE: a 用户列表 page with edits above a grid, and a 用户权限 page
 * made by TUserRightsPage on the same query. SetRules fixes the SQL, field rules, unique-number
 * check and find dialog. FormShow and AddClick refresh the insert rules, which give each new user
 * a freshly hashed default password. The tool buttons act only on page 0, and administrator rows
 * (SYS_USER 是) can be neither deleted nor stopped. 重设口令 writes the default password back, and an
 * accepted close removes rows of deleted users from the related tables.
 */
#include "UserForm.h"

#include "EditPanel.h"
#include "FindFormDialog.h"
#include "GuardedCall.h"
#include "MessageBoxes.h"
#include "PasswordHash.h"
#include "PrevForm.h"
#include "QXDBComboBox.h"
#include "QXDBEdit.h"
#include "QXDataSource.h"
#include "QXNDBGrid.h"
#include "QXPageControl.h"
#include "QXQuery.h"
#include "QXChild.h"
#include "QueryShortcuts.h"
#include "Report.h"
#include "RowMarks.h"
#include "RunFindQuery.h"
#include "Session.h"
#include "StampFields.h"
#include "UserAccounts.h"
#include "UserRightsPage.h"

#include <QCloseEvent>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QString Table = "SYS_USER_TABLE";
const QString ListSql = "SELECT  *  FROM  SYS_USER_TABLE ";
// FindClick adds "WHERE " plus the condition, giving e.g. "SELECT * FROM SYS_USER_TABLE WHERE
// <condition> ORDER BY USE_ID".
const QString FindHead = "SELECT * FROM SYS_USER_TABLE ";
const QString FindOrder = " ORDER BY USE_ID";

// The edits above the user list, in the order Enter walks them.
const QList<TFieldEdit> UserEdits = {
    {.Column = "USE_ID", .Caption = "用户编号", .Row = 0, .Place = 0, .MaxLength = 6},
    {.Column = "USE_NAME", .Caption = "用户姓名", .Row = 0, .Place = 1, .MaxLength = 20},
    {.Column = "STOP_RIGHT", .Caption = "用户状态", .Kind = TEditKind::Choice, .Row = 1, .Place = 0,
     .Values = {"有效", "停用"}},
    {.Column = "NOTE", .Caption = "备注", .Row = 1, .Place = 1, .MaxLength = 30}};

// Every column the screen writes. The password is written only with a new
// user: an edit of the other fields never puts back a hash read earlier.
const QStringList& WrittenColumns()
{
    static const QStringList columns{"USE_ID", "USE_NAME", "SYS_USER", "STOP_RIGHT", "NOTE",
                                     "CREATE_NAME", "CREATE_DATE", "EDIT_NAME", "EDIT_DATE"};
    return columns;
}

// Types a user number in upper case and without blanks (the login drops
// them, so a number with blanks could never log in), in the edit and in the
// record.
void TypeUserNumber(TQXDBEdit* edit, TQXQuery* query)
{
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit, query](const QString& text) {
        // For example, "ab c" becomes "ABC".
        const QString upper = text.toUpper().remove(' ');
        // When nothing changes, the edit and the record are left as they are.
        if (upper == text)
            return;
        const int cursor = edit->cursorPosition();
        edit->setText(upper);
        // The cursor moves back by the blanks removed before it: "ab c" with the cursor at 4 has
        // one blank in front, so the cursor lands at 3 in "ABC".
        edit->setCursorPosition(cursor - static_cast<int>(text.left(cursor).count(' ')));
        // The record follows only while it is being entered or edited; otherwise only the edit's
        // text changes.
        if (query->IsEditing())
            query->SetFieldText("USE_ID", upper);
    });
}

} // namespace

TUserForm::TUserForm(QWidget* owner)
    : TQXDForm(owner),
      PageControl1(new TQXPageControl(Panel1)),
      UserPage(nullptr),
      RightsPage(nullptr),
      DBGrid1(nullptr),
      button_reset(Button_Other),
      FindFormDialog(new TFindFormDialog(this))
{
    setObjectName("UserForm");
    setWindowTitle("用户管理");
    button_reset->setText("重设口令");
    button_reset->setToolTip("把用户的口令重设为初始口令");
    button_reset->setVisible(true);
    DS->ButtonOther = button_reset;

    UserPage = BuildUserPage();
    // The rights page works on the same query and child as the user list.
    RightsPage = new TUserRightsPage(*Query, *QXChild, PageControl1);
    PageControl1->setObjectName("PageControl1");
    PageControl1->DataSource1 = DS;
    PageControl1->QyMaster = Query;
    PageControl1->addTab(UserPage, "用户列表");
    PageControl1->addTab(RightsPage, "用户权限");
    auto* layout = new QVBoxLayout(Panel1);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(PageControl1);
    connect(PageControl1, &QTabWidget::currentChanged, this, [this](int index) { PageChanged(index); });
    // While a user is entered the arrow keys serve the status list.
    DS->OnStateChange = [this] {
        // Outside editing, moUpDn is added back to moEnter.
        QXChild->Options = Query->IsEditing() ? TQXChild::moEnter : TQXChild::moEnter | TQXChild::moUpDn;
    };

    // The rules are set before OpenData so that the query opens with its SQL and field rules; the
    // rights page opens after the query.
    SetRules();
    Query->OpenData();
    RightsPage->Open();
    PageControl1->setCurrentIndex(0);
}

QWidget* TUserForm::BuildUserPage()
{
    auto* page = new QWidget(PageControl1);
    QWidget* fields = TEditPanel::Build(page, DS, UserEdits, fields_);
    // The controls are looked up by column in fields_, which TEditPanel::Build fills.
    NumberEdit = qobject_cast<TQXDBEdit*>(fields_.Control("USE_ID"));
    NameEdit = qobject_cast<TQXDBEdit*>(fields_.Control("USE_NAME"));
    StatusBox = qobject_cast<TQXDBComboBox*>(fields_.Control("STOP_RIGHT"));
    NoteEdit = qobject_cast<TQXDBEdit*>(fields_.Control("NOTE"));
    TypeUserNumber(NumberEdit, Query);

    DBGrid1 = new TQXNDBGrid(page);
    DBGrid1->setObjectName("DBGrid1");
    DBGrid1->SetFieldRules(&FieldsData);
    DBGrid1->SetQuery(Query);
    BrowseControl = DBGrid1;
    // Administrators stand out: light green rows, green text when selected.
    TRowMarks::Install(*DBGrid1, *Query, [this](int row, QColor& background, QColor& selectedText) {
        // The column is looked up for each row; when it is missing, no row is marked.
        const int column = Query->Model()->FieldIndex("SYS_USER");
        if (column < 0 || Query->Model()->Value(row, column).toString() != "是")
            return false;
        background = QColor(200, 254, 214);
        selectedText = QColor(0, 255, 64);
        return true;
    });

    auto* layout = new QVBoxLayout(page);
    layout->addWidget(fields);
    layout->addWidget(DBGrid1, 1);
    // New and edited records start with the cursor in the user number.
    Query->ActiveControl = NumberEdit->objectName();
    return page;
}

void TUserForm::SetRules()
{
    Query->SetTableName(Table);
    Query->SetSqlText(ListSql);
    // Inserts use the column list with USE_PASSWORD; modify and delete use the list without it.
    // All are keyed by USE_ID.
    const TUpdateSql withPassword = TUpdateSql::ForTable(Table, WrittenColumns() + QStringList{"USE_PASSWORD"}, {"USE_ID"});
    const TUpdateSql withoutPassword = TUpdateSql::ForTable(Table, WrittenColumns(), {"USE_ID"});
    Query->UpdateSql = {withPassword.InsertSql, withoutPassword.ModifySql, withoutPassword.DeleteSql};

    // Shown = false keeps SYS_USER and USE_PASSWORD out of sight.
    FieldsData = {{.FieldName = "USE_ID", .Caption = "用户编号", .DataType = "C", .FindKind = "T", .Required = true},
                  {.FieldName = "USE_NAME", .Caption = "用户姓名", .DataType = "C", .FindKind = "T", .Required = true},
                  {.FieldName = "SYS_USER", .Caption = "是否系统用户", .DataType = "C", .Shown = false},
                  {.FieldName = "STOP_RIGHT", .Caption = "用户状态", .DataType = "C", .Values = "有效;停用", .FindKind = "B",
                   .Required = true},
                  {.FieldName = "NOTE", .Caption = "备注", .DataType = "C"},
                  {.FieldName = "CREATE_NAME", .Caption = "建档人员", .DataType = "C"},
                  {.FieldName = "CREATE_DATE", .Caption = "建档日期", .DataType = "D"},
                  {.FieldName = "EDIT_NAME", .Caption = "修改人员", .DataType = "C"},
                  {.FieldName = "EDIT_DATE", .Caption = "修改日期", .DataType = "D"},
                  {.FieldName = "USE_PASSWORD", .Caption = "用户口令", .DataType = "C", .Shown = false},
                  {.FieldName = "CREATE_ID", .Caption = "建档人员编号", .DataType = "C"},
                  {.FieldName = "EDIT_ID", .Caption = "修改人员编号", .DataType = "C"}};
    Query->SetFieldRules(FieldsData);

    // Before a USE_ID is accepted, the select with a USE_ID condition must find no row; otherwise
    // 用户编号重复 is shown.
    TCheckData unique;
    unique.Fields = {{.FieldName = "USE_ID", .Column = "USE_ID", .DataType = "C"}};
    unique.Message = "用户编号重复";
    unique.TriggerField = "USE_ID";
    unique.SelectSql = "SELECT USE_ID FROM SYS_USER_TABLE WHERE ";
    unique.MustNotExist = true;
    Query->SetCheckRules({unique});

    FindFormDialog->Caption = "用户";
    FindFormDialog->SetFields(FieldsData);
    FindFormDialog->AllDataSql = FindHead + FindOrder;
}

// A new user starts with the default password, each with a hash of his own.
void TUserForm::SetInsertRules()
{
    // SetInsertRules runs on show and again at every AddClick, so the hash is made anew before
    // each insert.
    InsertData = {{.FieldName = "USE_PASSWORD", .Caption = "用户口令",
                   .Value = TPasswordHash::Make(TUserAccounts::DefaultPassword()), .Kind = "A"}};
    TStampFields::AddInsertRules(InsertData);
    InsertData << TInsertData{.FieldName = "STOP_RIGHT", .Caption = "用户状态", .Value = "有效", .Kind = "A"}
               << TInsertData{.FieldName = "SYS_USER", .Caption = "是否系统用户", .Value = "否", .Kind = "A"};
    Query->SetInsertRules(InsertData);
}

void TUserForm::FormShow()
{
    TQXDForm::FormShow();
    // Only administrators reach this screen: every right is theirs here.
    editRight_ = true;
    printRight_ = true;
    checkRight_ = false;
    PrepareDataSource(*DS);
    SetInsertRules();
    // Edits get the editor stamp fields from TStampFields.
    EditData = TStampFields::EditRules();
    Query->SetEditRules(EditData);
    FindFormDialog->Color = DS->EditColor;
    FollowPage();
}

void TUserForm::PageChanged(int index)
{
    // Switching to page 1 refreshes the rights page's list of users.
    if (index == 1)
        RightsPage->ShowUsers();
    FollowPage();
}

// The tool bar serves the user list only.
void TUserForm::FollowPage()
{
    // On page 0, React(*DS) sets the buttons from the data source's state.
    if (PageControl1->currentIndex() == 0) {
        React(*DS);
        return;
    }
    // 重设口令 is in this list too, so it is disabled on the rights page.
    for (QToolButton* button :
         {button_add, button_edit, button_delete, button_save, button_cancel, button_find, button_print, button_reset})
        button->setEnabled(false);
}

bool TUserForm::IsAdministratorRow() const
{
    return Query->FieldText("SYS_USER") == "是";
}

void TUserForm::AddClick()
{
    if (PageControl1->currentIndex() != 0)
        return;
    SetInsertRules();
    TQXDForm::AddClick();
    // addingUser_ is set only if the base form really entered Insert.
    addingUser_ = Query->State() == TQXQuery::Insert;
}

void TUserForm::EditClick()
{
    if (PageControl1->currentIndex() != 0)
        return;
    TQXDForm::EditClick();
    // If the base form did not enter editing, the number edit stays as it was.
    if (Query->State() != TQXQuery::Edit)
        return;
    // A user keeps his number: rights and layouts are kept under it.
    NumberEdit->SetReadOnly(true);
    // The browse colour shows that the number cannot be changed.
    NumberEdit->SetColor(DS->BrowseColor);
    if (NameEdit->isVisible())
        NameEdit->setFocus();
}

void TUserForm::SaveClick()
{
    if (!Query->IsEditing())
        return;
    // The record stays in editing, and its status is set back to 有效 both in the record and in the
    // list.
    if (IsAdministratorRow() && StatusBox->currentText() == "停用") {
        ShowInfo("该用户是系统管理员,不能被停用", this);
        Query->SetFieldText("STOP_RIGHT", "有效");
        StatusBox->setCurrentText("有效");
        return;
    }
    TQXDForm::SaveClick();
    if (Query->IsEditing() || !Query->Succeeded)
        return; // refused: the record stays for correcting
    // The new user's password is shown once, after a successful save.
    if (addingUser_)
        ShowDone("新用户的口令是: " + TUserAccounts::DefaultPassword() + " ", this);
    addingUser_ = false;
}

void TUserForm::DeleteClick()
{
    if (PageControl1->currentIndex() != 0 || !Query->IsOpen() || Query->IsEmpty())
        return;
    if (IsAdministratorRow()) {
        ShowInfo("该用户是系统管理员，不能被删除", this);
        return;
    }
    // The number is read before the base delete, because the current row changes afterwards.
    const QString id = Query->FieldText("USE_ID");
    TQXDForm::DeleteClick();
    const TParams key{{"USE_ID", id}};
    // The rights are removed only when the user row is really gone, so a delete that was declined
    // or failed leaves them in place.
    if (QueryNumber(MainDatabaseName, "SELECT COUNT(*) FROM SYS_USER_TABLE WHERE USE_ID = :USE_ID", key) == 0)
        ExecSql(MainDatabaseName, "DELETE FROM SYS_RIGHT_TABLE WHERE USE_ID = :USE_ID", key);
}

void TUserForm::FindClick()
{
    if (PageControl1->currentIndex() != 0 || Query->IsEditing())
        return;
    // A cancelled find dialog changes nothing.
    if (!FindFormDialog->Execute())
        return;
    const TFindCondition find = FindFormDialog->Condition();
    // An empty condition lists all users ordered by USE_ID.
    if (find.IsEmpty())
        RunFindQuery(*Query, FindFormDialog->AllDataSql);
    else
        RunFindQuery(*Query, FindHead + "WHERE " + find.Sql + FindOrder, find.Params);
}

void TUserForm::OtherClick()
{
    ResetPassword();
}

// The administrator cannot read a password, only give the default one back;
// the user must choose a new one when he next logs in.
void TUserForm::ResetPassword()
{
    if (PageControl1->currentIndex() != 0 || Query->IsEditing() || !Query->IsOpen() || Query->IsEmpty())
        return;
    const QString id = Query->FieldText("USE_ID");
    const QString name = Query->FieldText("USE_NAME");
    if (!AskYes("是否把用户\"" + name + "\"的口令重设为初始口令?"))
        return;
    // The default password is passed as plain text, just as TPasswordChange passes the typed
    // password.
    if (!TUserAccounts::SetPassword(id, TUserAccounts::DefaultPassword())) {
        ShowInfo("口令重设过程发生错误", this);
        return;
    }
    ShowDone("用户\"" + name + "\"的口令已重设为: " + TUserAccounts::DefaultPassword() + " ,该用户登录后必须修改口令",
             this);
}

void TUserForm::PrintClick()
{
    if (PageControl1->currentIndex() != 0 || !Query->IsOpen() || Query->IsEmpty())
        return;
    Preview();
}

TPrevForm* TUserForm::Preview()
{
    // The report has the preview as its parent.
    auto* preview = new TPrevForm(this);
    auto* report = new TReport(preview);
    report->Name = "RepUser";
    report->ReportTitle = "用户列表";
    report->FontSize = 10;
    report->TitleFontSize = 16;
    // {page} and {pages} are filled in with the page number and the page count.
    report->PageFooter = "第:{page}页 共:{pages}页";
    report->Columns << TReportColumn::Field("用户编号", "USE_ID", 22) << TReportColumn::Field("用户姓名", "USE_NAME", 40)
                    << TReportColumn::Field("用户状态", "STOP_RIGHT", 22)
                    << TReportColumn::Field("注册日期", "CREATE_DATE", 28) << TReportColumn::Field("备注", "NOTE", 58);
    report->DataSet = Query;
    // Each page is filled to at least 38 detail lines.
    report->OnStartPage = [](TReport& page, int) { page.SetMinDetailLines(38); };
    preview->LoadMargins(*report, 20, 20);
    preview->SetExport(Query, "用户列表",
                       {{"USE_ID", {}, "用户编号"},
                        {"USE_NAME", {}, "用户姓名"},
                        {"STOP_RIGHT", {}, "用户状态"},
                        {"NOTE", {}, "备注"},
                        {"CREATE_DATE", {}, "建档日期"}},
                       {}, {}, false);
    preview->ShowReport(*report);
    return preview;
}

const QStringList& TUserForm::PurgedTables()
{
    // These tables hold rows keyed by USE_ID that PurgeRemovedUsers cleans.
    static const QStringList tables{
        "SYS_RIGHT_TABLE",       "SYS_CAR_AWAKE_TABLE",         "SYS_SELECT_CAR_AWAKE_TABLE", "SYS_CAR1_TABLE",
        "SYS_CAR2_TABLE",        "SYS_CAR3_TABLE",              "SYS_CAR4_TABLE",             "SYS_SELECT_WORK_MONEY_TABLE",
        "SYS_MONEY_INTO_OUT_TABLE", "SYS_CAR_REPAIR_TABLE",     "SYS_CAR_WORK_TABLE",         "SYS_SELECT_REPAIR_MONEY_TABLE",
        "SYS_OPERATION_MAN_TABLE"};
    return tables;
}

void TUserForm::closeEvent(QCloseEvent* event)
{
    // The base form decides whether the close goes ahead; only an accepted close purges.
    TQXDForm::closeEvent(event);
    if (event->isAccepted())
        PurgeRemovedUsers();
}

// Rows of users who no longer exist; a table that cannot be cleaned now is
// cleaned the next time.
void TUserForm::PurgeRemovedUsers()
{
    // For example, rows of a deleted user in SYS_CAR1_TABLE are removed, because that user's
    // USE_ID is no longer in SYS_USER_TABLE.
    for (const QString& table : PurgedTables())
        ExecSql(MainDatabaseName, "DELETE FROM " + table + " WHERE NOT (USE_ID IN(SELECT USE_ID FROM SYS_USER_TABLE))");
}
