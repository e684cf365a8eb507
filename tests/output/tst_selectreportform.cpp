/*
 * Exercises the report-choice dialog through AskReportChoice, which shows a TSelectReportForm
 * modally and returns the chosen index, or -1 when nothing is chosen. Each test first builds a
 * TDialogDriver whose callback acts on the dialog once it shows, then calls AskReportChoice and
 * checks the index against what the callback recorded. TMessageRecorder collects the info messages
 * the form raises.
 */
#include "DialogDriver.h"
#include "MessageRecorder.h"
#include "SelectReportForm.h"

#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

// Unchecked cast: every driver here expects the shown dialog to be a TSelectReportForm.
TSelectReportForm& Form(QDialog& dialog)
{
    return static_cast<TSelectReportForm&>(dialog);
}

QStringList ShownOptions(TSelectReportForm& form)
{
    QStringList shown;
    // The form has only three radio buttons, so a fourth option is never shown, and buttons
    // without an option stay hidden.
    for (QRadioButton* button : {form.RadioButton1, form.RadioButton2, form.RadioButton3}) {
        if (button->isVisible())
            shown << button->text();
    }
    return shown;
}

const QStringList PrintChoices{"不打印序号", "打印序号"};

} // namespace

class TestSelectReportForm : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void captionAndOptions_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("two") << PrintChoices << PrintChoices;
        QTest::newRow("three") << QStringList{"甲", "乙", "丙"} << QStringList{"甲", "乙", "丙"};
        QTest::newRow("four: only three fit") << QStringList{"甲", "乙", "丙", "丁"} << QStringList{"甲", "乙", "丙"};
    }

    void captionAndOptions()
    {
        QFETCH(QStringList, options);
        QFETCH(QStringList, shown);
        TSelectReportForm form;
        QCOMPARE(form.windowTitle(), QString("打印选择窗口"));
        QStringList seen;
        QString title;
        int selected = 0;
        // The callback records the title, the visible options and the selection, then rejects, so
        // -1 is expected back.
        TDialogDriver driver([&](QDialog& dialog) {
            seen = ShownOptions(Form(dialog));
            title = dialog.windowTitle();
            selected = Form(dialog).ItemIndex();
            dialog.reject();
        });
        QCOMPARE(AskReportChoice("操作选择窗口", options), -1);
        QCOMPARE(seen, shown);
        QCOMPARE(title, QString("操作选择窗口"));
        QCOMPARE(selected, -1); // nothing is selected for the operator
    }

    void confirmWithoutChoiceIsRefused()
    {
        TMessageRecorder messages;
        bool stayedOpen = false;
        TDialogDriver driver([&](QDialog& dialog) {
            // F3 with no option selected must leave the dialog open and raise one info message;
            // choosing the second button and clicking OK then returns index 1.
            QTest::keyClick(&dialog, Qt::Key_F3);
            stayedOpen = dialog.isVisible();
            Form(dialog).RadioButton2->click();
            Form(dialog).button_ok->click();
        });
        QCOMPARE(AskReportChoice("打印选择窗口", PrintChoices), 1);
        QVERIFY(stayedOpen);
        QCOMPARE(messages.Messages(), QStringList{"info: 必须选择一个选项"});
    }

    void preselectedChoice_data()
    {
        QTest::addColumn<int>("preselected");
        QTest::newRow("first") << 0;
        QTest::newRow("second") << 1;
    }

    void preselectedChoice()
    {
        QFETCH(int, preselected);
        TMessageRecorder messages;
        // F3 alone confirms here because the preselected index is already a choice, so no message
        // is raised and that index comes back.
        TDialogDriver driver([](QDialog& dialog) { QTest::keyClick(&dialog, Qt::Key_F3); });
        QCOMPARE(AskReportChoice("打印选择窗口", PrintChoices, preselected), preselected);
        QVERIFY(messages.Messages().isEmpty());
    }

    // The arrow keys choose an option and Enter on it confirms.
    void keysChooseAndConfirm()
    {
        TMessageRecorder messages;
        TDialogDriver driver([](QDialog& dialog) {
            dialog.activateWindow();
            // Waits until the dialog is the active window so the key clicks reach the focused
            // radio button.
            QVERIFY(QTest::qWaitForWindowActive(&dialog));
            Form(dialog).RadioButton1->setFocus();
            // Down moves from the first button (the preselected 0) to the second, so Return
            // confirms index 1.
            QTest::keyClick(dialog.focusWidget(), Qt::Key_Down);
            QTest::keyClick(dialog.focusWidget(), Qt::Key_Return);
        });
        QCOMPARE(AskReportChoice("打印选择窗口", PrintChoices, 0), 1);
        QVERIFY(!driver.LeftOpen);
        QVERIFY(messages.Messages().isEmpty());
    }

    void closingChoosesNothing()
    {
        // Closing the window counts as no choice, even with option 1 preselected.
        TDialogDriver driver([](QDialog& dialog) { dialog.close(); });
        QCOMPARE(AskReportChoice("打印选择窗口", PrintChoices, 1), -1);
        QVERIFY(!driver.LeftOpen);
    }
};

QTEST_MAIN(TestSelectReportForm)
#include "tst_selectreportform.moc"
