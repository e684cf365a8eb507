/*
 * Drives the AskChoice family of modal choice dialogs through TDialogDriver, which runs a callback
 * on each dialog once it is shown while the asking call blocks. Answer pairs the two. It records
 * the dialog's title, options, selection, close button and focus into TSeen, activates the window,
 * presses keys, and returns what the call returned. The checks pin down the contract: answers are
 * 1-based option numbers, and closing or Escape gives 0. F3 and Enter confirm, while F12 and F4
 * close the dialogs that have a close button. A form with nothing chosen refuses OK with -1.
 */
#include "AskChoice.h"
#include "DialogDriver.h"
#include "MessageRecorder.h"
#include "SelectItemForm.h"
#include "SelectItemQueryForm.h"

#include <QDir>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

// What the shown choice dialog looked like.
struct TSeen
{
    QString Title;
    QStringList Options;
    // Holds the 0-based index from ItemIndex, one below the returned answer for the same option,
    // and stays -1 when Look never ran.
    int Selected = -1;
    bool HasClose = false;
    bool OptionFocused = false;
};

TSeen Look(QDialog& dialog)
{
    // Look relies on the shown dialog being a TSelectItemForm; for any other dialog type this cast
    // is invalid.
    auto& form = static_cast<TSelectItemForm&>(dialog);
    TSeen seen;
    seen.Title = form.windowTitle();
    for (QRadioButton* option : form.RadioGroup1->findChildren<QRadioButton*>())
        seen.Options << option->text();
    seen.Selected = form.ItemIndex();
    seen.HasClose = form.findChild<QPushButton*>("button_close") != nullptr;
    // True only when focus sits on a radio button, which the arrow-key and Enter tests depend on.
    seen.OptionFocused = qobject_cast<QRadioButton*>(form.focusWidget()) != nullptr;
    return seen;
}

// Answers the next choice dialog: `keys` pressed on its options in order.
int Answer(const QList<Qt::Key>& keys, const std::function<int()>& ask, TSeen* seen = nullptr)
{
    TDialogDriver driver([&keys, seen](QDialog& dialog) {
        if (seen)
            *seen = Look(dialog);
        // Arrow keys move between options only in the active window.
        dialog.activateWindow();
        // If activation fails, QVERIFY returns from the lambda before any key is sent, and the
        // test fails.
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        for (const Qt::Key key : keys)
            QTest::keyClick(dialog.focusWidget() ? dialog.focusWidget() : &dialog, key);
    });
    return ask();
}

int Ask4()
{
    return AskChoice4("按起始日期排序", "按结束日期排序", "按车辆牌号排序", "按收费金额排序", "排序选择窗口");
}

} // namespace

