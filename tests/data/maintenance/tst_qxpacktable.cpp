/*
 * Checks TQXPackTable, which packs the database of the connection named in its DataBase field.
 * After Pack the file gives freed space back, a later backup holds no trace of deleted rows, and
 * an unchanged file is not rewritten. Pack refuses an unknown connection or an open transaction
 * with an EQXError, which PackError turns into its message. Other helpers measure the file, count
 * tasks and run SQL through a separate sqlite3 connection.
 */
#include "DataBackup.h"
#include "DatabaseEngine.h"
#include "Errors.h"
#include "FolderFiles.h"
#include "QXPackTable.h"
#include "Session.h"
#include "TestInstallation.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <sqlite3.h>

namespace {

qint64 DatabaseFileSize(const TTestInstallation& installation)
{
    // Size on disk of the main database file; callers checkpoint first so the WAL's content is in
    // it.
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
    // Each row carries a 100-character note, so row counts turn into many pages; one transaction
    // commits them together.
    TDatabaseEngine::BeginTransaction(MainDatabaseName);
    for (int i = 0; i < count; ++i)
        TDatabaseEngine::Run(MainDatabaseName,
                             "INSERT INTO QX_CAR_WORK_TABLE(CAR_WORK_ID,WORK_ID,NOTE) VALUES(:ID,:WORK,:NOTE)",
                             {{"ID", QString::number(i)}, {"WORK", "R" + QString::number(i)},
                              {"NOTE", QString(100, QChar('x'))}});
    TDatabaseEngine::Commit(MainDatabaseName);
}

void Pack()
{
    // A fresh packer on the main connection.
    TQXPackTable packer;
    packer.DataBase = MainDatabaseName;
    packer.Pack();
}

// A statement run by another program's connection, which does not zero
// what it deletes.
void RunElsewhere(const QString& databaseFile, const QByteArray& sql)
{
    sqlite3* db = nullptr;
    // SQLITE_OPEN_READWRITE without SQLITE_OPEN_CREATE, so a missing file fails rather than being
    // created.
    QCOMPARE(sqlite3_open_v2(QFile::encodeName(databaseFile).constData(), &db, SQLITE_OPEN_READWRITE, nullptr),
             SQLITE_OK);
    const int result = sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr);
    // Closed before the check, since a failed QCOMPARE returns at once and would leave the
    // connection open.
    sqlite3_close(db);
    QCOMPARE(result, SQLITE_OK);
}

