/*
 * Drives the enrolment form through typed input, F3 and F4, and checks its messages, its focus and
 * its result. It also checks the company, administrator, rights and numbering-switch rows it
 * writes, and the session globals it sets. Each test gets a new installation, a clock and work
 * date fixed to the same day, a help file name and a shell opener that records paths; cleanup
 * undoes these in reverse order. Confirm is the one way tests press F3. It handles the numbering
 * dialog that a valid enrolment opens.
 */
#include "Clock.h"
#include "EnrolForm.h"
#include "FileRoutines.h"
#include "MessageRecorder.h"
#include "ModalHook.h"
#include "PasswordHash.h"
#include "QueryShortcuts.h"
#include "Session.h"
#include "SetAutoIDForm.h"
#include "SettingsStore.h"
#include "TestInstallation.h"
#include "TestKeys.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlRecord>
#include <QTest>
#include <memory>

namespace {

// The defaults form a valid enrolment; each test breaks or changes only the fields it is about.
struct TEnrolInput
{
    QString CompanyName = "宏达运输公司";
    QString Postcode = "100086";
    QString Fax = "010-6222";
    QString Phone = "010-6111";
    QString Address = "北京市海淀区";
    QString UserId = "A01";
    QString UserName = "王经理";
    QString Password = "abc123";
    QString PasswordConfirm = "abc123";
};

// Every field goes through ReplaceText, including the optional postcode and fax.
void Fill(TEnrolForm& form, const TEnrolInput& input)
{
    ReplaceText(form.CompanyNameEdit, input.CompanyName);
    ReplaceText(form.PostcodeEdit, input.Postcode);
    ReplaceText(form.FaxEdit, input.Fax);
    ReplaceText(form.PhoneEdit, input.Phone);
    ReplaceText(form.AddressEdit, input.Address);
    ReplaceText(form.UserIdEdit, input.UserId);
    ReplaceText(form.UserNameEdit, input.UserName);
    ReplaceText(form.PasswordEdit, input.Password);
    ReplaceText(form.PasswordConfirmEdit, input.PasswordConfirm);
}

QVariantList Row(const QString& sql)
{
    const QVariant values = QueryValues(MainDatabaseName, sql);
    return values.toList();
}

// The value is narrowed to int so that QCOMPARE sees the same type as the int literals it is
// compared with.
int Count(const QString& sql)
{
    return static_cast<int>(QueryNumber(MainDatabaseName, sql));
}

} // namespace

class TestEnrolForm : public QObject
{
    Q_OBJECT

private:
    // The installation is created in init and reset in cleanup, so the tables each test counts
    // start from that test's own installation.
    std::unique_ptr<TTestInstallation> installation_;
    // These are the paths given to the shell opener; a successful enrolment opens the help file.
    QStringList opened_;
    // These are the object names of the modal dialogs met during Confirm; a refused entry leaves
    // the list empty.
    QStringList dialogsShown_;

    // Confirms with F3; the numbering dialog that follows is closed with its
    // OK button after `prepare` has set its boxes.
    void Confirm(TEnrolForm& form, std::function<void(TSetAutoIDForm&)> prepare = {})
    {
        // Confirm returns only after keyClick does, so capturing prepare by value and this by
        // pointer stays valid while any dialog runs.
        TModalHook::Set([this, prepare](QDialog& dialog) {
            dialogsShown_ << dialog.objectName();
            if (auto* numbering = qobject_cast<TSetAutoIDForm*>(&dialog)) {
                if (prepare)
                    prepare(*numbering);
                QTest::mouseClick(numbering->OkButton(), Qt::LeftButton);
            }
        });
        QTest::keyClick(form.CompanyNameEdit, Qt::Key_F3);
        TModalHook::Clear();
    }

private Q_SLOTS:
    void init()
    {
        installation_ = std::make_unique<TTestInstallation>();
        // The clock and WorkDate name the same day, which the rows later expect as CREATE_DATE.
        TClock::Fix(QDateTime(QDate(2026, 3, 9), QTime(10, 30)));
        WorkDate = "2026-03-09";
        HelpFileName = "/opt/vekora/Vekora帮助.html";
        opened_.clear();
        dialogsShown_.clear();
        SetShellOpener([this](const QString& path) {
            opened_ << path;
            return true;
        });
    }

    void cleanup()
    {
        SetShellOpener(nullptr);
        TModalHook::Clear();
        TClock::Release();
        installation_.reset();
    }

