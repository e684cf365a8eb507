/*
 * Builds a demo installation in a new or empty directory, either as a local data directory or in a
 * server database. Refusal checks the directory and the settings path, and the installer lays out
 * the empty database. Fill then connects under one fixed connection name, lets the fleet generator
 * write its rows, adds the operators and the numbering switches, and disconnects. When filling
 * throws, the directory is removed and the error becomes the message. On success the message
 * carries the login details from LoginText.
 */
#include "DemoInstallation.h"

#include "DatabaseEngine.h"
#include "Errors.h"
#include "InstallationLock.h"
#include "Installer.h"
#include "PasswordHash.h"
#include "SettingsStore.h"

#include <QDir>
#include <QFileInfo>

namespace {

// Fill opens and closes a connection under this name on every call, including when it throws.
const QString Connection = "QXDemoInstallation";

// The generated numbers follow the yearly and running counters, so the
// screens go on numbering from them.
const QStringList NumberingSwitches{"车辆编号", "维修编号", "任务编号", "员工编号"};

} // namespace

QString TDemoInstallation::SettingsFile(const QString& directory)
{
    return QDir(directory).absoluteFilePath("vekora.ini");
}

QString TDemoInstallation::Refusal(const QString& directory)
{
    const QDir dir(directory);
    if (directory.trimmed().isEmpty())
        return "没有指定演示数据的目录";
    // Both sides are compared as absolute paths, so the settings store must already be vekora.ini
    // inside this very directory.
    if (QFileInfo(SettingsFilePath()).absoluteFilePath() != SettingsFile(directory))
        return "演示数据的设置文件必须是 " + SettingsFile(directory) + " (环境变量 VEKORA_SETTINGS)";
    // A directory that does not exist yet passes; Create makes it with mkpath.
    if (dir.exists() && !dir.isEmpty())
        return "目录 " + dir.absolutePath() + " 不是空目录,演示数据只建立在新的或空的目录中,没有做任何改动";
    return {};
}

bool TDemoInstallation::Create(const QString& directory, const TDemoOptions& options, QString& message)
{
    message = Refusal(directory);
    if (!message.isEmpty())
        return false;
    // The new installation's lock, held while it is filled: a second demo
    // (or any program) started on the same folder meanwhile is refused.
    if (!QDir().mkpath(directory)) {
        message = "不能建立目录 " + directory;
        return false;
    }
    TInstallationLock lock(directory);
    if (!lock.Acquire()) {
        message = lock.Problem() + ",没有做任何改动";
        return false;
    }
    // Repeated once the lock is held, so a directory filled between the first check and the lock
    // is still refused.
    message = Refusal(directory);
    if (!message.isEmpty())
        return false;
    if (!TInstaller::Install(directory, message))
        return false;
    // Taken once, before filling; this is the path that is removed on failure and shown in the
    // message.
    const QString absolute = QDir(directory).absolutePath();
    try {
        Fill(directory, absolute, options);
    } catch (const std::exception& error) {
        // Everything written into the directory goes with it, so a retry meets a missing
        // directory.
        QDir(absolute).removeRecursively();
        message = "建立演示数据时发生错误: " + QString::fromUtf8(error.what());
        return false;
    }
    message = "演示数据已经建立在 " + absolute + "\n" + LoginText(directory);
    return true;
}

bool TDemoInstallation::CreateOnServer(const QString& connection, const QString& directory,
                                       const TDemoOptions& options, QString& message)
{
    message = Refusal(directory);
    if (!message.isEmpty())
        return false;
    const QString absolute = QDir(directory).absolutePath();
    // The directory keeps the settings file and the pictures' stored copies.
    if (!TInstaller::InstallServer(connection, absolute, message)) {
        // The installer may already have written the settings file into the directory, so it is
        // removed here too.
        QDir(absolute).removeRecursively();
        return false;
    }
    try {
        // The server prefix before the trimmed connection text makes the location a server one for
        // the engine, rather than a data directory.
        Fill(TDatabaseEngine::ServerPrefix() + connection.trimmed(), absolute, options);
    } catch (const std::exception& error) {
        // Only the local directory can be removed; the rows already written on the server stay
        // there.
        QDir(absolute).removeRecursively();
        message = "建立演示数据时发生错误: " + QString::fromUtf8(error.what())
                  + "\n数据库服务器上的数据库 (" + connection.trimmed()
                  + ") 中留下了不完整的演示数据: 请删除这个数据库,重新建立一个空数据库后再试";
        return false;
    }
    message = "演示数据已经建立在数据库服务器上: " + connection.trimmed() + "\n" + LoginText(directory);
    return true;
}

