/*
 * Tests PickDate and PickMonthDayCondition, which open a date picker and either return the chosen
 * day or build a month-and-day condition from it. The clock is held at one moment before each
 * test, so rows that start on today know the day. DriveNextPicker sets a TModalHook callback that
 * records the date and title the picker opened with, runs the test's keys, and rejects the picker
 * if it is still open. cleanup clears the hook and releases the clock. The local-tables case runs
 * the built condition on a test installation to see which rows it picks.
 */
#include "Clock.h"
#include "DateForm.h"
#include "PickDate.h"
#include "ModalHook.h"
#include "QueryShortcuts.h"
#include "Session.h"
#include "TestInstallation.h"

#include <QCalendarWidget>
#include <QLineEdit>
#include <QTest>
#include <functional>

namespace {

// The moment every test starts from. Rows that expect today compare against its date.
const QDateTime FixedNow(QDate(2024, 6, 15), QTime(9, 30));

QString TitleOf(const TDateForm& form)
{
    const auto* title = form.findChild<QLineEdit*>("DateTitle");
    // Empty when there is no title line, so a missing widget fails the comparison instead of
    // crashing.
    return title ? title->text() : QString();
}

// What a driven date picker showed when it opened.
struct TPickerSeen
{
    QDate date;
    QString title;
    bool leftOpen = false;
};

// Drives the next date picker: `drive` runs once it shows; a picker that is
// still open afterwards is closed, so the test never waits on exec().
void DriveNextPicker(TPickerSeen& seen, const std::function<void(TDateForm&)>& drive)
{
    // seen is captured by reference and must outlive the picker run; drive is copied into the
    // hook.
    TModalHook::Set([&seen, drive](QDialog& dialog) {
        auto& form = static_cast<TDateForm&>(dialog);
        // Read before drive runs, so seen holds the picker's opening state, not the state after
        // the keys.
        seen.date = form.Date();
        seen.title = TitleOf(form);
        drive(form);
        if (dialog.isVisible()) {
            seen.leftOpen = true;
            // Rejected rather than -1, so the caller sees an ordinary cancel, while leftOpen still
            // lets the test notice.
            dialog.done(QDialog::Rejected);
        }
    });
}

void PressKey(TDateForm& form, Qt::Key key)
{
    // Keys go to the calendar widget, so the picker must handle F3 and F4 there.
    QTest::keyClick(form.Calendar(), key);
}

} // namespace