class TestAskChoice : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // With VEKORA_SCREENSHOT_DIR set, two choice dialogs are saved as
    // pictures, to be looked at.
    void screenshots()
    {
        const QString directory = qEnvironmentVariable("VEKORA_SCREENSHOT_DIR");
        if (directory.isEmpty())
            QSKIP("VEKORA_SCREENSHOT_DIR is not set");
        QDir().mkpath(directory);
        // Each driver grabs the next dialog shown into a file named after its routine.
        TDialogDriver four([&directory](QDialog& dialog) { dialog.grab().save(directory + "/askchoice4.png"); });
        Ask4();
        TDialogDriver two([&directory](QDialog& dialog) { dialog.grab().save(directory + "/askchoice2.png"); });
        AskChoice2("继续", "放弃", "请选择");
    }

    void listHeightFollowsTheOptions_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("height");
        QTest::newRow("2") << 2 << 89;
        QTest::newRow("3") << 3 << 113;
        QTest::newRow("4") << 4 << 129;
        // Six options fill the design height given by ListHeight(0), while fewer options shrink
        // the list: 2 give 89, 3 give 113 and 4 give 129.
        QTest::newRow("6: design height") << 6 << TSelectItemForm::ListHeight(0);
    }

    void listHeightFollowsTheOptions()
    {
        QFETCH(int, count);
        QFETCH(int, height);
        TSelectItemForm form;
        QStringList options;
        for (int i = 1; i <= count; ++i)
            options << "选项" + QString::number(i);
        form.SetOptions(options);
        QCOMPARE(form.RadioGroup1->height(), height);
        QCOMPARE(form.OptionCount(), count);
    }

    void firstOptionIsSelectedAndF3Chooses()
    {
        TSeen seen;
        // F3 confirms the preselected first option, so Selected 0 is returned as answer 1.
        QCOMPARE(Answer({Qt::Key_F3}, Ask4, &seen), 1);
        QCOMPARE(seen.Title, QString("排序选择窗口"));
        QCOMPARE(seen.Options, QStringList({"按起始日期排序", "按结束日期排序", "按车辆牌号排序", "按收费金额排序"}));
        QCOMPARE(seen.Selected, 0);
        QVERIFY(seen.OptionFocused);
        QVERIFY(!seen.HasClose);
    }

    void arrowKeysMoveTheChoice()
    {
        // Two Down presses move from option 1 to option 3.
        QCOMPARE(Answer({Qt::Key_Down, Qt::Key_Down, Qt::Key_F3}, Ask4), 3);
    }

    // Enter on the chosen option confirms it, as 确定 does.
    void enterOnAnOptionConfirms()
    {
        QCOMPARE(Answer({Qt::Key_Down, Qt::Key_Return}, Ask4), 2);
        QCOMPARE(Answer({Qt::Key_Return}, Ask4), 1);
    }

    void closingReturnsZero_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("close box") << "close";
        QTest::newRow("Escape") << "escape";
    }

    void closingReturnsZero()
    {
        QFETCH(QString, how);
        TDialogDriver driver([how](QDialog& dialog) {
            if (how == "close")
                dialog.close();
            else
                QTest::keyClick(dialog.focusWidget(), Qt::Key_Escape);
        });
        QCOMPARE(Ask4(), 0);
        // The driver also reports that the dialog was not left open after its callback.
        QVERIFY(!driver.LeftOpen);
    }

    void preselectedOptionIsSelected_data()
    {
        QTest::addColumn<int>("preselected");
        QTest::addColumn<int>("chosen");
        QTest::newRow("AskChoice3, second") << 2 << 2;
        // A preselection of 0 gives no choice, so the first option stays selected and F3 answers
        // 1.
        QTest::newRow("AskChoice3, none given") << 0 << 1;
        QTest::newRow("AskChoice5, fifth") << 5 << 5;
    }

    void preselectedOptionIsSelected()
    {
        QFETCH(int, preselected);
        QFETCH(int, chosen);
        // The routine is picked by the data tag's prefix, since the data columns carry only
        // numbers.
        const bool five = QByteArray(QTest::currentDataTag()).startsWith("AskChoice5");
        const int answer = Answer({Qt::Key_F3}, [five, preselected] {
            return five ? AskChoice5(preselected, "一", "二", "三", "四", "五", "标题")
                        : AskChoice3(preselected, "一", "二", "三", "标题");
        });
        QCOMPARE(answer, chosen);
    }

    void dialogsWithACloseButton_data()
    {
        QTest::addColumn<QString>("routine");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("answer");
        // For these dialogs, F12 and F4 both close with 0, while F3 still confirms option 1.
        QTest::newRow("AskChoice2, 关闭 by F12") << "2" << int(Qt::Key_F12) << 0;
        QTest::newRow("AskChoice2, F4") << "2" << int(Qt::Key_F4) << 0;
        QTest::newRow("AskChoice2, F3") << "2" << int(Qt::Key_F3) << 1;
        QTest::newRow("AskChoice4Q, 关闭 by F12") << "4Q" << int(Qt::Key_F12) << 0;
        QTest::newRow("AskChoice4Q, F3") << "4Q" << int(Qt::Key_F3) << 1;
    }

    void dialogsWithACloseButton()
    {
        QFETCH(QString, routine);
        QFETCH(int, key);
        QFETCH(int, answer);
        TSeen seen;
        const int result = Answer({static_cast<Qt::Key>(key)}, [routine] {
            return routine == "2" ? AskChoice2("继续", "放弃", "请选择")
                                  : AskChoice4Q("到期事务", "今日事务", "本周事务", "本月事务", "事务提醒范围选择");
        }, &seen);
        QCOMPARE(result, answer);
        QVERIFY(seen.HasClose);
    }

    void sixOptionsInOrder()
    {
        TSeen seen;
        // Five Down presses go from option 1 to option 6, and one Up press returns to option 5.
        const int result = Answer({Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Up,
                                   Qt::Key_F3},
                                  [] {
            return AskChoice6("一", "二", "三", "四", "五", "六", "排序选择窗口");
        }, &seen);
        QCOMPARE(seen.Options, QStringList({"一", "二", "三", "四", "五", "六"}));
        QCOMPARE(result, 5);
    }

    void okWithoutAChoiceIsRefused()
    {
        TMessageRecorder messages;
        TSelectItemForm form;
        // The bare form has no options, so F3 finds nothing selected, shows the message, and
        // RunModal returns -1.
        TDialogDriver driver([](QDialog& dialog) { QTest::keyClick(&dialog, Qt::Key_F3); });
        QCOMPARE(form.RunModal(), -1);
        QCOMPARE(messages.Texts(), QStringList{"必须选择一个选项"});
    }
};

QTEST_MAIN(TestAskChoice)
#include "tst_askchoice.moc"
