#include "BackupStaging.h"

#include "DatabaseEngine.h"
#include "DatabaseSnapshot.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <filesystem>
#include <system_error>

namespace {

bool LinkOrCopy(const QString& from, const QString& to)
{
    std::error_code error;
    std::filesystem::create_hard_link(QFile::encodeName(from).toStdString(), QFile::encodeName(to).toStdString(),
                                      error);
    if (!error)
        return true;
    return QFile::copy(from, to);
}

} // namespace

TBackupStaging::TBackupStaging(const QString& dataDir, const QString& archive)
    : dataDir_(QDir(dataDir).absolutePath()),
      archive_(QFileInfo(archive).absoluteFilePath()),
      folder_(dataDir_ + "/.vekora-backup-XXXXXX")
{
}

QString TBackupStaging::Prepare()
{
    if (!folder_.isValid())
        return "不能建立临时目录: " + folder_.errorString();
    const QString databaseFile = TDatabaseEngine::DatabaseFile(dataDir_);
    const QString problem = LinkDataFiles(databaseFile);
    if (!problem.isEmpty())
        return problem;
    return TDatabaseSnapshot::Write(databaseFile, folder_.filePath(QFileInfo(databaseFile).fileName()));
}

QString TBackupStaging::LinkDataFiles(const QString& databaseFile)
{
    QStringList skipped = TDatabaseSnapshot::SideFiles(databaseFile);
    skipped << databaseFile << archive_;
    const QDir source(dataDir_);
    const QStringList names = source.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    for (const QString& name : names) {
        const QString path = source.absoluteFilePath(name);
        if (skipped.contains(path))
            continue;
        if (!LinkOrCopy(path, folder_.filePath(name)))
            return "不能读文件: " + path;
    }
    return {};
}
