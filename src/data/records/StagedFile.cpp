/*
 * Writes a copy of a file, or of bytes, into a QTemporaryFile inside the target folder and checks
 * what landed on disk. It then renames the copy over the target on request. The constructors do
 * the writing and record the outcome in ready_. CommitAs renames only a ready copy, then releases
 * it so the temporary object no longer deletes it.
 */
#include "StagedFile.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <filesystem>

namespace {

// Copies go through 65536-byte chunks, so a large file is never held whole in memory.
constexpr qint64 ChunkSize = 1 << 16;

QByteArray ContentHash(QFile& file)
{
    // The hash reads from the start, since after copying the file position sits at the end.
    if (!file.seek(0))
        return {};
    QCryptographicHash hash(QCryptographicHash::Sha256);
    return hash.addData(&file) ? hash.result() : QByteArray();
}

bool CopyContent(QFile& from, QFile& to)
{
    while (!from.atEnd()) {
        const QByteArray chunk = from.read(ChunkSize);
        // An empty chunk is only a failure when the device reports an error.
        if (chunk.isEmpty() && from.error() != QFileDevice::NoError)
            return false;
        if (to.write(chunk) != chunk.size())
            return false;
    }
    return to.flush();
}

} // namespace

TStagedFile::TStagedFile(const QString& source, const QString& folder)
    : copy_(std::make_unique<QTemporaryFile>(folder + "/.vekora-staged-XXXXXX"))
{
    ready_ = Write(source);
}

TStagedFile::TStagedFile(const QByteArray& content, const QString& folder)
    : copy_(std::make_unique<QTemporaryFile>(folder + "/.vekora-staged-XXXXXX"))
{
    ready_ = WriteContent(content);
}

TStagedFile::~TStagedFile() = default;

bool TStagedFile::Write(const QString& source)
{
    QFile from(source);
    if (!QFileInfo(source).isFile() || !from.open(QIODevice::ReadOnly))
        return false;
    if (!copy_->open() || !CopyContent(from, *copy_))
        return false;
    // What reached the disk is read back: a short or garbled copy never
    // takes the place of a good one.
    const bool same = copy_->size() == from.size() && ContentHash(*copy_) == ContentHash(from);
    copy_->close();
    return same && copy_->error() == QFileDevice::NoError;
}

bool TStagedFile::WriteContent(const QByteArray& content)
{
    if (!copy_->open() || copy_->write(content) != content.size() || !copy_->flush())
        return false;
    // The bytes are read back from the file itself and compared with the buffer they came from.
    const bool same = copy_->seek(0) && copy_->readAll() == content;
    copy_->close();
    return same && copy_->error() == QFileDevice::NoError;
}

bool TStagedFile::CommitAs(const QString& target)
{
    if (!ready_)
        return false;
    std::error_code error;
    // The copy already lies in the target's folder, so the rename puts it in place without moving
    // any bytes.
    std::filesystem::rename(QFile::encodeName(copy_->fileName()).toStdString(),
                            QFile::encodeName(target).toStdString(), error);
    if (error)
        return false;
    // Auto-remove is switched off so the destructor leaves the committed file alone. Clearing
    // ready_ makes a repeated CommitAs return false.
    copy_->setAutoRemove(false);
    ready_ = false;
    // Temporary files are private to their owner; a kept copy reads like any other file.
    QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
                                      | QFileDevice::ReadOther);
    return true;
}
