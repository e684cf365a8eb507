#include "DatabaseEngine.h"
#include "MessageRecorder.h"
#include "QXQuery.h"
#include "QueryFixture.h"
#include "ResultTotals.h"
#include "Session.h"
#include "TestInstallation.h"

#include <QTest>
#include <memory>

namespace {

QString TaskId(int number)
{
    return QString("W%1").arg(number, 2, 10, QChar('0'));
}

void InsertTasks(int count)
{
    for (int i = 1; i <= count; ++i)
        TQueryFixture::InsertWorkTask(TaskId(i), "N" + QString::number(i), {}, i);
}

// The ids of the rows a data set holds, from the first on.
QStringList Ids(TQXQuery& query)
{
    QStringList ids;
    for (int row = 0; row < query.RecordCount(); ++row) {
        query.MoveTo(row);
        ids << query.FieldText("CAR_WORK_ID");
    }
    return ids;
}

QStringList IdRange(int first, int last)
{
    QStringList ids;
    for (int i = first; i <= last; ++i)
        ids << TaskId(i);
    return ids;
}

} // namespace

// A list opened on demand reads a batch of rows at first and the rest as the
// record pointer or a view moves on; the footers' totals come from the
// database.
class TestLazyFetch : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TTestInstallation> installation_;
    std::unique_ptr<TSmallFetchBatches> batches_;
    std::unique_ptr<TQueryFixture> fixture_;

    TQXQuery& OpenOnDemand()
    {
        fixture_ = std::make_unique<TQueryFixture>();
        TQXQuery& query = *fixture_->Query;
        query.SetSqlText("SELECT * FROM QX_CAR_WORK_TABLE ORDER BY CAR_WORK_ID");
        query.FetchOnDemand = true;
        [&query] { QVERIFY(query.OpenData()); }();
        return query;
    }

