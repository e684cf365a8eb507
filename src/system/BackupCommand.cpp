/*
 * Runs the 数据备份 command from the menu or at start. A server database is refused. The folder comes
 * from TBackupFolder, then the database is packed and the data directory written into a dated
 * archive on a worker thread behind the working window. From the menu a stored folder is offered
 * for confirmation; at start it is used as it is, and only at start may a missing folder be picked
 * anew. Success shows the archive path and any links left out; any failure shows its error text,
 * if there is one, and then the general failure notice.
 */
#include "BackupCommand.h"

#include "BackupFolder.h"
#include "Clock.h"
#include "DataBackup.h"
#include "DatabaseEngine.h"
#include "MessageBoxes.h"
#include "QXPackTable.h"
#include "QXThread.h"
#include "Session.h"
#include "ThreadConnection.h"

void TBackupCommand::RunMenu(QWidget* owner, bool screensOpen)
{
    if (screensOpen) {
        ShowInfo("请先关闭其它的窗口", owner);
        return;
    }
    Run(owner, false);
}

void TBackupCommand::RunAtStart(QWidget* owner)
{
    Run(owner, true);
}

QString TBackupCommand::Folder(bool atStart)
{
    // With atStart false (the menu), the operator confirms or replaces the stored folder; at start
    // it is taken without asking.
    QString folder = TBackupFolder::ChooseBackupDir(FolderValue, !atStart);
    if (folder.isEmpty()) {
        ShowInfo("没有指定保存备份文件的位置,不能备份数据");
        return {};
    }
    // A backup is never written into the data folder itself.
    if (folder == DataDir + "/")
        folder = HomeDir + "/";
    // mayChoose is atStart, so from the menu a folder found missing ends the backup with an empty
    // result.
    return TBackupFolder::CheckBackupDir(FolderValue, folder, atStart);
}

void TBackupCommand::Run(QWidget* owner, bool atStart)
{
    if (TDatabaseEngine::IsServer(MainDatabaseName)) {
        ShowInfo(TDatabaseEngine::ServerToolsMessage("备份数据"), owner);
        return;
    }
    const QString folder = Folder(atStart);
    if (folder.isEmpty())
        return;
    // An older archive of the same name is replaced only once the new one is
    // complete, so a failed backup never costs the previous one.
    const QString archive = TDataBackup::ArchiveName(folder, SessionCompanyName, TClock::Now());
    // A target problem found before any work skips packing and goes straight to the error and
    // failure messages.
    QString error = TDataBackup::TargetProblem(DataDir, archive);
    QStringList leftOut;
    if (error.isEmpty() && PackAndBackUp(owner, archive, error, leftOut)) {
        const QString left = TDataBackup::LeftOutText(leftOut);
        ShowDone("数据库成功备份到：" + archive + (left.isEmpty() ? QString() : "\n" + left), owner);
        return;
    }
    // A stop during packing leaves error empty, so only the general failure notice shows.
    if (!error.isEmpty())
        ShowError(error);
    ShowInfo("数据备份失败", owner);
}

bool TBackupCommand::PackAndBackUp(QWidget* owner, const QString& archive, QString& error, QStringList& leftOut)
{
    TQXThread window(owner);
    window.Caption = "正在备份数据.....";
    window.ProgressBar1 = true;
    window.Cancellable = true;
    window.Start();
    const QString databaseFile = TThreadConnection::FileOf(MainDatabaseName);
    const QString dataDir = DataDir;
    bool written = false;
    window.Run([&](TWorkProgress& progress) {
        {
            // The block ends the connection and the packer before the data directory is copied.
            const TThreadConnection connection(databaseFile);
            TQXPackTable packer;
            packer.DataBase = connection.Name();
            packer.Pack();
        }
        // A stop during packing returns with written still false, so no archive is made.
        if (progress.CancelRequested())
            return;
        TDataBackup backup;
        // The callback's false return asks the backup to stop once 停止 is pressed.
        backup.OnProgress = [&progress](const QString&, int percent) {
            progress.SetPosition(1, percent);
            return !progress.CancelRequested();
        };
        written = backup.Backup(dataDir, archive);
        error = backup.ErrorText();
        leftOut = backup.LeftOut();
    });
    window.Stop();
    // What the work did counts: "停止" pressed after the archive was placed
    // changes nothing.
    return written;
}