QString PackError(const TQXPackTable& packer)
{
    // Returns the EQXError message when Pack refuses and an empty string when it succeeds; any
    // other exception passes through.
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
        // The TRUNCATE checkpoint writes the WAL into the main file and empties it, so the
        // measured size holds all 5000 rows.
        TDatabaseEngine::Run(MainDatabaseName, "PRAGMA wal_checkpoint(TRUNCATE)");
        const qint64 full = DatabaseFileSize(installation);
        // Keeps one row, '7', of 5000.
        TDatabaseEngine::Run(MainDatabaseName, "DELETE FROM QX_CAR_WORK_TABLE WHERE CAR_WORK_ID <> '7'");
        TQXPackTable packer;
        packer.DataBase = MainDatabaseName;
        packer.Pack();
        const qint64 packed = DatabaseFileSize(installation);
        QCOMPARE(TaskCount(), 1);
        // The packed file must be under half the full one; the message gives both sizes.
        QVERIFY2(packed < full / 2, qPrintable(QString("%1 -> %2").arg(full).arg(packed)));
    }

    // Packing before a backup: whoever deleted the record and whether or not
    // the file is rewritten, the archive's database holds no trace of it.
    void backupHoldsNoDeletedRecord_data()
    {
        QTest::addColumn<bool>("deletedElsewhere");
        QTest::newRow("deleted by the program") << false;
        QTest::newRow("deleted by another program, file of an older version") << true;
    }

    void backupHoldsNoDeletedRecord()
    {
        QFETCH(bool, deletedElsewhere);
        TTestInstallation installation;
        AddTasks(20);
        // A marker found nowhere else, so finding its bytes in the file means the deleted row left
        // a trace.
        const QByteArray secret = "SECRET-NOTE-4711";
        TDatabaseEngine::Run(MainDatabaseName,
                             "INSERT INTO QX_CAR_WORK_TABLE(CAR_WORK_ID,WORK_ID,NOTE) VALUES('S','S',:NOTE)",
                             {{"NOTE", QString::fromLatin1(secret)}});
        TDatabaseEngine::Run(MainDatabaseName, "PRAGMA wal_checkpoint(TRUNCATE)");
        const QString file = TDatabaseEngine::DatabaseFile(installation.DataDir());
        // The marker must be in the file before the delete, or its absence later would prove
        // nothing.
        QVERIFY(FolderFiles::Content(file).contains(secret));

        const QByteArray remove = "DELETE FROM QX_CAR_WORK_TABLE WHERE CAR_WORK_ID = 'S'";
        // Through RunElsewhere the delete runs on a separate connection, which also sets
        // application_id in the same call, as the row's name describes.
        if (deletedElsewhere)
            RunElsewhere(file, "PRAGMA application_id = 0; " + remove);
        else
            TDatabaseEngine::Run(MainDatabaseName, QString::fromLatin1(remove));
        Pack();
        const QString archive = installation.Root() + "/archive";
        TDataBackup backup;
        // Backup writes the data folder to the archive; Restore unpacks it into a fresh folder, so
        // only the archive's copy is read below.
        QVERIFY2(backup.Backup(installation.DataDir(), archive), qPrintable(backup.ErrorText()));

        QTemporaryDir restored;
        QVERIFY2(backup.Restore(archive, restored.path()), qPrintable(backup.ErrorText()));
        const QByteArray database = FolderFiles::Content(TDatabaseEngine::DatabaseFile(restored.path()));
        QVERIFY(database.size() > 0);
        QVERIFY(!database.contains(secret));
        // The live database still holds the 20 other tasks.
        QCOMPARE(TaskCount(), 20);
    }

    // A backup of an unchanged database leaves its file as it was.
    void unchangedDatabaseIsNotRewritten()
    {
        TTestInstallation installation;
        AddTasks(50);
        // The first pack settles the file, so the second finds nothing to do.
        Pack();
        QFile file(TDatabaseEngine::DatabaseFile(installation.DataDir()));
        // A fixed past time that no write now would give, so any rewrite changes it.
        const QDateTime old(QDate(2001, 1, 1), QTime(12, 0), Qt::UTC);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.setFileTime(old, QFileDevice::FileModificationTime));
        file.close();
        Pack();
        QCOMPARE(QFileInfo(file.fileName()).lastModified(), old);
    }

    void refusesWhatItCannotPack()
    {
        TTestInstallation installation;
        AddTasks(3);
        TQXPackTable packer;
        // A name with no open connection is refused with this message.
        packer.DataBase = "NoSuchDataBase";
        QCOMPARE(PackError(packer), QString("维护数据库时表必须被打开"));

        packer.DataBase = MainDatabaseName;
        // An open transaction holding an uncommitted delete makes Pack refuse.
        TDatabaseEngine::BeginTransaction(MainDatabaseName);
        TDatabaseEngine::Run(MainDatabaseName, "DELETE FROM QX_CAR_WORK_TABLE");
        QCOMPARE(PackError(packer), QString("表必须以独占方式打开"));
        TDatabaseEngine::Rollback(MainDatabaseName);
        // The rollback brings back all 3 rows, so the refused Pack committed nothing.
        QCOMPARE(TaskCount(), 3);

        // PackTable throws EDatabaseError for an unknown table and keeps every row of a known one.
        QVERIFY_THROWS_EXCEPTION(EDatabaseError, packer.PackTable("NO_SUCH_TABLE"));
        packer.PackTable("QX_CAR_WORK_TABLE");
        QCOMPARE(TaskCount(), 3);
    }
};

QTEST_GUILESS_MAIN(TestQXPackTable)
#include "tst_qxpacktable.moc"
