/*
 * Builds the registration dialog for a new database and, on 确认F3, runs Enrol. CheckFields
 * validates the entries in fields_ order. WriteCompany then writes company row G001,
 * WriteAdministrator replaces the accounts with the new administrator, StartSession sets the
 * session globals, and GrantAllRights gives that user every right on each pair in ProgramPairs. A
 * failed company or administrator write stops the sequence with a message. After the rights are
 * granted, the dialog hides, runs TSetAutoIDForm modally, opens the help file and accepts.
 */
#include "EnrolForm.h"

#include "AppExceptionHandler.h"
#include "DateRoutines.h"
#include "FileRoutines.h"
#include "MessageBoxes.h"
#include "PasswordEcho.h"
#include "QueryShortcuts.h"
#include "Session.h"
#include "SetAutoIDForm.h"
#include "SettingsStore.h"
#include "TextRoutines.h"
#include "UserAccounts.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Group and program pairs of every program that carries rights, in menu order.
const QList<QPair<int, int>> ProgramPairs{{1, 1}, {1, 2}, {1, 3}, {1, 4}, {1, 5}, {2, 1}, {2, 2}, {2, 3}, {3, 1},
                                          {3, 2}, {3, 3}, {3, 4}, {3, 5}, {3, 6}, {4, 1}, {4, 2}, {4, 3}};

// Sets the object name, a character cap and DefaultEditColor as background. The cap counts
// characters, while CheckFields separately compares GbkLength against the same number as MaxBytes.
QLineEdit* NewEdit(QWidget* parent, const QString& name, int maxLength)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setMaxLength(maxLength);
    QPalette palette = edit->palette();
    palette.setColor(QPalette::Base, DefaultEditColor);
    edit->setPalette(palette);
    return edit;
}

// Only textEdited, which comes from typing, triggers this, so the setText here does not re-enter
// the lambda. The cursor is put back because setText moves it: typing "a" between "A" and "B"
// gives "AaB", then "AAB", with the cursor still after the new letter.
void TypeUpperCase(QLineEdit* edit)
{
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit](const QString& text) {
        const int cursor = edit->cursorPosition();
        edit->setText(text.toUpper());
        edit->setCursorPosition(cursor);
    });
}

} // namespace

