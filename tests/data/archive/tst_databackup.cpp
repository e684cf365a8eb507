/*
 * Tests how TDataBackup backs up a live installation's data folder into an archive and restores
 * it, both in place and elsewhere. Each test builds a TTestInstallation, fills its main database
 * through TDatabaseEngine with AddTasks, runs Backup or Restore, and then checks the folder's
 * files, row counts, integrity results and error texts. Before any in-place restore that should
 * get past the in-use check, the tests close the MainDatabaseName connection. ArchiveFolder writes
 * archives of arbitrary folders with TQXBackupFile directly. TExclusiveHolder locks the database
 * file through raw sqlite3 so another program's hold can be imitated.
 */
#include "DataBackup.h"
#include "DatabaseDamage.h"
#include "DatabaseEngine.h"
#include "FolderFiles.h"
#include "InstallationLock.h"
#include "QXBackupFile.h"
#include "Session.h"
#include "TestInstallation.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <sqlite3.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

using namespace FolderFiles;

namespace {

// The named placeholders :ID, :WORK and :NOTE are filled from the maps passed to
// TDatabaseEngine::Run.
const QString Insert = "INSERT INTO QX_CAR_WORK_TABLE(CAR_WORK_ID,WORK_ID,NOTE) VALUES(:ID,:WORK,:NOTE)";

// Inserts `count` rows with ids from `from` to `from + count - 1`, for example ids 1000 to 1019
// for (1000, 20). Each row gets work "R" plus its id and a 200-character note, so 300 rows carry
// about 60 KB of notes.
void AddTasks(const QString& database, int from, int count)
{
    // One transaction, so the whole batch is committed together at the end.
    TDatabaseEngine::BeginTransaction(database);
    for (int i = from; i < from + count; ++i)
        TDatabaseEngine::Run(database, Insert,
                             {{"ID", QString::number(i)}, {"WORK", "R" + QString::number(i)},
                              {"NOTE", QString(200, QChar('x'))}});
    TDatabaseEngine::Commit(database);
}

// Returns the first column of the first row as an int, or -1 when the query gives no row, which
// keeps "no result" apart from a count of 0.
int Number(const QString& database, const QString& sql)
{
    QSqlQuery query = TDatabaseEngine::Run(database, sql);
    return query.next() ? query.value(0).toInt() : -1;
}

// Returns the first line of SQLite's integrity check, which is "ok" for a sound database, or an
// empty string when the query yields no row.
QString IntegrityOf(const QString& database)
{
    QSqlQuery query = TDatabaseEngine::Run(database, "PRAGMA integrity_check");
    return query.next() ? query.value(0).toString() : QString();
}


// An archive of the files of `folder`, written by the archive component
// itself: what another installation, or another program, could hand over.
void ArchiveFolder(const QString& folder, const QString& archive)
{
    TQXBackupFile file;
    // QFAIL inside the lambda only returns from the lambda, so the result of Backup is still
    // checked on the next line.
    file.OnError = [](int, const QString& text) { QFAIL(qPrintable(text)); };
    QVERIFY(file.Backup(folder, archive, true));
}

// The names of the files an archive holds, as its own component restores them.
QStringList NamesIn(const QString& archive)
{
    // QTemporaryDir removes the folder and the restored files when it goes out of scope, after the
    // name list has been taken.
    QTemporaryDir folder;
    TQXBackupFile file;
    // An archive that cannot be restored yields this single marker entry, so a failed comparison
    // shows why.
    if (!file.Restore(archive, folder.path()))
        return {"<not restorable>"};
    // Lists only files, hidden ones included, sorted by name. Folders in the archive do not
    // appear.
    return QDir(folder.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

// The installation's settings file moved into its data directory, as a demo
// installation keeps it.
QString SettingsInDataFolder(const TTestInstallation& installation)
{
    // The settings copy goes into the data folder, where a backup or restore of that folder would
    // meet it.
    const QString settings = installation.DataDir() + "/vekora.ini";
    // On a failed copy, the empty result makes the caller's isEmpty check fail.
    if (!QFile::copy(installation.SettingsFile(), settings))
        return {};
    // The environment variable points at the copy and stays set for the rest of the test process.
    qputenv("VEKORA_SETTINGS", settings.toLocal8Bit());
    return settings;
}

// A database file of another program, under this program's file name.
void WriteForeignDatabase(const QString& file)
{
    {
        // A named connection, so the program's own connections are untouched.
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "Foreign");
        db.setDatabaseName(file);
        QVERIFY(db.open());
        QSqlQuery query(db);
        // One table whose name the program's own database also uses, and one that it does not, so
        // the file is a sound SQLite database that is still not this program's.
        QVERIFY(query.exec("CREATE TABLE SYS_USER_TABLE(X TEXT)"));
        QVERIFY(query.exec("CREATE TABLE OTHER_TABLE(X TEXT)"));
    }
    // Called only after `db` and `query` are destroyed at the end of the inner block; Qt warns
    // when a connection still in use is removed.
    QSqlDatabase::removeDatabase("Foreign");
}

// A connection of another program that holds the database for itself.
class TExclusiveHolder
{
public:
    explicit TExclusiveHolder(const QString& file)
    {
        // Opened read-write without the create flag, so the file must already exist.
        sqlite3_open_v2(QFile::encodeName(file).constData(), &db_, SQLITE_OPEN_READWRITE, nullptr);
        // Exclusive locking mode plus an open exclusive transaction with a write keeps the lock
        // until the destructor. held_ is true only when the whole script ran, which needs
        // QX_WORK_PLACE_TABLE to exist.
        held_ = sqlite3_exec(db_, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; "
                                  "INSERT INTO QX_WORK_PLACE_TABLE(WORK_PLACE) VALUES('held')",
                             nullptr, nullptr, nullptr)
            == SQLITE_OK;
    }
    ~TExclusiveHolder()
    {
        // The rollback drops the inserted row, so the database keeps its earlier content; closing
        // the connection releases the lock.
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close_v2(db_);
    }
    bool Held() const { return held_; }

private:
    sqlite3* db_ = nullptr;
    bool held_ = false;
};

} // namespace

// Each slot is one test case. A slot with a _data companion runs once per row that the companion
// adds.
class TestDataBackup : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void archiveName()
    {
        // The expected name shows the format: folder, name, a fixed text, then date and time as
        // yyyy-MM-dd HH.mm. The 59 seconds of 09:05:59 are dropped, not rounded.
        QCOMPARE(TDataBackup::ArchiveName("/srv/backup/", "冀运通达", QDateTime(QDate(2026, 7, 3), QTime(9, 5, 59))),
                 QString("/srv/backup/冀运通达工程车辆2026-07-03 09.05备份文件"));
    }

