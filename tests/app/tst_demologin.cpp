/*
 * Starts the program against a freshly created demo installation and checks that it logs in with
 * the demo's administrator and password. The test first builds the demo in a temporary folder and
 * points the settings variable at it. It then fixes the clock and hooks modal dialogs so that the
 * logon form is filled and confirmed with F3. Finally it runs startup and checks the dialogs
 * shown, the session globals, the main window and that no message was recorded.
 */
#include "Clock.h"
#include "DemoInstallation.h"
#include "FileRoutines.h"
#include "LogonForm.h"
#include "MainForm.h"
#include "MessageRecorder.h"
#include "ModalHook.h"
#include "Session.h"
#include "Startup.h"
#include "TestKeys.h"
#include "WideDisplay.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

// The program started on a demo installation as its message tells: the
// settings file it names, the user and the password it gives.
class TestDemoLogin : public QObject
{
    Q_OBJECT

private slots:
    void programLogsIntoTheDemo()
    {
        // QTemporaryDir removes its folder when it goes out of scope, so the demo does not outlive
        // the test.
        const QTemporaryDir root;
        const QString directory = root.filePath("demo");
        // Startup must find this settings file, so the variable points at the file the demo
        // installation names for this folder.
        qputenv("VEKORA_SETTINGS", TDemoInstallation::SettingsFile(directory).toLocal8Bit());
        TDemoOptions options;
        options.Seed = 2;
        options.Scale = 0.0005;
        options.LastDay = QDate(2026, 3, 31);
        QString message;
        // On failure, Create fills message, and QVERIFY2 prints it.
        QVERIFY2(TDemoInstallation::Create(directory, options, message), qPrintable(message));

        ResetSession();
        // The shell opener reports success without opening anything.
        SetShellOpener([](const QString&) { return true; });
        // The clock is fixed at 9:00 on the demo's last day, the same date passed to Create.
        TClock::Fix(QDateTime(options.LastDay, QTime(9, 0)));
        TMessageRecorder messages;
        QStringList dialogs;
        // The hook is called for each modal dialog and records its object name, so the check below
        // proves the logon form was the only dialog.
        TModalHook::Set([&dialogs](QDialog& dialog) {
            dialogs << dialog.objectName();
            if (auto* logon = qobject_cast<TLogonForm*>(&dialog)) {
                ReplaceText(logon->UserIDBox, TDemoInstallation::AdministratorId);
                ReplaceText(logon->PasswordEdit, TDemoInstallation::Password);
                QTest::keyClick(logon->PasswordEdit, Qt::Key_F3);
            }
        });
        {
            TWideDisplay display;
            TStartup startup(display, 0);
            const bool started = startup.Prepare();
            // The hook is cleared before the checks, because a failing QVERIFY returns at once.
            TModalHook::Clear();
            QVERIFY(started);
            QCOMPARE(dialogs, QStringList{"LogonForm"});
            QVERIFY(startup.MainForm()->isVisible());
            QCOMPARE(SessionUserName, QString("演示管理员"));
            QVERIFY(IsSysUser);
            QCOMPARE(startup.MainForm()->windowTitle(), QString("冀运通达运输有限公司Vekora"));
            QVERIFY2(messages.Messages().isEmpty(), qPrintable(messages.Messages().join('\n')));
        }
        TClock::Release();
        SetShellOpener(nullptr);
    }
};

QTEST_MAIN(TestDemoLogin)
#include "tst_demologin.moc"
