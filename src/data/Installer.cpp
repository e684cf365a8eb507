/*
 * Creates a new SQLite database in a directory and registers that directory under MainAliasName.
 * It refuses when a database file is already there. The whole schema runs in one transaction. When
 * creation fails, the database and its side files are removed, and so is the directory if this
 * call made it.
 */
#include "Installer.h"

#include "DatabaseEngine.h"
#include "InstallationSchema.h"
#include "Session.h"
#include "SettingsStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <sqlite3.h>

namespace {

// Runs the whole schema in one transaction on a new database file.
bool CreateDatabase(const QString& file, QString& message)
{
    // sqlite3_open_v2 can hand back a handle even on failure, so it is closed on both paths.
    sqlite3* handle = nullptr;
    const QByteArray path = QFile::encodeName(file);
    if (sqlite3_open_v2(path.constData(), &handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr)
        != SQLITE_OK) {
        message = "不能建立数据库文件 " + file + ": " + QString::fromUtf8(sqlite3_errmsg(handle));
        sqlite3_close(handle);
        return false;
    }
    const QByteArray script = "PRAGMA journal_mode=WAL;\nBEGIN;\n" + InstallationSchemaSql().toUtf8() + "\nCOMMIT;\n";
    char* error = nullptr;
    const int result = sqlite3_exec(handle, script.constData(), nullptr, nullptr, &error);
    if (result != SQLITE_OK) {
        message = "建立数据表时发生错误: " + QString::fromUtf8(error ? error : sqlite3_errmsg(handle));
        sqlite3_free(error);
    }
    sqlite3_close(handle);
    return result == SQLITE_OK;
}

void RemoveDatabaseFiles(const QString& file)
{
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
    // On this failure the new database is kept, and only the settings entry is missing.
    if (!RegisterAlias(MainAliasName, directory)) {
        message = "数据库已经建立,但不能写入设置文件 " + SettingsFilePath();
        return false;
    }
    message = "新的数据库已经建立在 " + QDir(directory).absolutePath();
    return true;
}
