#include "RestoreBatch.h"

#include "FileRoutines.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>

#include <filesystem>
#include <set>

#include <unistd.h>

TRestoreBatch::TRestoreBatch() = default;
TRestoreBatch::~TRestoreBatch() = default;

QFileDevice* TRestoreBatch::Stage(const QString& target)
{
    const QString folder = QFileInfo(target).absolutePath();
    if (!QDir().mkpath(folder))
        return nullptr;
    auto file = std::make_unique<QTemporaryFile>(folder + "/.vekora-restore-XXXXXX");
    if (!file->open())
        return nullptr;
    staged_.push_back({std::move(file), target});
    return staged_.back().file.get();
}

bool TRestoreBatch::Finish(qint64 size, const QDateTime& time, const QString& target)
{
    if (staged_.empty())
        return false;
    staged_.back().target = target;
    QTemporaryFile& file = *staged_.back().file;
    // On the disk before it may be renamed into place: after a power cut a
    // renamed file is never one whose bytes were still on their way.
    const bool flushed = file.flush() && file.setFileTime(time, QFileDevice::FileModificationTime)
        && ::fsync(file.handle()) == 0;
    file.close();
    return flushed && file.error() == QFileDevice::NoError && QFileInfo(file.fileName()).size() == size;
}

bool TRestoreBatch::CommitAll()
{
    std::set<QString> folders;
    for (TStaged& entry : staged_) {
        const QFileInfo old(entry.target);
        // Temporary files are private to their owner; a restored file reads
        // like the one it replaces, or like any other new file.
        const QFileDevice::Permissions permissions = old.exists()
            ? old.permissions()
            : QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;
        std::error_code error;
        std::filesystem::rename(QFile::encodeName(entry.file->fileName()).toStdString(),
                                QFile::encodeName(entry.target).toStdString(), error);
        if (error)
            return false;
        entry.file->setAutoRemove(false);
        QFile::setPermissions(entry.target, permissions);
        folders.insert(QFileInfo(entry.target).absolutePath());
    }
    staged_.clear();
    // The new names last as well; the files are in place either way.
    for (const QString& folder : folders)
        SyncToDisk(folder);
    return true;
}
