// vekora --backup and --restore as a nightly job or an administrator runs
// them: refusals, killed runs, full and read-only disks. The program runs as
// its own process; the checks read the installation afterwards.
#include "DM.h"
#include "DataBackup.h"
#include "DatabaseEngine.h"
#include "DosDateTime.h"
#include "FirstFormatArchive.h"
#include "FolderFiles.h"
#include "QXBackupFile.h"
#include "QueryShortcuts.h"
#include "RandomBytes.h"
#include "Session.h"
#include "SmallDisk.h"
#include "TestInstallation.h"
#include "VekoraCommand.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <sqlite3.h>

using namespace FolderFiles;

namespace {

// The program's work files and folders lying in `folder`.
QStringList WorkEntries(const QString& folder)
{
    return QDir(folder).entryList({".vekora-*"}, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

int Places()
{
    return int(QueryNumber(MainDatabaseName, "SELECT COUNT(*) FROM QX_WORK_PLACE_TABLE"));
}

void AddPlaces(int count)
{
    const int first = int(QueryNumber(MainDatabaseName, "SELECT COALESCE(MAX(ROWID), 0) FROM QX_WORK_PLACE_TABLE"));
    TDatabaseEngine::BeginTransaction(MainDatabaseName);
    for (int i = first; i < first + count; ++i)
        TDatabaseEngine::Run(MainDatabaseName, "INSERT INTO QX_WORK_PLACE_TABLE(WORK_PLACE) VALUES(:P)",
                             {{"P", "工地" + QString::number(i) + QString(300, QChar('x'))}});
    TDatabaseEngine::Commit(MainDatabaseName);
}

QString Integrity()
{
    return QueryString(MainDatabaseName, "PRAGMA integrity_check");
}

// True when `archive` is whole: its own component restores it.
bool Restorable(const QString& archive)
{
    QTemporaryDir folder;
    TQXBackupFile file;
    file.OnError = [](int, const QString&) {};
    return file.Restore(archive, folder.path());
}

} // namespace

class TestCommandLineBackup : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TTestInstallation> installation_;
    TVekoraCommand vekora_;

    QString Data() const { return installation_->DataDir(); }
    QString Root() const { return installation_->Root(); }

    int ChangesOf(const QStringList& arguments)
    {
        return vekora_.CountChanges(arguments, VEKORA_KILLAT_LIBRARY, Root() + "/changes");
    }

    bool RunKilledAt(const QStringList& arguments, int moment)
    {
        return vekora_.RunKilledAt(arguments, VEKORA_KILLAT_LIBRARY, moment);
    }

private Q_SLOTS:
    void init()
    {
        installation_ = std::make_unique<TTestInstallation>();
        vekora_ = TVekoraCommand{installation_->SettingsFile()};
        AddPlaces(12);
        Write(Data() + "/B260101000001.jpg", "picture of the truck");
    }

    void cleanup()
    {
        TDatabaseEngine::Disconnect(MainDatabaseName);
        installation_.reset();
    }

    // A backup never writes over the installation's own files; the refusal
    // names the file.
    void backupOntoTheInstallationIsRefused_data()
    {
        QTest::addColumn<QString>("target");
        QTest::newRow("the database") << "data/QXMotraDataBase.sqlite";
        QTest::newRow("a stored picture") << "data/B260101000001.jpg";
        QTest::newRow("a folder inside the data folder") << "data/old/archive";
        QTest::newRow("the settings file") << "settings.ini";
    }

    void backupOntoTheInstallationIsRefused()
    {
        QFETCH(QString, target);
        QVERIFY(QDir().mkpath(Data() + "/old"));
        TDatabaseEngine::Disconnect(MainDatabaseName);
        const TFiles data = Files(Data());
        const QByteArray settings = Content(installation_->SettingsFile());
        const QString path = Root() + "/" + target;
        QCOMPARE(vekora_.Run({"--backup", path}), 1);
        QVERIFY2(vekora_.Output.contains(QDir::toNativeSeparators(path)), qPrintable(vekora_.Output));
        QCOMPARE(Files(Data()), data);
        QCOMPARE(Content(installation_->SettingsFile()), settings);
        QVERIFY(!QFileInfo::exists(Data() + "/old/archive"));
    }

    // The data folder named as the backup folder: the archive goes to its
    // parent, as from the menu.
    void dataFolderAsBackupFolderMeansItsParent()
    {
        QCOMPARE(vekora_.Run({"--backup", Data() + "/"}), 0);
        const QStringList archives = QDir(Root()).entryList({"*备份文件"}, QDir::Files);
        QCOMPARE(archives.size(), 1);
        QVERIFY(Restorable(Root() + "/" + archives.first()));
        QCOMPARE(WorkEntries(Data()), QStringList());
    }

    // An archive of something else, or one whose database name lost a bit,
    // is refused before anything is put in place; no "100%" is printed.
    void restoreRefusesWhatIsNoInstallation_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("said");
        QTest::newRow("another folder's archive") << "foreign" << "没有数据表";
        QTest::newRow("database name with one bit changed") << "flipped" << "备份文件已损坏";
    }