    // Rows committed but still in the write-ahead log are in the archive, a
    // transaction open elsewhere is not, and the restored database is sound.
    void liveBackupRestoresToASoundDatabase()
    {
        TTestInstallation installation;
        AddTasks(MainDatabaseName, 0, 300);
        // Makes sure the committed rows still sit in the write-ahead log; otherwise the test would
        // not show that the backup takes rows from the log.
        QVERIFY(QFileInfo(TDatabaseEngine::DatabaseFile(installation.DataDir()) + "-wal").size() > 0);
        Write(installation.DataDir() + "/B260101000001.jpg", "picture bytes");

        // Another connection is in the middle of a write while the backup runs.
        TDatabaseEngine::Connect("Writer", installation.DataDir());
        // A second connection opens a write transaction and leaves it open while the backup reads
        // the database.
        TDatabaseEngine::BeginTransaction("Writer");
        TDatabaseEngine::Run("Writer", Insert, {{"ID", "uncommitted"}, {"WORK", "U"}, {"NOTE", "u"}});

        const QString archive = installation.Root() + "/live.archive";
        TDataBackup backup;
        QVERIFY2(backup.Backup(installation.DataDir(), archive), qPrintable(backup.ErrorText()));
        // The rollback comes only after the backup, so the uncommitted row existed the whole time
        // the archive was written.
        TDatabaseEngine::Rollback("Writer");
        TDatabaseEngine::Disconnect("Writer");
        // Nothing of the work is left in the data directory.
        QCOMPARE(QDir(installation.DataDir()).entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList());

        QTemporaryDir elsewhere;
        TDataBackup restore;
        QVERIFY2(restore.Restore(archive, elsewhere.path()), qPrintable(restore.ErrorText()));
        QCOMPARE(Content(elsewhere.filePath("B260101000001.jpg")), QByteArray("picture bytes"));
        // The log and shared memory of the live database are not archived.
        for (const QString& side : {"-wal", "-shm"})
            QVERIFY(!QFileInfo::exists(TDatabaseEngine::DatabaseFile(elsewhere.path()) + side));
        // The restored copy is opened under its own connection name, beside the live one.
        TDatabaseEngine::Connect("Restored", elsewhere.path());
        QCOMPARE(IntegrityOf("Restored"), QString("ok"));
        QCOMPARE(Number("Restored", "SELECT COUNT(*) FROM QX_CAR_WORK_TABLE"), 300);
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
        // The database changes after the backup: all 50 rows are deleted and ids 1000 to 1019 are
        // added. A count of 50 with no '1000' afterwards shows the restored file alone is in use.
        TDatabaseEngine::Run(MainDatabaseName, "DELETE FROM QX_CAR_WORK_TABLE");
        AddTasks(MainDatabaseName, 1000, 20);
        // The connection is closed first, because a restore is refused while the database is in
        // use.
        TDatabaseEngine::Disconnect(MainDatabaseName);

        QVERIFY2(job.Restore(archive, installation.DataDir()), qPrintable(job.ErrorText()));
        TDatabaseEngine::Connect(MainDatabaseName, installation.DataDir());
        QCOMPARE(IntegrityOf(MainDatabaseName), QString("ok"));
        QCOMPARE(Number(MainDatabaseName, "SELECT COUNT(*) FROM QX_CAR_WORK_TABLE"), 50);
        QCOMPARE(Number(MainDatabaseName, "SELECT COUNT(*) FROM QX_CAR_WORK_TABLE WHERE CAR_WORK_ID = '1000'"), 0);
    }

