/*
 * Tests the query shortcut functions (`QueryNumber`, `QueryString`, `QueryValues`, `ExecSql`,
 * `OpenQuery`, the format variants and `ColumnValues`) against a freshly installed database.
 * `init` builds a new installation before every test and adds seven `SYS_ID_TABLE` rows and three
 * work places; `cleanup` destroys it, so every test starts from the same rows. `TMessageRecorder`
 * checks that failures return false or throw without showing any message. Expected row counts of 7
 * and 4 follow from those seeded rows and the installed group table.
 */
#include "MessageRecorder.h"
#include "QueryShortcuts.h"
#include "Session.h"
#include "TestInstallation.h"

#include <QTest>
#include <memory>

namespace {

int CountRows(const QString& table)
{
    // A missing table makes `QueryNumber` throw `EDBEngineError`, which propagates out of a test
    // as a failure.
    return int(QueryNumber(MainDatabaseName, "SELECT COUNT(*) FROM " + table));
}

} // namespace

class TestQueryShortcuts : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TTestInstallation> installation_;

private Q_SLOTS:
    void init()
    {
        // The installation lives in a member so it stays open between `init` and the test slot and
        // is torn down in `cleanup`.
        installation_ = std::make_unique<TTestInstallation>();
        // Settings rows with texts of every shape QueryNumber may meet.
        const QList<QPair<QString, QVariant>> rows{{"PLAIN", "42"},      {"MONEY", "1,234.5"}, {"BROKEN", "12,5x"},
                                                   {"WORDS", "是"},      {"EMPTY", ""},        {"NULL", QVariant()},
                                                   {"REAL", 2.25}};
        for (const auto& [name, value] : rows) {
            TDatabaseEngine::Run(MainDatabaseName, "INSERT INTO SYS_ID_TABLE(NAME_ID,AUTO_ID) VALUES(:NAME,:VALUE)",
                                 {{"NAME", name}, {"VALUE", value}});
        }
        // The three places are inserted in an order different from the one `columnValues` expects,
        // so that test's order comes from its `ORDER BY`.
        for (const char* place : {"天津", "北京", "上海"})
            TDatabaseEngine::Run(MainDatabaseName, "INSERT INTO QX_WORK_PLACE_TABLE(WORK_PLACE) VALUES(:PLACE)",
                                 {{"PLACE", place}});
    }

    // Resetting the pointer ends the installation, so no inserted row survives into the next test.
    void cleanup() { installation_.reset(); }

    void queryNumber_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<double>("expected");

        QTest::newRow("count") << "SELECT COUNT(*) FROM SYS_COMPOSE_TABLE" << 4.0;
        QTest::newRow("no row") << "SELECT COMPOSE_ID FROM SYS_COMPOSE_TABLE WHERE COMPOSE_ID = 99" << 0.0;
        QTest::newRow("number text") << "SELECT AUTO_ID FROM SYS_ID_TABLE WHERE NAME_ID = 'PLAIN'" << 42.0;
        // Commas are dropped before conversion, so "1,234.5" reads as 1234.5.
        QTest::newRow("money text") << "SELECT AUTO_ID FROM SYS_ID_TABLE WHERE NAME_ID = 'MONEY'" << 1234.5;
        // Text that is not a number after the commas are removed, such as "12,5x", gives 0 instead
        // of an error.
        QTest::newRow("12,5x") << "SELECT AUTO_ID FROM SYS_ID_TABLE WHERE NAME_ID = 'BROKEN'" << 0.0;
        QTest::newRow("chinese text") << "SELECT AUTO_ID FROM SYS_ID_TABLE WHERE NAME_ID = 'WORDS'" << 0.0;
        QTest::newRow("empty text") << "SELECT AUTO_ID FROM SYS_ID_TABLE WHERE NAME_ID = 'EMPTY'" << 0.0;
        QTest::newRow("null") << "SELECT AUTO_ID FROM SYS_ID_TABLE WHERE NAME_ID = 'NULL'" << 0.0;
        QTest::newRow("real") << "SELECT AUTO_ID FROM SYS_ID_TABLE WHERE NAME_ID = 'REAL'" << 2.25;
        // The work type table starts empty, so `SUM` returns NULL, which is reported as 0.
        QTest::newRow("sum of nothing") << "SELECT SUM(ORDER_ID) FROM QX_WORK_TYPE_TABLE" << 0.0;
        // Only the first column is read, so the constant 77 is ignored. Program ids restart at 1
        // in each group, so the largest one is 6, the size of the biggest group.
        QTest::newRow("first column of several") << "SELECT MAX(PROGRAM_ID), 77 FROM SYS_PROGRAM_TABLE" << 6.0;
    }

    void queryNumber()
    {
        QFETCH(QString, sql);
        QFETCH(double, expected);
        QCOMPARE(QueryNumber(MainDatabaseName, sql), expected);
    }

    void queryString_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("expected");

        QTest::newRow("no row") << "SELECT AUTO_ID FROM SYS_ID_TABLE WHERE NAME_ID = 'NONE'" << "";
        QTest::newRow("text") << "SELECT COMPOSE_NAME FROM SYS_COMPOSE_TABLE WHERE COMPOSE_ID = 3"
                              << "基本数据录入编辑";
        // A number read by `QueryString` is turned into its decimal text.
        QTest::newRow("number as text") << "SELECT COUNT(*) FROM SYS_PROGRAM_TABLE" << "17";
        QTest::newRow("null as empty") << "SELECT AUTO_ID FROM SYS_ID_TABLE WHERE NAME_ID = 'NULL'" << "";
        // Descending order makes the fourth group the first row, and only that row is read.
        QTest::newRow("first row only") << "SELECT COMPOSE_NAME FROM SYS_COMPOSE_TABLE ORDER BY COMPOSE_ID DESC"
                                        << "系统管理";
        // A colon inside quoted text is not taken for a parameter, so no binding is attempted and
        // the literal comes back unchanged.
        QTest::newRow("colon is no parameter") << "SELECT 'a:b' || ' :NAME'" << "a:b :NAME";
    }

    void queryString()
    {
        QFETCH(QString, sql);
        QFETCH(QString, expected);
        QCOMPARE(QueryString(MainDatabaseName, sql), expected);
    }

    void queryValues()
    {
        const QString group = "SELECT %1 FROM SYS_COMPOSE_TABLE WHERE COMPOSE_ID = %2";
        const QVariant none = QueryValues(MainDatabaseName, group.arg("COMPOSE_ID").arg(9));
        // No row gives an invalid `QVariant`, not a null or zero value.
        QVERIFY(!none.isValid());

        const QVariant number = QueryValues(MainDatabaseName, group.arg("COMPOSE_ID").arg(2));
        // Whether a whole number arrives as `Int` or `LongLong` depends on the database driver, so
        // both are accepted.
        QVERIFY(number.typeId() == QMetaType::LongLong || number.typeId() == QMetaType::Int);
        QCOMPARE(number.toInt(), 2);

        const QVariant text = QueryValues(MainDatabaseName, group.arg("COMPOSE_NAME").arg(2));
        QCOMPARE(text.typeId(), int(QMetaType::QString));
        QCOMPARE(text.toString(), QString("数据统计报表"));

        const QVariant row = QueryValues(MainDatabaseName,
                                         "SELECT COMPOSE_ID, PROGRAM_ID, PROGRAM_NAME FROM SYS_PROGRAM_TABLE "
                                         "WHERE COMPOSE_ID = 4 AND PROGRAM_ID = 2");
        // With more than one column the row comes back as a `QVariantList` in select order; with
        // one column the bare value is returned.
        QCOMPARE(row.typeId(), int(QMetaType::QVariantList));
        const QVariantList values = row.toList();
        QCOMPARE(values.size(), 3);
        QCOMPARE(values[0].toInt(), 4);
        QCOMPARE(values[1].toInt(), 2);
        QCOMPARE(values[2].toString(), QString("过时数据删除"));
    }

    void execSql()
    {
        TMessageRecorder recorder;
        QVERIFY(ExecSql(MainDatabaseName, "UPDATE SYS_ID_TABLE SET AUTO_ID = '否' WHERE NAME_ID = 'WORDS'"));
        QCOMPARE(QueryString(MainDatabaseName, "SELECT AUTO_ID FROM SYS_ID_TABLE WHERE NAME_ID = 'WORDS'"),
                 QString("否"));

        QVERIFY(!ExecSql(MainDatabaseName, "UPDATE SYS_ID_TABLE SET WHERE"));
        QVERIFY(!ExecSql(MainDatabaseName, "DELETE FROM NO_SUCH_TABLE"));
        // Group id 1 already exists, so this insert breaks the key and fails.
        QVERIFY(!ExecSql(MainDatabaseName, "INSERT INTO SYS_COMPOSE_TABLE(COMPOSE_ID,COMPOSE_NAME) VALUES(1,'重复')"));
        // An unknown connection name also makes `ExecSql` return false instead of throwing.
        QVERIFY(!ExecSql("NoSuchDatabase", "DELETE FROM SYS_ID_TABLE"));
        // `ExecSql` reports failure only through its return value; none of the four failures above
        // showed a message.
        QCOMPARE(recorder.Messages(), QStringList());
        // The seven rows from `init` and the four groups are unchanged, so no failed statement
        // wrote anything.
        QCOMPARE(CountRows("SYS_ID_TABLE"), 7);
        QCOMPARE(CountRows("SYS_COMPOSE_TABLE"), 4);
    }

    void errorsPassOn_data()
    {
        QTest::addColumn<QString>("routine");
        QTest::newRow("OpenQuery") << "OpenQuery";
        QTest::newRow("QueryString") << "QueryString";
        QTest::newRow("QueryNumber") << "QueryNumber";
        QTest::newRow("QueryValues") << "QueryValues";
    }

    void errorsPassOn()
    {
        QFETCH(QString, routine);
        TMessageRecorder recorder;
        const QString sql = "SELECT NAME_ID FROM NO_SUCH_TABLE";
        const auto run = [&] {
            if (routine == "OpenQuery")
                OpenQuery(MainDatabaseName, sql);
            else if (routine == "QueryString")
                QueryString(MainDatabaseName, sql);
            else if (routine == "QueryNumber")
                QueryNumber(MainDatabaseName, sql);
            else
                QueryValues(MainDatabaseName, sql);
        };
        // Unlike `ExecSql`, each query routine throws `EDBEngineError` on a bad statement, and it
        // too shows no message.
        QVERIFY_THROWS_EXCEPTION(EDBEngineError, run());
        QCOMPARE(recorder.Messages(), QStringList());
    }

    void openQueryIsScrollable()
    {
        auto query = OpenQuery(MainDatabaseName, "SELECT COMPOSE_NAME FROM SYS_COMPOSE_TABLE ORDER BY COMPOSE_ID");
        // `last` and `previous` only work on a query that can move backwards, which is what this
        // test requires of `OpenQuery`.
        QVERIFY(query->last());
        QCOMPARE(query->value(0).toString(), QString("系统管理"));
        QVERIFY(query->first());
        QCOMPARE(query->value(0).toString(), QString("车辆管理"));
        QVERIFY(query->next());
        QVERIFY(query->previous());
        QCOMPARE(query->value(0).toString(), QString("车辆管理"));
    }

    // A typed value goes in as a bound parameter, so quotes in it are just text.
    void typedQuotesAreText()
    {
        const QString typed = "' OR '1'='1";
        // Bound as a value, the quoted text matches no `NAME_ID`, so the count is 0 rather than
        // every row.
        QCOMPARE(QueryNumber(MainDatabaseName, "SELECT COUNT(*) FROM SYS_ID_TABLE WHERE NAME_ID = :NAME",
                             {{"NAME", typed}}),
                 0.0);
        QCOMPARE(QueryString(MainDatabaseName, "SELECT AUTO_ID FROM SYS_ID_TABLE WHERE NAME_ID = :NAME",
                             {{"NAME", typed}}),
                 QString());

        QVERIFY(ExecSql(MainDatabaseName, "UPDATE SYS_ID_TABLE SET AUTO_ID = 'X' WHERE NAME_ID = :NAME",
                        {{"NAME", typed}}));
        // The key is written with a leading colon here; the row count staying at 7 shows that no
        // row matched the typed text.
        QVERIFY(ExecSql(MainDatabaseName, "DELETE FROM SYS_ID_TABLE WHERE NAME_ID = :NAME", {{":NAME", typed}}));
        QCOMPARE(CountRows("SYS_ID_TABLE"), 7);
        QCOMPARE(QueryNumber(MainDatabaseName, "SELECT COUNT(*) FROM SYS_ID_TABLE WHERE AUTO_ID = 'X'"), 0.0);

        // Stored and found again exactly as typed.
        QVERIFY(ExecSql(MainDatabaseName, "INSERT INTO SYS_ID_TABLE(NAME_ID,AUTO_ID) VALUES(:NAME,:VALUE)",
                        {{"NAME", typed}, {"VALUE", "O'Brien; DROP TABLE SYS_ID_TABLE"}}));
        QCOMPARE(QueryString(MainDatabaseName, "SELECT AUTO_ID FROM SYS_ID_TABLE WHERE NAME_ID = :NAME",
                             {{"NAME", typed}}),
                 QString("O'Brien; DROP TABLE SYS_ID_TABLE"));
        // The seven rows from `init` plus the one inserted here make 8; the table was not dropped.
        QCOMPARE(CountRows("SYS_ID_TABLE"), 8);
    }

    void formattedVariants()
    {
        // Each `%s` and `%d` is replaced by the next list value in order.
        QCOMPARE(FormatStatement("SELECT %s FROM %s WHERE COMPOSE_ID = %d", {"COMPOSE_NAME", "SYS_COMPOSE_TABLE", "4"}),
                 QString("SELECT COMPOSE_NAME FROM SYS_COMPOSE_TABLE WHERE COMPOSE_ID = 4"));
        // `%x` is not a placeholder, so it stays as written and the first value goes to the `%s`
        // that follows.
        QCOMPARE(FormatStatement("LIKE '%x%' %s", {"A"}), QString("LIKE '%x%' A"));
        QCOMPARE(QueryStringFmt(MainDatabaseName, "SELECT %s FROM %s WHERE COMPOSE_ID = %d",
                                {"COMPOSE_NAME", "SYS_COMPOSE_TABLE", "1"}),
                 QString("车辆管理"));
        const QString format = "SELECT %s, %s FROM SYS_PROGRAM_TABLE WHERE COMPOSE_ID = %d AND PROGRAM_ID = :P";
        // Format values fill the column names and the group, while `:P` is still bound as a
        // parameter; group 2, program 3 is the third report of that group.
        const QVariantList row =
            QueryValuesFmt(MainDatabaseName, format, {"PROGRAM_NAME", "BROWSE_RIGHT", "2"}, {{"P", 3}}).toList();
        QCOMPARE(row, QVariantList({"单位收支数据统计报表", "是"}));
        QVERIFY(ExecSqlFmt(MainDatabaseName, "DELETE FROM %s WHERE NAME_ID = :NAME", {"SYS_ID_TABLE"},
                           {{"NAME", "PLAIN"}}));
        // Deleting the `PLAIN` row leaves 6 of the seven rows from `init`.
        QCOMPARE(CountRows("SYS_ID_TABLE"), 6);
        // A formatted statement that fails returns false, as `ExecSql` does.
        QVERIFY(!ExecSqlFmt(MainDatabaseName, "DELETE FROM %s", {"NO_SUCH_TABLE"}));
    }

    void columnValues()
    {
        auto query = OpenQuery(MainDatabaseName, "SELECT WORK_PLACE FROM QX_WORK_PLACE_TABLE ORDER BY WORK_PLACE");
        QVERIFY(query->last()); // the walk starts from the first row wherever the query stands
        // Text sorts by its UTF-8 bytes, which is why the three places come out in this order.
        QCOMPARE(ColumnValues(*query, "WORK_PLACE"), QStringList({"上海", "北京", "天津"}));

        auto empty = OpenQuery(MainDatabaseName, "SELECT WORK_PLACE FROM QX_WORK_PLACE_TABLE WHERE WORK_PLACE = ''");
        // A query with no rows gives an empty list.
        QCOMPARE(ColumnValues(*empty, "WORK_PLACE"), QStringList());
    }
};

QTEST_MAIN(TestQueryShortcuts)
#include "tst_queryshortcuts.moc"
