/*
 * Tests the date picker form: its captions and buttons, the title line that mirrors the calendar
 * selection, the year and month step buttons, the keys and clicks that close it, and dates typed
 * while the calendar has focus. The clock is held at one day, so a fresh form's start day is
 * known. Modal runs go through RunDriven. It sets a TModalHook callback before RunModal, lets the
 * test act on the shown form, and closes the form with result -1 if it stayed open. The hook is
 * cleared after each run and again after each test.
 */
#include "Clock.h"
#include "DateForm.h"
#include "MessageRecorder.h"
#include "ModalHook.h"

#include <QCalendarWidget>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <functional>

namespace {

// Finds the title line by its object name and returns null when there is none, which is why layout
// checks it before reading the text.
QLineEdit* Title(const TDateForm& form)
{
    return form.findChild<QLineEdit*>("DateTitle");
}

// Keys pressed as the operator does: each goes to whatever has the focus.
void TypeIntoFocus(const QString& text)
{
    // toLatin1 is enough because every typed text is digits and hyphens. The focus widget is
    // looked up again for each key, so keys follow any focus change part way through the text.
    for (const QChar c : text)
        QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
}

// Matches the exact caption, including the key hint in brackets. It returns the first match, or
// null when no button has that text, so callers QVERIFY the result before using it.
QPushButton* Button(const TDateForm& form, const QString& text)
{
    for (QPushButton* button : form.findChildren<QPushButton*>()) {
        if (button->text() == text)
            return button;
    }
    return nullptr;
}

struct TRun
{
    // Always overwritten by RunModal. A form the hook had to close reports -1, which neither
    // Accepted (1) nor Rejected (0) shares.
    int result = -1;
    // Read from the form after RunModal returns, whatever the outcome, so a cancelled run still
    // reports the form's date.
    QDate chosen;
    bool leftOpen = false;
};

// Runs a date form modally, lets `drive` act on it once it shows, and closes
// it should `drive` have left it open (recorded in leftOpen).
TRun RunDriven(const QDate& start, const std::function<void(TDateForm&)>& drive)
{
    TRun run;
    // run is captured by reference and drive by copy. run lives until RunModal, during which the
    // form is shown, has returned.
    TModalHook::Set([&run, drive](QDialog& dialog) {
        drive(static_cast<TDateForm&>(dialog));
        if (dialog.isVisible()) {
            run.leftOpen = true;
            // Ending with -1 lets a test tell a form that closed itself from one closed here.
            dialog.done(-1);
        }
    });
    TDateForm form;
    // Set before RunModal so the form opens on start rather than on the clock's day.
    form.SetDate(start);
    run.result = form.RunModal();
    run.chosen = form.Date();
    // Cleared at once, so no later dialog in the same test is driven by this callback.
    TModalHook::Clear();
    return run;
}

} // namespace