class TestPickDate : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { TClock::Fix(FixedNow); }

    void cleanup()
    {
        TModalHook::Clear();
        TClock::Release();
    }

    void pickDate_data()
    {
        QTest::addColumn<QString>("current");
        QTest::addColumn<QString>("fallback");
        QTest::addColumn<int>("key");
        QTest::addColumn<QDate>("shown");
        QTest::addColumn<QString>("result");

        // Stored as int because the data column is int; pickDate casts the value back to Qt::Key.
        const int f3 = Qt::Key_F3;
        const int f4 = Qt::Key_F4;
        QTest::newRow("chosen with F3") << "2006-01-02" << "2010-05-06" << f3 << QDate(2006, 1, 2) << "2006-01-02";
        // A cancelled pick returns an empty string, not the start date.
        QTest::newRow("cancelled with F4") << "2006-01-02" << "2010-05-06" << f4 << QDate(2006, 1, 2) << "";
        // A time after the date is dropped, with or without seconds. The picker opens on that day
        // and the result holds only the date.
        QTest::newRow("time cut off") << "2006-01-02 10:20" << "" << f3 << QDate(2006, 1, 2) << "2006-01-02";
        QTest::newRow("time with seconds cut off")
            << "2006-01-02 10:20:30" << "" << f3 << QDate(2006, 1, 2) << "2006-01-02";
        QTest::newRow("short date and time") << "2006-1-2 8:05" << "" << f3 << QDate(2006, 1, 2) << "2006-01-02";
        // The two-digit year 06 is read as 2006.
        QTest::newRow("two-digit year") << "06-1-2" << "" << f3 << QDate(2006, 1, 2) << "2006-01-02";
        // Empty or blank current text falls back to the second argument.
        QTest::newRow("empty uses the fallback") << "" << "2010-05-06" << f3 << QDate(2010, 5, 6) << "2010-05-06";
        QTest::newRow("blank uses the fallback") << "  " << "2010-05-06" << f3 << QDate(2010, 5, 6) << "2010-05-06";
        // Text that does not parse opens on today even though a fallback is given; the fallback
        // replaces only empty text.
        QTest::newRow("unparsable starts today") << "abc" << "2010-05-06" << f3 << FixedNow.date() << "2024-06-15";
        QTest::newRow("nothing starts today") << "" << "" << f3 << FixedNow.date() << "2024-06-15";
    }

    void pickDate()
    {
        QFETCH(QString, current);
        QFETCH(QString, fallback);
        QFETCH(int, key);
        QFETCH(QDate, shown);
        QFETCH(QString, result);

        TPickerSeen seen;
        DriveNextPicker(seen, [key](TDateForm& form) { PressKey(form, Qt::Key(key)); });
        QCOMPARE(PickDate(current, fallback), result);
        QVERIFY(!seen.leftOpen);
        QCOMPARE(seen.date, shown);
        // The title must show the opening date as yyyy-MM-dd, even when current had short parts or
        // a time.
        QCOMPARE(seen.title, shown.toString("yyyy-MM-dd"));
    }

    void pickDateReturnsTheDayMovedTo()
    {
        TPickerSeen seen;
        DriveNextPicker(seen, [](TDateForm& form) {
            form.Calendar()->setSelectedDate(QDate(2007, 12, 31));
            PressKey(form, Qt::Key_F3);
        });
        // The result is the day selected before F3, not the day the picker opened on.
        QCOMPARE(PickDate("2006-01-02", WorkDate), QString("2007-12-31"));
        QVERIFY(!seen.leftOpen);
    }

    void pickMonthDayConditionForServer()
    {
        QString dateText = "unchanged";
        QString condition = "unchanged";
        TPickerSeen seen;
        DriveNextPicker(seen, [](TDateForm& form) {
            form.Calendar()->setSelectedDate(QDate(2006, 3, 7));
            PressKey(form, Qt::Key_F3);
        });
        // The picker opens on today no matter what dateText held, and the call returns true once a
        // day is chosen.
        QVERIFY(PickMonthDayCondition("A.EMPLOYEE_BIRTHDAY", TDateDialect::Server, dateText, condition));
        QVERIFY(!seen.leftOpen);
        QCOMPARE(seen.date, FixedNow.date());
        QCOMPARE(dateText, QString("2006-03-07"));
        // Compared exactly, so the leading zeros of 03 and 07 and the spacing around each '=' all
        // matter.
        QCOMPARE(condition,
                 QString(" (DATEPART(MM, A.EMPLOYEE_BIRTHDAY) =03 AND DATEPART(DD, A.EMPLOYEE_BIRTHDAY) = 07) "));
    }

    void pickMonthDayConditionCancelled_data()
    {
        QTest::addColumn<int>("dialect");
        QTest::newRow("local tables") << int(TDateDialect::LocalTables);
        QTest::newRow("server") << int(TDateDialect::Server);
    }

    void pickMonthDayConditionCancelled()
    {
        QFETCH(int, dialect);
        // Start values that a cancel must leave untouched in both dialects.
        QString dateText = "1999-09-09";
        QString condition = " (old) ";
        TPickerSeen seen;
        DriveNextPicker(seen, [](TDateForm& form) {
            form.Calendar()->setSelectedDate(QDate(2006, 3, 7));
            PressKey(form, Qt::Key_F4);
        });
        QVERIFY(!PickMonthDayCondition("EMPLOYEE_BIRTHDAY", TDateDialect(dialect), dateText, condition));
        QVERIFY(!seen.leftOpen);
        QCOMPARE(dateText, QString("1999-09-09"));
        QCOMPARE(condition, QString(" (old) "));
    }

    // The local condition is run by the engine: it picks the rows whose date
    // has the chosen month and day, whatever the year.
    void pickMonthDayConditionForLocalTables()
    {
        TTestInstallation installation;
        // E1 and E2 match in month and day across different years. E3 is one day off, E4 has month
        // and day swapped, E5 shares only the day, and E6 has no birthday, so each of these must
        // stay out.
        const QList<QPair<QString, QString>> employees{{"E1", "1970-03-07"}, {"E2", "1985-03-07"}, {"E3", "1970-03-08"},
                                                       {"E4", "1970-07-03"}, {"E5", "2001-12-07"}, {"E6", ""}};
        for (const auto& [id, birthday] : employees) {
            QVERIFY(ExecSql(MainDatabaseName,
                            "INSERT INTO QX_EMPLOYEE_TABLE(COMPANY_ID,EMPLOYEE_ID,EMPLOYEE_BIRTHDAY) "
                            "VALUES('G001',:ID,:BIRTHDAY)",
                            {{"ID", id}, {"BIRTHDAY", birthday}}));
        }

        QString dateText;
        QString condition;
        TPickerSeen seen;
        DriveNextPicker(seen, [](TDateForm& form) {
            form.Calendar()->setSelectedDate(QDate(2006, 3, 7));
            PressKey(form, Qt::Key_F3);
        });
        QVERIFY(PickMonthDayCondition("A.EMPLOYEE_BIRTHDAY", TDateDialect::LocalTables, dateText, condition));
        QVERIFY(!seen.leftOpen);
        QCOMPARE(dateText, QString("2006-03-07"));
        // The condition arrives wrapped as " ( ... ) " because it is pasted straight between WHERE
        // and ORDER BY below.
        QVERIFY(condition.startsWith(" (") && condition.endsWith(") "));

        auto query = OpenQuery(MainDatabaseName, "SELECT A.EMPLOYEE_ID FROM QX_EMPLOYEE_TABLE A WHERE" + condition
                                                     + "ORDER BY A.EMPLOYEE_ID");
        QStringList found;
        while (query->next())
            found << query->value(0).toString();
        // Only the two 7 March rows come back, in EMPLOYEE_ID order.
        QCOMPARE(found, QStringList({"E1", "E2"}));
    }
};

QTEST_MAIN(TestPickDate)
#include "tst_pickdate.moc"
