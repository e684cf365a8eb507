#pragma once

#include <QString>

// The copy of an attached file that is kept in the data directory under the
// id of its record, without extension (the pictures and documents of the
// vehicles). Every change goes through a checked temporary copy, so a failure
// leaves the previous copy as it was.
class TStoredFile
{
public:
    // The copy of record `id` in DataDir.
    explicit TStoredFile(const QString& id);

    QString Path() const { return path_; }
    // False also for an empty id.
    bool Exists() const;

    // Puts a copy of `source` in place of the stored one. False when it could
    // not be done; the stored copy then is what it was before.
    bool StoreFrom(const QString& source) const;
    // True when no copy is left.
    bool Remove() const;
    // Writes a copy to `target`, replacing a file there.
    bool ExportTo(const QString& target) const;
    // A copy under TempDir named `name`, for opening with the desktop's
    // program; empty when it could not be made.
    QString BrowseCopy(const QString& name) const;

    // Copies `from` to `to` through a checked temporary file beside `to`.
    static bool CopySafely(const QString& from, const QString& to);

private:
    QString id_;
    QString path_;
};
