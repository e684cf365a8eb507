#pragma once

#include <QByteArray>
#include <QString>

#include <memory>

class QTemporaryFile;

// A copy of a file written into a folder under a temporary name and checked
// against its source, waiting to be renamed into its place there. Until it is
// committed nothing else in the folder is touched; an uncommitted copy is
// removed when the object goes.
class TStagedFile
{
public:
    TStagedFile(const QString& source, const QString& folder);
    // A copy of `content` (a file kept elsewhere, read into memory).
    TStagedFile(const QByteArray& content, const QString& folder);
    ~TStagedFile();
    TStagedFile(const TStagedFile&) = delete;
    TStagedFile& operator=(const TStagedFile&) = delete;

    // True when the copy was written whole: same size and content as the source.
    bool IsReady() const { return ready_; }
    // Renames the copy over `target` (a file of the same folder) in one step:
    // `target` is either the old file or the new one, never a half-written
    // one. False, with `target` untouched, when it could not be done.
    bool CommitAs(const QString& target);

private:
    bool Write(const QString& source);
    bool WriteContent(const QByteArray& content);

    std::unique_ptr<QTemporaryFile> copy_;
    bool ready_ = false;
};
