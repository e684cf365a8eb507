#pragma once

#include <QString>
#include <functional>

// The folder of the program file, with a trailing separator.
QString ProgramDir();
bool DirExists(const QString& path);
// The same file or folder however it is named (links, "..", relative
// paths): its canonical path, or its clean absolute path when it does not
// exist.
QString CanonicalPath(const QString& path);
// The system's temporary directory, with a trailing separator.
QString GetTempDir();

// Removes stray table files (".DB" / ".MB") that an older installation left in
// `dir`. Only files named after one of the program's own tables are touched,
// and never "SYS_BACK_TABLE.DB"; other files of the folder are left alone. An
// unreadable folder is ignored.
void DeleteTableFiles(const QString& dir);

// Copies a file or a whole folder, creating target folders as needed and
// replacing existing files without asking. True on success.
bool CopyFiles(const QString& from, const QString& to);

// Makes what was written to a file, or the names in a folder, last through a
// power cut (fsync). False when the system refused.
bool SyncToDisk(const QString& path);

// What the operator is told when writing at `path` failed with the system
// error `systemError` (errno) because the disk is full or read-only; the
// empty text for any other cause.
QString DiskProblemText(int systemError, const QString& path);

// Asks the desktop to open a file with its associated program. False when
// nothing could open it. Tests replace the opener.
bool ShellOpen(const QString& path);
void SetShellOpener(std::function<bool(const QString&)> opener);
