#include "DatabaseEngine.h"
#include "Errors.h"
#include "QXPackTable.h"
#include "Session.h"
#include "TestInstallation.h"

#include <QFileInfo>
#include <QTest>

namespace {

qint64 DatabaseFileSize(const TTestInstallation& installation)
{
    return QFileInfo(TDatabaseEngine::DatabaseFile(installation.DataDir())).size();
}

int TaskCount()
{
    QSqlQuery query = TDatabaseEngine::Run(MainDatabaseName, "SELECT COUNT(*) FROM QX_CAR_WORK_TABLE");
    query.next();
    return query.value(0).toInt();
}

void AddTasks(int count)
{
    TDatabaseEngine::BeginTransaction(MainDatabaseName);
    for (int i = 0; i < count; ++i)
        TDatabaseEngine::Run(MainDatabaseName,
                             "INSERT INTO QX_CAR_WORK_TABLE(CAR_WORK_ID,WORK_ID,NOTE) VALUES(:ID,:WORK,:NOTE)",
                             {{"ID", QString::number(i)}, {"WORK", "R" + QString::number(i)},
                              {"NOTE", QString(100, QChar('x'))}});
    TDatabaseEngine::Commit(MainDatabaseName);
}

QString PackError(const TQXPackTable& packer)
{
    try {
        packer.Pack();
    } catch (const EQXError& error) {
        return error.Message();
    }
    return {};
}

} // namespace

class TestQXPackTable : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void deletedRowsGiveTheirSpaceBack()
    {
        TTestInstallation installation;
        AddTasks(5000);
        TDatabaseEngine::Run(MainDatabaseName, "PRAGMA wal_checkpoint(TRUNCATE)");
        const qint64 full = DatabaseFileSize(installation);
        TDatabaseEngine::Run(MainDatabaseName, "DELETE FROM QX_CAR_WORK_TABLE WHERE CAR_WORK_ID <> '7'");
        TQXPackTable packer;
        packer.DataBase = MainDatabaseName;
        packer.Pack();
        const qint64 packed = DatabaseFileSize(installation);
        QCOMPARE(TaskCount(), 1);
        QVERIFY2(packed < full / 2, qPrintable(QString("%1 -> %2").arg(full).arg(packed)));
    }

    void refusesWhatItCannotPack()
    {
        TTestInstallation installation;
        AddTasks(3);
        TQXPackTable packer;
        packer.DataBase = "NoSuchDataBase";
        QCOMPARE(PackError(packer), QString("维护数据库时表必须被打开"));

        packer.DataBase = MainDatabaseName;
        TDatabaseEngine::BeginTransaction(MainDatabaseName);
        TDatabaseEngine::Run(MainDatabaseName, "DELETE FROM QX_CAR_WORK_TABLE");
        QCOMPARE(PackError(packer), QString("表必须以独占方式打开"));
        TDatabaseEngine::Rollback(MainDatabaseName);
        QCOMPARE(TaskCount(), 3);

        QVERIFY_THROWS_EXCEPTION(EDatabaseError, packer.PackTable("NO_SUCH_TABLE"));
        packer.PackTable("QX_CAR_WORK_TABLE");
        QCOMPARE(TaskCount(), 3);
    }
};

QTEST_GUILESS_MAIN(TestQXPackTable)
#include "tst_qxpacktable.moc"
