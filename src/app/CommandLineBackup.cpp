#include "CommandLineBackup.h"

#include "Clock.h"
#include "DataBackup.h"
#include "DatabaseEngine.h"
#include "Errors.h"
#include "FileRoutines.h"
#include "InstallationLock.h"
#include "QXPackTable.h"
#include "Session.h"
#include "SettingsStore.h"
#include "ThreadConnection.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlQuery>
#include <QTextStream>

namespace {

QString CompanyName(const QString& dataDir)
{
    const TThreadConnection connection(TDatabaseEngine::DatabaseFile(dataDir));
    QSqlQuery query = TDatabaseEngine::Run(connection.Name(),
                                           "SELECT COMPANY_NAME FROM SYS_COMPANY_TABLE WHERE COMPANY_ID = 'G001'");
    return query.next() ? query.value(0).toString() : QString();
}

} // namespace

int TCommandLineBackup::Fail(const QString& message)
{
    QTextStream(stderr) << message << "\n";
    return 1;
}

// One line a step of ten percent, readable in a terminal and in a log alike.
bool TCommandLineBackup::ShowProgress(const QString& what, int percent, int& shown)
{
    if (percent / 10 == shown / 10 && shown >= 0)
        return true;
    shown = percent;
    QTextStream out(stdout);
    out << what << "  " << percent << "%\n";
    out.flush();
    return true;
}

QString TCommandLineBackup::DataDirectory()
{
    const QString directory = AliasPath(MainAliasName);
    return directory.isEmpty() ? QString() : QDir(directory).absolutePath();
}

// The archive file the argument names; empty when its folder does not exist.
QString TCommandLineBackup::ArchivePath(const QString& given, const QString& dataDir)
{
    const QFileInfo info(given);
    if (!given.endsWith('/') && !info.isDir())
        return QFileInfo(info.absolutePath()).isDir() ? info.absoluteFilePath() : QString();
    if (!info.isDir())
        return {};
    QString folder = QDir(info.absoluteFilePath()).absolutePath();
    // As from the menu: never into the data folder itself.
    if (CanonicalPath(folder) == CanonicalPath(dataDir))
        folder = QFileInfo(dataDir).absolutePath();
    return TDataBackup::ArchiveName(folder + "/", CompanyName(dataDir), TClock::Now());
}

// Packing gives deleted rows' space back; a database busy with the program's
// own work is archived unpacked rather than not at all.
void TCommandLineBackup::Pack(const QString& dataDir)
{
    try {
        const TThreadConnection connection(TDatabaseEngine::DatabaseFile(dataDir));
        TQXPackTable packer;
        packer.DataBase = connection.Name();
        packer.Pack();
    } catch (const EQXError& error) {
        QTextStream(stdout) << "数据库没有压缩: " << TDatabaseEngine::Reason(error) << "\n";
    }
}

int TCommandLineBackup::Backup(const QString& archive)
{
    if (TDatabaseEngine::IsServerLocation(AliasPath(MainAliasName)))
        return Fail(TDatabaseEngine::ServerToolsMessage("备份数据"));
    const QString dataDir = DataDirectory();
    if (dataDir.isEmpty())
        return Fail("没有找到软件设置的数据库连接参数 \"" + MainAliasName + "\"");
    QString target;
    try {
        target = ArchivePath(archive, dataDir);
    } catch (const EQXError& error) {
        return Fail("数据备份失败: " + TDatabaseEngine::Reason(error));
    }
    if (target.isEmpty())
        return Fail("指定保存数据备份文件的路径是:" + QFileInfo(archive).absolutePath()
                    + "\n此路径不存在,不能保存数据备份文件");
    // Refused before anything, packing included, touches the installation.
    const QString refused = TDataBackup::TargetProblem(dataDir, target);
    if (!refused.isEmpty())
        return Fail("数据备份失败: " + refused);
    // Packing writes the database: only while no other program writes it.
    // The database in use is archived from its snapshot all the same.
    TInstallationLock lock(dataDir);
    if (lock.Acquire())
        Pack(dataDir);
    else
        QTextStream(stdout) << "数据库没有压缩: " << lock.Problem() << "\n";
    TDataBackup backup;
    int shown = -1;
    backup.OnProgress = [&shown](const QString&, int percent) { return ShowProgress("正在备份数据", percent, shown); };
    const bool written = backup.Backup(dataDir, target);
    if (!written)
        return Fail("数据备份失败: " + backup.ErrorText());
    QTextStream(stdout) << "数据库成功备份到：" << target << "\n";
    if (!backup.LeftOut().isEmpty())
        QTextStream(stdout) << TDataBackup::LeftOutText(backup.LeftOut()) << "\n";
    return 0;
}

int TCommandLineBackup::Restore(const QString& archive)
{
    if (TDatabaseEngine::IsServerLocation(AliasPath(MainAliasName)))
        return Fail(TDatabaseEngine::ServerToolsMessage("恢复数据"));
    const QString dataDir = DataDirectory();
    if (dataDir.isEmpty())
        return Fail("没有找到软件设置的数据库连接参数 \"" + MainAliasName + "\"");
    // Held for the whole restore, so no program can start on this database meanwhile.
    TInstallationLock lock(dataDir);
    if (!lock.Acquire())
        return Fail("备份的数据库文件恢复失败: " + lock.Problem());
    TDataBackup restore;
    int shown = -1;
    restore.OnProgress = [&shown](const QString&, int percent) { return ShowProgress("正在恢复数据", percent, shown); };
    const bool restored = restore.Restore(QFileInfo(archive).absoluteFilePath(), dataDir);
    if (!restored)
        return Fail("备份的数据库文件恢复失败: " + restore.ErrorText());
    QTextStream(stdout) << "备份的数据库文件已成功恢复\n";
    return 0;
}