    void requiredFieldsInOrder_data()
    {
        // For example, blank 0 leaves the company name blank first.
        QTest::addColumn<int>("blank"); // how many leading checks are satisfied
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        QTest::newRow("company") << 0 << "必须输入企业名称" << "CompanyNameEdit";
        QTest::newRow("phone") << 1 << "必须输入电话" << "PhoneEdit";
        QTest::newRow("address") << 2 << "必须输入地址" << "AddressEdit";
        QTest::newRow("user number") << 3 << "必须输入用户编号" << "UserIdEdit";
        QTest::newRow("user name") << 4 << "必须输入用户姓名" << "UserNameEdit";
        QTest::newRow("password") << 5 << "必须输入用户口令" << "PasswordEdit";
        QTest::newRow("confirmation") << 6 << "必须确认用户口令" << "PasswordConfirmEdit";
    }

    void requiredFieldsInOrder()
    {
        QFETCH(int, blank);
        QFETCH(QString, message);
        QFETCH(QString, focus);

        // Fields are filled in check order; the first one left blank (here:
        // only blanks typed) is the one reported, whatever follows it.
        TEnrolInput input;
        // The pointers are listed in the order the form checks the fields. Postcode and fax are
        // left out because they are not required.
        QList<QString*> ordered{&input.CompanyName, &input.Phone,    &input.Address,        &input.UserId,
                                &input.UserName,    &input.Password, &input.PasswordConfirm};
        // The fields before blank keep their defaults. The field at blank gets three spaces, later
        // fields keep their defaults and the two passwords are cleared. For example, with blank 3
        // the company, phone and address are kept, the user number is "   ", the user name is kept
        // and both passwords are empty. User number is then the first check to fail.
        for (int i = blank; i < ordered.size(); ++i)
            *ordered[i] = i == blank ? "   " : (i >= 5 ? QString() : *ordered[i]);
        // Clearing the optional fields shows that they never cause the refusal.
        input.Postcode.clear();
        input.Fax.clear();

        TMessageRecorder messages;
        TEnrolForm form;
        form.show();
        Fill(form, input);
        Confirm(form);

        // Exactly one message is expected, with the recorder's "info: " prefix.
        QCOMPARE(messages.Messages(), QStringList({"info: " + message}));
        QCOMPARE(form.focusWidget()->objectName(), focus);
        QVERIFY(form.isVisible());
        QCOMPARE(Count("SELECT COUNT(*) FROM SYS_COMPANY_TABLE"), 0);
        QCOMPARE(Count("SELECT COUNT(*) FROM SYS_USER_TABLE"), 0);
        QVERIFY(dialogsShown_.isEmpty());
    }

    void mismatchedConfirmation()
    {
        TEnrolInput input;
        input.PasswordConfirm = "abc124";
        TMessageRecorder messages;
        TEnrolForm form;
        form.show();
        Fill(form, input);
        Confirm(form);
        QCOMPARE(messages.Messages(), QStringList({"info: 口令确认错误"}));
        // Focus goes to the password, not to the confirmation.
        QCOMPARE(form.focusWidget(), form.PasswordEdit);
        QCOMPARE(Count("SELECT COUNT(*) FROM SYS_USER_TABLE"), 0);
    }

    void tooLongValueIsRefusedNamingTheField()
    {
        // Eleven Chinese characters are 22 GBK bytes; the user name holds 20.
        TEnrolInput input;
        input.UserName = "欧阳司马诸葛上官东方西门";
        TMessageRecorder messages;
        TEnrolForm form;
        form.show();
        Fill(form, input);
        // The edit keeps all eleven characters, so the length is refused at confirmation and not
        // while typing.
        QCOMPARE(form.UserNameEdit->text(), input.UserName);
        Confirm(form);
        QCOMPARE(messages.Texts().size(), 1);
        QVERIFY2(messages.Texts().first().startsWith("用户姓名"), qPrintable(messages.Texts().first()));
        QVERIFY(messages.Texts().first().contains("20"));
        QCOMPARE(form.focusWidget(), form.UserNameEdit);
        QCOMPARE(Count("SELECT COUNT(*) FROM SYS_USER_TABLE"), 0);
        QCOMPARE(Count("SELECT COUNT(*) FROM SYS_COMPANY_TABLE"), 0);
    }

