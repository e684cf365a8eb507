#include "RestoreStaging.h"

#include "DatabaseEngine.h"
#include "DatabaseSnapshot.h"
#include "FileRoutines.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include <fcntl.h>
#include <unistd.h>

namespace {

const QString Prefix = ".vekora-restore-";
const QString FilesFolder = "files";
const QString CommitMark = "COMMIT";

constexpr QDir::Filters FileEntries = QDir::Files | QDir::Hidden | QDir::System;

bool Rename(const QString& from, const QString& to)
{
    std::error_code error;
    std::filesystem::rename(QFile::encodeName(from).toStdString(), QFile::encodeName(to).toStdString(), error);
    if (error)
        errno = error.value();
    return !error;
}

// The mark is written under another name and renamed: it exists whole, on
// the disk, or not at all.
bool MakeMark(const QString& folder)
{
    const QString mark = folder + "/" + CommitMark;
    const QByteArray draft = QFile::encodeName(mark + ".new");
    const int handle = ::open(draft.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (handle < 0)
        return false;
    const bool written = ::write(handle, "restore\n", 8) == 8 && ::fsync(handle) == 0;
    const int error = errno;
    ::close(handle);
    errno = error;
    return written && Rename(mark + ".new", mark) && SyncToDisk(folder);
}

} // namespace

TRestoreStaging::TRestoreStaging(const QString& dataDir)
    : dataDir_(QDir(dataDir).absolutePath()), folder_(dataDir_, Prefix)
{
    if (folder_.IsValid() && !QDir().mkdir(FilesPath()))
        filesError_ = errno;
}

QString TRestoreStaging::Problem() const
{
    const int error = folder_.IsValid() ? filesError_ : folder_.SystemError();
    const QString problem = DiskProblemText(error, dataDir_);
    if (!problem.isEmpty())
        return problem;
    return "不能在数据目录里建立临时目录: " + QDir::toNativeSeparators(dataDir_) + " ("
        + QString::fromLocal8Bit(std::strerror(error)) + ")";
}

QString TRestoreStaging::DatabaseFile() const
{
    const QDir files(FilesPath());
    for (const QString& name : files.entryList(FileEntries)) {
        if (name.compare(TDatabaseEngine::DatabaseFileName(), Qt::CaseInsensitive) == 0)
            return files.absoluteFilePath(name);
    }
    return {};
}

QString TRestoreStaging::TargetName(const QString& name) const
{
    if (name.compare(TDatabaseEngine::DatabaseFileName(), Qt::CaseInsensitive) == 0)
        return TDatabaseEngine::DatabaseFileName();
    // Older archives hold their names in lower case: they go back over the
    // file of the same name whatever its case.
    const QDir data(dataDir_);
    if (data.exists(name))
        return name;
    for (const QString& present : data.entryList(FileEntries)) {
        if (present.compare(name, Qt::CaseInsensitive) == 0)
            return present;
    }
    return name;
}

QString TRestoreStaging::Commit()
{
    const QDir files(FilesPath());
    // A file never takes the place of a folder of the data directory.
    for (const QString& name : files.entryList(FileEntries)) {
        if (QFileInfo(QDir(dataDir_).absoluteFilePath(TargetName(name))).isDir())
            return "备份文件里的文件 " + name + " 与数据目录里的目录同名,不能恢复";
    }
    for (const QString& name : files.entryList(FileEntries)) {
        const QString target = TargetName(name);
        if (target != name && !Rename(files.absoluteFilePath(name), files.absoluteFilePath(target)))
            return "不能改变临时文件的名字: " + QDir::toNativeSeparators(files.absoluteFilePath(name));
        // A restored file reads like the one it replaces.
        const QFileInfo old(QDir(dataDir_).absoluteFilePath(target));
        if (old.exists())
            QFile::setPermissions(files.absoluteFilePath(target), old.permissions());
    }
    // Side files left by reading the copy never go along with it.
    for (const QString& side : TDatabaseSnapshot::SideFiles(files.absoluteFilePath(TDatabaseEngine::DatabaseFileName())))
        QFile::remove(side);
    if (!SyncToDisk(FilesPath()) || !MakeMark(folder_.Path())) {
        const QString problem = DiskProblemText(errno, dataDir_);
        return problem.isEmpty() ? "不能写入数据目录: " + QDir::toNativeSeparators(dataDir_) : problem;
    }
    if (!MoveIntoPlace(folder_, dataDir_)) {
        // Finished by the next start or restore.
        folder_.Keep();
        return "恢复的文件没有全部放回数据目录 " + QDir::toNativeSeparators(dataDir_) + ",下次启动程序时会自动完成";
    }
    return {};
}

bool TRestoreStaging::MoveIntoPlace(const TWorkFolder& folder, const QString& dataDir)
{
    const QDir files(folder.FilePath(FilesFolder));
    const QStringList names = files.entryList(FileEntries);
    const QString databaseFile = TDatabaseEngine::DatabaseFile(dataDir);
    // An old log or journal beside the restored database would be read as its own.
    if (names.contains(TDatabaseEngine::DatabaseFileName())) {
        for (const QString& side : TDatabaseSnapshot::SideFiles(databaseFile))
            QFile::remove(side);
    }
    bool moved = true;
    for (const QString& name : names)
        moved = Rename(files.absoluteFilePath(name), QDir(dataDir).absoluteFilePath(name)) && moved;
    SyncToDisk(dataDir);
    return moved;
}

void TRestoreStaging::Recover(const QString& dataDir)
{
    for (const std::unique_ptr<TWorkFolder>& leftover : TWorkFolder::Leftovers(dataDir, Prefix)) {
        const bool marked = QFileInfo::exists(leftover->FilePath(CommitMark));
        if (marked && !MoveIntoPlace(*leftover, dataDir))
            leftover->Keep();
    }
    // Older versions wrote each file beside its target under a temporary name.
    const QDir data(dataDir);
    for (const QFileInfo& file : data.entryInfoList({Prefix + "*"}, FileEntries)) {
        if (!file.fileName().endsWith(".lock"))
            QFile::remove(file.absoluteFilePath());
    }
}

bool TRestoreStaging::Running(const QString& dataDir)
{
    return !QDir(dataDir).entryList({Prefix + "*"}, QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty();
}
