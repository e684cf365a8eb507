/*
 * Tests ParseDateText, which reads year-month-day text into an optional date. It also tests
 * CheckDateText, which accepts only the full yyyy-MM-dd form and reports a refused date through an
 * info message naming the field. Two-digit years are placed relative to today's year as TClock
 * gives it, so init fixes the clock and cleanup releases it.
 */
#include "Clock.h"
#include "DateRoutines.h"
#include "MessageRecorder.h"

#include <QTest>

namespace {

const QDateTime FixedNow(QDate(2024, 6, 15), QTime(9, 30));

} // namespace

class TestDateRoutines : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { TClock::Fix(FixedNow); }

    void cleanup() { TClock::Release(); }

    void parseDateText_data()
    {
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDate>("expected"); // invalid: not a date

        const QDate today(2024, 6, 15);
        QTest::newRow("full") << today << "2006-01-02" << QDate(2006, 1, 2);
        QTest::newRow("one-digit month and day") << today << "2006-1-2" << QDate(2006, 1, 2);
        QTest::newRow("blanks around") << today << " 2006-01-02 " << QDate(2006, 1, 2);
        QTest::newRow("leap day") << today << "2008-02-29" << QDate(2008, 2, 29);
        // Two-digit years: from 70 years before today's year up to 29 after.
        QTest::newRow("first year of the window") << today << "54-01-01" << QDate(1954, 1, 1);
        // From today's year 2024 the window runs from 1954 to 2053, so "54" means 1954 and "53"
        // means 2053.
        QTest::newRow("last year of the window") << today << "53-12-31" << QDate(2053, 12, 31);
        QTest::newRow("this year") << today << "24-06-15" << QDate(2024, 6, 15);
        QTest::newRow("short everything") << today << "06-1-2" << QDate(2006, 1, 2);
        // From 2006 the window runs from 1936 to 2035, so "36" falls back to 1936 and "35" goes
        // ahead to 2035.
        QTest::newRow("window moves with today, 36") << QDate(2006, 3, 1) << "36-01-01" << QDate(1936, 1, 1);
        QTest::newRow("window moves with today, 35") << QDate(2006, 3, 1) << "35-01-01" << QDate(2035, 1, 1);
        QTest::newRow("no leap day") << today << "2006-02-29" << QDate();
        QTest::newRow("month 13") << today << "2006-13-01" << QDate();
        QTest::newRow("day 0") << today << "2006-01-00" << QDate();
        QTest::newRow("slashes") << today << "2006/01/02" << QDate();
        // Any trailing text after the date, even a time, makes the whole text not a date.
        QTest::newRow("with a time") << today << "2006-01-02 10:20" << QDate();
        QTest::newRow("letters") << today << "abc" << QDate();
        QTest::newRow("empty") << today << "" << QDate();
    }

    void parseDateText()
    {
        QFETCH(QDate, today);
        QFETCH(QString, text);
        QFETCH(QDate, expected);
        // Each row fixes its own today, overriding the one set in init.
        TClock::Fix(QDateTime(today, QTime(12, 0)));
        const auto parsed = ParseDateText(text);
        // A row expecting an invalid date must get no value at all, rather than an invalid QDate.
        QCOMPARE(parsed.has_value(), expected.isValid());
        if (parsed)
            QCOMPARE(*parsed, expected);
    }

    void checkDateText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("result");
        QTest::addColumn<QStringList>("messages");

        // The refusal message names the field passed to CheckDateText and shows the expected
        // format.
        const QStringList refused{"info: 错误的开始日期,正确的开始日期格式是:\"2000-09-18\" "};
        QTest::newRow("valid") << "2006-01-02" << true << QStringList();
        QTest::newRow("valid with blanks") << " 2006-01-02 " << true << QStringList();
        // Empty text is refused without any message.
        QTest::newRow("empty is silent") << "" << false << QStringList();
        // A date ParseDateText would accept is still refused here when the month or day lacks its
        // leading zero.
        QTest::newRow("valid but short") << "2006-1-2" << false << refused;
        QTest::newRow("two-digit year") << "06-01-02" << false << refused;
        QTest::newRow("no such day") << "2006-02-30" << false << refused;
        QTest::newRow("not a date") << "abcdefghij" << false << refused;
        QTest::newRow("with a time") << "2006-01-02 10:20" << false << refused;
    }

    void checkDateText()
    {
        QFETCH(QString, text);
        QFETCH(bool, result);
        QFETCH(QStringList, messages);
        TMessageRecorder recorder;
        QCOMPARE(CheckDateText(text, "开始日期"), result);
        QCOMPARE(recorder.Messages(), messages);
    }
};

QTEST_MAIN(TestDateRoutines)
#include "tst_dateroutines.moc"
