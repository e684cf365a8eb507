/*
 * Runs backup and restore of a data directory and records why a run failed. Each run first clears
 * the error and the stop flag. Archive progress goes through Report to OnProgress. Backup stages
 * the directory, then writes the staged copy into the archive. Restore folds the database's log,
 * then unpacks the archive into the directory.
 */
#include "DataBackup.h"

#include "BackupStaging.h"
#include "DatabaseEngine.h"
#include "DatabaseSnapshot.h"
#include "QXBackupFile.h"

#include <QFileInfo>

QString TDataBackup::ArchiveName(const QString& folder, const QString& company, const QDateTime& at)
{
    return folder + company + "工程车辆" + at.toString("yyyy-MM-dd hh.mm") + "备份文件";
}

void TDataBackup::Begin()
{
    error_.clear();
    stopped_ = false;
}

bool TDataBackup::Report(const QString& fileName, int percent)
{
    if (!OnProgress || OnProgress(fileName, percent))
        return true;
    stopped_ = true;
    return false;
}

bool TDataBackup::Backup(const QString& dataDir, const QString& archive)
{
    Begin();
    // Progress is reported before staging and again after it, so a stop request is honoured
    // between the two steps.
    if (!Report(QString(), 0))
        return false;
    TBackupStaging staging(dataDir, archive);
    error_ = staging.Prepare();
    if (!error_.isEmpty())
        return false;
    if (!Report(QString(), 0))
        return false;

    TQXBackupFile file;
    // The callbacks capture this; they are called from within file.Backup, while this object is
    // alive.
    file.OnError = [this](int, const QString& text) { error_ = text; };
    file.OnProgress = [this](const QString& fileName, int percent, bool& cont) {
        cont = Report(QFileInfo(fileName).fileName(), percent);
    };
    const bool written = file.Backup(staging.Path(), archive, true);
    // A failure that left no text and was not a stop gets a general message. ErrorText is
    // therefore empty only on success or a stop.
    if (!written && error_.isEmpty() && !stopped_)
        error_ = "不能写备份的文件";
    return written;
}

bool TDataBackup::Restore(const QString& archive, const QString& dataDir)
{
    Begin();
    if (!QFileInfo(archive).isFile()) {
        error_ = "备份文件不存在: " + archive;
        return false;
    }
    // An error here, including a log still held by another connection, ends the restore before any
    // archived file is written.
    error_ = TDatabaseSnapshot::FoldLog(TDatabaseEngine::DatabaseFile(dataDir));
    if (!error_.isEmpty())
        return false;

    TQXBackupFile file;
    file.RestoreMode = TRestoreMode::rmAll;
    file.OnError = [this](int, const QString& text) { error_ = text; };
    file.OnProgress = [this](const QString& fileName, int percent, bool& cont) {
        cont = Report(QFileInfo(fileName).fileName(), percent);
    };
    const bool restored = file.Restore(archive, dataDir);
    if (!restored && error_.isEmpty() && !stopped_)
        error_ = "无效的备份文件";
    return restored;
}
