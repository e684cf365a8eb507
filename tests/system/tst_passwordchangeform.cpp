/*
 * Checks the password change screen for a logged-in operator. It covers which entries the screen
 * refuses, with which message and where it puts the focus, that a change takes effect at the next
 * login, and that closing changes nothing. init makes a fresh TScreenFixture and cleanup drops it,
 * so every test and every data row starts with a new installation, to which OpenAsOperator adds
 * user C1. Messages are cleared just before the submitting key, so only the submit's own messages
 * are compared.
 */
#include "PasswordChangeForm.h"
#include "PasswordFields.h"
#include "QXEdit.h"
#include "QXMain.h"
#include "Session.h"
#include "UserAccounts.h"
#include "UserSteps.h"

#include <QPushButton>
#include <memory>

using namespace UserSteps;

class TestPasswordChangeForm : public QObject
{
    Q_OBJECT

private:
    // It is held here so that init and cleanup can give each test function and data row its own
    // fixture.
    std::unique_ptr<TScreenFixture> fixture_;

    // The operator 张三 (C1, password "old1") logged in, his window open.
    TPasswordChangeForm* OpenAsOperator()
    {
        fixture_->Installation.AddUser("C1", "张三", "old1", false);
        // A failed login returns null, which the tests' QVERIFY(form) reports.
        if (!LogIn(*fixture_, "C1", "old1"))
            return nullptr;
        return fixture_->Open<TPasswordChangeForm>("用户口令修改");
    }

    static void Type(TPasswordChangeForm* form, const QString& old, const QString& typed, const QString& confirmed)
    {
        // Each field receives the row's value in place of what it held.
        ReplaceText(form->Fields->OldEdit, old);
        ReplaceText(form->Fields->NewEdit, typed);
        ReplaceText(form->Fields->ConfirmEdit, confirmed);
    }

private Q_SLOTS:
    void init() { fixture_ = std::make_unique<TScreenFixture>(); }
    void cleanup() { fixture_.reset(); }

    void refusals_data()
    {
        QTest::addColumn<QString>("old");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("confirmed");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        // Each row names the expected message and the objectName of the field that must hold the
        // focus afterwards. The last row shows that "247" is refused as the initial password.
        QTest::newRow("no old password") << " " << "new1" << "new1" << "必须输入新口令" << "NewEdit";
        QTest::newRow("wrong old password") << "old2" << "new1" << "new1" << "错误的老口令" << "OldEdit";
        QTest::newRow("no new password") << "old1" << "  " << "new1" << "必须输入新口令" << "NewEdit";
        QTest::newRow("no confirmation") << "old1" << "new1" << "" << "必须输入新口令" << "ConfirmEdit";
        QTest::newRow("confirmation differs") << "old1" << "new1" << "new2" << "新口令与确认的新口令不一致" << "NewEdit";
        QTest::newRow("the default password") << "old1" << "247" << "247" << "新口令不能是初始口令" << "NewEdit";
    }

    void refusals()
    {
        QFETCH(QString, old);
        QFETCH(QString, typed);
        QFETCH(QString, confirmed);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        TPasswordChangeForm* form = OpenAsOperator();
        QVERIFY(form);
        QCOMPARE(form->windowTitle(), QString("用户口令修改窗口"));
        Type(form, old, typed, confirmed);
        fixture_->Messages.Clear();
        // F3 in the last field submits the form.
        QTest::keyClick(form->Fields->ConfirmEdit, Qt::Key_F3);
        QCOMPARE(fixture_->Messages.Texts(), QStringList({message}));
        QVERIFY(form->isVisible());
        // An empty name stands for no focused widget, which no row expects.
        QCOMPARE(QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(), focus);
        // After any refusal the old password still logs in.
        QVERIFY(TUserAccounts::CheckLogin("C1", "old1"));
    }

    void newPasswordCountsAtTheNextLogin()
    {
        TPasswordChangeForm* form = OpenAsOperator();
        QVERIFY(form);
        // Focus starts in the old-password field.
        QCOMPARE(QApplication::focusWidget(), form->Fields->OldEdit);
        // Enter walks through the fields; blanks around the text do not count.
        TypeText(form->Fields->OldEdit, "old1");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), form->Fields->NewEdit);
        // The blanks around new1 are typed on purpose; the later login with plain "new1" shows
        // that they were dropped.
        TypeText(form->Fields->NewEdit, " new1 ");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        TypeText(form->Fields->ConfirmEdit, "new1");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), form->Fields->ButtonOK);
        fixture_->Messages.Clear();
        // Return on the focused OK button submits.
        QTest::keyClick(form->Fields->ButtonOK, Qt::Key_Return);
        QCOMPARE(fixture_->Messages.Texts(), QStringList({"口令改变成功"}));
        TScreenFixture::Settle();
        // Settle runs first so the closed screen is gone before the check.
        QVERIFY(!fixture_->Main().QXMain->IsScreenOpen("PasswordChangeForm"));

        const QString stored = QueryString(MainDatabaseName, "SELECT USE_PASSWORD FROM SYS_USER_TABLE WHERE USE_ID = 'C1'");
        // The stored value never holds the new password as typed.
        QVERIFY(!stored.contains("new1"));
        QVERIFY(!LogIn(*fixture_, "C1", "old1"));
        QVERIFY(LogIn(*fixture_, "C1", "new1"));
        QCOMPARE(SessionUserId, QString("C1"));
    }

    void closeLeavesThePassword()
    {
        TPasswordChangeForm* form = OpenAsOperator();
        QVERIFY(form);
        Type(form, "old1", "new1", "new1");
        // F4 in a field closes the form without keeping the typed change.
        QTest::keyClick(form->Fields->NewEdit, Qt::Key_F4);
        TScreenFixture::Settle();
        QVERIFY(!fixture_->Main().QXMain->IsScreenOpen("PasswordChangeForm"));
        QVERIFY(fixture_->Messages.Messages().isEmpty());
        QVERIFY(TUserAccounts::CheckLogin("C1", "old1"));
    }
};

QTEST_MAIN(TestPasswordChangeForm)
#include "tst_passwordchangeform.moc"
