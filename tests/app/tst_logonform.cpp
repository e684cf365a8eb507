/*
 * Drives the login dialog through its own widgets and keys, then reads back the dialog's result,
 * visibility and focus, the recorded messages and the session globals. init builds a fresh
 * installation for each test, with three users (one of them stopped) and an input-method setting,
 * and cleanup drops it. Login fills both fields and presses F3. The data-driven case covers
 * accepted pairs, refused pairs and padded input. The remaining tests cover the fourth-failure
 * cutoff, the Return-key path through the fields, and cancelling with F4.
 */
#include "LogonForm.h"
#include "MessageRecorder.h"
#include "Session.h"
#include "SettingsStore.h"
#include "TestInstallation.h"
#include "TestKeys.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <memory>

class TestLogonForm : public QObject
{
    Q_OBJECT

private:
    // Created in init and reset in cleanup, so each test function works on an installation of its
    // own.
    std::unique_ptr<TTestInstallation> installation_;

    // Types number and password and presses F3; the dialog's result after it.
    static void Login(TLogonForm& form, const QString& id, const QString& password)
    {
        ReplaceText(form.UserIDBox, id);
        ReplaceText(form.PasswordEdit, password);
        // F3 on the password field is what submits the pair. keysDriveTheDialog shows that Return
        // there only moves focus to OK, so Return would not log in here.
        QTest::keyClick(form.PasswordEdit, Qt::Key_F3);
    }

private Q_SLOTS:
    void init()
    {
        installation_ = std::make_unique<TTestInstallation>();
        // The fourth argument is the system-user flag. The administrator row expects IsSysUser to
        // be true after its login.
        installation_->AddUser("ADMIN", "王经理", "secret", true);
        installation_->AddUser("U01", "李会计", "pw1", false);
        // The extra 停用 argument marks U02 as stopped. offersOnlyActiveAccounts expects it left out
        // of the list, and the stopped-account row expects refusal even with U02's right password
        // pw2.
        installation_->AddUser("U02", "张司机", "pw2", false, "停用");
        // Every accepted login must copy this stored input method into SessionImeName, whatever
        // the account.
        RegWriteString("QXMotraImes", "五笔");
    }

    void cleanup() { installation_.reset(); }

    // Reads every entry of the number box to compare the listed accounts as a whole.
    void offersOnlyActiveAccounts()
    {
        TLogonForm form;
        QStringList listed;
        for (int i = 0; i < form.UserIDBox->count(); ++i)
            listed << form.UserIDBox->itemText(i);
        // Only ADMIN and U01 are offered, in that order; U02 exists but is absent.
        QCOMPARE(listed, QStringList({"ADMIN", "U01"}));
        // Editable, so a number that is not listed (U99 in the outcome rows) can still be typed.
        QVERIFY(form.UserIDBox->isEditable());
        QCOMPARE(form.windowTitle(), QString("用户登陆窗口"));
        QCOMPARE(form.PasswordEdit->echoMode(), QLineEdit::Password);
    }

    // Each row gives the typed number and password, whether the login is accepted, and the name
    // and system flag the session must then hold. Refused rows leave those last two empty and
    // false.
    void loginOutcome_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("userName");
        QTest::addColumn<bool>("sysUser");

