/*
 * Stores an attached file under its record id: as a file in DataDir, or, on a server connection,
 * as a row handled by TServerStoredFile. Each public method checks the id, then picks the branch
 * through OnServer. File writes go through TStagedFile, so a copy replaces the old one only after
 * it has been written and checked. CopySafely, WriteSafely and ReadWhole also serve callers that
 * have no record id.
 */
#include "StoredFile.h"

#include "DatabaseEngine.h"
#include "ServerStoredFile.h"
#include "StagedFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

bool TStoredFile::ReadWhole(const QString& path, QByteArray& content)
{
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        return false;
    content = file.readAll();
    // A read shorter than the file's size counts as a failure.
    return file.error() == QFileDevice::NoError && content.size() == file.size();
}

TStoredFile::TStoredFile(const QString& id, const QString& databaseName) : id_(id), databaseName_(databaseName)
{
}

bool TStoredFile::OnServer() const
{
    return TDatabaseEngine::IsServer(databaseName_);
}

QString TStoredFile::Path() const
{
    // The id itself is the file name, with no extension.
    return QDir(DataDir).filePath(id_);
}

bool TStoredFile::Exists() const
{
    if (id_.isEmpty())
        return false;
    return OnServer() ? TServerStoredFile::Exists(databaseName_, id_) : QFileInfo(Path()).isFile();
}

QByteArray TStoredFile::Content() const
{
    QByteArray content;
    if (id_.isEmpty())
        return content;
    const bool read = OnServer() ? TServerStoredFile::Read(databaseName_, id_, content) : ReadWhole(Path(), content);
    // Partly read bytes are dropped: a caller gets the whole copy or nothing.
    return read ? content : QByteArray();
}

bool TStoredFile::StoreFrom(const QString& source) const
{
    if (id_.isEmpty())
        return false;
    if (!OnServer())
        return CopySafely(source, Path());
    QByteArray content;
    // The source is read whole before the upsert, so an unreadable source leaves the stored row
    // unchanged.
    return ReadWhole(source, content) && TServerStoredFile::Store(databaseName_, id_, content);
}

bool TStoredFile::Store(const QByteArray& content) const
{
    if (id_.isEmpty())
        return false;
    return OnServer() ? TServerStoredFile::Store(databaseName_, id_, content) : WriteSafely(content, Path());
}

bool TStoredFile::Remove() const
{
    if (id_.isEmpty())
        return true;
    if (OnServer())
        return TServerStoredFile::Remove(databaseName_, id_);
    // A copy that is already gone counts as removed.
    return !QFileInfo(Path()).isFile() || QFile::remove(Path());
}

bool TStoredFile::WriteTo(const QString& target) const
{
    // WriteTo does not check the id itself. ExportTo and BrowseCopy call Exists first, which
    // refuses an empty one.
    if (!OnServer())
        return CopySafely(Path(), target);
    QByteArray content;
    return TServerStoredFile::Read(databaseName_, id_, content) && WriteSafely(content, target);
}

bool TStoredFile::ExportTo(const QString& target) const
{
    return Exists() && WriteTo(target);
}

QString TStoredFile::BrowseCopy(const QString& name) const
{
    const QString target = QDir(TempDir).filePath(name);
    return Exists() && !name.isEmpty() && WriteTo(target) ? target : QString();
}

bool TStoredFile::CopySafely(const QString& from, const QString& to)
{
    const QFileInfo target(to);
    // Copying onto a folder, or a file onto itself, is refused before anything is written.
    if (target.isDir() || QFileInfo(from).absoluteFilePath() == target.absoluteFilePath())
        return false;
    // The staged copy is written in the target's own folder, so the final rename stays within that
    // folder.
    TStagedFile staged(from, target.absolutePath());
    return staged.IsReady() && staged.CommitAs(target.absoluteFilePath());
}

bool TStoredFile::WriteSafely(const QByteArray& content, const QString& to)
{
    const QFileInfo target(to);
    if (target.isDir())
        return false;
    TStagedFile staged(content, target.absolutePath());
    return staged.IsReady() && staged.CommitAs(target.absoluteFilePath());
}
