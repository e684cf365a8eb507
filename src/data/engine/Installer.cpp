/*
 * Creates a new installation, either an SQLite database file in a data directory or the program's
 * tables in a database on a PostgreSQL server, and then registers it under MainAliasName. Install
 * refuses a directory that already holds the file, runs the schema through the SQLite C API, and
 * on failure removes any partial files and any directory it made. InstallServer connects under a
 * connection name of its own and creates tables only when SYS_USER_TABLE is absent. Both functions
 * set message and return false on any failure.
 */
#include "Installer.h"

#include "DatabaseEngine.h"
#include "InstallationSchema.h"
#include "PackedFileMark.h"
#include "ServerSchema.h"
#include "Session.h"
#include "SettingsStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <sqlite3.h>

namespace {

// Runs the whole schema in one transaction on a new database file.
bool CreateDatabase(const QString& file, QString& message)
{
    // SQLite can return a handle even when the open fails, so the failure branch still closes it
    // after reading its message.
    sqlite3* handle = nullptr;
    const QByteArray path = QFile::encodeName(file);
    if (sqlite3_open_v2(path.constData(), &handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr)
        != SQLITE_OK) {
        message = "不能建立数据库文件 " + file + ": " + QString::fromUtf8(sqlite3_errmsg(handle));
        sqlite3_close(handle);
        return false;
    }
    // A new file holds nothing deleted: it carries the packed mark from the start.
    const QByteArray script = "PRAGMA journal_mode=WAL;\nPRAGMA application_id="
                              + QByteArray::number(PackedFileMark) + ";\nBEGIN;\n"
                              + InstallationSchemaSql().toUtf8() + "\nCOMMIT;\n";
    char* error = nullptr;
    // sqlite3_exec runs the script's statements in order and stops at the first failure, leaving
    // the transaction uncommitted.
    const int result = sqlite3_exec(handle, script.constData(), nullptr, nullptr, &error);
    if (result != SQLITE_OK) {
        // The error text can be null, so the handle's last message stands in for it.
        message = "建立数据表时发生错误: " + QString::fromUtf8(error ? error : sqlite3_errmsg(handle));
        sqlite3_free(error);
    }
    sqlite3_close(handle);
    return result == SQLITE_OK;
}

const QString InstallConnection = "VekoraServerInstall";

// Runs the translated schema in one transaction on the server: all or nothing.
bool CreateServerTables(QString& message)
{
    // The transaction is begun before any statement, so Rollback undoes every table already made
    // when a later one fails.
    TDatabaseEngine::BeginTransaction(InstallConnection);
    try {
        for (const QString& statement : TServerSchema::Statements())
            TDatabaseEngine::Run(InstallConnection, statement);
        TDatabaseEngine::Commit(InstallConnection);
    } catch (const EDBEngineError& error) {
        TDatabaseEngine::Rollback(InstallConnection);
        message = "建立数据表时发生错误: " + error.Message();
        return false;
    }
    return true;
}

void RemoveDatabaseFiles(const QString& file)
{
    // Clears the database file and its WAL, shared-memory and journal companions; files that do
    // not exist are skipped without error.
    for (const char* suffix : {"", "-wal", "-shm", "-journal"})
        QFile::remove(file + suffix);
}

} // namespace

bool TInstaller::Install(const QString& directory, QString& message)
{
    if (directory.trimmed().isEmpty()) {
        message = "没有指定安装数据库的目录";
        return false;
    }
    const QString file = TDatabaseEngine::DatabaseFile(directory);
    if (QFileInfo::exists(file)) {
        message = "目录 " + QDir(directory).absolutePath() + " 中已经有数据库,没有做任何改动";
        return false;
    }
    // Recorded before mkpath, so that a failed install removes only a directory it created itself.
    const bool existed = QFileInfo(directory).isDir();
    if (!QDir().mkpath(directory)) {
        message = "不能建立目录 " + directory;
        return false;
    }
    if (!CreateDatabase(file, message)) {
        RemoveDatabaseFiles(file);
        if (!existed)
            QDir().rmdir(directory);
        return false;
    }
    // If registration fails, the new database is left in place.
    if (!RegisterAlias(MainAliasName, directory)) {
        message = "数据库已经建立,但不能写入设置文件 " + SettingsFilePath();
        return false;
    }
    message = "新的数据库已经建立在 " + QDir(directory).absolutePath();
    return true;
}

bool TInstaller::InstallServer(const QString& connection, const QString& filesDirectory, QString& message)
{
    if (connection.trimmed().isEmpty()) {
        message = "没有指定数据库服务器的连接参数";
        return false;
    }
    try {
        TDatabaseEngine::ConnectServer(InstallConnection, TDatabaseEngine::ServerPrefix() + connection.trimmed());
    } catch (const EDBEngineError& error) {
        message = error.Message();
        return false;
    }
    // An existing SYS_USER_TABLE marks an installed database, which is never touched.
    const bool empty = !TDatabaseEngine::ListTables(InstallConnection).contains("SYS_USER_TABLE");
    // The && skips table creation when the database is not empty.
    const bool created = empty && CreateServerTables(message);
    // The connection is closed before either outcome is reported.
    TDatabaseEngine::Disconnect(InstallConnection);
    if (!empty) {
        message = "数据库服务器上的这个数据库中已经有数据表,没有做任何改动";
        return false;
    }
    if (!created)
        return false;
    if (!QDir().mkpath(filesDirectory)) {
        message = "数据库已经建立,但不能建立本机工作目录 " + filesDirectory;
        return false;
    }
    if (!RegisterServerAlias(MainAliasName, connection.trimmed(), filesDirectory)) {
        message = "数据库已经建立,但不能写入设置文件 " + SettingsFilePath();
        return false;
    }
    message = "新的数据库已经建立在数据库服务器上: " + connection.trimmed();
    return true;
}
