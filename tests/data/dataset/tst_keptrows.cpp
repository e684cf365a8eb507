#include "QXQuery.h"
#include "QueryFixture.h"
#include "RecordModel.h"
#include "RowReader.h"
#include "Session.h"
#include "TestInstallation.h"

#include <QTest>
#include <memory>

namespace {

// Rows of texts, numbers and nulls; row 1500 carries a text larger than a
// chunk of kept rows, so that a row being kept moves to a new chunk.
const QString ManyRows = "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) "
                         "SELECT i AS ID, '车' || i AS NAME, "
                         "CASE i % 3 WHEN 0 THEN NULL WHEN 1 THEN '' ELSE printf('%d.5', i) END AS MIXED, "
                         "i * 1.5 AS AMOUNT, "
                         "CASE WHEN i = 1500 THEN substr(hex(zeroblob(200000)), 1, 300000) ELSE '🚚 运输' || i END "
                         "AS LONG, CASE WHEN i % 2 = 0 THEN x'00ff' END AS PICTURE FROM n";

// A value with everything that tells two values apart: type, null, text.
QString Describe(const QVariant& value)
{
    if (!value.isValid())
        return "invalid";
    QString text = QString(value.typeName()) + (value.isNull() ? " null" : "");
    if (value.typeId() == QMetaType::QString)
        text += value.toString().isNull() ? " (null string)" : " \"" + value.toString() + "\"";
    else if (value.typeId() == QMetaType::QByteArray)
        text += value.toByteArray().isNull() ? " (null bytes)" : " " + QString::fromLatin1(value.toByteArray().toHex());
    else
        text += " " + value.toString();
    return text;
}

// The same rows read the way every value is decoded at once.
TRowSet ReadAtOnce(const QString& sql)
{
    return TRowReader::ReadAll(MainDatabaseName, sql);
}

// Reads every cell of `model`, the last row and column first, and compares
// it with the rows read at once (`skipped` rows of those left out).
void CompareBackwards(const TRecordModel& model, const TRowSet& expected, const QList<int>& skipped = {})
{
    std::vector<int> rows;
    for (int row = 0; row < static_cast<int>(expected.Rows.size()); ++row) {
        if (!skipped.contains(row))
            rows.push_back(row);
    }
    QCOMPARE(model.RowCount(), static_cast<int>(rows.size()));
    for (int row = model.RowCount() - 1; row >= 0; --row) {
        const TDataRow& values = expected.Rows[static_cast<std::size_t>(rows[static_cast<std::size_t>(row)])];
        for (int column = model.columnCount() - 1; column >= 0; --column) {
            const QString where = QString("row %1, column %2").arg(row).arg(column);
            QCOMPARE(Describe(model.Value(row, column)) + " at " + where,
                     Describe(values[static_cast<std::size_t>(column)]) + " at " + where);
        }
    }
}

} // namespace

// Rows read into a working copy keep their texts undecoded until a cell is
// read: every reader must still see exactly what an eager read gives, after
// edits, added and removed rows, and rows read in batches.
class TestKeptRows : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TTestInstallation> installation_;