    void enrolmentWritesCompanyAdministratorRightsAndSwitches()
    {
        TEnrolInput input;
        // The company name gains surrounding blanks and the user number is lower case. The
        // password differs from its confirmation only by surrounding blanks, yet is accepted: the
        // stored hash verifies against abc123, while the done message shows the password as typed.
        input.CompanyName = "  宏达运输公司 ";
        input.Postcode.clear();
        input.Fax.clear();
        input.UserId = "a01";
        input.Password = " abc123 ";
        input.PasswordConfirm = "abc123";

        TMessageRecorder messages;
        TEnrolForm form;
        form.show();
        Fill(form, input);
        QCOMPARE(form.UserIdEdit->text(), QString("A01")); // typed in upper case
        // Only the work-number switch is ticked, so exactly one of the six switches reads '是'
        // below.
        Confirm(form, [](TSetAutoIDForm& numbering) { numbering.WorkNumberBox()->setChecked(true); });

        QCOMPARE(form.result(), int(QDialog::Accepted));
        QCOMPARE(messages.Messages(),
                 QStringList({"done: 您的用户名称是：王经理\n    用户编号是：A01\n    您的口令是： abc123        "}));
        QCOMPARE(dialogsShown_, QStringList({"SetAutoIDForm"}));
        QCOMPARE(opened_, QStringList({"/opt/vekora/Vekora帮助.html"}));

        // The company row has ORDER_ID 1, PRIOR_ID G002 and COMPANY_ID G001, and the name is
        // trimmed. The empty postcode and fax are stored as empty strings, and the next check
        // proves they are not NULL.
        QCOMPARE(Row("SELECT ORDER_ID,PRIOR_ID,COMPANY_ID,COMPANY_NAME,COMPANY_POSTCODE,COMPANY_FAX,COMPANY_PHONE,"
                     "COMPANY_ADDRESS,CREATE_NAME,CREATE_DATE FROM SYS_COMPANY_TABLE"),
                 QVariantList({1, "G002", "G001", "宏达运输公司", "", "", "010-6111", "北京市海淀区", "王经理",
                               "2026-03-09"}));
        QCOMPARE(Count("SELECT COUNT(*) FROM SYS_COMPANY_TABLE WHERE COMPANY_POSTCODE IS NULL OR COMPANY_FAX IS NULL"), 0);

        const QVariantList user =
            Row("SELECT USE_ID,USE_NAME,SYS_USER,STOP_RIGHT,CREATE_NAME,CREATE_DATE,USE_PASSWORD FROM SYS_USER_TABLE");
        QCOMPARE(user.mid(0, 6), QVariantList({"A01", "王经理", "是", "有效", "王经理", "2026-03-09"}));
        // The password is stored only as a hash that TPasswordHash verifies.
        QVERIFY(!user[6].toString().contains("abc123"));
        QVERIFY(TPasswordHash::Verify("abc123", user[6].toString()));

        // There are 17 rights rows, each for A01 with every right, and each joined to an existing
        // program.
        QCOMPARE(Count("SELECT COUNT(*) FROM SYS_RIGHT_TABLE"), 17);
        QCOMPARE(Count("SELECT COUNT(*) FROM SYS_RIGHT_TABLE WHERE USE_ID = 'A01' AND ADD_RIGHT = '是' AND "
                       "EDIT_RIGHT = '是' AND DELETE_RIGHT = '是' AND BROWSE_RIGHT = '是' AND PRINT_RIGHT = '是' "
                       "AND VERIFY_RIGHT = '是' AND CURRENCY_RIGHT = '是'"),
                 17);
        // Every granted pair names a real program.
        QCOMPARE(Count("SELECT COUNT(*) FROM SYS_RIGHT_TABLE R JOIN SYS_PROGRAM_TABLE P ON "
                       "P.COMPOSE_ID = R.COMPOSE_ID AND P.PROGRAM_ID = R.PROGRAM_ID"),
                 17);

        QCOMPARE(Count("SELECT COUNT(*) FROM SYS_ID_TABLE"), 6);
        QCOMPARE(QueryString(MainDatabaseName, "SELECT AUTO_ID FROM SYS_ID_TABLE WHERE NAME_ID = '任务编号'"),
                 QString("是"));
        QCOMPARE(Count("SELECT COUNT(*) FROM SYS_ID_TABLE WHERE AUTO_ID = '否'"), 5);

        QVERIFY(IsSysUser);
        QCOMPARE(SessionUserId, QString("A01"));
        QCOMPARE(SessionUserName, QString("王经理"));
        QCOMPARE(SessionCompanyName, QString("宏达运输公司"));
        // Enrolment leaves this setting empty.
        QCOMPARE(RegReadString("QXMotraImes"), QString());
    }