void TDemoInstallation::Fill(const QString& location, const QString& dataDir, const TDemoOptions& options)
{
    try {
        // The connection must be open before any writer runs. The catch closes it before
        // rethrowing, so the name is free for a later attempt.
        TDatabaseEngine::Connect(Connection, location);
        TDemoFleet::Generate(Connection, dataDir, options);
        WriteOperators(Connection, options.LastDay);
        WriteNumberingSwitches(Connection);
    } catch (...) {
        TDatabaseEngine::Disconnect(Connection);
        throw;
    }
    TDatabaseEngine::Disconnect(Connection);
}

QString TDemoInstallation::LoginText(const QString& directory)
{
    // The user name shown is the first operator, the name that WriteOperators stores under
    // AdministratorId.
    return "设置文件: " + SettingsFile(directory) + "\n启动程序: VEKORA_SETTINGS=" + SettingsFile(directory)
           + " build/vekora" + "\n用户编号: " + AdministratorId + "  用户名称: " + TDemoContext::Operators().first()
           + "  口令: " + Password;
}

// The administrator and two operators whose names the rows are stamped with,
// each with every right.
void TDemoInstallation::WriteOperators(const QString& database, const QDate& day)
{
    const QStringList& names = TDemoContext::Operators();
    // Operator i gets id AdministratorId + i: with three names that is 1001, 1002 and 1003. Only
    // the first is marked as a system user.
    for (int i = 0; i < names.size(); ++i) {
        const QString id = QString::number(AdministratorId.toInt() + i);
        TDatabaseEngine::Run(database,
                             "INSERT INTO SYS_USER_TABLE(USE_ID,USE_NAME,USE_PASSWORD,SYS_USER,STOP_RIGHT,"
                             "CREATE_NAME,CREATE_DATE) VALUES(:USE_ID,:USE_NAME,:USE_PASSWORD,:SYS_USER,'有效',"
                             ":CREATE_NAME,:CREATE_DATE)",
                             {{"USE_ID", id},
                              {"USE_NAME", names.at(i)},
                              {"USE_PASSWORD", TPasswordHash::Make(Password)},
                              {"SYS_USER", i == 0 ? "是" : "否"},
                              {"CREATE_NAME", names.first()},
                              {"CREATE_DATE", day.toString(Qt::ISODate)}});
        // Every program listed in SYS_PROGRAM_TABLE gets one rights row for this user with every
        // flag set. That table must already be filled when this runs.
        TDatabaseEngine::Run(database,
                             "INSERT INTO SYS_RIGHT_TABLE(USE_ID,COMPOSE_ID,PROGRAM_ID,ADD_RIGHT,EDIT_RIGHT,"
                             "DELETE_RIGHT,BROWSE_RIGHT,PRINT_RIGHT,VERIFY_RIGHT,CURRENCY_RIGHT) "
                             "SELECT :USE_ID,COMPOSE_ID,PROGRAM_ID,'是','是','是','是','是','是','是' "
                             "FROM SYS_PROGRAM_TABLE ORDER BY COMPOSE_ID,PROGRAM_ID",
                             {{"USE_ID", id}});
    }
}

void TDemoInstallation::WriteNumberingSwitches(const QString& database)
{
    // One row per counter name, each switched on with AUTO_ID '是'.
    for (const QString& name : NumberingSwitches)
        TDatabaseEngine::Run(database, "INSERT INTO SYS_ID_TABLE(NAME_ID,AUTO_ID) VALUES(:NAME,'是')",
                             {{"NAME", name}});
}