    void restoreRefusesWhatIsNoInstallation()
    {
        QFETCH(QString, kind);
        QFETCH(QString, said);
        const QString archive = Root() + "/archive";
        if (kind == "foreign") {
            // Another folder with a SQLite file of the database's name but none of its tables.
            const QString other = Root() + "/other";
            QVERIFY(QDir().mkpath(other));
            {
                QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "Foreign");
                db.setDatabaseName(other + "/QXMotraDataBase.sqlite");
                QVERIFY(db.open());
                QVERIFY(QSqlQuery(db).exec("CREATE TABLE NOTES(TEXT_LINE TEXT)"));
            }
            QSqlDatabase::removeDatabase("Foreign");
            TQXBackupFile file;
            QVERIFY(file.Backup(other, archive, true));
        } else {
            QCOMPARE(vekora_.Run({"--backup", archive}), 0);
            QByteArray bytes = Content(archive);
            const qsizetype name = bytes.indexOf("QXMotraDataBase");
            QVERIFY(name > 0);
            bytes[name + 3] = char(bytes.at(name + 3) ^ 0x01);
            Write(archive, bytes);
        }
        AddPlaces(5);
        TDatabaseEngine::Disconnect(MainDatabaseName);
        const TFiles data = Files(Data());

        QCOMPARE(vekora_.Run({"--restore", archive}), 1);
        QVERIFY2(vekora_.Output.contains(said), qPrintable(vekora_.Output));
        QVERIFY2(!vekora_.Output.contains("100%"), qPrintable(vekora_.Output));
        QCOMPARE(Files(Data()), data);
        TDatabaseEngine::Connect(MainDatabaseName, Data());
        QCOMPARE(Places(), 17);
    }

    // One bit changed anywhere in an archive refuses it: in the stored
    // (incompressible) data of a picture, or in a picture's name, which would
    // put vehicle 3's picture under vehicle 2's name. Nothing changes.
    void restoreRefusesADamagedArchive_data()
    {
        QTest::addColumn<QString>("damage");
        QTest::addColumn<QString>("said");
        QTest::newRow("bit flipped in a stored block of a picture") << "block" << "B260101000003.jpg";
        QTest::newRow("bit flipped in a picture's name") << "name" << "第4个文件的名字或日期";
    }

    void restoreRefusesADamagedArchive()
    {
        QFETCH(QString, damage);
        QFETCH(QString, said);
        const QByteArray third = RandomBytes(40000, 3);
        Write(Data() + "/B260101000002.jpg", RandomBytes(40000, 2));
        Write(Data() + "/B260101000003.jpg", third);
        const QString archive = Root() + "/archive";
        QCOMPARE(vekora_.Run({"--backup", archive}), 0);
        QByteArray bytes = Content(archive);
        if (damage == "block") {
            const qsizetype stored = bytes.indexOf(third.mid(20000, 64));
            QVERIFY(stored > 0);
            bytes[stored + 7] = char(bytes.at(stored + 7) ^ 0x08);
        } else {
            const qsizetype name = bytes.indexOf("B260101000003.jpg");
            QVERIFY(name > 0);
            bytes[name + 12] = '2';
        }
        Write(archive, bytes);
        AddPlaces(5);
        Write(Data() + "/B260101000002.jpg", "vehicle 2's picture taken later");
        TDatabaseEngine::Disconnect(MainDatabaseName);
        const TFiles data = Files(Data());

        QCOMPARE(vekora_.Run({"--restore", archive}), 1);
        QVERIFY2(vekora_.Output.contains("备份文件已损坏"), qPrintable(vekora_.Output));
        QVERIFY2(vekora_.Output.contains(said), qPrintable(vekora_.Output));
        QVERIFY2(!vekora_.Output.contains("100%"), qPrintable(vekora_.Output));
        QCOMPARE(Files(Data()), data);
        QCOMPARE(WorkEntries(Data()), QStringList());
    }

    // An archive written before archives carried check values restores as it
    // always did.
    void firstFormatArchiveStillRestores()
    {
        const QByteArray picture = RandomBytes(40000, 4);
        TDatabaseEngine::Disconnect(MainDatabaseName);
        const qint32 dosTime = ToDosDateTime(QDateTime(QDate(2025, 11, 20), QTime(18, 30, 0)));
        const QString archive = Root() + "/old-archive";
        Write(archive, FirstFormatArchive::Archive({
                           {"/old/data/QXMotraDataBase.sqlite", Content(TDatabaseEngine::DatabaseFile(Data())), dosTime},
                           {"/old/data/B260101000004.jpg", picture, dosTime},
                       }));
        TDatabaseEngine::Connect(MainDatabaseName, Data());
        AddPlaces(5);
        Write(Data() + "/B260101000004.jpg", "a later picture");
        TDatabaseEngine::Disconnect(MainDatabaseName);

        QCOMPARE(vekora_.Run({"--restore", archive}), 0);
        QCOMPARE(Content(Data() + "/B260101000004.jpg"), picture);
        QCOMPARE(QFileInfo(Data() + "/B260101000004.jpg").lastModified(), FromDosDateTime(dosTime));
        TDatabaseEngine::Connect(MainDatabaseName, Data());
        QCOMPARE(Places(), 12);
        QCOMPARE(Integrity(), QString("ok"));
    }

    // Links leading out of the data folder, and links to nothing, are left
    // out of the archive and named; a link that stays inside is archived.
    void linksOutOfTheDataFolderAreLeftOut()
    {
        const QString outside = Root() + "/outside";
        QVERIFY(QDir().mkpath(outside));
        Write(outside + "/secret.txt", "content that is no part of the installation");
        QVERIFY(QFile::link(outside + "/secret.txt", Data() + "/B260101000009.jpg"));
        QVERIFY(QFile::link("../outside/secret.txt", Data() + "/B260101000008.jpg"));
        QVERIFY(QFile::link(Root() + "/gone.jpg", Data() + "/B260101000007.jpg"));
        QVERIFY(QFile::link("B260101000001.jpg", Data() + "/B260101000006.jpg"));
        const QString archive = Root() + "/archive";

        QCOMPARE(vekora_.Run({"--backup", archive}), 0);
        for (const QString& name : QStringList{"B260101000009.jpg", "B260101000008.jpg", "B260101000007.jpg"})
            QVERIFY2(vekora_.Output.contains(name), qPrintable(vekora_.Output));
        QVERIFY2(!vekora_.Output.contains("B260101000006.jpg"), qPrintable(vekora_.Output));

        QTemporaryDir fresh;
        TDataBackup restore;
        QVERIFY2(restore.Restore(archive, fresh.path()), qPrintable(restore.ErrorText()));
        const TFiles restored = Files(fresh.path());
        QCOMPARE(restored.keys(), (QStringList{"B260101000001.jpg", "B260101000006.jpg", "QXMotraDataBase.sqlite"}));
        QCOMPARE(restored.value("B260101000006.jpg"), QByteArray("picture of the truck"));
    }

    // A backup killed at any moment leaves the earlier archive whole, and the
    // next backup clears what the killed one left.
    void killedBackupLeavesNothingBehind()
    {
        const QString backups = Root() + "/backups";
        QVERIFY(QDir().mkpath(backups));
        const QString archive = backups + "/archive";
        TDatabaseEngine::Disconnect(MainDatabaseName);
        // Counted from where every later run starts: an archive there, the database packed.
        QCOMPARE(vekora_.Run({"--backup", archive}), 0);
        const int changes = ChangesOf({"--backup", archive});
        QVERIFY(changes > 5);
        for (const int moment : TVekoraCommand::KillMoments(changes)) {
            const QString when = QString("killed at %1 of %2").arg(moment).arg(changes);
            QVERIFY2(RunKilledAt({"--backup", archive}, moment), qPrintable(when));
            QVERIFY2(Restorable(archive), qPrintable(when));
            QVERIFY2(WorkEntries(Data()).isEmpty(), qPrintable(when));
            QCOMPARE(vekora_.Run({"--backup", archive}), 0);
            QVERIFY2(WorkEntries(backups).isEmpty(), qPrintable(when));
            QVERIFY2(WorkEntries(Data()).isEmpty(), qPrintable(when));
        }
    }

    // A restore killed at any moment: the next start finds the old
    // installation or the restored one, never a mixture, and nothing else.
    void killedRestoreLeavesTheOldInstallationOrTheNew()
    {
        Write(Data() + "/B260101000002.jpg", "second picture");
        AddPlaces(18);
        const QString archive = Root() + "/archive";
        QCOMPARE(vekora_.Run({"--backup", archive}), 0);
        // The installation as it is now, with a picture added since.
        ExecSql(MainDatabaseName, "DELETE FROM QX_WORK_PLACE_TABLE WHERE ROWID > 12");
        Write(Data() + "/B260101000001.jpg", "the picture replaced");
        QVERIFY(QFile::remove(Data() + "/B260101000002.jpg"));
        Write(Data() + "/B260101000003.jpg", "picture added later");
        TDatabaseEngine::Disconnect(MainDatabaseName);
        const TFiles old = Files(Data());

        const int changes = ChangesOf({"--restore", archive});
        QVERIFY(changes > 5);
        const TFiles restored = Files(Data());
        for (const int moment : TVekoraCommand::KillMoments(changes)) {
            const QString when = QString("killed at %1 of %2").arg(moment).arg(changes);
            QVERIFY(QDir(Data()).removeRecursively() && QDir().mkpath(Data()));
            for (auto file = old.cbegin(); file != old.cend(); ++file)
                Write(Data() + "/" + file.key(), file.value());
            QVERIFY2(RunKilledAt({"--restore", archive}, moment), qPrintable(when));

            TDM start;
            start.Connect();
            const TFiles found = Files(Data());
            QVERIFY2(found == old || found == restored, qPrintable(when + ": " + QStringList(found.keys()).join(", ")));
            QCOMPARE(Places(), found == old ? 12 : 30);
            QCOMPARE(Integrity(), QString("ok"));
            QCOMPARE(WorkEntries(Data()), QStringList());
            TDatabaseEngine::Disconnect(MainDatabaseName);
        }
    }

    // A database another program holds for itself: the backup waits a
    // bounded time, then says why it did not run.
    void exclusivelyHeldDatabaseIsReported()
    {
        TDatabaseEngine::Disconnect(MainDatabaseName);
        sqlite3* holder = nullptr;
        QCOMPARE(sqlite3_open_v2(QFile::encodeName(TDatabaseEngine::DatabaseFile(Data())).constData(), &holder,
                                 SQLITE_OPEN_READWRITE, nullptr),
                 SQLITE_OK);
        const int held = sqlite3_exec(holder, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; "
                                              "DELETE FROM QX_WORK_PLACE_TABLE", nullptr, nullptr, nullptr);
        const int code = held == SQLITE_OK ? vekora_.Run({"--backup", Root() + "/archive"}) : -2;
        sqlite3_exec(holder, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close_v2(holder);
        QCOMPARE(code, 1);
        QVERIFY2(vekora_.Output.contains("独占"), qPrintable(vekora_.Output));
        QVERIFY(!QFileInfo::exists(Root() + "/archive"));
        QCOMPARE(WorkEntries(Root()), QStringList());
    }

    // A data disk with less room than the database: a backup to another
    // disk still runs.
    void nearlyFullDataDiskDoesNotStopABackupElsewhere()
    {
        AddPlaces(3000);
        const auto disk = DataOnSmallDisk(*installation_, 256 * 1024);
        SKIP_WITHOUT_SMALL_DISK(disk);
        const QString archive = Root() + "/archive";
        QCOMPARE(vekora_.Run({"--backup", archive}), 0);
        QVERIFY(Restorable(archive));
    }

    // A read-only data folder can be backed up; a restore into it says why
    // it cannot run.
    void readOnlyDataFolder()
    {
        const QString archive = Root() + "/archive";
        QCOMPARE(vekora_.Run({"--backup", archive}), 0);
        const auto disk = DataOnSmallDisk(*installation_, 1024 * 1024);
        SKIP_WITHOUT_SMALL_DISK(disk);
        QVERIFY(disk->MakeReadOnly());
        const TFiles data = Files(Data());
        const QString again = Root() + "/again";
        QCOMPARE(vekora_.Run({"--backup", again}), 0);
        QVERIFY(Restorable(again));
        QCOMPARE(vekora_.Run({"--restore", archive}), 1);
        QVERIFY2(vekora_.Output.contains("只读"), qPrintable(vekora_.Output));
        QVERIFY2(!vekora_.Output.contains("100%"), qPrintable(vekora_.Output));
        QCOMPARE(Files(Data()), data);
    }

    // A restore that does not fit on the data disk says the disk is full and
    // leaves the installation as it was.
    void fullDiskOnRestoreSaysSo()
    {
        AddPlaces(3000);
        const QString archive = Root() + "/archive";
        QCOMPARE(vekora_.Run({"--backup", archive}), 0);
        ExecSql(MainDatabaseName, "DELETE FROM QX_WORK_PLACE_TABLE WHERE ROWID > 12");
        ExecSql(MainDatabaseName, "VACUUM");
        const auto disk = DataOnSmallDisk(*installation_, 256 * 1024);
        SKIP_WITHOUT_SMALL_DISK(disk);
        const TFiles data = Files(Data());
        QCOMPARE(vekora_.Run({"--restore", archive}), 1);
        QVERIFY2(vekora_.Output.contains("磁盘空间已满"), qPrintable(vekora_.Output));
        QVERIFY2(!vekora_.Output.contains("100%"), qPrintable(vekora_.Output));
        QCOMPARE(Files(Data()), data);
    }

    // A backup disk that fills up: the backup says so and leaves nothing there.
    void fullBackupDiskSaysSo()
    {
        AddPlaces(3000);
        const QString backups = Root() + "/backups";
        QVERIFY(QDir().mkpath(backups));
        TSmallDisk disk(backups, 256 * 1024);
        SKIP_WITHOUT_SMALL_DISK(&disk);
        QCOMPARE(vekora_.Run({"--backup", backups + "/archive"}), 1);
        QVERIFY2(vekora_.Output.contains("磁盘空间已满"), qPrintable(vekora_.Output));
        QCOMPARE(QDir(backups).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
    }
};

QTEST_GUILESS_MAIN(TestCommandLineBackup)
#include "tst_commandlinebackup.moc"