TEnrolForm::TEnrolForm(QWidget* parent)
    : TQXDialog(parent),
      CompanyNameEdit(NewEdit(this, "CompanyNameEdit", 40)),
      PostcodeEdit(NewEdit(this, "PostcodeEdit", 6)),
      FaxEdit(NewEdit(this, "FaxEdit", 20)),
      PhoneEdit(NewEdit(this, "PhoneEdit", 40)),
      AddressEdit(NewEdit(this, "AddressEdit", 40)),
      UserIdEdit(NewEdit(this, "UserIdEdit", 6)),
      UserNameEdit(NewEdit(this, "UserNameEdit", 20)),
      PasswordEdit(NewEdit(this, "PasswordEdit", 10)),
      PasswordConfirmEdit(NewEdit(this, "PasswordConfirmEdit", 10)),
      ImeBox(new QComboBox(this)),
      ButtonOK(new QPushButton("确认F3", this)),
      ButtonClose(new QPushButton("关闭F4", this))
{
    setObjectName("EnrolForm");
    setWindowTitle("注册窗口");
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    // The order matters because CheckFields reports the first empty required field in this order,
    // and later the first field that is too long. An empty RequiredMessage lets 邮编 and 传真 stay
    // empty.
    fields_ = {
        {CompanyNameEdit, "单位名称", 40, "必须输入企业名称"},
        {PostcodeEdit, "邮编", 6, {}},
        {FaxEdit, "传真", 20, {}},
        {PhoneEdit, "电话", 40, "必须输入电话"},
        {AddressEdit, "单位地址", 40, "必须输入地址"},
        {UserIdEdit, "用户编号", 6, "必须输入用户编号"},
        {UserNameEdit, "用户姓名", 20, "必须输入用户姓名"},
        {PasswordEdit, "口令", 10, "必须输入用户口令"},
        {PasswordConfirmEdit, "口令确认", 10, "必须确认用户口令"},
    };
    TypeUpperCase(PostcodeEdit);
    TypeUpperCase(UserIdEdit);
    ShowAsPassword(*PasswordEdit);
    ShowAsPassword(*PasswordConfirmEdit);
    // Input methods are chosen by the desktop on this system; the box stays hidden.
    ImeBox->setVisible(false);

    // Each row: caption and field, optionally a second pair; a lone field spans the row.
    auto* grid = new QGridLayout;
    // With edit2 null the single field spans columns 1 to 3; otherwise the row holds two
    // caption-and-field pairs across columns 0 to 3.
    auto addRow = [this, grid](int row, const QString& caption, QLineEdit* edit, const QString& caption2 = {},
                               QLineEdit* edit2 = nullptr) {
        grid->addWidget(new QLabel(caption, this), row, 0);
        if (!edit2) {
            grid->addWidget(edit, row, 1, 1, 3);
            return;
        }
        grid->addWidget(edit, row, 1);
        grid->addWidget(new QLabel(caption2, this), row, 2);
        grid->addWidget(edit2, row, 3);
    };
    addRow(0, "单位名称", CompanyNameEdit);
    addRow(1, "邮编", PostcodeEdit, "传真", FaxEdit);
    addRow(2, "电话", PhoneEdit);
    addRow(3, "单位地址", AddressEdit);
    addRow(4, "用户编号", UserIdEdit, "用户姓名", UserNameEdit);
    addRow(5, "口令", PasswordEdit, "口令确认", PasswordConfirmEdit);
    grid->setColumnMinimumWidth(1, 150);
    grid->setColumnMinimumWidth(3, 150);

    auto* hint = new QLabel("自己输入:单位名称、 用户编号、用户姓名、口令等！", this);
    hint->setStyleSheet("color: #b00000;");

    // Neither button becomes the dialog's default, so Enter does not press one through
    // autoDefault.
    ButtonOK->setAutoDefault(false);
    ButtonClose->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ButtonOK);
    buttons->addWidget(ButtonClose);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(hint);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    SetConfirmButton(ButtonOK);
    SetCloseButton(ButtonClose);
    // Any std::exception raised by a step of Enrol goes to HandleAppException, and the steps after
    // it do not run.
    connect(ButtonOK, &QPushButton::clicked, this, [this] {
        try {
            Enrol();
        } catch (const std::exception& error) {
            HandleAppException(error);
        }
    });
    connect(ButtonClose, &QPushButton::clicked, this, &QDialog::reject);
    CentreOnScreen();
}

void TEnrolForm::showEvent(QShowEvent* event)
{
    TQXDialog::showEvent(event);
    CompanyNameEdit->setFocus();
}

QString TEnrolForm::Value(const QLineEdit* edit) const
{
    return edit->text().trimmed();
}

void TEnrolForm::Enrol()
{
    if (!CheckFields())
        return;
    // Set before the writes; StartSession sets the same value again.
    SessionCompanyName = Value(CompanyNameEdit);
    if (!WriteCompany()) {
        ShowInfo("企业名称注册错误", this);
        return;
    }
    if (!WriteAdministrator()) {
        ShowInfo("用户注册错误", this);
        return;
    }
    StartSession();
    ShowDone("您的用户名称是：" + Value(UserNameEdit) + "\n" + "    用户编号是：" + Value(UserIdEdit) + "\n"
                 + "    您的口令是：" + PasswordEdit->text() + "       ",
             this);
    // Rights are granted only after the company and administrator writes succeeded. The form hides
    // before the numbering dialog, so only that dialog is on screen.
    GrantAllRights();
    hide();
    TSetAutoIDForm numbering;
    numbering.RunModal();
    ShellOpen(HelpFileName);
    accept();
}

// Makes three passes, and the first failure focuses its field and stops. For example, 口令 "abc"
// with 口令确认 "abd" passes the required check and stops at the comparison, with focus on 口令.
bool TEnrolForm::CheckFields()
{
    for (const TField& field : fields_) {
        if (!field.RequiredMessage.isEmpty() && Value(field.Edit).isEmpty()) {
            ShowInfo(field.RequiredMessage, this);
            field.Edit->setFocus();
            return false;
        }
    }
    if (Value(PasswordEdit) != Value(PasswordConfirmEdit)) {
        ShowInfo("口令确认错误", this);
        PasswordEdit->setFocus();
        return false;
    }
    for (const TField& field : fields_) {
        // The edit's maxLength counts characters only, so this pass is the one that enforces the
        // byte limit MaxBytes.
        if (GbkLength(Value(field.Edit)) > field.MaxBytes) {
            ShowInfo(TooLongMessage(field.Caption, field.MaxBytes), this);
            field.Edit->setFocus();
            return false;
        }
    }
    return true;
}

