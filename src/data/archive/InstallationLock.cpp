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
    // Closing the folder lets go of the lock.
    if (handle_ >= 0)
        ::close(handle_);
}

QString TInstallationLock::InUseMessage(const QString& dataDir)
{
    return "另一个程序正在使用数据库 " + QDir::toNativeSeparators(QDir(dataDir).absolutePath())
        + " (程序窗口、数据导入、数据恢复或数据备份),请等它结束后再试";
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
    handle_ = ::open(QFile::encodeName(dataDir_).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (handle_ < 0) {
        // No data folder: opening the database says so in its own words.
        held_ = true;
        return true;
    }
    if (::flock(handle_, LOCK_EX | LOCK_NB) != 0) {
        const bool taken = errno == EWOULDBLOCK;
        ::close(handle_);
        handle_ = -1;
        if (taken) {
            problem_ = InUseMessage(dataDir_);
            return false;
        }
        // A file system without such locks: the program works as it did
        // before there was one.
        held_ = true;
        return true;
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