    void damagedArchiveLeavesTheDataAsItWas_data()
    {
        QTest::addColumn<QString>("damage");
        // Each row names one kind of damage that the test applies to a good archive.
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
        // For example, a 3000-byte archive is cut to 2000 bytes, or its byte 1500 has bit 0x10
        // flipped, or the whole archive is replaced by plain text.
        QByteArray bytes = Content(archive);
        if (damage == "truncate")
            bytes.truncate(bytes.size() * 2 / 3);
        else if (damage == "flip")
            bytes[bytes.size() / 2] = char(bytes[bytes.size() / 2] ^ 0x10);
        else
            bytes = "just some text, no archive at all";
        Write(archive, bytes);

        // Deleting 5 of the 200 rows makes the folder differ from the archive, so the 195 checked
        // at the end shows nothing was restored.
        TDatabaseEngine::Run(MainDatabaseName, "DELETE FROM QX_CAR_WORK_TABLE WHERE CAR_WORK_ID IN ('0','1','2','3','4')");
        TDatabaseEngine::Disconnect(MainDatabaseName);
        // A snapshot of the folder's files, compared after the failed restore.
        const TFiles before = Files(installation.DataDir());

        QVERIFY(!job.Restore(archive, installation.DataDir()));
        QVERIFY(!job.ErrorText().isEmpty());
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
        // The main connection is still open here, so the restore must be refused.
        QVERIFY(!job.Restore(archive, installation.DataDir()));
        QCOMPARE(job.ErrorText(), QString("数据库正在被其它程序使用"));
        // The count stays at 0, so the delete made after the backup was not undone.
        QCOMPARE(Number(MainDatabaseName, "SELECT COUNT(*) FROM QX_CAR_WORK_TABLE"), 0);
    }

    void stoppedBackupLeavesNoArchive()
    {
        TTestInstallation installation;
        AddTasks(MainDatabaseName, 0, 10);
        const QString archive = installation.Root() + "/archive";
        TDataBackup job;
        int calls = 0;
        // Calls 1 and 2 return true and call 3 returns false, which stops the backup at its third
        // progress report.
        job.OnProgress = [&calls](const QString&, int) { return ++calls < 3; };
        QVERIFY(!job.Backup(installation.DataDir(), archive));
        // A stop is not an error: it leaves no error text and no archive file.
        QVERIFY(job.Stopped());
        QCOMPARE(job.ErrorText(), QString());
        QVERIFY(!QFileInfo::exists(archive));
    }

