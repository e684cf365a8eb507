#pragma once

#include "WorkFolder.h"

#include <QString>

// The files of an archive on their way into the data directory: written into
// a work folder there ("files"), checked by the caller, then moved into place
// all together. Before the first move a commit mark is made durable; after a
// crash at any moment, Recover finishes the moves of a marked folder and
// removes an unmarked one, so the data directory holds either the old
// installation or the restored one, never a mixture.
class TRestoreStaging
{
public:
    explicit TRestoreStaging(const QString& dataDir);

    // False when the work folder could not be made (Problem says why).
    bool IsValid() const { return folder_.IsValid() && filesError_ == 0; }
    QString Problem() const;
    QString FilesPath() const { return folder_.FilePath("files"); }
    // The staged database file (its name in any case); empty when the
    // archive held none.
    QString DatabaseFile() const;

    // Names each staged file as the file it replaces, gives it that file's
    // permissions, makes the commit mark and moves the files into place.
    // The empty text on success. A failure before the mark changes nothing;
    // moves left undone after it are finished by the next Recover.
    QString Commit();

    // Puts right what restores killed midway left in `dataDir`: finishes the
    // marked ones, removes the others and the temporary files of older
    // versions. Restores still running are left alone.
    static void Recover(const QString& dataDir);
    // True while a restore is running in `dataDir`.
    static bool Running(const QString& dataDir);

private:
    // The name the staged file `name` takes in the data directory.
    QString TargetName(const QString& name) const;
    // Moves every staged file of `folder` into `dataDir`; false when one
    // could not be moved.
    static bool MoveIntoPlace(const TWorkFolder& folder, const QString& dataDir);

    QString dataDir_;
    TWorkFolder folder_;
    int filesError_ = 0;
};
