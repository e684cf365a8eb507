#include "BackupStaging.h"

#include "DatabaseEngine.h"
#include "DatabaseSnapshot.h"
#include "FileRoutines.h"
#include "QXBackupFile.h"
#include "SettingsStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

const QString WorkPrefix = ".vekora-";
const QString StagingPrefix = ".vekora-backup-";

QString CannotMakeFolder(int systemError, const QString& folder, const QString& reason)
{
    const QString problem = DiskProblemText(systemError, folder);
    return problem.isEmpty() ? "不能建立临时目录: " + QDir::toNativeSeparators(folder) + " (" + reason + ")" : problem;
}

} // namespace

TBackupStaging::TBackupStaging(const QString& dataDir, const QString& archive)
    : dataDir_(QDir(dataDir).absolutePath()),
      archive_(QFileInfo(archive).absoluteFilePath()),
      folder_(QFileInfo(archive_).absolutePath(), StagingPrefix)
{
}

bool TBackupStaging::IsWorkName(const QString& fileName)
{
    return fileName.startsWith(WorkPrefix);
}

void TBackupStaging::RemoveLeftovers(const QString& folder)
{
    // Taken over, and so removed, as they go.
    TWorkFolder::Leftovers(folder, StagingPrefix);
}

QString TBackupStaging::Prepare(int busyMilliseconds)
{
    if (!folder_.IsValid())
        return CannotMakeFolder(folder_.SystemError(), QFileInfo(archive_).absolutePath(), folder_.ErrorText());
    const QString databaseFile = TDatabaseEngine::DatabaseFile(dataDir_);
    const QString snapshot = folder_.FilePath(QFileInfo(databaseFile).fileName());
    const QString problem = TDatabaseSnapshot::Write(databaseFile, snapshot, busyMilliseconds);
    if (!problem.isEmpty())
        return problem;
    files_ = DataFiles(databaseFile);
    files_.prepend(snapshot);
    return {};
}

QStringList TBackupStaging::DataFiles(const QString& databaseFile)
{
    // The live database goes in as its snapshot and its side files not at
    // all; the settings file belongs to this seat, not to the data.
    QStringList left = TDatabaseSnapshot::SideFiles(databaseFile);
    left << databaseFile << SettingsFilePath() << archive_;
    for (QString& path : left)
        path = CanonicalPath(path);
    QStringList files;
    leftOut_.clear();
    const QDir source(dataDir_);
    for (const QFileInfo& file : source.entryInfoList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name)) {
        const QString path = file.absoluteFilePath();
        if (IsWorkName(file.fileName()) || left.contains(CanonicalPath(path)))
            continue;
        if (LeadsOut(file))
            leftOut_ << file.fileName();
        // An older archive kept here would make each archive hold all earlier ones.
        else if (!TQXBackupFile::LooksLikeArchive(path))
            files << path;
    }
    return files;
}

bool TBackupStaging::LeadsOut(const QFileInfo& file) const
{
    if (!file.isSymLink())
        return false;
    // Empty when the link leads nowhere.
    const QString target = file.canonicalFilePath();
    return target.isEmpty() || !target.startsWith(CanonicalPath(dataDir_) + "/");
}