    // A backup stages its work beside the archive: the data folder gets
    // nothing of it at any moment.
    void backupWritesNothingIntoTheDataFolder()
    {
        TTestInstallation installation;
        AddTasks(MainDatabaseName, 0, 100);
        const QDir data(installation.DataDir());
        // Lists every entry of the data folder, hidden ones and folders included.
        const auto entries = [&data] { return data.entryList(QDir::Hidden | QDir::AllEntries | QDir::NoDotAndDotDot); };
        const QStringList before = entries();
        QStringList seen;
        TDataBackup job;
        // `seen` keeps the last listing that differed from `before`, so an empty `seen` means no
        // progress report ever found a change.
        job.OnProgress = [&](const QString&, int) {
            if (entries() != before)
                seen = entries();
            return true;
        };
        QVERIFY2(job.Backup(installation.DataDir(), installation.Root() + "/archive"), qPrintable(job.ErrorText()));
        QCOMPARE(seen, QStringList());
    }

    // An older archive and the settings file lying in the data folder (as a
    // demo installation keeps it) are not taken into the next archive.
    void archivesAndSettingsInTheDataFolderAreLeftOut()
    {
        TTestInstallation installation;
        AddTasks(MainDatabaseName, 0, 50);
        Write(installation.DataDir() + "/B260101000001.jpg", "picture bytes");
        // The settings file is moved in before the first backup, so both archives are tested for
        // leaving it out.
        QVERIFY(!SettingsInDataFolder(installation).isEmpty());
        TDataBackup job;
        const QString first = installation.Root() + "/first";
        QVERIFY2(job.Backup(installation.DataDir(), first), qPrintable(job.ErrorText()));
        // An older archive, under a name of the archive-name format, is put into the data folder
        // before the second backup.
        QVERIFY(QFile::copy(first, installation.DataDir() + "/冀运通达工程车辆2026-07-03 09.00备份文件"));

        const QString second = installation.Root() + "/second";
        QVERIFY2(job.Backup(installation.DataDir(), second), qPrintable(job.ErrorText()));
        // Only the picture and the database are expected; neither the settings file nor the older
        // archive appears in either archive.
        const QStringList expected{"B260101000001.jpg", "QXMotraDataBase.sqlite"};
        QCOMPARE(NamesIn(first), expected);
        QCOMPARE(NamesIn(second), expected);
    }

