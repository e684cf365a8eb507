#pragma once

#include "DatabaseEngine.h"
#include "FolderFiles.h"
#include "Session.h"
#include "TestInstallation.h"

#include <QProcess>
#include <QString>

#include <memory>

#include <unistd.h>

// A small tmpfs mounted over a folder for as long as the object lives, as a
// full or read-only disk. Mounting needs root; Mounted() is false otherwise.
class TSmallDisk
{
public:
    TSmallDisk(const QString& folder, qint64 bytes) : folder_(folder)
    {
        if (::geteuid() != 0)
            return;
        mounted_ = QProcess::execute("mount", {"-t", "tmpfs", "-o", "size=" + QString::number(bytes), "tmpfs", folder})
            == 0;
    }
    ~TSmallDisk()
    {
        if (mounted_)
            QProcess::execute("umount", {"-l", folder_});
    }
    TSmallDisk(const TSmallDisk&) = delete;
    TSmallDisk& operator=(const TSmallDisk&) = delete;

    bool Mounted() const { return mounted_; }
    bool MakeReadOnly() { return QProcess::execute("mount", {"-o", "remount,ro", folder_}) == 0; }

private:
    QString folder_;
    bool mounted_ = false;
};

// The data directory of `installation` moved onto a small disk with `spare`
// bytes free beyond its files; the main connection is closed first.
inline std::unique_ptr<TSmallDisk> DataOnSmallDisk(const TTestInstallation& installation, qint64 spare)
{
    TDatabaseEngine::Disconnect(MainDatabaseName);
    const QString data = installation.DataDir();
    const FolderFiles::TFiles files = FolderFiles::Files(data);
    qint64 size = 0;
    for (const QByteArray& bytes : files)
        size += (bytes.size() + 4095) / 4096 * 4096;
    auto disk = std::make_unique<TSmallDisk>(data, size + spare);
    if (!disk->Mounted())
        return disk;
    for (auto file = files.cbegin(); file != files.cend(); ++file)
        FolderFiles::Write(data + "/" + file.key(), file.value());
    return disk;
}

#define SKIP_WITHOUT_SMALL_DISK(disk)                                                                                  \
    if (!(disk)->Mounted())                                                                                            \
    QSKIP("a small tmpfs can only be mounted by root")
