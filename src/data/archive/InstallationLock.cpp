#include "InstallationLock.h"

#include "DataBackup.h"
#include "DatabaseEngine.h"
#include "RestoreStaging.h"

#include <QDir>
#include <QFile>

#include <cerrno>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

TInstallationLock::TInstallationLock(const QString& location)
{
    if (!TDatabaseEngine::IsServerLocation(location))
        dataDir_ = QDir(location).absolutePath();
}

TInstallationLock::~TInstallationLock()
{
    // Closing the file lets go of the lock; the file stays for the next one.
    if (handle_ >= 0)
        ::close(handle_);
}

QString TInstallationLock::InUseMessage(const QString& dataDir)
{
    return "另一个程序正在使用数据库 " + QDir::toNativeSeparators(QDir(dataDir).absolutePath())
        + " (程序窗口、数据导入、数据恢复或数据备份),请等它结束后再试";
}

int TInstallationLock::OpenLockFile() const
{
    const QByteArray path = QFile::encodeName(TDatabaseEngine::LockFile(dataDir_));
    const int handle = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (handle >= 0)
        return handle;
    // A folder this user may only read: an flock needs no write access.
    const int error = errno;
    const int readOnly = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    if (readOnly < 0)
        errno = error;
    return readOnly;
}

bool TInstallationLock::Acquire()
{
    if (held_)
        return true;
    problem_.clear();
    if (dataDir_.isEmpty()) {
        held_ = true;
        return true;
    }
    handle_ = OpenLockFile();
    if (handle_ < 0) {
        // No lock file can be made (a read-only or missing folder, a full
        // disk): nothing can be written there either, and whatever tries
        // says why in its own words.
        held_ = true;
        return true;
    }
    if (::flock(handle_, LOCK_EX | LOCK_NB) != 0) {
        ::close(handle_);
        handle_ = -1;
        problem_ = InUseMessage(dataDir_);
        return false;
    }
    TDataBackup::Recover(dataDir_);
    // No restore runs beside the holder: a folder still there is one that
    // could not be put in place, and the old database must not be written.
    if (TRestoreStaging::Running(dataDir_)) {
        ::close(handle_);
        handle_ = -1;
        problem_ = "数据目录 " + QDir::toNativeSeparators(dataDir_)
            + " 里上次的数据恢复没有完成,也不能自动完成(数据目录能否写入?),现在不能使用数据库";
        return false;
    }
    held_ = true;
    return true;
}
