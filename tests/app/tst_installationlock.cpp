// One program at a time writes an installation: commands started while
// another program writes it are refused at once and write nothing, and a
// restore a killed run left is finished before anything else is written.
// The programs run as processes of their own, stopped or killed at chosen
// changes to the file system.
#include "DatabaseEngine.h"
#include "FolderFiles.h"
#include "InstallationLock.h"
#include "QueryShortcuts.h"
#include "Session.h"
#include "SmallDisk.h"
#include "StoppedCommand.h"
#include "TestInstallation.h"
#include "VekoraCommand.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace FolderFiles;

namespace {

const QString InUse = "另一个程序正在使用数据库";

int Count(const QString& table)
{
    return int(QueryNumber(MainDatabaseName, "SELECT COUNT(*) FROM " + table));
}

void AddPlaces(int count)
{
    const int first = Count("QX_WORK_PLACE_TABLE");
    TDatabaseEngine::BeginTransaction(MainDatabaseName);
    for (int i = first; i < first + count; ++i)
        TDatabaseEngine::Run(MainDatabaseName, "INSERT INTO QX_WORK_PLACE_TABLE(WORK_PLACE) VALUES(:P)",
                             {{"P", "工地" + QString::number(i)}});
    TDatabaseEngine::Commit(MainDatabaseName);
}

// The restore work folders of `dataDir` that carry their commit mark: a
// restore killed after it decided to replace the installation.
QStringList MarkedRestores(const QString& dataDir)
{
    QStringList marked;
    const QDir data(dataDir);
    for (const QString& name : data.entryList({".vekora-restore-*"}, QDir::Dirs | QDir::Hidden)) {
        if (QFileInfo::exists(data.filePath(name + "/COMMIT")))
            marked << name;
    }
    return marked;
}

} // namespace

class TestInstallationLock : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TTestInstallation> installation_;
    TVekoraCommand vekora_;

    QString Data() const { return installation_->DataDir(); }
    QString Root() const { return installation_->Root(); }

    QString WriteFile(const QString& name, const QString& text) const
    {
        const QString path = Root() + "/" + name;
        Write(path, text.toUtf8());
        return path;
    }

    // A file of `count` departments named `prefix`1 … `prefix`count.
    QString Departments(const QString& prefix, int count = 1) const
    {
        QString csv = "部门名称\n";
        for (int i = 1; i <= count; ++i)
            csv += prefix + QString::number(i) + "\n";
        return WriteFile(prefix + ".csv", csv);
    }

    int DepartmentsNamed(const QString& prefix)
    {
        TDatabaseEngine::Connect(MainDatabaseName, Data());
        const int found = int(QueryNumber(MainDatabaseName,
                                          "SELECT COUNT(*) FROM SYS_COMPANY_TABLE WHERE COMPANY_NAME LIKE :P",
                                          {{"P", prefix + "%"}}));
        TDatabaseEngine::Disconnect(MainDatabaseName);
        return found;
    }

    // An archive of the installation with `places` work places; the
    // installation is left with 12.
    QString ArchiveWithPlaces(int places)
    {
        AddPlaces(places - 12);
        const QString archive = Root() + "/archive";
        if (vekora_.Run({"--backup", archive}) != 0)
            return {};
        ExecSql(MainDatabaseName, "DELETE FROM QX_WORK_PLACE_TABLE WHERE ROWID > 12");
        TDatabaseEngine::Disconnect(MainDatabaseName);
        return archive;
    }

    // Every writing command, started while another program writes the
    // installation: refused at once with the same words, exit 1.
    void ExpectWritersRefused(const QString& archive)
    {
        const QString departments = Departments("并行部门");
        const QList<QStringList> writers{{"--import", "departments", departments}, {"--restore", archive}};
        for (const QStringList& writer : writers) {
            QCOMPARE(vekora_.Run(writer), 1);
            QVERIFY2(vekora_.Output.contains(InUse), qPrintable(writer.first() + ": " + vekora_.Output));
            QVERIFY2(!vekora_.Output.contains("database is locked"), qPrintable(vekora_.Output));
            QVERIFY2(!vekora_.Output.contains("已写入"), qPrintable(vekora_.Output));
        }
    }

