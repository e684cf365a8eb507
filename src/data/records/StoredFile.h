#pragma once

#include "Session.h"

#include <QByteArray>
#include <QString>

// The stored copy of an attached file, kept under the id of its record (the
// pictures and documents of the vehicles). An SQLite installation keeps it
// as a file without extension in the data directory; a server installation
// keeps it in the database, where every seat finds it. Every change is made
// whole or not at all: a failure leaves the previous copy as it was.
class TStoredFile
{
public:
    // The copy of record `id` of the installation connected as `databaseName`.
    explicit TStoredFile(const QString& id, const QString& databaseName = MainDatabaseName);

    // False also for an empty id.
    bool Exists() const;
    // The stored bytes; empty when there is no copy or it cannot be read.
    QByteArray Content() const;

    // Puts a copy of `source` in place of the stored one. False when it could
    // not be done; the stored copy then is what it was before.
    bool StoreFrom(const QString& source) const;
    // Puts `content` in place of the stored copy, likewise.
    bool Store(const QByteArray& content) const;
    // True when no copy is left.
    bool Remove() const;
    // Writes a copy to `target`, replacing a file there.
    bool ExportTo(const QString& target) const;
    // A copy under TempDir named `name`, for opening with the desktop's
    // program; empty when it could not be made.
    QString BrowseCopy(const QString& name) const;

    // Copies `from` to `to` through a checked temporary file beside `to`.
    static bool CopySafely(const QString& from, const QString& to);
    // The whole content of a file, checked against its size; false when it
    // cannot be read whole.
    static bool ReadWhole(const QString& path, QByteArray& content);
    // Writes `content` to `to` the same way.
    static bool WriteSafely(const QByteArray& content, const QString& to);

private:
    friend class TPendingStoredFile;

    bool OnServer() const;
    // The file of the copy in the data directory (SQLite installations).
    QString Path() const;
    bool WriteTo(const QString& target) const;

    QString id_;
    QString databaseName_;
};
