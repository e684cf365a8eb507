/*
 * Tests TDataBackup, which archives a data directory, the database file and other files, and
 * restores it. Each test builds a TTestInstallation and works through TDatabaseEngine connections,
 * with the main connection named MainDatabaseName. The tests cover archive naming, a backup taken
 * while rows sit in the write-ahead log and another connection has a transaction open, restore in
 * place, refusal of damaged or missing archives and of a database still in use, and a backup
 * stopped from OnProgress. The helpers insert task rows, read one number, run SQLite's integrity
 * check, and snapshot a folder's files byte for byte.
 */
#include "DataBackup.h"
#include "DatabaseEngine.h"
#include "Session.h"
#include "TestInstallation.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Named placeholders bound by name. The same statement serves both AddTasks and the second writer.
const QString Insert = "INSERT INTO QX_CAR_WORK_TABLE(CAR_WORK_ID,WORK_ID,NOTE) VALUES(:ID,:WORK,:NOTE)";

// Inserts rows with IDs from to from + count - 1 as decimal text in one transaction. For example,
// AddTasks(db, 1000, 20) adds "1000" to "1019". Each row carries a 200-character note.
void AddTasks(const QString& database, int from, int count)
{
    TDatabaseEngine::BeginTransaction(database);
    for (int i = from; i < from + count; ++i)
        TDatabaseEngine::Run(database, Insert,
                             {{"ID", QString::number(i)}, {"WORK", "R" + QString::number(i)},
                              {"NOTE", QString(200, QChar('x'))}});
    TDatabaseEngine::Commit(database);
}

int Number(const QString& database, const QString& sql)
{
    QSqlQuery query = TDatabaseEngine::Run(database, sql);
    // Returns -1 when the query yields no row, so "no result" is never mistaken for a count of 0.
    return query.next() ? query.value(0).toInt() : -1;
}

// SQLite's integrity check returns a single row "ok" when the file is sound.
QString IntegrityOf(const QString& database)
{
    QSqlQuery query = TDatabaseEngine::Run(database, "PRAGMA integrity_check");
    return query.next() ? query.value(0).toString() : QString();
}

QByteArray Content(const QString& path)
{
    QFile file(path);
    // The marker makes a missing file compare unequal to an empty one.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

void Write(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // A QVERIFY failure here returns from this helper only, but the test is still marked failed.
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Every file of a folder with its bytes.
QMap<QString, QByteArray> Files(const QString& folder)
{
    QMap<QString, QByteArray> files;
    const QDir dir(folder);
    // Only files are listed, hidden ones included; subfolders are ignored.
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden))
        files.insert(name, Content(dir.filePath(name)));
    return files;
}

} // namespace

