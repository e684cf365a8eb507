/*
 * Runs a whole backup or restore of a data directory through three parts: TBackupStaging gathers
 * the files and a temporary archive path, TQXBackupFile writes or reads the archive, and
 * TRestoreStaging takes restored files into a work folder and puts them in place together on
 * Commit. Every public run first calls Begin, which clears the error, the left-out list and the
 * stop flag. Progress goes through Report, which turns a false answer from OnProgress into
 * stopped_ and a false return. Failures leave operator text in error_, but a stop leaves it empty,
 * so callers can tell the two apart.
 */
#include "DataBackup.h"

#include "BackupStaging.h"
#include "DatabaseEngine.h"
#include "DatabaseSnapshot.h"
#include "FileRoutines.h"
#include "QXBackupFile.h"
#include "RestoreStaging.h"
#include "SettingsStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <filesystem>

namespace {

// Gives the absolute path with the platform's separators for use in messages. The file need not
// exist.
QString Shown(const QString& path)
{
    return QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
}

// What a failed run of the archive component comes to for the operator: a
// full or read-only disk in those words, anything else as the component said.
QString FailureOf(const TQXBackupFile& file, const QString& folder, const QString& said)
{
    // SystemError is the errno that the component saved when a write failed, so a full or
    // read-only disk is described for `folder` rather than in the component's own words.
    const QString disk = DiskProblemText(file.SystemError(), folder);
    if (!disk.isEmpty())
        return disk;
    // When the component gave no text either, the archive is called invalid.
    return said.isEmpty() ? TQXBackupFile::ErrorText(TQXBackupFile::ecInvalidArchive) : said;
}

// Whether an archived file named `fileName` goes back into `dataDir`: never
// over the settings file, and never a log or journal of the database or a
// work file of the program.
bool Restorable(const QString& fileName, const QString& dataDir)
{
    // Names that the backup staging uses for its own work files are never written back.
    if (TBackupStaging::IsWorkName(fileName))
        return false;
    // The settings file is refused only when it lies directly in this data directory. Names are
    // compared without regard to case.
    const QString settings = CanonicalPath(SettingsFilePath());
    if (QFileInfo(settings).absolutePath() == CanonicalPath(dataDir)
        && QFileInfo(settings).fileName().compare(fileName, Qt::CaseInsensitive) == 0)
        return false;
    // Log, shared-memory and journal files of the database are never restored, so the restored
    // database is not joined with a stale log.
    for (const QString& side : TDatabaseSnapshot::SideFiles(TDatabaseEngine::DatabaseFileName())) {
        if (side.compare(fileName, Qt::CaseInsensitive) == 0)
            return false;
    }
    return true;
}

} // namespace

// No separator is added between `folder` and the rest. The time is kept only to the minute, so two
// backups in the same minute get the same name, and the later one replaces the earlier.
QString TDataBackup::ArchiveName(const QString& folder, const QString& company, const QDateTime& at)
{
    return folder + company + "工程车辆" + at.toString("yyyy-MM-dd hh.mm") + "备份文件";
}

// The archive may not exist yet, so its folder is resolved and the file name appended. Both sides
// are canonical, so a relative path or a link to the data directory is still caught.
QString TDataBackup::TargetProblem(const QString& dataDir, const QString& archive)
{
    const QString data = CanonicalPath(dataDir);
    const QFileInfo target(archive);
    const QString folder = CanonicalPath(target.absolutePath());
    const QString path = folder + "/" + target.fileName();
    if (path == data)
        return "备份文件不能是数据目录本身: " + Shown(archive);
    // The appended '/' keeps a sibling folder such as data2 from counting as inside data.
    if (folder == data || folder.startsWith(data + "/"))
        return "备份文件不能保存在数据目录里,否则会覆盖数据库自己的文件: " + Shown(archive);
    if (path == CanonicalPath(SettingsFilePath()))
        return "备份文件不能是软件的设置文件: " + Shown(archive);
    if (target.isDir())
        return "备份文件的名字是一个目录: " + Shown(archive);
    return {};
}

// A pending restore is settled first; only then are the backup leftovers cleared from both
// folders.
void TDataBackup::Recover(const QString& dataDir, const QString& backupFolder)
{
    TRestoreStaging::Recover(dataDir);
    TBackupStaging::RemoveLeftovers(dataDir);
    if (!backupFolder.isEmpty())
        TBackupStaging::RemoveLeftovers(backupFolder);
}

QString TDataBackup::LeftOutText(const QStringList& leftOut)
{
    if (leftOut.isEmpty())
        return {};
    return "以下链接指向数据目录以外或已失效,没有备份: " + leftOut.join(", ");
}

void TDataBackup::Begin()
{
    error_.clear();
    leftOut_.clear();
    stopped_ = false;
}

// A missing OnProgress never stops a run. Once stopped_ is set, it stays set until the next Begin.
bool TDataBackup::Report(const QString& fileName, int percent)
{
    if (!OnProgress || OnProgress(fileName, percent))
        return true;
    stopped_ = true;
    return false;
}

void TDataBackup::ReportDone()
{
    if (OnProgress)
        OnProgress(QString(), 100);
}