private Q_SLOTS:
    void init()
    {
        installation_ = std::make_unique<TTestInstallation>();
        vekora_ = TVekoraCommand{installation_->SettingsFile()};
        AddPlaces(12);
    }

    void cleanup()
    {
        TDatabaseEngine::Disconnect(MainDatabaseName);
        installation_.reset();
    }

    // An import started while a restore is under way is refused and writes
    // nothing; the restore ends as it would alone.
    void restoreUnderWayRefusesOtherWriters()
    {
        const QString archive = ArchiveWithPlaces(30);
        QVERIFY(!archive.isEmpty());
        const int changes = vekora_.CountChanges({"--restore", archive}, VEKORA_KILLAT_LIBRARY, Root() + "/changes");
        QVERIFY(changes > 4);
        TDatabaseEngine::Connect(MainDatabaseName, Data());
        ExecSql(MainDatabaseName, "DELETE FROM QX_WORK_PLACE_TABLE WHERE ROWID > 12");
        TDatabaseEngine::Disconnect(MainDatabaseName);

        TStoppedCommand restore(vekora_, VEKORA_KILLAT_LIBRARY, changes / 2, {"--restore", archive});
        QVERIFY(restore.WaitUntilStopped());
        ExpectWritersRefused(archive);
        QCOMPARE(restore.Finish(), 0);
        QVERIFY2(restore.Output.contains("备份的数据库文件已成功恢复"), qPrintable(restore.Output));

        QCOMPARE(DepartmentsNamed("并行部门"), 0);
        TDatabaseEngine::Connect(MainDatabaseName, Data());
        QCOMPARE(Count("QX_WORK_PLACE_TABLE"), 30);
    }

    // While an import writes, a second import and a restore are refused; the
    // first import writes its rows once.
    void importUnderWayRefusesOtherWriters()
    {
        const QString archive = ArchiveWithPlaces(30);
        QVERIFY(!archive.isEmpty());
        const QString first = Departments("先导部门", 50);
        TStoppedCommand import(vekora_, VEKORA_KILLAT_LIBRARY, 1, {"--import", "departments", first});
        QVERIFY(import.WaitUntilStopped());
        ExpectWritersRefused(archive);
        QCOMPARE(import.Finish(), 0);
        QVERIFY2(import.Output.contains("已写入 50 行"), qPrintable(import.Output));
        QCOMPARE(DepartmentsNamed("先导部门"), 50);
        QCOMPARE(DepartmentsNamed("并行部门"), 0);
        TDatabaseEngine::Connect(MainDatabaseName, Data());
        QCOMPARE(Count("QX_WORK_PLACE_TABLE"), 12);
    }

    // A demo is not made into a folder another program holds.
    void demoIntoAHeldFolderIsRefused()
    {
        const QString folder = Root() + "/demo";
        QVERIFY(QDir().mkpath(folder));
        TInstallationLock holder(folder);
        QVERIFY(holder.Acquire());
        TVekoraCommand demo{folder + "/vekora.ini"};
        QCOMPARE(demo.Run({"--demo", folder, "--scale", "0.01"}), 1);
        QVERIFY2(demo.Output.contains(InUse), qPrintable(demo.Output));
        QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
    }

    // A restore killed after its commit mark is finished before an import
    // writes anything: the rows imported stay, in the database and in the
    // next backup.
    void pendingRestoreIsFinishedBeforeAnImport()
    {
        const QString archive = ArchiveWithPlaces(30);
        QVERIFY(!archive.isEmpty());
        const TFiles old = Files(Data());
        const int changes = vekora_.CountChanges({"--restore", archive}, VEKORA_KILLAT_LIBRARY, Root() + "/changes");
        QVERIFY(changes > 4);
        int pending = 0;
        for (int moment = 1; moment <= changes; ++moment) {
            const QString when = QString("killed at %1 of %2").arg(moment).arg(changes);
            QVERIFY(QDir(Data()).removeRecursively() && QDir().mkpath(Data()));
            for (auto file = old.cbegin(); file != old.cend(); ++file)
                Write(Data() + "/" + file.key(), file.value());
            QVERIFY2(vekora_.RunKilledAt({"--restore", archive}, VEKORA_KILLAT_LIBRARY, moment), qPrintable(when));
            if (MarkedRestores(Data()).isEmpty())
                continue;
            ++pending;
            const QString prefix = "恢复后部门" + QString::number(moment) + "-";
            QCOMPARE(vekora_.Run({"--import", "departments", Departments(prefix, 5)}), 0);
            QCOMPARE(MarkedRestores(Data()), QStringList());
            const QString again = Root() + "/again";
            QCOMPARE(vekora_.Run({"--backup", again}), 0);

            TDatabaseEngine::Connect(MainDatabaseName, Data());
            QCOMPARE(Count("QX_WORK_PLACE_TABLE"), 30);
            TDatabaseEngine::Disconnect(MainDatabaseName);
            QCOMPARE(DepartmentsNamed(prefix), 5);
            // The next backup holds them too: restored into a new installation.
            TTestInstallation other(false);
            TVekoraCommand restoreElsewhere{other.SettingsFile()};
            QCOMPARE(restoreElsewhere.Run({"--restore", again}), 0);
            TDatabaseEngine::Connect(MainDatabaseName, other.DataDir());
            QCOMPARE(int(QueryNumber(MainDatabaseName,
                                     "SELECT COUNT(*) FROM SYS_COMPANY_TABLE WHERE COMPANY_NAME LIKE :P",
                                     {{"P", prefix + "%"}})),
                     5);
            TDatabaseEngine::Disconnect(MainDatabaseName);
            qputenv("VEKORA_SETTINGS", installation_->SettingsFile().toLocal8Bit());
        }
        QVERIFY2(pending > 0, "no kill left a marked restore behind");
    }

    // A disk that fills up during an import: nothing is written, and the
    // report says the disk is full, with and without --accept-partial.
    void fullDiskDuringAnImportWritesNothing_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::newRow("all or nothing") << QStringList();
        QTest::newRow("accept partial") << QStringList{"--accept-partial"};
    }

    void fullDiskDuringAnImportWritesNothing()
    {
        QFETCH(QStringList, options);
        TDatabaseEngine::Disconnect(MainDatabaseName);
        QCOMPARE(vekora_.Run({"--import", "departments", WriteFile("d.csv", "部门名称\n车队\n")}), 0);
        QCOMPARE(vekora_.Run({"--import", "money-types", WriteFile("m.csv", "帐款类别\n运费收入\n")}), 0);
        QString ledger = "帐款日期,类别,帐款类别,帐款名称,帐款金额,部门名称,备注\n";
        for (int i = 1; i <= 30000; ++i)
            ledger += QString("2026-04-01,收入,运费收入,运费,%1,车队,满盘第%1行\n").arg(i);
        const QString file = WriteFile("ledger.csv", ledger);
        const auto disk = DataOnSmallDisk(*installation_, 512 * 1024);
        SKIP_WITHOUT_SMALL_DISK(disk);
        QCOMPARE(vekora_.Run(QStringList{"--import", "ledger", file} + options), 1);
        QVERIFY2(vekora_.Output.contains("磁盘空间已满,数据不能保存"), qPrintable(vekora_.Output.left(2000)));
        QVERIFY2(vekora_.Output.contains("没有写入任何资料"), qPrintable(vekora_.Output.right(2000)));
        TDatabaseEngine::Connect(MainDatabaseName, Data());
        QCOMPARE(Count("QX_INTO_OUT_MONEY_TABLE"), 0);
        QCOMPARE(QueryString(MainDatabaseName, "PRAGMA integrity_check"), QString("ok"));
    }
};

QTEST_GUILESS_MAIN(TestInstallationLock)
#include "tst_installationlock.moc"
