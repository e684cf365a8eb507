#pragma once

#include <QByteArray>
#include <QString>

// The stored copies of attached files on a server installation: one row of
// QX_STORED_FILE per record id, holding the file's bytes, so that every seat
// sees the pictures and documents another seat stored. Failures of the
// engine are answered with false, as the file copies of a data directory are.
class TServerStoredFile
{
public:
    // The statement that makes the table (part of the server schema; it can
    // run again, so an older installation gets the table at start).
    static QString CreateStatement();

    static bool Exists(const QString& databaseName, const QString& id);
    // Puts `content` in place of the stored copy in one statement: on
    // failure the previous copy stays as it was.
    static bool Store(const QString& databaseName, const QString& id, const QByteArray& content);
    // True when no copy is left.
    static bool Remove(const QString& databaseName, const QString& id);
    // The stored bytes into `content`; false when there is no copy or it
    // cannot be read.
    static bool Read(const QString& databaseName, const QString& id, QByteArray& content);
};