class TestDataBackup : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void archiveName()
    {
        // The time 09:05:59 shows up as 09.05, so the seconds are dropped, not rounded. The folder
        // is used as given, trailing slash included.
        QCOMPARE(TDataBackup::ArchiveName("/srv/backup/", "冀运通达", QDateTime(QDate(2026, 7, 3), QTime(9, 5, 59))),
                 QString("/srv/backup/冀运通达工程车辆2026-07-03 09.05备份文件"));
    }

    // Rows committed but still in the write-ahead log are in the archive, a
    // transaction open elsewhere is not, and the restored database is sound.
    void liveBackupRestoresToASoundDatabase()
    {
        TTestInstallation installation;
        AddTasks(MainDatabaseName, 0, 300);
        // A non-empty -wal file is a precondition: without it the test would not show that
        // committed rows still in the log reach the archive.
        QVERIFY(QFileInfo(TDatabaseEngine::DatabaseFile(installation.DataDir()) + "-wal").size() > 0);
        // A file outside the database, so the restore is also checked for other files of the
        // folder.
        Write(installation.DataDir() + "/B260101000001.jpg", "picture bytes");

        // Another connection is in the middle of a write while the backup runs.
        TDatabaseEngine::Connect("Writer", installation.DataDir());
        // The second connection keeps a transaction open across the whole backup.
        TDatabaseEngine::BeginTransaction("Writer");
        TDatabaseEngine::Run("Writer", Insert, {{"ID", "uncommitted"}, {"WORK", "U"}, {"NOTE", "u"}});

        const QString archive = installation.Root() + "/live.archive";
        TDataBackup backup;
        QVERIFY2(backup.Backup(installation.DataDir(), archive), qPrintable(backup.ErrorText()));
        // Rolled back only after the backup, so the uncommitted row exists nowhere outside that
        // transaction while the archive is written.
        TDatabaseEngine::Rollback("Writer");
        TDatabaseEngine::Disconnect("Writer");
        // Nothing of the work is left in the data directory.
        QCOMPARE(QDir(installation.DataDir()).entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList());

        // Restored into a separate empty folder, away from the live data.
        QTemporaryDir elsewhere;
        TDataBackup restore;
        QVERIFY2(restore.Restore(archive, elsewhere.path()), qPrintable(restore.ErrorText()));
        QCOMPARE(Content(elsewhere.filePath("B260101000001.jpg")), QByteArray("picture bytes"));
        // The log and shared memory of the live database are not archived.
        for (const QString& side : {"-wal", "-shm"})
            QVERIFY(!QFileInfo::exists(TDatabaseEngine::DatabaseFile(elsewhere.path()) + side));
        TDatabaseEngine::Connect("Restored", elsewhere.path());
        QCOMPARE(IntegrityOf("Restored"), QString("ok"));
        QCOMPARE(Number("Restored", "SELECT COUNT(*) FROM QX_CAR_WORK_TABLE"), 300);
        // The writer's uncommitted row is absent, so the backup read only committed data.
        QCOMPARE(Number("Restored", "SELECT COUNT(*) FROM QX_CAR_WORK_TABLE WHERE CAR_WORK_ID = 'uncommitted'"), 0);
        TDatabaseEngine::Disconnect("Restored");
    }

    // Restored in place over a changed database: every row back, and no old
    // log joined with the restored file.
    void restoreInPlaceBringsEveryRowBack()
    {
        TTestInstallation installation;
        AddTasks(MainDatabaseName, 0, 50);
        const QString archive = installation.Root() + "/archive";
        TDataBackup job;
        QVERIFY2(job.Backup(installation.DataDir(), archive), qPrintable(job.ErrorText()));
        // The table is emptied and rows 1000 to 1019 are added, so the live data no longer matches
        // the archive.
        TDatabaseEngine::Run(MainDatabaseName, "DELETE FROM QX_CAR_WORK_TABLE");
        AddTasks(MainDatabaseName, 1000, 20);
        // Disconnected first, since a restore under an open connection is refused (see
        // restoreRefusedWhileTheDatabaseIsInUse).
        TDatabaseEngine::Disconnect(MainDatabaseName);

        QVERIFY2(job.Restore(archive, installation.DataDir()), qPrintable(job.ErrorText()));
        TDatabaseEngine::Connect(MainDatabaseName, installation.DataDir());
        QCOMPARE(IntegrityOf(MainDatabaseName), QString("ok"));
        QCOMPARE(Number(MainDatabaseName, "SELECT COUNT(*) FROM QX_CAR_WORK_TABLE"), 50);
        // Row 1000 is absent: nothing of the changed database, its log included, was joined with
        // the restored file.
        QCOMPARE(Number(MainDatabaseName, "SELECT COUNT(*) FROM QX_CAR_WORK_TABLE WHERE CAR_WORK_ID = '1000'"), 0);
    }

    void damagedArchiveLeavesTheDataAsItWas_data()
    {
        QTest::addColumn<QString>("damage");
        QTest::newRow("cut short") << "truncate";
        QTest::newRow("bit flipped") << "flip";
        QTest::newRow("not an archive") << "text";
    }

    void damagedArchiveLeavesTheDataAsItWas()
    {
        QFETCH(QString, damage);
        TTestInstallation installation;
        AddTasks(MainDatabaseName, 0, 200);
        const QString archive = installation.Root() + "/archive";
        TDataBackup job;
        QVERIFY(job.Backup(installation.DataDir(), archive));
        QByteArray bytes = Content(archive);
        // Three kinds of damage: keep the first two thirds, flip bit 4 of the middle byte, or
        // replace everything with plain text.
        if (damage == "truncate")
            bytes.truncate(bytes.size() * 2 / 3);
        else if (damage == "flip")
            bytes[bytes.size() / 2] = char(bytes[bytes.size() / 2] ^ 0x10);
        else
            bytes = "just some text, no archive at all";
        Write(archive, bytes);

        // Deleting five rows after the backup sets the live data apart from the archive: 200 - 5 =
        // 195 rows must remain after the failed restore.
        TDatabaseEngine::Run(MainDatabaseName, "DELETE FROM QX_CAR_WORK_TABLE WHERE CAR_WORK_ID IN ('0','1','2','3','4')");
        TDatabaseEngine::Disconnect(MainDatabaseName);
        // Taken after disconnecting, so the database files no longer change on their own.
        const QMap<QString, QByteArray> before = Files(installation.DataDir());

        QVERIFY(!job.Restore(archive, installation.DataDir()));
        QVERIFY(!job.ErrorText().isEmpty());
        // The data directory is byte-identical afterwards, so a failed restore writes nothing into
        // it.
        QCOMPARE(Files(installation.DataDir()), before);
        TDatabaseEngine::Connect(MainDatabaseName, installation.DataDir());
        QCOMPARE(Number(MainDatabaseName, "SELECT COUNT(*) FROM QX_CAR_WORK_TABLE"), 195);
    }

    // A restore never replaces the file under a connection still using it.
    void restoreRefusedWhileTheDatabaseIsInUse()
    {
        TTestInstallation installation;
        AddTasks(MainDatabaseName, 0, 10);
        const QString archive = installation.Root() + "/archive";
        TDataBackup job;
        QVERIFY(job.Backup(installation.DataDir(), archive));
        TDatabaseEngine::Run(MainDatabaseName, "DELETE FROM QX_CAR_WORK_TABLE");
        // The main connection is still open here, so the restore is refused with this message and
        // the emptied table stays at 0 rows.
        QVERIFY(!job.Restore(archive, installation.DataDir()));
        QCOMPARE(job.ErrorText(), QString("数据库正在被其它程序使用"));
        QCOMPARE(Number(MainDatabaseName, "SELECT COUNT(*) FROM QX_CAR_WORK_TABLE"), 0);
    }

    void stoppedBackupLeavesNoArchive()
    {
        TTestInstallation installation;
        AddTasks(MainDatabaseName, 0, 10);
        const QString archive = installation.Root() + "/archive";
        TDataBackup job;
        int calls = 0;
        // The handler returns true on calls 1 and 2 and false on call 3, which stops the backup.
        job.OnProgress = [&calls](const QString&, int) { return ++calls < 3; };
        QVERIFY(!job.Backup(installation.DataDir(), archive));
        QVERIFY(job.Stopped());
        // A stop is not an error: Stopped() is true and ErrorText stays empty.
        QCOMPARE(job.ErrorText(), QString());
        // The partly written archive is removed.
        QVERIFY(!QFileInfo::exists(archive));
    }

    void missingArchive()
    {
        TTestInstallation installation;
        TDataBackup job;
        QVERIFY(!job.Restore(installation.Root() + "/nothing", installation.DataDir()));
        // Only the start of the text is fixed; more may follow it.
        QVERIFY(job.ErrorText().startsWith("备份文件不存在"));
    }
};

QTEST_GUILESS_MAIN(TestDataBackup)
#include "tst_databackup.moc"
