/*
 * Finds and checks the folder backups are written to, kept in the settings store under a given
 * value name. ChooseBackupDir reads the stored folder and, when it is empty or refused, lets the
 * operator pick one and stores the choice. CheckBackupDir then checks that the folder's directory
 * exists and returns it with one trailing slash, or lets the operator pick anew. StoredBackupDir
 * reads the folder with no dialogs.
 */
#include "BackupFolder.h"

#include "FileRoutines.h"
#include "MessageBoxes.h"
#include "OpenDirDialog.h"
#include "SettingsStore.h"

namespace {

const QString KeyUnreadable = "数据备份保存位置读取错误";
const QString NoNewFolder = "没有指定新的保存数据备份文件的路径\n不能备份数据";

} // namespace

QString TBackupFolder::PickFolder()
{
    TOpenDirDialog dialog;
    return dialog.Execute() ? dialog.Directory : QString();
}

// The folder path without its trailing separator.
QString TBackupFolder::WithoutLastPart(const QString& folder)
{
    // For "D:/bak/" the last slash is the trailing one, giving "D:/bak"; a path with no slash
    // comes back whole.
    const qsizetype last = folder.lastIndexOf('/');
    return last < 0 ? folder : folder.left(last);
}

QString TBackupFolder::ChooseBackupDir(const QString& name, bool ask)
{
    QString folder;
    if (!RegTryReadString(name, folder)) {
        ShowInfo(KeyUnreadable);
        return {};
    }
    // A stored folder is returned when not asking, or when the operator confirms it; otherwise the
    // picker opens.
    if (!folder.isEmpty() && (!ask || AskYes("是否备份文件保存到:\n" + folder)))
        return folder;
    // Only an empty stored folder, used without asking, gets this notice before the picker opens.
    if (folder.isEmpty() && !ask)
        ShowInfo("必须选择数据备份保存位置");
    folder = PickFolder();
    if (!folder.isEmpty())
        RegWriteString(name, folder);
    return folder;
}

QString TBackupFolder::CheckBackupDir(const QString& name, const QString& folder, bool mayChoose)
{
    // The trailing separator is dropped for the existence check and put back on return.
    const QString dir = WithoutLastPart(folder);
    if (DirExists(dir))
        return dir + "/";
    const QString missing = "指定保存数据备份文件的路径是:" + dir + "\n";
    if (!mayChoose) {
        ShowInfo(missing + "此路径不存在,不能保存数据备份文件");
        return {};
    }
    if (!AskYes(missing + "此路径不存在,是否选择新的保存数据备份文件的路径")) {
        ShowInfo(NoNewFolder);
        return {};
    }
    const QString chosen = PickFolder();
    if (chosen.isEmpty()) {
        ShowInfo(NoNewFolder);
        return {};
    }
    if (!RegTryWriteString(name, chosen)) {
        ShowInfo(KeyUnreadable);
        return {};
    }
    // The picked folder is checked the same way, then returned as the picker gave it.
    if (DirExists(WithoutLastPart(chosen)))
        return chosen;
    ShowInfo("选择的保存数据备份文件的路径是:" + chosen + "\n此路径不存在,不能保存数据备份文件");
    return {};
}

QString TBackupFolder::StoredBackupDir(const QString& name)
{
    QString folder;
    if (!RegTryReadString(name, folder) || folder.isEmpty() || !DirExists(folder))
        return {};
    return folder;
}