        QTest::newRow("administrator") << "ADMIN" << "secret" << true << "王经理" << true;
        QTest::newRow("ordinary user") << "U01" << "pw1" << true << "李会计" << false;
        // Blanks around both fields are trimmed before checking. loginOutcome compares
        // SessionUserId with the trimmed number, so '  U01 ' is stored as U01.
        QTest::newRow("blanks around both") << "  U01 " << " pw1  " << true << "李会计" << false;
        // pw2 is a real password, but it belongs to U02, so it must not open U01.
        QTest::newRow("wrong password") << "U01" << "pw2" << false << "" << false;
        QTest::newRow("unknown number") << "U99" << "pw1" << false << "" << false;
        QTest::newRow("stopped account") << "U02" << "pw2" << false << "" << false;
        // SECRET differs from secret only in case, so passwords are compared case-sensitively.
        QTest::newRow("password case matters") << "ADMIN" << "SECRET" << false << "" << false;
        // These rows put quotes and SQL text into either field. Each must be refused with the same
        // message as a plain wrong password.
        QTest::newRow("injection in password") << "ADMIN" << "' OR '1'='1" << false << "" << false;
        QTest::newRow("injection in number") << "' OR '1'='1" << "x" << false << "" << false;
        QTest::newRow("injection with comment") << "ADMIN' --" << "anything" << false << "" << false;
        // Both fields empty give the ordinary refusal, not a message of their own.
        QTest::newRow("empty") << "" << "" << false << "" << false;
    }

    void loginOutcome()
    {
        QFETCH(QString, id);
        QFETCH(QString, password);
        QFETCH(bool, accepted);
        QFETCH(QString, userName);
        QFETCH(bool, sysUser);

        // Created before the form, so it is in place for any message raised during the attempt.
        TMessageRecorder messages;
        TLogonForm form;
        // Shown, so the refusal branch can check the dialog is still open afterwards.
        form.show();
        Login(form, id, password);

        if (accepted) {
            QCOMPARE(form.result(), int(QDialog::Accepted));
            QVERIFY(messages.Messages().isEmpty());
            QCOMPARE(SessionUserId, id.trimmed());
            QCOMPARE(SessionUserName, userName);
            QCOMPARE(IsSysUser, sysUser);
            // Comes from the setting init wrote, not from the account.
            QCOMPARE(SessionImeName, QString("五笔"));
        } else {
            QVERIFY(form.isVisible());
            // A refusal gives exactly one info message, and its text does not say whether the
            // number or the password was wrong.
            QCOMPARE(messages.Messages(), QStringList({"info: 错误的用户编号或错误的口令"}));
            // A refusal leaves the session number at G001, the same value a cancel leaves in
            // f4Cancels.
            QCOMPARE(SessionUserId, QString("G001"));
            // Focus goes back to the number box, so the next attempt starts there.
            QCOMPARE(form.focusWidget(), form.UserIDBox);
        }
    }

    // The first three refusals keep the dialog open with one message each. The fourth ends it
    // rejected, with a different message.
    void fourthFailureEndsTheLogin()
    {
        TMessageRecorder messages;
        TLogonForm form;
        form.show();
        for (int attempt = 1; attempt <= 3; ++attempt) {
            Login(form, "ADMIN", "wrong");
            QVERIFY2(form.isVisible(), qPrintable(QString("attempt %1").arg(attempt)));
        }
        // Texts gives the message bodies without the 'info: ' kind that Messages keeps; here they
        // are three identical refusals.
        QCOMPARE(messages.Texts(), QStringList(3, "错误的用户编号或错误的口令"));

        Login(form, "ADMIN", "still wrong");
        QVERIFY(!form.isVisible());
        QCOMPARE(form.result(), int(QDialog::Rejected));
        // The fourth failure gives this closing notice instead of a fourth refusal.
        QCOMPARE(messages.Last(), QString("info: 您可能是非法的用户,不能登陆系统"));
    }

    // Three failures do not lock the account: the fourth try with the right password is accepted.
    void rightPasswordAfterThreeFailuresLogsIn()
    {
        TMessageRecorder messages;
        TLogonForm form;
        form.show();
        for (int attempt = 1; attempt <= 3; ++attempt)
            Login(form, "ADMIN", "wrong");
        Login(form, "ADMIN", "secret");
        QCOMPARE(form.result(), int(QDialog::Accepted));
        // Only the three refusals are recorded; the successful login adds none.
        QCOMPARE(messages.Texts().size(), 3);
    }

    void keysDriveTheDialog()
    {
        TMessageRecorder messages;
        TLogonForm form;
        form.show();
        // Made active so keyboard focus is real. On opening, the number box holds the focus.
        QApplication::setActiveWindow(&form);
        QCOMPARE(form.focusWidget(), form.UserIDBox);

        TypeText(form.UserIDBox, "U01");
        // Return in the number box only moves to the password field; nothing is checked and the
        // dialog stays open.
        QTest::keyClick(form.UserIDBox->lineEdit(), Qt::Key_Return);
        QCOMPARE(form.focusWidget(), form.PasswordEdit);
        QCOMPARE(form.UserIDBox->currentText(), QString("U01"));
        QVERIFY(form.isVisible());

        TypeText(form.PasswordEdit, "pw1");
        QCOMPARE(form.PasswordEdit->displayText(), QString("***")); // masked with "*"
        QTest::keyClick(form.PasswordEdit, Qt::Key_Return);
        // Return in the password field moves on to the OK button instead of submitting.
        QCOMPARE(form.focusWidget(), form.ButtonOK);
        QVERIFY(form.isVisible());

        // In this key path, only Return on the OK button submits.
        QTest::keyClick(form.ButtonOK, Qt::Key_Return);
        QCOMPARE(form.result(), int(QDialog::Accepted));
    }

    void f4Cancels()
    {
        TLogonForm form;
        form.show();
        TypeText(form.UserIDBox, "ADMIN");
        // F4 cancels even with a number typed. The dialog is rejected and the session keeps G001.
        QTest::keyClick(form.UserIDBox->lineEdit(), Qt::Key_F4);
        QVERIFY(!form.isVisible());
        QCOMPARE(form.result(), int(QDialog::Rejected));
        QCOMPARE(SessionUserId, QString("G001"));
    }
};

QTEST_MAIN(TestLogonForm)
#include "tst_logonform.moc"
