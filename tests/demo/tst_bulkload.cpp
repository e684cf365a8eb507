#include "BulkInsert.h"
#include "BulkLoad.h"
#include "DatabaseEngine.h"
#include "QueryShortcuts.h"
#include "Session.h"
#include "TestInstallation.h"

#include <QTest>

namespace {

const QStringList LargeTables{"QX_CAR_WORK_TABLE", "QX_INTO_OUT_MONEY_TABLE"};

// The names of a table's indexes, upper case, the primary key's among them.
QStringList Indexes(const QString& table)
{
    const QString sql = TTestInstallation::OnServer()
                            ? "SELECT UPPER(indexname) FROM pg_indexes WHERE tablename = LOWER(:TABLE)"
                            : "SELECT UPPER(name) FROM sqlite_master WHERE type = 'index' AND tbl_name = :TABLE";
    QStringList names;
    QSqlQuery query = TDatabaseEngine::Run(MainDatabaseName, sql, {{"TABLE", table}});
    while (query.next())
        names << query.value(0).toString();
    names.sort();
    return names;
}

// How the connection commits: SQLite's journal mode; on the server, where
// synchronous_commit's value comes from (the connection's own or the
// server's).
QString CommitSetting()
{
    return QueryString(MainDatabaseName, TTestInstallation::OnServer()
                                             ? "SELECT source FROM pg_settings WHERE name = 'synchronous_commit'"
                                             : "PRAGMA journal_mode");
}

} // namespace

class TestBulkLoad : public QObject
{
    Q_OBJECT

private slots:
    void indexesAndSettingsComeBack();
};

// During the load the large tables keep only their primary key (and a small
// table all its indexes); afterwards every index is back, holds the rows
// written meanwhile, and the connection commits as before.
void TestBulkLoad::indexesAndSettingsComeBack()
{
    TTestInstallation installation;
    const QStringList before = Indexes("QX_INTO_OUT_MONEY_TABLE");
    const QStringList carIndexes = Indexes("QX_CAR_TABLE");
    const QString setting = CommitSetting();
    QVERIFY(before.size() > 3);

    TBulkLoad load(MainDatabaseName, LargeTables);
    QCOMPARE(Indexes("QX_INTO_OUT_MONEY_TABLE").size(), 1);
    QCOMPARE(Indexes("QX_CAR_TABLE"), carIndexes);
    QVERIFY(CommitSetting() != setting);
    {
        TBulkInsert insert(MainDatabaseName, "QX_INTO_OUT_MONEY_TABLE", {"MONEY_RECORD_ID", "CAR_WORK_ID"});
        for (int i = 0; i < 500; ++i)
            insert.Add({QString("M%1").arg(i), QString("C%1").arg(i % 50)});
        insert.Flush();
    }
    QList<qint64> steps;
    load.Finish([&steps](qint64 done, qint64 total) { steps << done << total; });

    QCOMPARE(Indexes("QX_INTO_OUT_MONEY_TABLE"), before);
    QCOMPARE(CommitSetting(), setting);
    QVERIFY(!steps.isEmpty());
    QCOMPARE(steps.last(), steps.at(steps.size() - 2));
    QCOMPARE(QueryNumber(MainDatabaseName, "SELECT COUNT(*) FROM QX_INTO_OUT_MONEY_TABLE WHERE CAR_WORK_ID = 'C7'"),
             10.0);
}

QTEST_GUILESS_MAIN(TestBulkLoad)
#include "tst_bulkload.moc"
