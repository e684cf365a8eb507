#include "DatabaseDamage.h"
#include "DatabaseEngine.h"
#include "Session.h"
#include "TableRebuilder.h"
#include "TestInstallation.h"

#include <QCryptographicHash>
#include <QFile>
#include <QMap>
#include <QSqlRecord>
#include <QTest>

namespace {

using TRows = QMap<qint64, QString>;

TRows Rows(const QString& table)
{
    TRows rows;
    QSqlQuery query = TDatabaseEngine::Run(MainDatabaseName, "SELECT rowid, * FROM " + table);
    while (query.next()) {
        QStringList cells;
        for (int column = 1; column < query.record().count(); ++column)
            cells << query.value(column).toString();
        rows.insert(query.value(0).toLongLong(), cells.join('|'));
    }
    return rows;
}

QStringList SchemaNames()
{
    QStringList names;
    QSqlQuery query =
        TDatabaseEngine::Run(MainDatabaseName, "SELECT type || ' ' || name FROM sqlite_master ORDER BY type, name");
    while (query.next())
        names << query.value(0).toString();
    return names;
}

QString QueryText(const QString& sql)
{
    QSqlQuery query = TDatabaseEngine::Run(MainDatabaseName, sql);
    return query.next() ? query.value(0).toString() : QString();
}

QString IntegrityCheck()
{
    QSqlQuery query = TDatabaseEngine::Run(MainDatabaseName, "PRAGMA integrity_check");
    QStringList lines;
    while (query.next())
        lines << query.value(0).toString();
    return lines.join('\n');
}

// Enough work tasks to fill many pages, and a few vehicles.
void AddRows()
{
    TDatabaseEngine::BeginTransaction(MainDatabaseName);
    for (int i = 0; i < 3000; ++i)
        TDatabaseEngine::Run(MainDatabaseName,
                             "INSERT INTO QX_CAR_WORK_TABLE(CAR_WORK_ID,WORK_ID,WORK_START_DATE,WORK_MONEY,NOTE) "
                             "VALUES(:ID,:WORK,'2026-01-02',:MONEY,:NOTE)",
                             {{"ID", QString("C%1").arg(i, 12, 10, QChar('0'))},
                              {"WORK", "R" + QString::number(i)},
                              {"MONEY", i * 1.5},
                              {"NOTE", QString("任务%1 ").arg(i) + QString(60, QChar('x'))}});
    for (int i = 0; i < 40; ++i)
        TDatabaseEngine::Run(MainDatabaseName,
                             "INSERT INTO QX_CAR_TABLE(CAR_TYPE_ID,CAR_RECORD_ID,CAR_ID) VALUES('T1',:ID,:PLATE)",
                             {{"ID", "A" + QString::number(i)}, {"PLATE", "京A" + QString::number(i)}});
    TDatabaseEngine::Commit(MainDatabaseName);
}

// Every row off the damaged page is there after the repair, and every row
// there is as it was.
void CompareKeptRows(const TRows& before, const TRows& after, const QList<qint64>& lost)
{
    for (auto row = before.cbegin(); row != before.cend(); ++row) {
        if (!lost.contains(row.key()))
            QCOMPARE(after.value(row.key()), row.value());
    }
}

void Overwrite(const QString& file, qint64 offset, int length)
{
    QVERIFY(TDatabaseDamage::Overwrite(file, offset, length));
}

// Rows added, the header of a leaf page of the work tasks overwritten and
// the program's connection closed: the database file.
QString DamagedDatabase(const TTestInstallation& installation)
{
    AddRows();
    const QString file = TDatabaseEngine::DatabaseFile(installation.DataDir());
    const auto leaf = TDatabaseDamage::MiddleLeaf(MainDatabaseName, file, "QX_CAR_WORK_TABLE");
    TDatabaseEngine::Disconnect(MainDatabaseName);
    Overwrite(file, leaf.Offset, 8);
    return file;
}

QByteArray FileHash(const QString& file)
{
    QFile database(file);
    if (!database.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(database.readAll(), QCryptographicHash::Sha256);
}

const TTableRepair* Find(const TRepairReport& report, const QString& table)
{
    for (const TTableRepair& repair : report.Tables) {
        if (repair.Table == table)
            return &repair;
    }
    return nullptr;
}

} // namespace

class TestTableRebuilder : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void soundDatabaseIsLeftAlone()
    {
        TTestInstallation installation;
        AddRows();
        const QString file = TDatabaseEngine::DatabaseFile(installation.DataDir());
        TDatabaseEngine::Run(MainDatabaseName, "PRAGMA wal_checkpoint(TRUNCATE)");
        const QByteArray before = FileHash(file);
        QList<int> seen;
        const TRepairReport report = TTableRebuilder::Run(file, [&seen](int index, int count) {
            seen << index;
            QCOMPARE(count, 49);
        });
        QVERIFY(report.Failure.isEmpty());
        QCOMPARE(report.Tables.size(), 49);
        QCOMPARE(seen.size(), 49);
        QCOMPARE(seen.last(), 48);
        QVERIFY(!report.HasDamage());
        QVERIFY(!report.Replaced);
        QCOMPARE(Find(report, "QX_CAR_WORK_TABLE")->RowsKept, qint64(3000));
        QCOMPARE(FileHash(file), before);
        QVERIFY(!QFile::exists(file + ".rebuild"));
    }

