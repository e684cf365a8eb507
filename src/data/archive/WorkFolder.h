#pragma once

#include <QString>

#include <memory>
#include <vector>

// A hidden folder for work in progress ("<prefix><random>"), with a lock file
// beside it ("<folder>.lock") that its owner holds as long as the object
// lives. The system lets go of the lock when the process ends, also when it
// is killed, so the folder of a run that never finished is known by its free
// lock: Leftovers takes such folders over, and whoever takes one decides
// what becomes of its content. The folder, its content and the lock file go
// when the object goes.
class TWorkFolder
{
public:
    // Makes the folder in `parent`; see IsValid.
    TWorkFolder(const QString& parent, const QString& prefix);
    ~TWorkFolder();
    TWorkFolder(const TWorkFolder&) = delete;
    TWorkFolder& operator=(const TWorkFolder&) = delete;

    // False when the folder or its lock could not be made (ErrorText says why).
    bool IsValid() const { return lock_ >= 0; }
    QString ErrorText() const { return error_; }
    // errno of the failure (ENOSPC, EROFS, EACCES …).
    int SystemError() const { return systemError_; }
    QString Path() const { return path_; }
    QString FilePath(const QString& name) const { return path_ + "/" + name; }

    // Leaves the folder and its lock file where they are when the object
    // goes; the lock is let go, so a later Leftovers finds the folder.
    void Keep() { keep_ = true; }

    // The folders "<prefix>*" of `parent` whose runs ended without clearing
    // them, each now held by the caller; folders of runs still going are
    // left alone. Lock files without their folder are removed.
    static std::vector<std::unique_ptr<TWorkFolder>> Leftovers(const QString& parent, const QString& prefix);

private:
    // Takes over `path`, whose lock file `lock` is open and held.
    TWorkFolder(const QString& path, int lock);
    static QString LockPath(const QString& folder) { return folder + ".lock"; }
    // The lock of `folder`, created when missing and taken without waiting;
    // -1 when another run holds it.
    static int TakeLock(const QString& folder, bool mustBeNew);

    QString path_;
    QString error_;
    int systemError_ = 0;
    int lock_ = -1;
    bool keep_ = false;
};
