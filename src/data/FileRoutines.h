#pragma once

#include <QString>
#include <functional>

// The folder of the program file, with a trailing separator.
QString ProgramDir();
bool DirExists(const QString& path);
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

// Asks the desktop to open a file with its associated program. False when
// nothing could open it. Tests replace the opener.
bool ShellOpen(const QString& path);
void SetShellOpener(std::function<bool(const QString&)> opener);