bool TDataBackup::Backup(const QString& dataDir, const QString& archive)
{
    Begin();
    // The first report lets the caller stop before any file is touched.
    if (!Report(QString(), 0))
        return false;
    error_ = TargetProblem(dataDir, archive);
    if (!error_.isEmpty())
        return false;
    // This is the archive's folder. Backup leftovers there are cleared, and disk errors are
    // described for it.
    const QString folder = QFileInfo(archive).absolutePath();
    // A restore left pending is finished by whoever holds the installation's
    // lock, never by a backup that may run beside the program.
    TBackupStaging::RemoveLeftovers(dataDir);
    TBackupStaging::RemoveLeftovers(folder);
    // A backup does not finish a pending restore. It refuses instead, and the lock holder settles
    // the restore.
    if (TRestoreStaging::Running(dataDir)) {
        error_ = "数据目录里的数据恢复还没有完成,不能备份: " + Shown(dataDir);
        return false;
    }
    TBackupStaging staging(dataDir, archive);
    // Prepare waits at most BusyMilliseconds for a database held exclusively elsewhere. Its text
    // is the error, and it is empty on success.
    error_ = staging.Prepare(BusyMilliseconds);
    if (!error_.isEmpty())
        return false;
    leftOut_ = staging.LeftOut();
    if (!Report(QString(), 0))
        return false;

    TQXBackupFile file;
    QString said;
    file.OnError = [&said](int, const QString& text) { said = text; };
    // Percentages from the component are capped at 99, so 100 comes only from ReportDone, after
    // the rename.
    file.OnProgress = [this](const QString& fileName, int percent, bool& cont) {
        cont = Report(QFileInfo(fileName).fileName(), qMin(percent, 99));
    };
    if (!file.BackupFiles(staging.Files(), staging.ArchivePath())) {
        // A stop is not an error. Without text from the component, a write failure is assumed.
        if (!stopped_)
            error_ = FailureOf(file, folder, said.isEmpty() ? TQXBackupFile::ErrorText(TQXBackupFile::ecCannotWriteArchive) : said);
        return false;
    }
    // Whole now: on the disk, it takes its name, replacing an older archive
    // of that name in the same step.
    SyncToDisk(staging.ArchivePath());
    // If the rename fails, the older archive of that name is left as it was.
    std::error_code renamed;
    std::filesystem::rename(QFile::encodeName(staging.ArchivePath()).toStdString(),
                            QFile::encodeName(archive).toStdString(), renamed);
    if (renamed) {
        error_ = "不能写备份的文件: " + Shown(archive) + " (" + QString::fromStdString(renamed.message()) + ")";
        return false;
    }
    // Syncing the folder makes the new directory entry durable as well.
    SyncToDisk(folder);
    ReportDone();
    return true;
}

bool TDataBackup::Restore(const QString& archive, const QString& dataDir)
{
    Begin();
    // This is checked before anything in the data directory is touched.
    if (!QFileInfo(archive).isFile()) {
        error_ = "备份文件不存在: " + archive;
        return false;
    }
    // A restore killed earlier is finished or removed first. If its folder is still there
    // afterwards, this one must not start.
    TRestoreStaging::Recover(dataDir);
    if (TRestoreStaging::Running(dataDir)) {
        error_ = "数据目录里的另一个数据恢复还没有完成: " + Shown(dataDir);
        return false;
    }
    // The live database's log is folded in now, so the files put in place are not joined with the
    // old log. This fails while another program still has the database open.
    error_ = TDatabaseSnapshot::FoldLog(TDatabaseEngine::DatabaseFile(dataDir));
    if (!error_.isEmpty())
        return false;
    TRestoreStaging staging(dataDir);
    if (!staging.IsValid()) {
        error_ = staging.Problem();
        return false;
    }

    TQXBackupFile file;
    // rmAll stages every archived file whatever the dates of the files in place. OnRestoreFile
    // below can only narrow that choice.
    file.RestoreMode = TRestoreMode::rmAll;
    QString said;
    file.OnError = [&said](int, const QString& text) { said = text; };
    file.OnProgress = [this](const QString& fileName, int percent, bool& cont) {
        cont = Report(QFileInfo(fileName).fileName(), qMin(percent, 99));
    };
    file.OnRestoreFile = [&dataDir](QString& target, qint32, bool& doRestore) {
        doRestore = doRestore && Restorable(QFileInfo(target).fileName(), dataDir);
    };
    // Files are written into the staging folder. The data directory stays unchanged until Commit.
    if (!file.Restore(archive, staging.FilesPath())) {
        if (!stopped_)
            error_ = FailureOf(file, dataDir, said);
        return false;
    }
    // The path is empty when the archive held no file with this program's database name.
    const QString database = staging.DatabaseFile();
    if (database.isEmpty()) {
        error_ = "备份文件里没有本软件的数据库文件 " + TDatabaseEngine::DatabaseFileName() + ",不是本软件的数据备份";
        return false;
    }
    // The staged copy is opened read-only, and the required tables and integrity are checked
    // before anything is committed.
    const QString problem = TDatabaseSnapshot::Check(database);
    if (!problem.isEmpty()) {
        error_ = "备份文件里的数据库不能使用: " + problem;
        return false;
    }
    // The last moment a stop changes nothing.
    if (!Report(QString(), 99))
        return false;
    error_ = staging.Commit();
    if (!error_.isEmpty())
        return false;
    ReportDone();
    return true;
}