    void enrollingAgainUpdatesCompanyAndReplacesUser()
    {
        // The installation starts with a company row with other ids and name, a stopped A01 with
        // an old password, and B02 with one right.
        TDatabaseEngine::Run(MainDatabaseName,
                             "INSERT INTO SYS_COMPANY_TABLE(COMPANY_ID,PRIOR_ID,ORDER_ID,COMPANY_NAME) "
                             "VALUES('G001','X',7,'旧名称')");
        installation_->AddUser("A01", "旧用户", "old", false, "停用");
        installation_->AddUser("B02", "其他人", "pw", false);
        TDatabaseEngine::Run(MainDatabaseName,
                             "INSERT INTO SYS_RIGHT_TABLE(USE_ID,COMPOSE_ID,PROGRAM_ID,ADD_RIGHT) VALUES('B02',1,1,'是')");

        TMessageRecorder messages;
        TEnrolForm form;
        form.show();
        Fill(form, TEnrolInput());
        Confirm(form);

        QCOMPARE(form.result(), int(QDialog::Accepted));
        // The single company row is rewritten with the new ids and name, not added to. A01 is
        // replaced by the new administrator; B02 stays but loses its right.
        QCOMPARE(Row("SELECT COUNT(*),MIN(PRIOR_ID),MIN(ORDER_ID),MIN(COMPANY_NAME) FROM SYS_COMPANY_TABLE"),
                 QVariantList({1, "G002", 1, "宏达运输公司"}));
        QCOMPARE(Row("SELECT COUNT(*),MIN(USE_NAME),MIN(SYS_USER),MIN(STOP_RIGHT) FROM SYS_USER_TABLE WHERE USE_ID = 'A01'"),
                 QVariantList({1, "王经理", "是", "有效"}));
        QCOMPARE(Count("SELECT COUNT(*) FROM SYS_USER_TABLE WHERE USE_ID = 'B02'"), 1);
        QCOMPARE(Count("SELECT COUNT(*) FROM SYS_RIGHT_TABLE WHERE USE_ID <> 'A01'"), 0);
    }

    void quotesAreStoredAsTyped()
    {
        TEnrolInput input;
        // The text contains quotes and SQL. It must be stored unchanged, and the tables must still
        // exist afterwards.
        input.CompanyName = "O'Brien'); DROP TABLE SYS_USER_TABLE; --";
        input.UserName = "x' OR '1'='1";
        TMessageRecorder messages;
        TEnrolForm form;
        form.show();
        Fill(form, input);
        Confirm(form);
        QCOMPARE(form.result(), int(QDialog::Accepted));
        QCOMPARE(QueryString(MainDatabaseName, "SELECT COMPANY_NAME FROM SYS_COMPANY_TABLE"), input.CompanyName);
        QCOMPARE(QueryString(MainDatabaseName, "SELECT USE_NAME FROM SYS_USER_TABLE"), input.UserName);
    }

    void f4ClosesWithoutWriting()
    {
        TEnrolForm form;
        form.show();
        Fill(form, TEnrolInput());
        // F4 rejects and hides the form from any field, here the phone, and writes nothing.
        QTest::keyClick(form.PhoneEdit, Qt::Key_F4);
        QCOMPARE(form.result(), int(QDialog::Rejected));
        QVERIFY(!form.isVisible());
        QCOMPARE(Count("SELECT COUNT(*) FROM SYS_COMPANY_TABLE"), 0);
    }

    void enterMovesThroughTheFields()
    {
        TEnrolForm form;
        form.show();
        QCOMPARE(form.focusWidget(), form.CompanyNameEdit);
        const QList<QLineEdit*> order{form.CompanyNameEdit, form.PostcodeEdit, form.FaxEdit,
                                      form.PhoneEdit,       form.AddressEdit,  form.UserIdEdit,
                                      form.UserNameEdit,    form.PasswordEdit, form.PasswordConfirmEdit};
        // Return moves through all nine edits in layout order, optional ones included. The last
        // edit is not pressed.
        for (int i = 0; i + 1 < order.size(); ++i) {
            QTest::keyClick(order[i], Qt::Key_Return);
            QCOMPARE(form.focusWidget(), order[i + 1]);
        }
        QVERIFY(form.isVisible());
    }
};

QTEST_MAIN(TestEnrolForm)
#include "tst_enrolform.moc"
