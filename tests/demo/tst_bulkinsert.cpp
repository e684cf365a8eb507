#include "BatchTransaction.h"
#include "BulkInsert.h"
#include "DatabaseEngine.h"
#include "QueryShortcuts.h"
#include "Session.h"
#include "TestInstallation.h"

#include <QTest>
#include <memory>

namespace {

const QString Table = "QX_INTO_OUT_MONEY_TABLE";
const QStringList Columns{"MONEY_RECORD_ID", "NOTE", "MONEY_INTO_NUMBER", "MONEY_NAME"};

qint64 Count()
{
    return static_cast<qint64>(QueryNumber(MainDatabaseName, "SELECT COUNT(*) FROM " + Table));
}

} // namespace

class TestBulkInsert : public QObject
{
    Q_OBJECT

private slots:
    void init() { installation_ = std::make_unique<TTestInstallation>(); }
    void cleanup() { installation_.reset(); }

    void valuesArriveAsWritten_data();
    void valuesArriveAsWritten();
    void manyRowsAllArrive();
    void duplicateKeyIsRefused();

private:
    std::unique_ptr<TTestInstallation> installation_;
};

void TestBulkInsert::valuesArriveAsWritten_data()
{
    QTest::addColumn<QVariant>("text");
    QTest::addColumn<QVariant>("number");
    const QVariant noText(QMetaType::fromType<QString>());
    const QVariant noNumber(QMetaType::fromType<double>());
    QTest::newRow("plain") << QVariant("按合同结算") << QVariant(1250.5);
    QTest::newRow("tab and line breaks") << QVariant("第一行\t制表\n第二行\r\n第三行") << QVariant(0.1);
    QTest::newRow("backslashes") << QVariant("C:\\车辆\\照片 \\N \\t") << QVariant(-3.75);
    QTest::newRow("the text \\N") << QVariant("\\N") << QVariant(1e-7);
    QTest::newRow("empty text, no number") << QVariant(QString("")) << noNumber;
    QTest::newRow("no text") << noText << QVariant(123456789.125);
    QTest::newRow("whole number") << QVariant("整数") << QVariant(42);
    QTest::newRow("quotes and semicolon") << QVariant("'); DROP TABLE X; --\"") << QVariant(2.0 / 3.0);
}

// Whatever the engine's way of sending rows, each value reads back as it was
// given: texts with every special character, the empty text apart from NULL,
// numbers to the last bit.
void TestBulkInsert::valuesArriveAsWritten()
{
    QFETCH(QVariant, text);
    QFETCH(QVariant, number);
    {
        TBatchTransaction batch(MainDatabaseName, 10);
        TBulkInsert insert(MainDatabaseName, Table, Columns);
        insert.Add({"M1", text, number, "名称"});
        insert.Flush();
        batch.Finish();
    }
    QSqlQuery row = TDatabaseEngine::Run(MainDatabaseName,
                                         "SELECT NOTE,MONEY_INTO_NUMBER,MONEY_NAME FROM " + Table
                                             + " WHERE MONEY_RECORD_ID = 'M1'");
    QVERIFY(row.next());
    QCOMPARE(row.isNull(0), text.isNull());
    QCOMPARE(row.value(0).toString(), text.toString());
    QCOMPARE(row.isNull(1), number.isNull());
    // Exactly, not within QCOMPARE's tolerance.
    QVERIFY2(row.value(1).toDouble() == number.toDouble(), qPrintable(row.value(1).toString()));
    QCOMPARE(row.value(2).toString(), QString("名称"));
}

// More rows than one COPY carries: every row arrives, in every batch.
void TestBulkInsert::manyRowsAllArrive()
{
    const int rows = 30000;
    const QString note = QString("运输费用结算说明").repeated(12);
    TBatchTransaction batch(MainDatabaseName, 7000);
    TBulkInsert insert(MainDatabaseName, Table, Columns);
    double sum = 0;
    for (int i = 0; i < rows; ++i) {
        insert.Add({QString("M%1").arg(i, 12, 10, QChar('0')), note, i * 0.25, "名称"});
        sum += i * 0.25;
        batch.Step();
    }
    insert.Flush();
    batch.Finish();
    QCOMPARE(insert.Count(), qint64(rows));
    QCOMPARE(Count(), qint64(rows));
    QCOMPARE(QueryNumber(MainDatabaseName, "SELECT SUM(MONEY_INTO_NUMBER) FROM " + Table), sum);
    QCOMPARE(QueryNumber(MainDatabaseName, "SELECT COUNT(*) FROM " + Table + " WHERE NOTE = :NOTE",
                         {{"NOTE", note}}),
             double(rows));
}

// A row whose key is taken is refused with the key-violation code (when it
// is added on SQLite, when the rows are sent on a server), and the batch is
// not stored.
void TestBulkInsert::duplicateKeyIsRefused()
{
    int code = 0;
    try {
        TBatchTransaction batch(MainDatabaseName, 100);
        TBulkInsert insert(MainDatabaseName, Table, Columns);
        insert.Add({"M1", "first", 1.0, "名称"});
        insert.Add({"M2", "second", 2.0, "名称"});
        insert.Add({"M1", "again", 3.0, "名称"});
        insert.Flush();
        batch.Finish();
    } catch (const EDBEngineError& error) {
        code = error.Errors().first().ErrorCode;
    }
    QCOMPARE(code, TDatabaseEngine::KeyViolation);
    QCOMPARE(Count(), qint64(0));
}

QTEST_GUILESS_MAIN(TestBulkInsert)
#include "tst_bulkinsert.moc"