bool TEnrolForm::WriteCompany()
{
    const TParams company{{"COMPANY_NAME", Value(CompanyNameEdit)}, {"COMPANY_POSTCODE", Value(PostcodeEdit)},
                          {"COMPANY_FAX", Value(FaxEdit)},          {"COMPANY_PHONE", Value(PhoneEdit)},
                          {"COMPANY_ADDRESS", Value(AddressEdit)},  {"CREATE_NAME", Value(UserNameEdit)},
                          {"CREATE_DATE", TodayText()}};
    // Updates G001 when it exists so that enrolling again does not add a second row; otherwise the
    // row is inserted with ORDER_ID 1 and PRIOR_ID G002.
    const double existing =
        QueryNumber(MainDatabaseName, "SELECT Count(COMPANY_ID) FROM SYS_COMPANY_TABLE WHERE COMPANY_ID = 'G001'");
    if (existing > 0)
        return ExecSql(MainDatabaseName,
                       "UPDATE SYS_COMPANY_TABLE SET PRIOR_ID = 'G002',ORDER_ID = 1,COMPANY_NAME = :COMPANY_NAME,"
                       "COMPANY_POSTCODE = :COMPANY_POSTCODE,COMPANY_FAX = :COMPANY_FAX,COMPANY_PHONE = :COMPANY_PHONE,"
                       "COMPANY_ADDRESS = :COMPANY_ADDRESS,CREATE_NAME = :CREATE_NAME,CREATE_DATE = :CREATE_DATE"
                       "  WHERE COMPANY_ID = 'G001'",
                       company);
    return ExecSql(MainDatabaseName,
                   "INSERT INTO SYS_COMPANY_TABLE(ORDER_ID,PRIOR_ID,COMPANY_ID,COMPANY_NAME,COMPANY_POSTCODE,"
                   "COMPANY_FAX,COMPANY_PHONE,COMPANY_ADDRESS,CREATE_NAME,CREATE_DATE) VALUES(1,'G002','G001',"
                   ":COMPANY_NAME,:COMPANY_POSTCODE,:COMPANY_FAX,:COMPANY_PHONE,:COMPANY_ADDRESS,:CREATE_NAME,"
                   ":CREATE_DATE)",
                   company);
}

bool TEnrolForm::WriteAdministrator()
{
    // Stores the trimmed id, name and password, together with WorkDate.
    return TUserAccounts::ReplaceWithAdministrator(Value(UserIdEdit), Value(UserNameEdit), Value(PasswordEdit),
                                                   WorkDate);
}

void TEnrolForm::StartSession()
{
    // The enrolling operator becomes the system user of the session.
    IsSysUser = true;
    SessionUserName = Value(UserNameEdit);
    SessionUserId = Value(UserIdEdit);
    SessionImeName = ImeBox->currentText();
    SessionCompanyName = Value(CompanyNameEdit);
    RegWriteString("QXMotraImes", ImeBox->currentText());
}

// Deletes every row of SYS_RIGHT_TABLE first. If that delete fails, nothing is inserted and the
// old rights stay.
void TEnrolForm::GrantAllRights()
{
    // Enrolling starts the rights afresh: only the new administrator keeps any.
    if (!ExecSql(MainDatabaseName, "DELETE FROM SYS_RIGHT_TABLE"))
        return;
    // Writes one row per group and program pair for the new user, with all seven rights set to 是.
    // The result of each insert is not checked.
    for (const auto& [group, program] : ProgramPairs) {
        ExecSql(MainDatabaseName,
                "INSERT INTO SYS_RIGHT_TABLE(USE_ID,COMPOSE_ID,PROGRAM_ID,ADD_RIGHT,EDIT_RIGHT,DElETE_RIGHT,"
                "BROWSE_RIGHT,PRINT_RIGHT,VERIFY_RIGHT,CURRENCY_RIGHT)"
                "VALUES(:USE_ID,:COMPOSE_ID,:PROGRAM_ID,'是','是','是','是','是','是','是')",
                {{"USE_ID", Value(UserIdEdit)}, {"COMPOSE_ID", group}, {"PROGRAM_ID", program}});
    }
}