    // Bytes overwritten in one leaf page of the work tasks: the rows of that
    // page are lost and counted, every other row of every table is kept
    // exactly, the indexes are back and the file is sound again. Broken cell
    // pointers point past the page's end; the rows they would give are
    // whatever lies in memory there, so the page is refused as a whole, the
    // same way in every run, and none of that memory becomes a row.
    void damagedPageLosesOnlyItsRows_data()
    {
        QTest::addColumn<int>("offsetInPage");
        QTest::addColumn<int>("length");
        QTest::newRow("page header") << 0 << 8;
        QTest::newRow("cell pointers") << 8 << 40;
    }

    void damagedPageLosesOnlyItsRows()
    {
        QFETCH(int, offsetInPage);
        QFETCH(int, length);
        TTestInstallation installation;
        AddRows();
        const QString file = TDatabaseEngine::DatabaseFile(installation.DataDir());
        const TRows tasks = Rows("QX_CAR_WORK_TABLE");
        const TRows cars = Rows("QX_CAR_TABLE");
        const QStringList schema = SchemaNames();
        const auto leaf = TDatabaseDamage::MiddleLeaf(MainDatabaseName, file, "QX_CAR_WORK_TABLE");
        QVERIFY(leaf.Rowids.size() > 25);
        TDatabaseEngine::Disconnect(MainDatabaseName);
        Overwrite(file, leaf.Offset + offsetInPage, length);
        TDatabaseEngine::Connect(MainDatabaseName, installation.DataDir());
        QVERIFY(IntegrityCheck() != "ok");

        const TRepairReport report = TTableRebuilder::Run(file);

        QVERIFY2(report.Failure.isEmpty(), qPrintable(report.Failure));
        QVERIFY(report.Replaced);
        const TTableRepair* repaired = Find(report, "QX_CAR_WORK_TABLE");
        QCOMPARE(repaired->Outcome, TTableRepair::Repaired);
        QVERIFY(!repaired->Problems.isEmpty());
        QCOMPARE(repaired->RowsLost, qint64(leaf.Rowids.size()));
        QCOMPARE(repaired->RowsKept + repaired->RowsLost, qint64(3000));
        QCOMPARE(Find(report, "QX_CAR_TABLE")->Outcome, TTableRepair::Sound);

        // Read through the program's own connection, open all along.
        const TRows after = Rows("QX_CAR_WORK_TABLE");
        QCOMPARE(after.size(), repaired->RowsKept);
        CompareKeptRows(tasks, after, leaf.Rowids);
        QCOMPARE(Rows("QX_CAR_TABLE"), cars);
        QCOMPARE(SchemaNames(), schema);
        QCOMPARE(IntegrityCheck(), QString("ok"));
        QVERIFY(!QFile::exists(file + ".rebuild"));
    }

