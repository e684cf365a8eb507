#include "DatabaseSnapshot.h"

#include "FileRoutines.h"
#include "InstallationSchema.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QStringList>
#include <QUrl>
#include <sqlite3.h>

#include <cerrno>
#include <memory>

#include <unistd.h>

namespace {

// Waits this long for another connection's write to finish.
constexpr int BusyMilliseconds = 10000;

struct TCloseDatabase
{
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using TDatabaseHandle = std::unique_ptr<sqlite3, TCloseDatabase>;

// Opens an existing database file (never making a new one).
TDatabaseHandle OpenExisting(const QString& file, QString& error, int busyMilliseconds = BusyMilliseconds)
{
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(QFile::encodeName(file).constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    TDatabaseHandle handle(db);
    if (rc != SQLITE_OK) {
        error = QString::fromUtf8(db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
        return nullptr;
    }
    sqlite3_busy_timeout(db, busyMilliseconds);
    return handle;
}

// A database file nothing writes to any more, read without locks and without
// making side files beside it: a copy of our own, or one in a folder nobody
// can write to.
TDatabaseHandle OpenUnchanging(const QString& file, QString& error)
{
    const QByteArray uri = QUrl::fromLocalFile(QFileInfo(file).absoluteFilePath()).toEncoded() + "?immutable=1";
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(uri.constData(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    TDatabaseHandle handle(db);
    if (rc != SQLITE_OK) {
        error = QString::fromUtf8(db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
        return nullptr;
    }
    return handle;
}

// The live database as a source to copy. In a folder that cannot be written
// SQLite cannot make the side files a WAL database is read with; without a
// log nobody can have changed it there, so it is read as it lies.
TDatabaseHandle OpenSource(const QString& file, QString& error, int busyMilliseconds)
{
    const QFileInfo info(file);
    const bool folderWritable = ::access(QFile::encodeName(info.absolutePath()).constData(), W_OK) == 0;
    if (!folderWritable && !QFileInfo::exists(file + "-wal"))
        return OpenUnchanging(file, error);
    return OpenExisting(file, error, busyMilliseconds);
}

QString HeldElsewhere(int busyMilliseconds)
{
    return "数据库正在被其它程序独占使用,等待" + QString::number((busyMilliseconds + 999) / 1000)
        + "秒后仍然不能读出数据,不能备份";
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

QString TDatabaseSnapshot::Write(const QString& databaseFile, const QString& target, int busyMilliseconds)
{
    if (!QFileInfo(databaseFile).isFile())
        return "数据库文件不存在: " + databaseFile;
    QString error;
    const TDatabaseHandle source = OpenSource(databaseFile, error, busyMilliseconds);
    if (!source)
        return error;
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
    // All pages in one step: one read transaction, hence one consistent
    // state. A database another program holds exclusively is waited for,
    // but not without end.
    QElapsedTimer waited;
    waited.start();
    int rc = SQLITE_OK;
    do {
        rc = sqlite3_backup_step(backup, -1);
        if ((rc == SQLITE_BUSY || rc == SQLITE_LOCKED) && waited.elapsed() < busyMilliseconds)
            sqlite3_sleep(50);
        else if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED)
            break;
    } while (rc == SQLITE_OK || rc == SQLITE_BUSY || rc == SQLITE_LOCKED);
    sqlite3_backup_finish(backup);
    if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED)
        return HeldElsewhere(busyMilliseconds);
    if ((rc & 0xFF) == SQLITE_FULL)
        return DiskProblemText(ENOSPC, QFileInfo(target).absolutePath());
    if (rc != SQLITE_DONE)
        return QString::fromUtf8(sqlite3_errstr(rc));
    return {};
}

QString TDatabaseSnapshot::Check(const QString& databaseFile)
{
    QString error;
    const TDatabaseHandle db = OpenUnchanging(databaseFile, error);
    if (!db)
        return error;
    QSet<QString> tables;
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db.get(), "SELECT upper(name) FROM sqlite_master WHERE type = 'table'", -1, &statement, nullptr);
    int rc = SQLITE_ROW;
    while (statement && (rc = sqlite3_step(statement)) == SQLITE_ROW)
        tables.insert(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0))));
    sqlite3_finalize(statement);
    if (!statement || rc != SQLITE_DONE)
        return "不是数据库文件 (" + LastError(db.get()) + ")";
    for (const QString& table : AllTableNames()) {
        if (!tables.contains(table))
            return "不是本软件的数据库,没有数据表 " + table;
    }
    statement = nullptr;
    sqlite3_prepare_v2(db.get(), "PRAGMA integrity_check(1)", -1, &statement, nullptr);
    const bool checked = statement && sqlite3_step(statement) == SQLITE_ROW;
    const QString verdict =
        checked ? QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0))) : LastError(db.get());
    sqlite3_finalize(statement);
    return verdict == "ok" ? QString() : "数据库文件已损坏 (" + verdict + ")";
}

QString TDatabaseSnapshot::FoldLog(const QString& databaseFile)
{
    const QString log = databaseFile + "-wal";
    if (!QFileInfo(databaseFile).isFile() || !QFileInfo::exists(log))
        return {};
    {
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