    // Only an installation replaces an installation: an archive that holds
    // no sound database of this program changes nothing.
    void restoreReplacesOnlyAnInstallation_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("said");
        // Each row pairs a kind of bad archive with a fragment of the error text it must produce.
        QTest::newRow("another program's database") << "foreign" << "没有数据表";
        QTest::newRow("no database at all") << "text" << "不是数据库文件";
        QTest::newRow("damaged database") << "damaged" << "数据库文件已损坏";
        QTest::newRow("pictures only") << "pictures" << "没有本软件的数据库文件";
        QTest::newRow("database name with one bit changed") << "flipped" << "备份文件已损坏";
        QTest::newRow("a file named as a folder of the data folder") << "folder" << "与数据目录里的目录同名";
    }

    void restoreReplacesOnlyAnInstallation()
    {
        QFETCH(QString, kind);
        QFETCH(QString, said);
        TTestInstallation installation;
        AddTasks(MainDatabaseName, 0, 300);
        const QString databaseFile = TDatabaseEngine::DatabaseFile(installation.DataDir());
        // Finds a leaf page of QX_CAR_WORK_TABLE in the middle of the file. The "damaged" case
        // overwrites 8 bytes at that page's offset in a copy.
        const auto leaf = TDatabaseDamage::MiddleLeaf(MainDatabaseName, databaseFile, "QX_CAR_WORK_TABLE");
        QVERIFY(leaf.Offset > 0);
        // The connection is closed, so the restore gets past the in-use refusal and reaches the
        // archive's content.
        TDatabaseEngine::Disconnect(MainDatabaseName);
        const QString other = installation.Root() + "/other";
        QVERIFY(QDir().mkpath(other));
        Write(other + "/B260101000001.jpg", "another picture");
        const QString archive = installation.Root() + "/archive";
        if (kind == "flipped") {
            TDataBackup job;
            QVERIFY(job.Backup(installation.DataDir(), archive));
            QByteArray bytes = Content(archive);
            // Finds the database's file name in the archive, then flips bit 0x04 of its third
            // character, so the archive no longer names the expected file.
            const qsizetype name = bytes.indexOf("QXMotraDataBase");
            QVERIFY(name > 0);
            bytes[name + 2] = char(bytes.at(name + 2) ^ 0x04);
            Write(archive, bytes);
        } else {
            const QString database = other + "/QXMotraDataBase.sqlite";
            if (kind == "foreign")
                WriteForeignDatabase(database);
            else if (kind == "text")
                Write(database, "no database, just text");
            else if (kind == "damaged")
                QVERIFY(QFile::copy(databaseFile, database) && TDatabaseDamage::Overwrite(database, leaf.Offset, 8));
            // The archive holds a file named "old" while the data folder holds a folder of that
            // name.
            if (kind == "folder") {
                QVERIFY(QFile::copy(databaseFile, database));
                Write(other + "/old", "a file");
                QVERIFY(QDir().mkpath(installation.DataDir() + "/old"));
            }
            // Written by TQXBackupFile itself, so the archive is well formed and only its content
            // is wrong.
            ArchiveFolder(other, archive);
        }
        const TFiles before = Files(installation.DataDir());

        TDataBackup job;
        QList<int> percents;
        job.OnProgress = [&percents](const QString&, int percent) {
            percents << percent;
            return true;
        };
        QVERIFY(!job.Restore(archive, installation.DataDir()));
        QVERIFY2(job.ErrorText().contains(said), qPrintable(job.ErrorText()));
        QCOMPARE(Files(installation.DataDir()), before);
        // Collects every reported percent, so the check can show that 100 never appears in a
        // failed restore.
        QVERIFY2(!percents.contains(100), "a failed restore never says it is all done");
        // No work entry matching the hidden work-file pattern is left in the data folder.
        QCOMPARE(QDir(installation.DataDir()).entryList({".vekora-*"}, QDir::AllEntries | QDir::Hidden), QStringList());
    }

    // The settings file of a demo installation lies in its data folder; an
    // archive holding a settings file never writes over it.
    void settingsFileIsNeverRestoredOver()
    {
        TTestInstallation installation;
        AddTasks(MainDatabaseName, 0, 20);
        const QString settings = SettingsInDataFolder(installation);
        QVERIFY(!settings.isEmpty());
        const QByteArray ours = Content(settings);
        TDatabaseEngine::Disconnect(MainDatabaseName);
        const QString other = installation.Root() + "/other";
        QVERIFY(QDir().mkpath(other));
        QVERIFY(QFile::copy(TDatabaseEngine::DatabaseFile(installation.DataDir()), other + "/QXMotraDataBase.sqlite"));
        // The archived settings file has other content than the installation's own, so any
        // overwrite would show.
        Write(other + "/vekora.ini", "[Aliases]\nMotraLink=/somewhere/else\n");
        const QString archive = installation.Root() + "/archive";
        ArchiveFolder(other, archive);

        TDataBackup job;
        QVERIFY2(job.Restore(archive, installation.DataDir()), qPrintable(job.ErrorText()));
        // The restore succeeds, yet the settings file keeps its own bytes.
        QCOMPARE(Content(settings), ours);
    }

    // Work folders of backups killed midway, in the data folder (where older
    // versions made them) and in the backup folder, go with the next backup;
    // one whose backup still runs stays. What a killed restore left in the
    // data folder is the next holder of the installation's lock's to clear:
    // a backup may run beside the program and never writes the installation.
    void nextBackupClearsWhatKilledRunsLeft()
    {
        TTestInstallation installation;
        AddTasks(MainDatabaseName, 0, 20);
        const QString backups = installation.Root() + "/backups";
        QVERIFY(QDir().mkpath(backups));
        // One work folder lies in the data folder and one in the backup folder, each holding a
        // 100000-byte file.
        const QStringList killed{installation.DataDir() + "/.vekora-backup-Ab12Cd",
                                 backups + "/.vekora-backup-k1lled"};
        for (const QString& folder : killed) {
            QVERIFY(QDir().mkpath(folder));
            Write(folder + "/QXMotraDataBase.sqlite", QByteArray(100000, 'x'));
        }
        // A lock file that nobody holds marks the killed backup's folder.
        Write(backups + "/.vekora-backup-k1lled.lock", "");
        // A partly restored file, which the backup must leave for the installation lock to clear.
        Write(installation.DataDir() + "/.vekora-restore-Zx81Qp", "half a restored file");
        // A backup running meanwhile holds the lock beside its folder.
        const QString running = backups + "/.vekora-backup-running";
        QVERIFY(QDir().mkpath(running));
        // The exclusive, non-blocking flock on the running folder's lock file makes that folder
        // look like a backup still in progress.
        const int lock = ::open(QFile::encodeName(running + ".lock").constData(), O_RDWR | O_CREAT, 0600);
        QVERIFY(lock >= 0 && ::flock(lock, LOCK_EX | LOCK_NB) == 0);

        TDataBackup job;
        const bool written = job.Backup(installation.DataDir(), backups + "/archive");
        ::close(lock);
        QVERIFY2(written, qPrintable(job.ErrorText()));
        const auto workEntries = [&installation] {
            return QDir(installation.DataDir())
                .entryList(QDir::Hidden | QDir::AllEntries | QDir::NoDotAndDotDot)
                .filter(".vekora");
        };
        // After the backup, only the restore leftover remains in the data folder.
        QCOMPARE(workEntries(), QStringList{".vekora-restore-Zx81Qp"});
        TInstallationLock next(installation.DataDir());
        // Acquiring the installation lock removes the restore leftover.
        QVERIFY(next.Acquire());
        QCOMPARE(workEntries(), QStringList());
        // The killed folder and its lock file are gone. The running folder, its lock file and the
        // new archive remain, listed by name.
        QCOMPARE(QDir(backups).entryList(QDir::Hidden | QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name),
                 (QStringList{".vekora-backup-running", ".vekora-backup-running.lock", "archive"}));
    }

    // "停止" pressed when the work is done changes nothing of it.
    void stopAtTheLastMomentKeepsTheOutcome()
    {
        TTestInstallation installation;
        AddTasks(MainDatabaseName, 0, 40);
        const QString archive = installation.Root() + "/archive";
        TDataBackup job;
        // Asks to stop only at 100, when the work is already done. Backup and Restore still
        // succeed and Stopped stays false.
        job.OnProgress = [](const QString&, int percent) { return percent < 100; };
        QVERIFY2(job.Backup(installation.DataDir(), archive), qPrintable(job.ErrorText()));
        QVERIFY(!job.Stopped());
        TDatabaseEngine::Run(MainDatabaseName, "DELETE FROM QX_CAR_WORK_TABLE");
        TDatabaseEngine::Disconnect(MainDatabaseName);
        QVERIFY2(job.Restore(archive, installation.DataDir()), qPrintable(job.ErrorText()));
        QVERIFY(!job.Stopped());
        TDatabaseEngine::Connect(MainDatabaseName, installation.DataDir());
        QCOMPARE(Number(MainDatabaseName, "SELECT COUNT(*) FROM QX_CAR_WORK_TABLE"), 40);
    }

    // A database another program holds for itself is waited for, but only
    // so long; the backup then says why it did not run.
    void exclusivelyHeldDatabaseIsWaitedForABoundedTime()
    {
        TTestInstallation installation;
        AddTasks(MainDatabaseName, 0, 10);
        // The program's own connection is closed first, so the holder can take the exclusive lock.
        TDatabaseEngine::Disconnect(MainDatabaseName);
        TExclusiveHolder holder(TDatabaseEngine::DatabaseFile(installation.DataDir()));
        QVERIFY(holder.Held());
        const QString archive = installation.Root() + "/archive";
        TDataBackup job;
        // Waits 300 ms at most before giving up, which keeps the test short.
        job.BusyMilliseconds = 300;
        QVERIFY(!job.Backup(installation.DataDir(), archive));
        QVERIFY2(job.ErrorText().contains("独占"), qPrintable(job.ErrorText()));
        QVERIFY(!QFileInfo::exists(archive));
        // Checks that no work entry is left beside the archive's place.
        QCOMPARE(QDir(installation.Root()).entryList(QDir::Hidden | QDir::AllEntries | QDir::NoDotAndDotDot)
                     .filter(".vekora"),
                 QStringList());
    }

    void missingArchive()
    {
        TTestInstallation installation;
        TDataBackup job;
        // The archive path names no file at all.
        QVERIFY(!job.Restore(installation.Root() + "/nothing", installation.DataDir()));
        QVERIFY(job.ErrorText().startsWith("备份文件不存在"));
    }
};

// Runs the tests without a GUI application object.
QTEST_GUILESS_MAIN(TestDataBackup)
#include "tst_databackup.moc"
