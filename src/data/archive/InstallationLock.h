#pragma once

#include <QString>

// One program at a time writes a desk installation. The windowed program and
// every command that writes (import, restore, the backup's packing, a demo
// made into a folder, table repair, deletion of outdated data) hold this
// lock for as long as they write; a second one is refused at once.
//
// The lock is an flock on the data directory itself, so it is the same
// whichever settings file, user or runtime folder leads to the installation,
// it survives a restore (which replaces the files in the folder, never the
// folder), and the system lets go of it when the process ends, also when it
// is killed. Whoever takes it first finishes a restore that a killed run left
// past its commit mark, or removes one that never got there: nothing is
// written into a database that a pending restore is about to replace.
//
// A server installation has no data directory: its seats write at once and
// the server keeps them apart, so the lock is held without one; so is it
// where there is no data directory yet, or on a file system without such
// locks.
class TInstallationLock
{
public:
    // `location` is what the alias names: a data directory or a server
    // location.
    explicit TInstallationLock(const QString& location);
    ~TInstallationLock();
    TInstallationLock(const TInstallationLock&) = delete;
    TInstallationLock& operator=(const TInstallationLock&) = delete;

    // Takes the lock without waiting and puts right what a killed restore
    // left. False when another program holds it: Problem() says so.
    bool Acquire();
    bool IsHeld() const { return held_; }
    // Why Acquire failed, in the operator's words; empty when it did not.
    QString Problem() const { return problem_; }

    // What the operator is told when another program uses the installation
    // of `dataDir`.
    static QString InUseMessage(const QString& dataDir);

private:
    QString dataDir_; // empty for a server installation
    int handle_ = -1;
    bool held_ = false;
    QString problem_;
};