    // A table that cannot be rebuilt (its rows break its unique index) stays
    // as it was, and holds up no other: the damaged work tasks are repaired.
    void tableThatCannotBeRebuiltHoldsUpNoOther()
    {
        TTestInstallation installation;
        AddRows();
        for (const QString right : {"是", "否"})
            TDatabaseEngine::Run(MainDatabaseName,
                                 "INSERT INTO SYS_RIGHT_TABLE(USE_ID,COMPOSE_ID,PROGRAM_ID,ADD_RIGHT) VALUES('C1',1,1,:R)",
                                 {{"R", right}});
        const QString file = TDatabaseEngine::DatabaseFile(installation.DataDir());
        const TRows tasks = Rows("QX_CAR_WORK_TABLE");
        const TRows rights = Rows("SYS_RIGHT_TABLE");
        const QStringList schema = SchemaNames();
        const auto leaf = TDatabaseDamage::MiddleLeaf(MainDatabaseName, file, "QX_CAR_WORK_TABLE");
        QVERIFY(leaf.Rowids.size() > 25);
        TDatabaseEngine::Disconnect(MainDatabaseName);
        Overwrite(file, leaf.Offset, 8);
        QVERIFY(TDatabaseDamage::MakeIndexUnique(file, "IX_SYS_RIGHT_USE"));
        TDatabaseEngine::Connect(MainDatabaseName, installation.DataDir());

        const TRepairReport report = TTableRebuilder::Run(file);

        QVERIFY2(report.Failure.isEmpty(), qPrintable(report.Failure));
        QVERIFY(report.Replaced);
        QCOMPARE(Find(report, "SYS_RIGHT_TABLE")->Outcome, TTableRepair::RebuildFailed);
        QCOMPARE(Rows("SYS_RIGHT_TABLE"), rights);
        QCOMPARE(QueryText("SELECT sql FROM sqlite_master WHERE name = 'IX_SYS_RIGHT_USE'"),
                 QString("CREATE UNIQUE INDEX IX_SYS_RIGHT_USE ON SYS_RIGHT_TABLE (USE_ID, COMPOSE_ID, PROGRAM_ID)"));

        const TTableRepair* repaired = Find(report, "QX_CAR_WORK_TABLE");
        QCOMPARE(repaired->Outcome, TTableRepair::Repaired);
        QCOMPARE(repaired->RowsLost, qint64(leaf.Rowids.size()));
        const TRows after = Rows("QX_CAR_WORK_TABLE");
        QCOMPARE(after.size(), repaired->RowsKept);
        CompareKeptRows(tasks, after, leaf.Rowids);
        QCOMPARE(TDatabaseEngine::CheckTable(MainDatabaseName, "QX_CAR_WORK_TABLE"), QStringList());
        QCOMPARE(SchemaNames(), schema);
        QVERIFY(!QFile::exists(file + ".rebuild"));
    }

    // Another connection writing all along: the rebuilt table cannot be put
    // in place, and the report says so instead of calling it repaired.
    void busyDatabaseIsReportedNotRepaired()
    {
        TTestInstallation installation;
        const QString file = DamagedDatabase(installation);
        const QByteArray damaged = FileHash(file);
        TDatabaseEngine::Connect("Writer", installation.DataDir());
        TDatabaseEngine::BeginTransaction("Writer");
        TDatabaseEngine::Run("Writer", "INSERT INTO QX_WORK_PLACE_TABLE(WORK_PLACE) VALUES('写入中')");

        const TRepairReport report = TTableRebuilder::Run(file);

        TDatabaseEngine::Rollback("Writer");
        TDatabaseEngine::Disconnect("Writer");
        QVERIFY(!report.Replaced);
        const TTableRepair* tasks = Find(report, "QX_CAR_WORK_TABLE");
        QCOMPARE(tasks->Outcome, TTableRepair::RebuildFailed);
        QCOMPARE(FileHash(file), damaged);
        QVERIFY(!QFile::exists(file + ".rebuild"));
    }

    // "停止" during the repair of a damaged file: nothing is written.
    void stoppedRepairChangesNothing()
    {
        TTestInstallation installation;
        const QString file = DamagedDatabase(installation);
        const QByteArray damaged = FileHash(file);
        int asked = 0;
        const TRepairReport report = TTableRebuilder::Run(file, {}, [&asked] { return ++asked == 3; });
        QVERIFY(report.Cancelled);
        QVERIFY(!report.Replaced);
        QCOMPARE(report.Tables.size(), 3);
        QCOMPARE(FileHash(file), damaged);
        QVERIFY(!QFile::exists(file + ".rebuild"));
    }

    // A file whose table list cannot be read, or that is no database at all,
    // is reported and left as it is.
    void unreadableFileIsReported_data()
    {
        QTest::addColumn<int>("offset");
        QTest::addColumn<int>("length");
        QTest::newRow("table list") << 100 << 40;
        QTest::newRow("file header") << 0 << 16;
    }

    void unreadableFileIsReported()
    {
        QFETCH(int, offset);
        QFETCH(int, length);
        TTestInstallation installation;
        AddRows();
        const QString file = TDatabaseEngine::DatabaseFile(installation.DataDir());
        TDatabaseEngine::Disconnect(MainDatabaseName);
        Overwrite(file, offset, length);
        const QByteArray damaged = FileHash(file);
        const TRepairReport report = TTableRebuilder::Run(file);
        QVERIFY2(report.Failure.contains("不能修复！"), qPrintable(report.Failure));
        QVERIFY(report.Tables.isEmpty());
        QVERIFY(!report.Replaced);
        QCOMPARE(FileHash(file), damaged);
    }

    void missingFileIsReported()
    {
        const TRepairReport report = TTableRebuilder::Run("/nonexistent/vekora.db");
        QVERIFY2(report.Failure.contains("不能修复！"), qPrintable(report.Failure));
        QVERIFY(!report.Replaced);
    }
};

QTEST_MAIN(TestTableRebuilder)
#include "tst_tablerebuilder.moc"
