/*
 * Prepares a file to be stored under a record id not known yet: it is staged beside its place in
 * the data directory when files are not on the server, and read into memory when they are.
 */
#include "PendingStoredFile.h"

#include "StagedFile.h"
#include "StoredFile.h"

TPendingStoredFile::TPendingStoredFile(const QString& source, const QString& databaseName)
    : databaseName_(databaseName)
{
    // An empty id is enough to ask where this database keeps its files.
    if (!TStoredFile({}, databaseName_).OnServer()) {
        staged_ = std::make_unique<TStagedFile>(source, DataDir);
        ready_ = staged_->IsReady();
        return;
    }
    ready_ = TStoredFile::ReadWhole(source, content_);
}

TPendingStoredFile::~TPendingStoredFile() = default;

bool TPendingStoredFile::StoreAs(const QString& id)
{
    if (!ready_ || id.isEmpty())
        return false;
    // Cleared before the attempt, so a second call returns false even when this one fails.
    ready_ = false;
    const TStoredFile stored(id, databaseName_);
    return staged_ ? staged_->CommitAs(stored.Path()) : stored.Store(content_);
}
