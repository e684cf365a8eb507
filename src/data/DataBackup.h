#pragma once

#include <QDateTime>
#include <QString>

#include <functional>

// Backup and restore of a whole installation's data directory, the same for
// the menu commands and the command line. Widget-free and silent: it runs on
// a worker thread and says what went wrong through ErrorText.
//
// A backup archives a consistent snapshot of the live database together with
// the other files of the data directory. A restore first folds the database's
// write-ahead log, so no old log is joined with the restored file, and puts
// the archived files in place only when the whole archive decoded.
class TDataBackup
{
public:
    // File name and percent done; returning false stops the run.
    using TProgress = std::function<bool(const QString& fileName, int percent)>;
    TProgress OnProgress;

    // folder + company + "工程车辆" + "yyyy-mm-dd hh.mm" + "备份文件";
    // `folder` ends with a separator.
    static QString ArchiveName(const QString& folder, const QString& company, const QDateTime& at);

    // Writes `archive` (an older file of that name is replaced only when the
    // new one is complete). True on success.
    bool Backup(const QString& dataDir, const QString& archive);
    // Writes the files of `archive` back into `dataDir`. True on success;
    // otherwise the data directory is as it was.
    bool Restore(const QString& archive, const QString& dataDir);

    // Why the last run failed; empty after a success or a stop.
    QString ErrorText() const { return error_; }
    // True when the last run ended because OnProgress asked it to.
    bool Stopped() const { return stopped_; }

private:
    void Begin();
    bool Report(const QString& fileName, int percent);

    QString error_;
    bool stopped_ = false;
};
