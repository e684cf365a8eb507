#pragma once

#include "WorkFolder.h"

#include <QString>
#include <QStringList>

class QFileInfo;

// What a backup archives: the files lying directly in the data directory,
// with a consistent snapshot of the database in place of the live file. The
// snapshot is made in a work folder beside the archive, so on the archive's
// disk: a full data disk or a read-only data folder does not stop a backup,
// and the data folder gets nothing of it. Left out are SQLite's side files
// (log, shared memory, journal), the settings file, backup archives kept in
// the data directory and the program's own work files. A backup stays inside
// the installation: a symbolic link whose target lies outside the data
// directory, or that leads nowhere, is left out too, and named in LeftOut; a
// link to a file inside it is archived with that file's content. The archive
// is written in the work folder too and only renamed into place once whole.
//
// The work folder goes with the object; one left by a killed backup is
// removed by RemoveLeftovers.
class TBackupStaging
{
public:
    TBackupStaging(const QString& dataDir, const QString& archive);

    // Makes the snapshot, waiting at most `busyMilliseconds` for a database
    // that another program holds, and lists the files; the empty text on
    // success, otherwise why it failed.
    QString Prepare(int busyMilliseconds);
    // The files to archive, in order.
    const QStringList& Files() const { return files_; }
    // The names of the links left out because they lead out of the data
    // directory or to nothing, in order.
    const QStringList& LeftOut() const { return leftOut_; }
    // Where the archive is written until it is whole.
    QString ArchivePath() const { return folder_.FilePath("archive"); }

    // Removes the work folders of backups that are no longer running from
    // `folder` (a backup folder, or a data directory, where older versions
    // made them).
    static void RemoveLeftovers(const QString& folder);
    // True for the names of the program's own work files and folders.
    static bool IsWorkName(const QString& fileName);

private:
    // Lists the files to archive, and the links left out in leftOut_.
    QStringList DataFiles(const QString& databaseFile);
    // True for a symbolic link to nothing or to a file outside the data directory.
    bool LeadsOut(const QFileInfo& file) const;

    QString dataDir_;
    QString archive_;
    TWorkFolder folder_;
    QStringList files_;
    QStringList leftOut_;
};
