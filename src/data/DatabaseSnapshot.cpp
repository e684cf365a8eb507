/*
 * Works on a database file directly through SQLite, apart from any Qt connection. Write copies the
 * live database into a new file with the online backup API. FoldLog checkpoints the write-ahead
 * log into the main file and then checks that the log is gone. Both return an empty text on
 * success and a message otherwise. Each handle is closed by the unique_ptr deleter on every return
 * path.
 */
#include "DatabaseSnapshot.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <sqlite3.h>

#include <memory>

namespace {

// Waits this long for another connection's write to finish.
constexpr int BusyMilliseconds = 10000;

struct TCloseDatabase
{
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using TDatabaseHandle = std::unique_ptr<sqlite3, TCloseDatabase>;

// Opens an existing database file (never making a new one).
TDatabaseHandle OpenExisting(const QString& file, QString& error)
{
    sqlite3* db = nullptr;
    // Without SQLITE_OPEN_CREATE a missing file fails instead of becoming a new empty database.
    const int rc = sqlite3_open_v2(QFile::encodeName(file).constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    TDatabaseHandle handle(db);
    if (rc != SQLITE_OK) {
        // A handle can exist even when opening failed; its message is used then, and the
        // unique_ptr still closes it.
        error = QString::fromUtf8(db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
        return nullptr;
    }
    sqlite3_busy_timeout(db, BusyMilliseconds);
    return handle;
}

QString LastError(sqlite3* db)
{
    return QString::fromUtf8(sqlite3_errmsg(db));
}

} // namespace

QStringList TDatabaseSnapshot::SideFiles(const QString& databaseFile)
{
    return {databaseFile + "-wal", databaseFile + "-shm", databaseFile + "-journal"};
}

QString TDatabaseSnapshot::Write(const QString& databaseFile, const QString& target)
{
    if (!QFileInfo(databaseFile).isFile())
        return "数据库文件不存在: " + databaseFile;
    QString error;
    const TDatabaseHandle source = OpenExisting(databaseFile, error);
    if (!source)
        return error;
    // Any old target is deleted first, so the copy goes into a new file.
    QFile::remove(target);
    sqlite3* copy = nullptr;
    const int opened = sqlite3_open_v2(QFile::encodeName(target).constData(), &copy,
                                       SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    const TDatabaseHandle destination(copy);
    if (opened != SQLITE_OK)
        return LastError(copy);
    sqlite3_backup* backup = sqlite3_backup_init(copy, "main", source.get(), "main");
    if (!backup)
        return LastError(copy);
    // All pages in one step: one read transaction, hence one consistent state.
    int rc = SQLITE_OK;
    do {
        // -1 asks for all remaining pages in one step.
        rc = sqlite3_backup_step(backup, -1);
        if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED)
            sqlite3_sleep(50);
    } while (rc == SQLITE_OK || rc == SQLITE_BUSY || rc == SQLITE_LOCKED);
    sqlite3_backup_finish(backup);
    if (rc != SQLITE_DONE)
        return QString::fromUtf8(sqlite3_errstr(rc));
    return {};
}

QString TDatabaseSnapshot::FoldLog(const QString& databaseFile)
{
    const QString log = databaseFile + "-wal";
    // With no database or no log there is nothing to fold, and that counts as success.
    if (!QFileInfo(databaseFile).isFile() || !QFileInfo::exists(log))
        return {};
    {
        // The block closes the handle before the log is checked.
        QString error;
        const TDatabaseHandle db = OpenExisting(databaseFile, error);
        if (!db)
            return error;
        if (sqlite3_exec(db.get(), "PRAGMA wal_checkpoint(TRUNCATE)", nullptr, nullptr, nullptr) != SQLITE_OK)
            return LastError(db.get());
    }
    // The last connection to close removes the log; one left means another
    // connection still uses the database.
    if (QFileInfo::exists(log))
        return "数据库正在被其它程序使用";
    return {};
}
