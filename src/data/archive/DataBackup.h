#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>

// Backup and restore of a whole installation's data directory, the same for
// the menu commands and the command line. Widget-free and silent: it runs on
// a worker thread and says what went wrong through ErrorText.
//
// A backup archives a consistent snapshot of the live database together with
// the other files of the data directory; it never writes into the data
// directory, nor over the settings file. It stays inside the installation:
// symbolic links that lead out of the data directory, or to nothing, are
// left out and named (LeftOut); the backup is whole for the installation's
// own files all the same. A restore replaces an installation
// only with an installation: the archive's files are written into a work
// folder first, and put in place, all together, only when the archive
// decoded whole and holds this program's database, sound and with all its
// tables. Until then the data directory is as it was; a restore killed midway
// is put right by the next program or command that takes the installation's
// lock (TInstallationLock), which calls Recover.
class TDataBackup
{
public:
    // File name and percent done; returning false stops the run. 100 comes
    // only once the work is done.
    using TProgress = std::function<bool(const QString& fileName, int percent)>;
    TProgress OnProgress;
    // How long a backup waits for a database that another program holds
    // exclusively before it gives up.
    int BusyMilliseconds = 10000;

    // folder + company + "工程车辆" + "yyyy-mm-dd hh.mm" + "备份文件";
    // `folder` ends with a separator.
    static QString ArchiveName(const QString& folder, const QString& company, const QDateTime& at);

    // Why `archive` may not be written for the installation of `dataDir`: it
    // would lie in the data directory or be the data directory itself, it
    // is the settings file, or it names a folder. Empty when it may.
    static QString TargetProblem(const QString& dataDir, const QString& archive);

    // Writes `archive` (an older file of that name is replaced only when the
    // new one is complete). True on success.
    bool Backup(const QString& dataDir, const QString& archive);
    // Writes the files of `archive` back into `dataDir`. True on success;
    // otherwise the data directory is as it was.
    bool Restore(const QString& archive, const QString& dataDir);

    // Puts right what backups and restores killed midway left behind in
    // `dataDir` and, when given, in the backup folder `backupFolder`; runs
    // still going are left alone. Only for the holder of the installation's
    // lock: finishing a restore writes the data directory.
    static void Recover(const QString& dataDir, const QString& backupFolder = {});

    // Why the last run failed; empty after a success or a stop.
    QString ErrorText() const { return error_; }
    // The names of the links the last backup left out of the archive.
    const QStringList& LeftOut() const { return leftOut_; }
    // What the operator is told of the links `leftOut`; empty when none.
    static QString LeftOutText(const QStringList& leftOut);
    // True when the last run ended because OnProgress asked it to.
    bool Stopped() const { return stopped_; }

private:
    void Begin();
    bool Report(const QString& fileName, int percent);
    // The end of a run that succeeded: too late to stop it.
    void ReportDone();

    QString error_;
    QStringList leftOut_;
    bool stopped_ = false;
};
