/*
 * Tests the start-up login of an operator whose password is still the default: the password window
 * must come after the login, and the main window only after a change. Start installs a modal hook
 * that records each dialog's object name, fills the login and presses F3. The hook hands the
 * password window to the test's callback and closes whatever dialog is still open. It then runs a
 * real TStartup on a wide display and notes whether the main window showed. init builds a fresh
 * installation with an administrator who has his own password and an operator with "247", with a
 * fixed clock and a shell opener that does nothing.
 */
#include "Clock.h"
#include "DatabaseEngine.h"
#include "DefaultPasswordForm.h"
#include "FileRoutines.h"
#include "LogonForm.h"
#include "MainForm.h"
#include "MessageRecorder.h"
#include "ModalHook.h"
#include "PasswordFields.h"
#include "QXEdit.h"
#include "Session.h"
#include "Startup.h"
#include "TestInstallation.h"
#include "TestKeys.h"
#include "WideDisplay.h"
#include "UserAccounts.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <memory>

// The login of an operator who still has the default password: he must
// choose his own before the main window opens.
class TestDefaultPassword : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TTestInstallation> installation_;
    QStringList dialogs_;

    // Starts the program; `id` logs in with `password`, then `change` acts
    // in the password window if one comes.
    bool Start(const QString& id, const QString& password, std::function<void(TDefaultPasswordForm&)> change)
    {
        dialogs_.clear();
        // The hook receives every modal dialog while it is set, including any the program opens
        // after the login.
        TModalHook::Set([this, id, password, change](QDialog& dialog) {
            dialogs_ << dialog.objectName();
            if (auto* logon = qobject_cast<TLogonForm*>(&dialog)) {
                ReplaceText(logon->UserIDBox, id);
                ReplaceText(logon->PasswordEdit, password);
                QTest::keyClick(logon->PasswordEdit, Qt::Key_F3);
            } else if (auto* form = qobject_cast<TDefaultPasswordForm*>(&dialog)) {
                change(*form);
            }
            // A dialog still open after the keys is ended with -1, so no modal loop can keep the
            // test waiting; the QDialog:: call bypasses any done override in the form.
            if (dialog.isVisible())
                dialog.QDialog::done(-1);
        });
        TWideDisplay display;
        bool started = false;
        {
            // The start-up lives only in this block; shown_ is read while its main window still
            // exists, and the hook is cleared only after the start-up is gone.
            TStartup startup(display, 0);
            started = startup.Prepare();
            shown_ = started && startup.MainForm()->isVisible();
        }
        TModalHook::Clear();
        // The start-up's connection went with it; the checks read through their own.
        TDatabaseEngine::Connect(MainDatabaseName, installation_->DataDir());
        return started;
    }
    bool shown_ = false;

    static void Type(TDefaultPasswordForm& form, const QString& old, const QString& typed, const QString& confirmed)
    {
        ReplaceText(form.Fields->OldEdit, old);
        ReplaceText(form.Fields->NewEdit, typed);
        ReplaceText(form.Fields->ConfirmEdit, confirmed);
    }

private Q_SLOTS:
    void init()
    {
        installation_ = std::make_unique<TTestInstallation>(false);
        // Any request to open something in the shell reports success without doing anything.
        SetShellOpener([](const QString&) { return true; });
        TClock::Fix(QDateTime(QDate(2026, 1, 2), QTime(9, 0)));
        TDatabaseEngine::Connect(MainDatabaseName, installation_->DataDir());
        installation_->AddUser("A1", "王经理", "pw", true);
        installation_->AddUser("C1", "张三", "247", false);
    }

    void cleanup()
    {
        TModalHook::Clear();
        SetShellOpener(nullptr);
        TClock::Release();
        installation_.reset();
    }

    void ownPasswordNeedsNoChange()
    {
        // The callback fails the test if a password window ever comes.
        QVERIFY(Start("A1", "pw", [](TDefaultPasswordForm&) { QFAIL("no password window expected"); }));
        QCOMPARE(dialogs_, QStringList({"LogonForm"}));
        QVERIFY(shown_);
    }

    void defaultPasswordMustBeChanged()
    {
        TMessageRecorder messages;
        QVERIFY(Start("C1", "247", [](TDefaultPasswordForm& form) {
            QCOMPARE(form.windowTitle(), QString("用户口令修改窗口"));
            // Keeping the default is no change.
            Type(form, "247", "247", "247");
            // F3 with the default kept must leave the window open, after the message that the new
            // password cannot be the initial one.
            QTest::keyClick(form.Fields->ConfirmEdit, Qt::Key_F3);
            QVERIFY(form.isVisible());
            // Enter on the leave button moves on instead of leaving.
            form.Fields->ButtonClose->setFocus();
            // Return on the leave button must not close the window either.
            QTest::keyClick(form.Fields->ButtonClose, Qt::Key_Return);
            QVERIFY(form.isVisible());
            Type(form, "247", "mine9", "mine9");
            QTest::keyClick(form.Fields->ConfirmEdit, Qt::Key_F3);
        }));
        QCOMPARE(dialogs_, QStringList({"LogonForm", "DefaultPasswordForm"}));
        QVERIFY(shown_);
        QCOMPARE(SessionUserId, QString("C1"));
        QCOMPARE(messages.Texts(), QStringList({"新口令不能是初始口令", "口令改变成功"}));
        QVERIFY(!TUserAccounts::HasDefaultPassword("C1"));
        QVERIFY(TUserAccounts::CheckLogin("C1", "mine9"));

        // The next start logs in with the new password and asks nothing.
        ResetSession();
        QVERIFY(Start("C1", "mine9", [](TDefaultPasswordForm&) { QFAIL("no password window expected"); }));
        QCOMPARE(dialogs_, QStringList({"LogonForm"}));
    }

    void leavingThePasswordWindowEndsTheProgram_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("F4") << int(Qt::Key_F4);
        QTest::newRow("Escape") << int(Qt::Key_Escape);
    }

    void leavingThePasswordWindowEndsTheProgram()
    {
        QFETCH(int, key);
        // Start returns false here, because leaving the password window stops the start-up before
        // the main window.
        QVERIFY(!Start("C1", "247", [key](TDefaultPasswordForm& form) {
            Type(form, "247", "mine9", "mine9");
            QTest::keyClick(form.Fields->ConfirmEdit, Qt::Key(key));
        }));
        QCOMPARE(dialogs_, QStringList({"LogonForm", "DefaultPasswordForm"}));
        QVERIFY(!shown_);
        // The typed password was never saved, so the default password remains.
        QVERIFY(TUserAccounts::HasDefaultPassword("C1"));
    }
};

QTEST_MAIN(TestDefaultPassword)
#include "tst_defaultpassword.moc"
