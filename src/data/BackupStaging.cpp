#include "BackupStaging.h"

#include "DatabaseEngine.h"
#include "DatabaseSnapshot.h"
#include "FileRoutines.h"
#include "QXBackupFile.h"
#include "SettingsStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>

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
    if (!QDir().mkdir(FilesPath()))
        return CannotMakeFolder(errno, FilesPath(), QString::fromLocal8Bit(std::strerror(errno)));
    const QString databaseFile = TDatabaseEngine::DatabaseFile(dataDir_);
    const QString problem = LinkDataFiles(databaseFile);
    if (!problem.isEmpty())
        return problem;
    return TDatabaseSnapshot::Write(databaseFile, FilesPath() + "/" + QFileInfo(databaseFile).fileName(),
                                    busyMilliseconds);
}

QString TBackupStaging::LinkDataFiles(const QString& databaseFile)
{
    // The live database goes in as its snapshot and its side files not at
    // all; the settings file belongs to this seat, not to the data.
    QStringList left = TDatabaseSnapshot::SideFiles(databaseFile);
    left << databaseFile << SettingsFilePath() << archive_;
    for (QString& path : left)
        path = CanonicalPath(path);
    const QDir source(dataDir_);
    const QStringList names = source.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    for (const QString& name : names) {
        const QString path = source.absoluteFilePath(name);
        // An older archive kept here would make each archive hold all earlier ones.
        if (IsWorkName(name) || left.contains(CanonicalPath(path)) || TQXBackupFile::LooksLikeArchive(path))
            continue;
        // A link, not a copy: whatever disk the data lies on, nothing is
        // copied before it goes into the archive.
        if (!QFile::link(path, FilesPath() + "/" + name))
            return "不能读文件: " + QDir::toNativeSeparators(path);
    }
    return {};
}
