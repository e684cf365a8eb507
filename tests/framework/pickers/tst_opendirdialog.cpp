/*
 * Tests the directory picker. It checks how TDirOpenForm turns a typed path into one ending in a
 * single separator. It also checks how TOpenDirDialog::Execute shows the form, reports whether a
 * directory was chosen, and writes Directory only on success. A temporary tree holding 备份/2026
 * gives the form real directories to open on and move up through. Each interactive test hands a
 * TDialogDriver the steps to run on the shown form, and LeftOpen tells whether the form stayed
 * open after them.
 */
#include "DialogDriver.h"
#include "DirOpenForm.h"
#include "MessageRecorder.h"
#include "OpenDirDialog.h"

#include <QDir>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

class TestOpenDirDialog : public QObject
{
    Q_OBJECT

private:
    // Made with the test object. QTemporaryDir removes the tree when it is destroyed.
    QTemporaryDir root_;

    // Has no trailing separator, so comparisons against a chosen directory must add one.
    QString Backups() const { return root_.path() + "/备份"; }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(root_.isValid());
        // mkpath makes both levels. 2026 is the start directory and 备份 is the one Up should reach.
        QVERIFY(QDir(root_.path()).mkpath("备份/2026"));
    }

    // With VEKORA_SCREENSHOT_DIR set, the directory picker is saved as a
    // picture, to be looked at.
    void screenshots()
    {
        const QString directory = qEnvironmentVariable("VEKORA_SCREENSHOT_DIR");
        // Skipped unless a directory is given, so ordinary runs write no files.
        if (directory.isEmpty())
            QSKIP("VEKORA_SCREENSHOT_DIR is not set");
        QDir().mkpath(directory);
        TOpenDirDialog picker;
        picker.Directory = Backups() + "/2026";
        TDialogDriver driver([&directory](QDialog& dialog) {
            QTest::qWait(200); // the tree reads the directories in the background
            dialog.grab().save(directory + "/opendir.png");
        });
        picker.Execute();
    }

    void pathEndsWithOneSeparator_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("directory");
        QTest::newRow("without separator") << "/data/备份" << "/data/备份/";
        QTest::newRow("with separator") << "/data/备份/" << "/data/备份/";
        QTest::newRow("doubled separator") << "/data/备份//" << "/data/备份/";
        QTest::newRow("blanks around") << "  /data/备份  " << "/data/备份/";
        // The root already ends in a separator and is kept as it is.
        QTest::newRow("the root") << "/" << "/";
        // Blanks alone give an empty string, not a lone separator.
        QTest::newRow("nothing") << "   " << "";
    }

    void pathEndsWithOneSeparator()
    {
        QFETCH(QString, typed);
        QFETCH(QString, directory);
        // Expected paths are written with '/', so they go through toNativeSeparators to match on
        // every platform.
        QCOMPARE(TDirOpenForm::WithTrailingSeparator(typed), QDir::toNativeSeparators(directory));
    }

    void executeGivesTheChosenDirectory_data()
    {
        QTest::addColumn<bool>("dialogType");
        QTest::addColumn<QString>("title");
        // In this test DialogType changes only the expected window title; both rows choose the
        // same directory.
        QTest::newRow("DialogType set") << true << "选择要存放的目录";
        QTest::newRow("DialogType clear") << false << "选择要保存的目录";
    }

    void executeGivesTheChosenDirectory()
    {
        QFETCH(bool, dialogType);
        QFETCH(QString, title);
        TOpenDirDialog picker;
        picker.DialogType = dialogType;
        picker.Directory = Backups() + "/2026";
        QString shownTitle;
        QString shownPath;
        TDialogDriver driver([&](QDialog& dialog) {
            auto& form = static_cast<TDirOpenForm&>(dialog);
            // Read before acting, so these hold what the form opened with.
            shownTitle = form.windowTitle();
            shownPath = form.EditPath->text();
            // Up selects the directory above the current one.
            QTest::mouseClick(form.button_up, Qt::LeftButton);
            // F3 in the path field accepts the directory that Up moved to.
            QTest::keyClick(form.EditPath, Qt::Key_F3);
        });
        QVERIFY(picker.Execute());
        QCOMPARE(shownTitle, title);
        // The path shown on opening has no trailing separator, while the result of Execute has
        // one.
        QCOMPARE(shownPath, QDir::toNativeSeparators(Backups() + "/2026"));
        QCOMPARE(picker.Directory, QDir::toNativeSeparators(Backups() + "/"));
    }

    void emptyPathIsRefused()
    {
        TMessageRecorder messages;
        TOpenDirDialog picker;
        picker.Directory = Backups();
        TDialogDriver driver([](QDialog& dialog) {
            auto& form = static_cast<TDirOpenForm&>(dialog);
            form.EditPath->clear();
            QTest::keyClick(form.EditPath, Qt::Key_F3);
        });
        // An empty path makes Execute return false and leaves the form open for the driver to
        // close. Directory keeps its old value and exactly one message is recorded.
        QVERIFY(!picker.Execute());
        QVERIFY(driver.LeftOpen);
        QCOMPARE(messages.Texts(), QStringList{"必须选择一个目录"});
        QCOMPARE(picker.Directory, Backups());
    }

    void cancelKeepsTheDirectory()
    {
        TOpenDirDialog picker;
        picker.Directory = Backups();
        // F4 closes the form by itself, so LeftOpen stays false and Directory is untouched.
        TDialogDriver driver([](QDialog& dialog) { QTest::keyClick(&dialog, Qt::Key_F4); });
        QVERIFY(!picker.Execute());
        QVERIFY(!driver.LeftOpen);
        QCOMPARE(picker.Directory, Backups());
    }
};

QTEST_MAIN(TestOpenDirDialog)
#include "tst_opendirdialog.moc"
