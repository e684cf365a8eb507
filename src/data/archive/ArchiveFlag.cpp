/*
 * Keeps a file's backup record in an extended attribute holding its modification time and size;
 * the flag counts as set unless the stored record equals the file's current one, and clearing
 * writes the current record.
 */
#include "ArchiveFlag.h"

#include <QFile>

#include <sys/stat.h>
#include <sys/xattr.h>

namespace {

constexpr const char* AttributeName = "user.vekora.archived";

// What the record holds: the modification time to the nanosecond and the size.
QByteArray Signature(const QByteArray& path)
{
    struct stat status {};
    if (stat(path.constData(), &status) != 0)
        return {};
    // For example 1700000000 s, 5 ns and 42 bytes give "1700000000.5:42".
    return QByteArray::number(qint64(status.st_mtim.tv_sec)) + '.' + QByteArray::number(qint64(status.st_mtim.tv_nsec))
        + ':' + QByteArray::number(qint64(status.st_size));
}

} // namespace

bool ArchiveFlagIsSet(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    char stored[64];
    const ssize_t size = getxattr(name.constData(), AttributeName, stored, sizeof stored);
    // No attribute, a read error or a record longer than the buffer all count as changed.
    if (size <= 0)
        return true;
    return QByteArray(stored, size) != Signature(name);
}

bool ClearArchiveFlag(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    const QByteArray signature = Signature(name);
    // An empty signature means stat failed, so nothing is written.
    return !signature.isEmpty()
        && setxattr(name.constData(), AttributeName, signature.constData(), size_t(signature.size()), 0) == 0;
}
