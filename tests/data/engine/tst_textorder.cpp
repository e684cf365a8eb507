#include "DatabaseEngine.h"
#include "QXQuery.h"
#include "QueryFixture.h"
#include "Session.h"
#include "TestInstallation.h"

#include <QTest>
#include <algorithm>
#include <memory>

namespace {

// Chinese, Latin letters of both cases, an accented letter and digits.
// A server database whose own collation sorts Chinese by its reading
// (pinyin) and puts it before Latin letters, as a Chinese office's server may.
const QString PinyinDatabase = "LOCALE_PROVIDER icu ICU_LOCALE 'zh' LOCALE 'C.UTF-8' TEMPLATE template0";

const QStringList Places = {"张三", "李四", "王五", "阿里", "Zoo", "apple", "Apple", "é", "10", "9", "北京", "北"};

QStringList InByteOrder(QStringList texts)
{
    std::sort(texts.begin(), texts.end(),
              [](const QString& a, const QString& b) { return a.toUtf8() < b.toUtf8(); });
    return texts;
}

} // namespace

// Text compares and sorts by the bytes of its UTF-8 on either engine (SQLite's
// BINARY, the server's "C" collation), so a list or a statistic sorted by a
// name comes out the same whichever engine holds the data.
class TestTextOrder : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TTestInstallation> installation_;

private Q_SLOTS:
    void init()
    {
        installation_ = std::make_unique<TTestInstallation>(true, PinyinDatabase);
        for (int i = 0; i < Places.size(); ++i) {
            TQueryFixture::InsertWorkTask(QString("W%1").arg(i, 2, 10, QChar('0')));
            TDatabaseEngine::Run(MainDatabaseName, "UPDATE QX_CAR_WORK_TABLE SET WORK_PLACE = :PLACE WHERE CAR_WORK_ID = :ID",
                                 {{"PLACE", Places[i]}, {"ID", QString("W%1").arg(i, 2, 10, QChar('0'))}});
        }
    }

    void cleanup() { installation_.reset(); }

    void aListSortedByChineseTextComesOutInByteOrder()
    {
        TQueryFixture fixture;
        TQXQuery& query = *fixture.Query;
        query.SetSqlText("SELECT * FROM QX_CAR_WORK_TABLE ORDER BY WORK_PLACE");
        QVERIFY(query.OpenData());
        QStringList places;
        for (query.First(); !query.Eof(); query.Next())
            places << query.FieldText("WORK_PLACE");
        QCOMPARE(places, InByteOrder(Places));
    }

    void groupsAndComparisonsFollowTheSameOrder()
    {
        TQueryFixture fixture;
        TQXQuery& query = *fixture.Query;
        query.SetSqlText("SELECT WORK_PLACE, COUNT(*) AS N FROM QX_CAR_WORK_TABLE WHERE WORK_PLACE > :FROM "
                         "GROUP BY WORK_PLACE ORDER BY WORK_PLACE DESC");
        query.Params = {{"FROM", "Zoo"}};
        QVERIFY(query.OpenData());
        QStringList places;
        for (query.First(); !query.Eof(); query.Next())
            places << query.FieldText("WORK_PLACE");
        QStringList expected;
        for (const QString& place : InByteOrder(Places))
            if (place.toUtf8() > QByteArray("Zoo"))
                expected.prepend(place);
        QCOMPARE(places, expected);
    }
};

QTEST_GUILESS_MAIN(TestTextOrder)
#include "tst_textorder.moc"