class TestDateForm : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // layout relies on this day to expect a fresh form to open on 2024-06-15.
    void initTestCase() { TClock::Fix(QDateTime(QDate(2024, 6, 15), QTime(9, 30))); }
    void cleanupTestCase() { TClock::Release(); }
    // Runs after every test function, so a hook left set by a failing test cannot drive the next
    // test's dialog.
    void cleanup() { TModalHook::Clear(); }

    // A date typed while the picker shows is the one chosen with Enter:
    // the keys are never lost to the calendar. A wrong one is refused.
    void typedDate_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("result");
        QTest::addColumn<QDate>("chosen");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("messages");
        QTest::newRow("full date") << "1980-05-06" << int(QDialog::Accepted) << QDate(1980, 5, 6) << "1980-05-06"
                                   << QStringList();
        // The title keeps the text as typed rather than padding it to 1980-05-06, while the chosen
        // date is the same day.
        QTest::newRow("short parts") << "1980-5-6" << int(QDialog::Accepted) << QDate(1980, 5, 6) << "1980-5-6"
                                     << QStringList();
        // An impossible day is refused. Enter leaves the form open, the hook closes it with -1,
        // the title still shows the typed text, and one message is recorded.
        QTest::newRow("no such day") << "1980-02-30" << -1 << QDate() << "1980-02-30"
                                     << QStringList({"错误的日期,正确的日期格式是:\"2000-09-18\" "});
    }

    void typedDate()
    {
        QFETCH(QString, typed);
        // Constructed before the run so it catches the message shown when Enter is refused.
        const TMessageRecorder recorder;
        QString title;
        const TRun run = RunDriven(QDate(2024, 6, 15), [&](TDateForm& form) {
            // Key clicks go to the focus widget, so the window must be active first. QTRY_VERIFY
            // then waits until focus sits inside the calendar, which is the case this test covers.
            form.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&form));
            QTRY_VERIFY(form.Calendar()->isAncestorOf(QApplication::focusWidget()));
            TypeIntoFocus(typed);
            // Read before Enter, which may close the form.
            title = Title(form)->text();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        });
        QFETCH(int, result);
        QFETCH(QDate, chosen);
        QCOMPARE(run.result, result);
        // chosen is compared only for accepted rows.
        if (result == QDialog::Accepted)
            QCOMPARE(run.chosen, chosen);
        QTEST(title, "title");
        QTEST(recorder.Texts(), "messages");
    }

    // Checks the fixed captions, a week starting on Sunday, and the F3 button as the default
    // button that Enter presses. It also checks the title, formatted yyyy-MM-dd from the clock's
    // day.
    void layout()
    {
        TDateForm form;
        QCOMPARE(form.windowTitle(), QString("日期选择窗口"));
        QCOMPARE(form.Date(), QDate(2024, 6, 15));
        QCOMPARE(form.Calendar()->firstDayOfWeek(), Qt::Sunday);
        QPushButton* ok = Button(form, "确定[F3]");
        QVERIFY(ok);
        QVERIFY(ok->isDefault());
        QVERIFY(Button(form, "关闭[F4]"));
        QVERIFY(Title(form));
        QCOMPARE(Title(form)->text(), QString("2024-06-15"));
    }

    void titleFollowsTheSelection()
    {
        TDateForm form;
        form.Calendar()->setSelectedDate(QDate(2006, 1, 2));
        QCOMPARE(Title(form)->text(), QString("2006-01-02"));
        // SetDate also turns the calendar to the new year and month, checked here as December
        // 1999.
        form.SetDate(QDate(1999, 12, 31));
        QCOMPARE(Title(form)->text(), QString("1999-12-31"));
        QCOMPARE(form.Calendar()->yearShown(), 1999);
        QCOMPARE(form.Calendar()->monthShown(), 12);
    }

    void steps_data()
    {
        QTest::addColumn<QDate>("start");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QDate>("expected");

        // Stepping a year from 29 February lands on 28 February, since neither 2009 nor 2007 has a
        // 29th.
        QTest::newRow("next year from 29 February") << QDate(2008, 2, 29) << "下一年 >>" << QDate(2009, 2, 28);
        QTest::newRow("previous year from 29 February") << QDate(2008, 2, 29) << "<< 上一年" << QDate(2007, 2, 28);
        QTest::newRow("next year") << QDate(2006, 1, 2) << "下一年 >>" << QDate(2007, 1, 2);
        QTest::newRow("next month") << QDate(2006, 1, 2) << "下一月 >" << QDate(2006, 2, 2);
        // Stepping back from January crosses into December of the year before.
        QTest::newRow("previous month over the year") << QDate(2006, 1, 2) << "< 上一月" << QDate(2005, 12, 2);
        // 31 January plus one month clamps to 28 February 2006 instead of spilling into March.
        QTest::newRow("next month from the 31st") << QDate(2006, 1, 31) << "下一月 >" << QDate(2006, 2, 28);
    }

    void steps()
    {
        QFETCH(QDate, start);
        QFETCH(QString, button);
        QFETCH(QDate, expected);
        TDateForm form;
        form.SetDate(start);
        QPushButton* step = Button(form, button);
        QVERIFY(step);
        step->click();
        QCOMPARE(form.Date(), expected);
        QCOMPARE(Title(form)->text(), expected.toString("yyyy-MM-dd"));
    }

    void closing_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<int>("result");

        QTest::newRow("F3 chooses") << "F3" << int(QDialog::Accepted);
        QTest::newRow("F4 cancels") << "F4" << int(QDialog::Rejected);
        // The double-click lands on the calendar's current cell, so it chooses without moving the
        // date.
        QTest::newRow("double-click chooses") << "double-click" << int(QDialog::Accepted);
        QTest::newRow("确定 chooses") << "ok" << int(QDialog::Accepted);
        QTest::newRow("关闭 cancels") << "close" << int(QDialog::Rejected);
    }

    void closing()
    {
        QFETCH(QString, action);
        QFETCH(int, result);
        const TRun run = RunDriven(QDate(2006, 3, 7), [action](TDateForm& form) {
            if (action == "F3" || action == "F4") {
                // F3 and F4 go to the calendar widget, so the form must act on them there.
                QTest::keyClick(form.Calendar(), action == "F3" ? Qt::Key_F3 : Qt::Key_F4);
            } else if (action == "ok" || action == "close") {
                QTest::mouseClick(Button(form, action == "ok" ? "确定[F3]" : "关闭[F4]"), Qt::LeftButton);
            } else {
                // The calendar's day grid is found as its QTableView child, and the cell at its
                // current index is double-clicked.
                auto* view = form.Calendar()->findChild<QTableView*>();
                const QRect cell = view->visualRect(view->currentIndex());
                QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, cell.center());
            }
        });
        // Every action must close the form by itself; otherwise the hook would have set leftOpen.
        QVERIFY(!run.leftOpen);
        QCOMPARE(run.result, result);
        // Even accepted runs report the start day, because no action here moves the selection.
        // Cancelled runs still read the form's date.
        QCOMPARE(run.chosen, QDate(2006, 3, 7));
    }
};

QTEST_MAIN(TestDateForm)
#include "tst_dateform.moc"
