#pragma once

#include <QString>

// vekora --backup ARCHIVE and vekora --restore ARCHIVE: the menu's backup
// and restore for administrators and scheduled jobs, without a display, on
// the installation the settings file names. They print progress and the
// outcome; a failure is printed to the error output and gives exit code 1.
class TCommandLineBackup
{
public:
    // ARCHIVE may name a folder (an existing one, or a path ending in "/"):
    // the archive is then given the menu's name inside it.
    static int Backup(const QString& archive);
    // Refused while the program runs on the same installation.
    static int Restore(const QString& archive);

private:
    static QString DataDirectory();
    static QString ArchivePath(const QString& given, const QString& dataDir);
    static void Pack(const QString& dataDir);
    static bool ShowProgress(const QString& what, int percent, int& shown);
    static int Fail(const QString& message);
};
