/*
 * Runs 数据恢复. It refuses while other screens are open or when the main database is on a server.
 * Otherwise the operator picks an archive in the stored backup folder and confirms, the main
 * database is disconnected, and TDataBackup restores the files on a QXThread worker window with a
 * progress bar and a stop button. Reconnect runs on every path, including an exception, which is
 * rethrown afterwards. The outcome chooses between a done message and an error followed by a
 * failure notice.
 */
#include "RestoreCommand.h"

#include "BackupCommand.h"
#include "BackupFolder.h"
#include "DataBackup.h"
#include "DatabaseEngine.h"
#include "FileChoice.h"
#include "InstallationSchema.h"
#include "MessageBoxes.h"
#include "QXThread.h"
#include "Session.h"

namespace {

// Used both after a normal finish and before rethrowing an exception.
void Reconnect()
{
    TDatabaseEngine::Connect(MainDatabaseName, DataDir);
    // An archive from an older version lacks the indexes added since.
    AddMissingIndexes(MainDatabaseName);
}

} // namespace

QString TRestoreCommand::Question(const QString& archive)
{
    return "如果进行恢复操作，该备份文件以后进行的数据库操作的数据会丢失，\n是否用文件：\"" + archive
        + "\" 恢复数据库";
}

void TRestoreCommand::Run(QWidget* owner, bool screensOpen)
{
    if (screensOpen) {
        ShowInfo("请先关闭其它的窗口", owner);
        return;
    }
    if (TDatabaseEngine::IsServer(MainDatabaseName)) {
        ShowInfo(TDatabaseEngine::ServerToolsMessage("恢复数据"), owner);
        return;
    }
    // Archives are looked for where the backups go.
    const QString archive =
        TFileChoice::Open(owner, {}, TBackupFolder::StoredBackupDir(TBackupCommand::FolderValue));
    // An empty name means the file chooser was cancelled.
    if (archive.isEmpty() || !AskYes(Question(archive)))
        return;
    QString error;
    bool restored = false;
    // The restore writes the files while the main database is disconnected.
    TDatabaseEngine::Disconnect(MainDatabaseName);
    try {
        restored = RestoreDisconnected(owner, archive, error);
    } catch (...) {
        Reconnect();
        throw;
    }
    Reconnect();
    if (restored) {
        ShowDone("备份的数据库文件已成功恢复", owner);
        return;
    }
    // The error text can be empty; then only the general failure notice appears.
    if (!error.isEmpty())
        ShowError(error);
    ShowInfo("备份的数据库文件恢复失败", owner);
}

bool TRestoreCommand::RestoreDisconnected(QWidget* owner, const QString& archive, QString& error)
{
    TQXThread window(owner);
    window.Caption = "正在恢复数据.....";
    window.ProgressBar1 = true;
    window.Cancellable = true;
    window.Start();
    // Copied on the interface thread so that the worker reads a local.
    const QString dataDir = DataDir;
    bool restored = false;
    window.Run([&](TWorkProgress& progress) {
        TDataBackup restore;
        // The percent drives bar 1, and the callback returns false once 停止 was requested.
        restore.OnProgress = [&progress](const QString&, int percent) {
            progress.SetPosition(1, percent);
            return !progress.CancelRequested();
        };
        restored = restore.Restore(archive, dataDir);
        error = restore.ErrorText();
    });
    window.Stop();
    // What the work did counts: "停止" pressed after the files were put in
    // place changes nothing.
    return restored;
}
