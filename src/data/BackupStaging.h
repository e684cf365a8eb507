#pragma once

#include <QString>
#include <QTemporaryDir>

// The folder a backup archives: the files lying directly in the data
// directory, linked (or copied where links are not possible), with the
// database file replaced by a consistent snapshot and SQLite's side files
// (log, shared memory, journal) left out. It lies inside the data directory,
// so links stay on one file system, and is removed with everything in it
// when the object goes.
class TBackupStaging
{
public:
    // `archive` is never taken in, should it lie in the data directory.
    TBackupStaging(const QString& dataDir, const QString& archive);

    // Fills the folder; the empty text on success, otherwise why it failed.
    QString Prepare();
    QString Path() const { return folder_.path(); }

private:
    QString LinkDataFiles(const QString& databaseFile);

    QString dataDir_;
    QString archive_;
    QTemporaryDir folder_;
};
