#include "WorkFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString RandomSuffix()
{
    return QString::number(QRandomGenerator::system()->generate64(), 36).right(10);
}

// True while `path` still names the file open as `handle`: a lock file
// that another run removed after taking it over no longer counts.
bool StillNamed(int handle, const QByteArray& path)
{
    struct stat open = {};
    struct stat named = {};
    return ::fstat(handle, &open) == 0 && ::stat(path.constData(), &named) == 0 && open.st_dev == named.st_dev
        && open.st_ino == named.st_ino;
}

} // namespace

TWorkFolder::TWorkFolder(const QString& parent, const QString& prefix)
{
    const QDir folder(parent);
    // A new name each try: a name that is taken, or whose lock went to a
    // clearing run meanwhile, is passed over.
    for (int attempt = 0; attempt < 8; ++attempt) {
        const QString path = folder.absoluteFilePath(prefix + RandomSuffix());
        const int lock = TakeLock(path, true);
        if (lock < 0 && (errno == EEXIST || errno == EWOULDBLOCK))
            continue;
        if (lock < 0)
            break;
        if (::mkdir(QFile::encodeName(path).constData(), 0700) != 0) {
            const int error = errno;
            ::unlink(QFile::encodeName(LockPath(path)).constData());
            ::close(lock);
            errno = error;
            break;
        }
        path_ = path;
        lock_ = lock;
        return;
    }
    systemError_ = errno;
    error_ = QString::fromLocal8Bit(std::strerror(errno));
}

TWorkFolder::TWorkFolder(const QString& path, int lock) : path_(path), lock_(lock)
{
}

TWorkFolder::~TWorkFolder()
{
    if (lock_ < 0)
        return;
    // The lock file goes only with its folder: a folder that could not be
    // removed stays known as a leftover.
    if (!keep_ && (!QFileInfo::exists(path_) || QDir(path_).removeRecursively()))
        ::unlink(QFile::encodeName(LockPath(path_)).constData());
    ::close(lock_);
}

int TWorkFolder::TakeLock(const QString& folder, bool mustBeNew)
{
    const QByteArray path = QFile::encodeName(LockPath(folder));
    const int flags = O_RDWR | O_CREAT | O_CLOEXEC | (mustBeNew ? O_EXCL : 0);
    const int handle = ::open(path.constData(), flags, 0600);
    if (handle < 0)
        return -1;
    if (::flock(handle, LOCK_EX | LOCK_NB) != 0 || !StillNamed(handle, path)) {
        ::close(handle);
        errno = EWOULDBLOCK; // held by another run
        return -1;
    }
    return handle;
}

std::vector<std::unique_ptr<TWorkFolder>> TWorkFolder::Leftovers(const QString& parent, const QString& prefix)
{
    std::vector<std::unique_ptr<TWorkFolder>> leftovers;
    const QDir folder(parent);
    const QFileInfoList entries = folder.entryInfoList({prefix + "*"}, QDir::Dirs | QDir::Files | QDir::Hidden
                                                                           | QDir::System | QDir::NoDotAndDotDot,
                                                        QDir::Name);
    for (const QFileInfo& entry : entries) {
        const QString path = entry.absoluteFilePath();
        if (entry.isDir() && !entry.isSymLink()) {
            const int lock = TakeLock(path, false);
            if (lock >= 0)
                leftovers.push_back(std::unique_ptr<TWorkFolder>(new TWorkFolder(path, lock)));
            continue;
        }
        // A lock file whose folder was never made (or already removed).
        if (!path.endsWith(".lock"))
            continue;
        const QString lockedFolder = path.chopped(int(qstrlen(".lock")));
        if (QFileInfo::exists(lockedFolder))
            continue;
        const int lock = TakeLock(lockedFolder, false);
        if (lock >= 0) {
            ::unlink(QFile::encodeName(path).constData());
            ::close(lock);
        }
    }
    return leftovers;
}