private Q_SLOTS:
    void init() { installation_ = std::make_unique<TTestInstallation>(); }
    void cleanup() { installation_.reset(); }

    void cellsReadAsTheEngineGivesThem_data()
    {
        QTest::addColumn<QString>("expression");
        QTest::addColumn<QString>("described");
        QTest::newRow("text of Chinese characters") << "'车辆工作任务'" << "QString \"车辆工作任务\"";
        QTest::newRow("text with four-byte characters") << "'🚚 运输 🚚'" << "QString \"🚚 运输 🚚\"";
        QTest::newRow("empty text") << "''" << "QString \"\"";
        QTest::newRow("null") << "NULL" << "invalid";
        QTest::newRow("integer") << "9007199254740993" << "qlonglong 9007199254740993";
        QTest::newRow("real") << "1234.5" << "double 1234.5";
        QTest::newRow("date as text") << "'2024-02-29'" << "QString \"2024-02-29\"";
        QTest::newRow("blob") << "x'00ff'" << "QByteArray 00ff";
        QTest::newRow("empty blob") << "x''" << "QByteArray (null bytes)";
    }

    // The value sits between texts and nulls; it is read first, then the
    // rest of the row from the back.
    void cellsReadAsTheEngineGivesThem()
    {
        QFETCH(QString, expression);
        QFETCH(QString, described);
        const QString sql = "SELECT 'a' AS A, NULL AS B, " + expression + " AS V, 'z' AS Z, NULL AS N";
        TRecordModel model;
        model.Load(MainDatabaseName, sql, {});
        QCOMPARE(Describe(model.Value(0, 2)), described);
        CompareBackwards(model, ReadAtOnce(sql));
        QCOMPARE(TRecordModel::ValueText(model.Value(0, 2)), TRecordModel::ValueText(ReadAtOnce(sql).Rows[0][2]));
    }

    void manyRowsAcrossChunks()
    {
        const TRowSet expected = ReadAtOnce(ManyRows);
        TRecordModel backwards;
        backwards.Load(MainDatabaseName, ManyRows, {});
        CompareBackwards(backwards, expected);

        // A column of numbers summed first (as a footer does), the rest after.
        TRecordModel summed;
        summed.Load(MainDatabaseName, ManyRows, {});
        const int amount = summed.FieldIndex("AMOUNT");
        double sum = 0;
        for (int row = 0; row < summed.RowCount(); ++row)
            sum += summed.Value(row, amount).toDouble();
        QCOMPARE(sum, 1.5 * 3000 * 3001 / 2);
        CompareBackwards(summed, expected);

        // Whole rows copied out, from the first on.
        TRecordModel forwards;
        forwards.Load(MainDatabaseName, ManyRows, {});
        for (int row = 0; row < forwards.RowCount(); ++row) {
            const TDataRow copied = forwards.Row(row);
            for (std::size_t column = 0; column < copied.size(); ++column)
                QCOMPARE(Describe(copied[column]), Describe(expected.Rows[static_cast<std::size_t>(row)][column]));
        }
    }

    // Columns without a declared type take the type of their first value.
    void typesOfExpressionColumns()
    {
        const QString sql = "SELECT NULL AS A, 2 AS B, 2.5 AS C, 'x' AS D UNION ALL SELECT 7, NULL, NULL, NULL";
        TRecordModel kept;
        kept.Load(MainDatabaseName, sql, {});
        TRecordModel atOnce;
        atOnce.Load(ReadAtOnce(sql));
        QCOMPARE(kept.columnCount(), 4);
        for (int column = 0; column < 4; ++column)
            QCOMPARE(kept.Fields()[column].Type, atOnce.Fields()[column].Type);
        QCOMPARE(kept.Fields()[0].Type, TFieldType::Integer);
        QCOMPARE(kept.Fields()[2].Type, TFieldType::Float);
    }

    // A value written over a cell stays, whether or not the cell's kept text
    // was read before; the row's other cells keep theirs.
    void changedCellsKeepTheirNewValues()
    {
        TRowSet expected = ReadAtOnce(ManyRows);
        TRecordModel model;
        model.Load(MainDatabaseName, ManyRows, {});
        const int name = model.FieldIndex("NAME");
        const int mixed = model.FieldIndex("MIXED");

        // Row 1: nulled before anything of it was read.
        model.SetValue(1, mixed, QVariant());
        expected.Rows[1][static_cast<std::size_t>(mixed)] = QVariant();
        // Row 4: its name read, then changed.
        QCOMPARE(model.Value(4, name).toString(), "车5");
        model.SetValue(4, name, QString("新名"));
        expected.Rows[4][static_cast<std::size_t>(name)] = QString("新名");
        // Row 7 takes the values of row 9; row 9 is then nulled and put back.
        model.ReplaceRow(7, model.Row(9));
        expected.Rows[7] = expected.Rows[9];
        const TDataRow before = model.Row(9);
        for (int column = 0; column < model.columnCount(); ++column)
            model.SetValue(9, column, QVariant());
        for (int column = 0; column < model.columnCount(); ++column)
            QVERIFY(!model.Value(9, column).isValid());
        model.ReplaceRow(9, before);

        CompareBackwards(model, expected);
    }

    // Removed cells are used again by rows added or read later: none of
    // those may show a value of the row that was there.
    void rowsAddedAndRemoved()
    {
        const TRowSet expected = ReadAtOnce(ManyRows);
        TRecordModel model;
        model.Load(MainDatabaseName, ManyRows, {});
        for (int row = 0; row < 5; ++row)
            model.Value(row, 1);
        model.RemoveRow(2);  // read before
        model.RemoveRow(10); // never read (row 11 as read)
        const int added = model.AppendEmptyRow();
        for (int column = 0; column < model.columnCount(); ++column)
            QVERIFY(!model.Value(added, column).isValid());
        model.SetValue(added, 1, QString("加"));
        QCOMPARE(model.Value(added, 1).toString(), "加");
        model.RemoveRow(added);
        CompareBackwards(model, expected, {2, 11});
    }

    void rowsReadInBatchesAfterARemovedRow()
    {
        const TSmallFetchBatches batches(10, 7);
        const TRowSet expected = ReadAtOnce(ManyRows);
        TRecordModel model;
        model.LoadOnDemand(MainDatabaseName, ManyRows, {});
        QCOMPARE(model.RowCount(), 10);
        for (int row = 0; row < 10; ++row)
            model.Value(row, 4);
        model.RemoveRow(3);
        model.FetchAll();
        CompareBackwards(model, expected, {3});
    }

    // A record edited and cancelled shows its texts again; one saved shows
    // what was saved.
    void editCancelAndSaveOfAKeptRow()
    {
        TQueryFixture::InsertWorkTask("W01", "任务一", "未完工", 12.5);
        TQueryFixture::InsertWorkTask("W02", "任务二", "未完工", 30);
        TQueryFixture fixture;
        TQXQuery& query = *fixture.Query;
        query.SetSqlText("SELECT * FROM QX_CAR_WORK_TABLE ORDER BY CAR_WORK_ID");
        QVERIFY(query.OpenData());
        QVERIFY(query.MoveTo(1));
        QVERIFY(query.EditRecord());
        query.SetFieldValue("WORK_ID", QVariant());
        query.SetFieldText("STATUS", "已完工");
        query.CancelRecord();
        QCOMPARE(query.FieldText("WORK_ID"), "任务二");
        QCOMPARE(query.FieldText("STATUS"), "未完工");

        QVERIFY(query.EditRecord());
        query.SetFieldText("NOTE", "改过的备注");
        QVERIFY(query.SaveRecord());
        QCOMPARE(query.FieldText("NOTE"), "改过的备注");
        QCOMPARE(query.FieldText("WORK_ID"), "任务二");
        QCOMPARE(query.FieldValue("WORK_PRICE").toDouble(), 30.0);
        QVERIFY(query.MoveTo(0));
        QCOMPARE(query.FieldText("WORK_ID"), "任务一");
    }
};

QTEST_GUILESS_MAIN(TestKeptRows)
#include "tst_keptrows.moc"
