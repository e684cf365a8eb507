#pragma once

#include <QString>

// The database file as one consistent whole, whatever other connections do
// meanwhile: SQLite's online backup copies every page inside one read
// transaction, so committed rows still waiting in the write-ahead log are in
// the copy and half-written ones are not.
class TDatabaseSnapshot
{
public:
    // Writes a copy of `databaseFile` to `target` (replaced), waiting at
    // most `busyMilliseconds` while another program holds the database.
    // Returns the empty text on success, otherwise why it failed.
    static QString Write(const QString& databaseFile, const QString& target, int busyMilliseconds);

    // Why `databaseFile`, a copy nobody else uses, is not a sound database of
    // this program (it cannot be read, lacks one of the program's tables or
    // fails the integrity check); the empty text when it is one.
    static QString Check(const QString& databaseFile);

    // Folds the write-ahead log of `databaseFile` into the file and lets
    // SQLite remove it, so that a file put in its place is not joined with
    // the old log. Returns the empty text when no log is left, otherwise why
    // (another program still has the database open).
    static QString FoldLog(const QString& databaseFile);

    // The files SQLite keeps beside a database: log, shared memory, journal.
    static QStringList SideFiles(const QString& databaseFile);
};
