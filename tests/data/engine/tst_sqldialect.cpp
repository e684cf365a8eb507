/*
 * Checks that the SQL fragments built by TSqlDialect give the expected values and row matches when
 * run on the main database of a test installation. initTestCase makes the installation and fills
 * QX_CAR_AWAKE_TABLE with seven reminders: plain dates, one date with a time and one without a
 * date. expressions runs each fragment as a bare SELECT and compares the single value. conditions
 * puts each fragment after WHERE through MatchingReminders and compares the ids that match.
 * monthDayConditionShape checks the text of MonthDayCondition itself, and cleanupTestCase releases
 * the installation after all tests.
 */
#include "QueryShortcuts.h"
#include "Session.h"
#include "SqlDialect.h"
#include "TestInstallation.h"

#include <QTest>
#include <memory>

namespace {

// Ids of the reminders matching `condition`, in id order.
QStringList MatchingReminders(const QString& condition)
{
    // The condition follows "WHERE" with no space between them, so every condition must begin with
    // one: the data rows add " " and MonthDayCondition's text starts with " (".
    auto query = OpenQuery(MainDatabaseName,
                           "SELECT AWAKE_ID FROM QX_CAR_AWAKE_TABLE WHERE" + condition + " ORDER BY AWAKE_ID");
    QStringList ids;
    while (query->next())
        ids << query->value(0).toString();
    return ids;
}

} // namespace

class TestSqlDialect : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TTestInstallation> installation_;

private Q_SLOTS:
    void initTestCase()
    {
        installation_ = std::make_unique<TTestInstallation>();
        // R2 shares month and day 03-07 with R1 in another year, R6 adds a time of day and R7 has
        // no date, so each function meets a plain date, a date with a time and NULL.
        const QList<QPair<QString, QVariant>> reminders{
            {"R1", "2006-03-07"}, {"R2", "1999-03-07"}, {"R3", "2006-03-08"}, {"R4", "2006-07-03"},
            {"R5", "2006-12-07"}, {"R6", "2007-03-07 10:20:30"}, {"R7", QVariant()}};
        for (const auto& [id, date] : reminders) {
            QVERIFY(ExecSql(MainDatabaseName,
                            "INSERT INTO QX_CAR_AWAKE_TABLE(AWAKE_ID,CAR_RECORD_ID,AWAKE_DATE) VALUES(:ID,'',:DATE)",
                            {{"ID", id}, {"DATE", date}}));
        }
    }

    void cleanupTestCase() { installation_.reset(); }

    void expressions_data()
    {
        QTest::addColumn<QString>("expression");
        QTest::addColumn<QVariant>("expected");

        QTest::newRow("year") << TSqlDialect::Year("'2006-03-07'") << QVariant(2006);
        QTest::newRow("month") << TSqlDialect::Month("'2006-03-07'") << QVariant(3);
        QTest::newRow("day") << TSqlDialect::Day("'2006-03-07'") << QVariant(7);
        QTest::newRow("year of a date and time") << TSqlDialect::Year("'2006-12-31 23:59:59'") << QVariant(2006);
        QTest::newRow("day of a date and time") << TSqlDialect::Day("'2006-12-31 23:59:59'") << QVariant(31);
        // A NULL argument must give NULL, not zero or an empty string.
        QTest::newRow("year of nothing") << TSqlDialect::Year("NULL") << QVariant();
        QTest::newRow("substring") << TSqlDialect::Substring("'C060102101010'", 2, 6) << QVariant("060102");
        QTest::newRow("substring from the start") << TSqlDialect::Substring("'2006-03-07'", 1, 4) << QVariant("2006");
        // A length running past the end yields what remains: from position 2 of 'ABC' that is
        // "BC".
        QTest::newRow("substring past the end") << TSqlDialect::Substring("'ABC'", 2, 10) << QVariant("BC");
        QTest::newRow("date value") << TSqlDialect::Literal(TSqlDialect::DateValue(QDate(2006, 3, 7)))
                                    << QVariant("2006-03-07");
        QTest::newRow("literal with quotes") << TSqlDialect::Literal("O'Brien''s") << QVariant("O'Brien''s");
    }

    void expressions()
    {
        QFETCH(QString, expression);
        QFETCH(QVariant, expected);
        const QVariant value = QueryValues(MainDatabaseName, "SELECT " + expression);
        // Nullness is compared first so the NULL row passes. Other values are compared as text, so
        // an engine returning 2006 as a number or as a string both pass.
        QCOMPARE(value.isNull(), expected.isNull());
        if (!expected.isNull())
            QCOMPARE(value.toString(), expected.toString());
    }

    void conditions_data()
    {
        QTest::addColumn<QString>("condition");
        QTest::addColumn<QStringList>("ids");

        // R2 (1999) and R6 (2007) fall out; R7's NULL year never equals anything.
        QTest::newRow("year") << " " + TSqlDialect::Year("AWAKE_DATE") + " = 2006"
                              << QStringList{"R1", "R3", "R4", "R5"};
        QTest::newRow("month") << " " + TSqlDialect::Month("AWAKE_DATE") + " = 3"
                               << QStringList{"R1", "R2", "R3", "R6"};
        QTest::newRow("day") << " " + TSqlDialect::Day("AWAKE_DATE") + " = 7"
                             << QStringList{"R1", "R2", "R5", "R6"};
        // Text order suits ISO dates: '2006-12-07' and '2007-03-07 10:20:30' sort after
        // '2006-07-03', and the time on R6 does not change that.
        QTest::newRow("dates compare as text")
            << " AWAKE_DATE >= '" + TSqlDialect::DateValue(QDate(2006, 7, 3)) + "'" << QStringList{"R4", "R5", "R6"};
        // From position 6, five characters of '2006-03-07' are '03-07'; R6 matches too because its
        // date comes before its time.
        QTest::newRow("substring") << " " + TSqlDialect::Substring("AWAKE_DATE", 6, 5) + " = '03-07'"
                                   << QStringList{"R1", "R2", "R6"};
        QTest::newRow("month and day 03-07") << TSqlDialect::MonthDayCondition("AWAKE_DATE", 3, 7)
                                             << QStringList{"R1", "R2", "R6"};
        QTest::newRow("month and day 07-03") << TSqlDialect::MonthDayCondition("AWAKE_DATE", 7, 3)
                                             << QStringList{"R4"};
        QTest::newRow("month and day 12-07") << TSqlDialect::MonthDayCondition("AWAKE_DATE", 12, 7)
                                             << QStringList{"R5"};
        // No row has 02-29, so the result is an empty list.
        QTest::newRow("month and day without a row") << TSqlDialect::MonthDayCondition("AWAKE_DATE", 2, 29)
                                                     << QStringList();
    }

    void conditions()
    {
        QFETCH(QString, condition);
        QFETCH(QStringList, ids);
        QCOMPARE(MatchingReminders(condition), ids);
    }

    void monthDayConditionShape()
    {
        // The leading " (" and trailing ") " let the text be joined to other clauses as it is;
        // "=03" and "= 07" show month and day written with two digits.
        const QString condition = TSqlDialect::MonthDayCondition("A.AWAKE_DATE", 3, 7);
        QVERIFY(condition.startsWith(" ("));
        QVERIFY(condition.endsWith(") "));
        QVERIFY(condition.contains("A.AWAKE_DATE"));
        QVERIFY(condition.contains("=03 AND "));
        QVERIFY(condition.contains(" = 07"));
    }
};

QTEST_GUILESS_MAIN(TestSqlDialect)
#include "tst_sqldialect.moc"
