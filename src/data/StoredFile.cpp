/*
 * Manages the copy of a record's file that is stored in DataDir under the record's id. Every copy
 * goes through CopySafely, which stages the data beside the target and puts it in place only once
 * staging is ready.
 */
#include "StoredFile.h"

#include "Session.h"
#include "StagedFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

TStoredFile::TStoredFile(const QString& id) : id_(id), path_(QDir(DataDir).filePath(id))
{
}

bool TStoredFile::Exists() const
{
    // With an empty id the path would name DataDir itself, so it never counts as a stored copy.
    return !id_.isEmpty() && QFileInfo(path_).isFile();
}

bool TStoredFile::StoreFrom(const QString& source) const
{
    return !id_.isEmpty() && CopySafely(source, path_);
}

bool TStoredFile::Remove() const
{
    // Nothing to remove counts as success.
    return !Exists() || QFile::remove(path_);
}

bool TStoredFile::ExportTo(const QString& target) const
{
    return Exists() && CopySafely(path_, target);
}

QString TStoredFile::BrowseCopy(const QString& name) const
{
    const QString target = QDir(TempDir).filePath(name);
    // Empty when there is no stored copy, the name is empty or the copy fails.
    return Exists() && !name.isEmpty() && CopySafely(path_, target) ? target : QString();
}

bool TStoredFile::CopySafely(const QString& from, const QString& to)
{
    const QFileInfo target(to);
    // Refuses a folder as the target and a copy of a file onto itself.
    if (target.isDir() || QFileInfo(from).absoluteFilePath() == target.absoluteFilePath())
        return false;
    TStagedFile staged(from, target.absolutePath());
    return staged.IsReady() && staged.CommitAs(target.absoluteFilePath());
}