private Q_SLOTS:
    void init()
    {
        installation_ = std::make_unique<TTestInstallation>();
        batches_ = std::make_unique<TSmallFetchBatches>(10, 7);
    }

    void cleanup()
    {
        fixture_.reset();
        batches_.reset();
        installation_.reset();
    }

    void readsInBatchesAsTheRecordPointerMoves()
    {
        InsertTasks(25);
        TQXQuery& query = OpenOnDemand();
        QCOMPARE(query.RecordCount(), 10);
        QCOMPARE(query.Model()->rowCount(), 10);
        QVERIFY(!query.Model()->AllFetched());
        QVERIFY(query.Model()->canFetchMore({}));

        // Moving past the rows read reads the next batch.
        QVERIFY(query.MoveTo(12));
        QCOMPARE(query.FieldText("CAR_WORK_ID"), TaskId(13));
        QCOMPARE(query.RecordCount(), 17);
        QCOMPARE(query.Model()->rowCount(), 17);

        // Next goes on to the very last row, then stops.
        int steps = 0;
        while (query.Next())
            ++steps;
        QCOMPARE(steps, 12);
        QCOMPARE(query.FieldText("CAR_WORK_ID"), TaskId(25));
        QVERIFY(query.Model()->AllFetched());
        QVERIFY(!query.Model()->canFetchMore({}));
        QCOMPARE(Ids(query), IdRange(1, 25));

        // Last reads everything at once.
        TQXQuery& again = OpenOnDemand();
        QVERIFY(again.Last());
        QCOMPARE(again.RecNo(), 24);
        QCOMPARE(again.FieldText("CAR_WORK_ID"), TaskId(25));

        // A view asking for more gets one batch.
        TQXQuery& viewed = OpenOnDemand();
        viewed.Model()->fetchMore({});
        QCOMPARE(viewed.Model()->rowCount(), 17);
    }

    // The rows still to come are those of the moment the list was opened,
    // whatever is written meanwhile; a result smaller than the first batch
    // is read whole.
    void laterRowsComeFromTheOpeningMoment()
    {
        InsertTasks(25);
        TQXQuery& query = OpenOnDemand();
        TQueryFixture::InsertWorkTask("W99");
        TDatabaseEngine::Run(MainDatabaseName, "DELETE FROM QX_CAR_WORK_TABLE WHERE CAR_WORK_ID = 'W20'");
        query.FetchAll();
        QCOMPARE(Ids(query), IdRange(1, 25));

        TDatabaseEngine::Run(MainDatabaseName, "DELETE FROM QX_CAR_WORK_TABLE WHERE CAR_WORK_ID > 'W05'");
        TQXQuery& small = OpenOnDemand();
        QCOMPARE(Ids(small), IdRange(1, 5));
        QVERIFY(small.Model()->AllFetched());
    }

    // Values reach the statement bound, a name used twice included, and
    // text with quotes is only ever a value.
    void valuesAreBoundWhileReadingInBatches()
    {
        InsertTasks(25);
        TDatabaseEngine::Run(MainDatabaseName, "UPDATE QX_CAR_WORK_TABLE SET WORK_PLACE = :PLACE WHERE CAR_WORK_ID >= 'W20'",
                             {{"PLACE", "东门' OR '1'='1"}});
        fixture_ = std::make_unique<TQueryFixture>();
        TQXQuery& query = *fixture_->Query;
        query.SetSqlText("SELECT * FROM QX_CAR_WORK_TABLE WHERE (WORK_PLACE = :PLACE OR CAR_WORK_ID <= :FIRST) "
                         "AND CAR_WORK_ID <> :SKIP AND WORK_PRICE >= :PRICE AND COALESCE(:NOTHING, 'x') = 'x' "
                         "AND CAR_WORK_ID <> :PLACE ORDER BY CAR_WORK_ID");
        query.Params = {{"PLACE", "东门' OR '1'='1"}, {"FIRST", "W08"}, {":SKIP", "W21"}, {"PRICE", 2.5},
                        {"NOTHING", QVariant()}};
        query.FetchOnDemand = true;
        QVERIFY(query.OpenData());
        QCOMPARE(query.RecordCount(), 10);
        QVERIFY(!query.Model()->AllFetched());
        query.FetchAll();
        QCOMPARE(Ids(query), IdRange(3, 8) + IdRange(20, 20) + IdRange(22, 25));
    }

    // Inside a transaction a snapshot of its own would miss what the
    // transaction wrote: the rows are read at once on the data set's own
    // connection.
    void insideATransactionEverythingIsReadAtOnce()
    {
        InsertTasks(25);
        TDatabaseEngine::BeginTransaction(MainDatabaseName);
        TQueryFixture::InsertWorkTask("W26");
        TQXQuery& query = OpenOnDemand();
        QVERIFY(query.Model()->AllFetched());
        QCOMPARE(query.RecordCount(), 26);
        fixture_.reset();
        TDatabaseEngine::Rollback(MainDatabaseName);
    }

    // While a record is edited no rows arrive under it; afterwards reading
    // goes on.
    void noRowsArriveWhileEditing()
    {
        InsertTasks(25);
        TQXQuery& query = OpenOnDemand();
        QVERIFY(query.EditRecord());
        QVERIFY(!query.Model()->FetchMore(5));
        QVERIFY(!query.Model()->canFetchMore({}));
        QCOMPARE(query.RecordCount(), 10);
        query.CancelRecord();
        QVERIFY(query.Model()->FetchMore(5));
        QCOMPARE(query.RecordCount(), 15);
    }

    void orderingIsLeftOutOfTotals_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("expected");
        QTest::newRow("closing order") << "SELECT * FROM T WHERE A = 1 ORDER BY B, C" << "SELECT * FROM T WHERE A = 1 ";
        QTest::newRow("lower case") << "select * from t order  by b" << "select * from t ";
        QTest::newRow("none") << "SELECT * FROM T" << "SELECT * FROM T";
        QTest::newRow("inside brackets") << "SELECT * FROM (SELECT * FROM T ORDER BY B) X"
                                         << "SELECT * FROM (SELECT * FROM T ORDER BY B) X";
        QTest::newRow("inside quotes") << "SELECT * FROM T WHERE N = ' ORDER BY X'"
                                       << "SELECT * FROM T WHERE N = ' ORDER BY X'";
        QTest::newRow("column named like it") << "SELECT BORDER FROM T ORDER BY BORDER" << "SELECT BORDER FROM T ";
        QTest::newRow("with a limit") << "SELECT * FROM T ORDER BY B LIMIT 10" << "SELECT * FROM T ORDER BY B LIMIT 10";
    }

    void orderingIsLeftOutOfTotals()
    {
        QFETCH(QString, sql);
        QFETCH(QString, expected);
        QCOMPARE(TResultTotals::WithoutOrdering(sql), expected);
    }

    // Counted and summed by the database, amounts written as text included;
    // text that is no amount counts nothing.
    void totalsOfTheWholeResult()
    {
        InsertTasks(25);
        TDatabaseEngine::Run(MainDatabaseName,
                             "UPDATE QX_CAR_WORK_TABLE SET WORK_PLACE = CASE CAR_WORK_ID WHEN 'W01' THEN '1,234.50' "
                             "WHEN 'W02' THEN ' -4.5' WHEN 'W03' THEN '东门' ELSE NULL END");
        const TResultTotals totals = TResultTotals::Read(
            MainDatabaseName, "SELECT * FROM QX_CAR_WORK_TABLE WHERE CAR_WORK_ID <= :LAST ORDER BY CAR_WORK_ID",
            {{"LAST", "W20"}}, {{"WORK_PRICE", true}, {"WORK_PLACE", false}});
        QCOMPARE(totals.Count, 20);
        QCOMPARE(totals.Sums.size(), 2);
        QCOMPARE(totals.Sums[0], 210.0);
        QCOMPARE(totals.Sums[1], 1230.0);
    }

    // A read that fails half way keeps the rows read and says so once. The
    // server sends a batch whole or not at all, so there the rows of the
    // failing batch are not kept.
    void aFailedReadIsReported()
    {
        InsertTasks(25);
        TMessageRecorder messages;
        fixture_ = std::make_unique<TQueryFixture>();
        TQXQuery& query = *fixture_->Query;
        // The 15th row overflows an integer, which both engines report as an
        // error. The value depends on the row, so no engine can work it out
        // before reading, and random() makes the server work it out only for
        // the rows it sends, after sorting.
        query.SetSqlText("SELECT *, abs(-9223372036854775807 - CASE WHEN CAR_WORK_ID = 'W15' AND random() IS NOT NULL "
                         "THEN 1 ELSE 0 END) AS BAD FROM QX_CAR_WORK_TABLE ORDER BY CAR_WORK_ID");
        query.FetchOnDemand = true;
        QVERIFY(query.OpenData());
        QCOMPARE(query.RecordCount(), 10);
        const int kept = TTestInstallation::OnServer() ? 10 : 14;
        QCOMPARE(query.Model()->FetchMore(100), kept > 10);
        QCOMPARE(Ids(query), IdRange(1, kept));
        QCOMPARE(messages.Texts(), QStringList({"数据库操作过程发生错误"}));
        QVERIFY(query.Model()->AllFetched());
        QVERIFY(!query.Model()->FetchMore(100));
    }
};

QTEST_GUILESS_MAIN(TestLazyFetch)
#include "tst_lazyfetch.moc"
