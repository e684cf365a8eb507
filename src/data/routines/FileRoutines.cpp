/*
 * File and folder helpers for the program's table files: locating the program and temporary
 * folders, copying, removing stray table files, flushing to disk and turning errno values into
 * operator texts. ShellOpen goes through the opener installed by SetShellOpener when there is one,
 * otherwise through QDesktopServices. SyncToDisk calls POSIX open and fsync directly.
 */
#include "FileRoutines.h"

#include "InstallationSchema.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

namespace {

// Empty until SetShellOpener installs a function; installing an empty one brings back the desktop
// path.
std::function<bool(const QString&)> shellOpener;

bool CopyOneFile(const QString& from, const QString& to)
{
    if (!QDir().mkpath(QFileInfo(to).absolutePath()))
        return false;
    // QFile::copy does not overwrite an existing target, so it is removed first; a removal that
    // fails ends the copy with false.
    if (QFileInfo::exists(to) && !QFile::remove(to))
        return false;
    return QFile::copy(from, to);
}

} // namespace

QString ProgramDir()
{
    return QCoreApplication::applicationDirPath() + "/";
}

bool DirExists(const QString& path)
{
    return !path.isEmpty() && QFileInfo(path).isDir();
}

QString CanonicalPath(const QString& path)
{
    const QFileInfo info(path);
    const QString canonical = info.canonicalFilePath();
    // canonicalFilePath is empty for a path that does not exist, hence the cleaned absolute path
    // then.
    return canonical.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonical;
}

QString GetTempDir()
{
    return QDir::tempPath() + "/";
}

void DeleteTableFiles(const QString& dir)
{
    const QDir folder(dir);
    if (dir.isEmpty() || !folder.exists() || !QFileInfo(dir).isReadable())
        return;
    const QStringList tables = AllTableNames();
    // Only files directly in `dir` are looked at; extension and base name are compared
    // upper-cased, so "works.db" counts for a table listed as WORKS.
    for (const QFileInfo& file : folder.entryInfoList(QDir::Files)) {
        const QString extension = file.suffix().toUpper();
        if (extension != "DB" && extension != "MB")
            continue;
        const QString base = file.completeBaseName().toUpper();
        if (file.fileName().toUpper() == "SYS_BACK_TABLE.DB" || !tables.contains(base))
            continue;
        QFile::remove(file.absoluteFilePath());
    }
}

bool CopyFiles(const QString& from, const QString& to)
{
    const QFileInfo source(from);
    // A file copied onto an existing folder lands inside it under its own name; otherwise `to` is
    // the new file's path.
    if (source.isFile())
        return CopyOneFile(from, QFileInfo(to).isDir() ? to + "/" + source.fileName() : to);
    if (!source.isDir() || !QDir().mkpath(to))
        return false;
    const QDir root(from);
    // Hidden files and those in subfolders are included; a subfolder with no files is not
    // re-created, since only file parents are made.
    QDirIterator it(from, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        // The first file that fails stops the copy; files already copied stay.
        if (!CopyOneFile(file, to + "/" + root.relativeFilePath(file)))
            return false;
    }
    return true;
}

bool SyncToDisk(const QString& path)
{
    // O_CLOEXEC keeps the handle from leaking into a started child process.
    const int handle = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (handle < 0)
        return false;
    const bool synced = ::fsync(handle) == 0;
    ::close(handle);
    return synced;
}

QString DiskProblemText(int systemError, const QString& path)
{
    const QString where = QDir::toNativeSeparators(path);
    switch (systemError) {
    case ENOSPC:
    case EDQUOT:
        return "磁盘空间已满,不能写入: " + where;
    case EROFS:
    case EACCES:
    case EPERM:
        return "磁盘或目录是只读的,不能写入: " + where;
    default:
        return {};
    }
}

bool ShellOpen(const QString& path)
{
    if (shellOpener)
        return shellOpener(path);
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

void SetShellOpener(std::function<bool(const QString&)> opener)
{
    shellOpener = std::move(opener);
}
