/*
 * Opens a private connection to a database file or server location for a working thread, under a
 * name no other connection shares. It sets up an SQLite file connection the same way as the
 * interface thread's, and removes it when the object goes. FileOf, called on the thread that owns
 * the named connection, gives the location to pass across.
 */
#include "ThreadConnection.h"

#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlError>
#include <atomic>
#include <sqlite3.h>

namespace {

QString NewConnectionName()
{
    // Atomic, so threads opening at once still get distinct names: the first call gives suffix 1,
    // the next 2.
    static std::atomic<int> made = 0;
    return "VekoraThreadConnection" + QString::number(++made);
}

void RunPragma(const QSqlDatabase& db, const QString& sql)
{
    QSqlQuery query(db);
    if (!query.exec(sql))
        throw TDatabaseEngine::MakeError(query.lastError(), sql);
}

} // namespace

QString TThreadConnection::FileOf(const QString& databaseName)
{
    if (!TDatabaseEngine::IsConnected(databaseName))
        return {};
    if (TDatabaseEngine::IsServer(databaseName))
        return TDatabaseEngine::ServerLocation(databaseName);
    return QSqlDatabase::database(databaseName, false).databaseName();
}

TThreadConnection::TThreadConnection(const QString& databaseFile) : name_(NewConnectionName())
{
    if (TDatabaseEngine::IsServerLocation(databaseFile)) {
        TDatabaseEngine::ConnectServer(name_, databaseFile);
        return;
    }
    // SQLite would take a missing or empty file for a new database.
    const QFileInfo file(databaseFile);
    if (databaseFile.isEmpty() || !file.isFile() || file.size() == 0)
        throw TDatabaseEngine::MakeError(TDatabaseEngine::CannotOpen, "数据库文件不存在: " + databaseFile);

    QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", name_);
    db.setDatabaseName(databaseFile);
    // As the interface thread's connection: wait for a busy database, full
    // codes for the program's error mapping, durable writes, foreign keys,
    // deleted rows overwritten.
    db.setConnectOptions("QSQLITE_BUSY_TIMEOUT=5000");
    try {
        if (!db.open())
            throw TDatabaseEngine::MakeError(db.lastError(), databaseFile);
        // The driver handle is a QVariant; the type-name check guards the cast to sqlite3*.
        const QVariant handle = db.driver()->handle();
        if (handle.isValid() && qstrcmp(handle.typeName(), "sqlite3*") == 0)
            sqlite3_extended_result_codes(*static_cast<sqlite3* const*>(handle.constData()), 1);
        RunPragma(db, "PRAGMA synchronous=FULL");
        RunPragma(db, "PRAGMA foreign_keys=ON");
        RunPragma(db, "PRAGMA secure_delete=ON");
    } catch (...) {
        // The local copy is dropped first so that removeDatabase in Close finds no handle still in
        // use.
        db = QSqlDatabase();
        Close();
        throw;
    }
}

TThreadConnection::~TThreadConnection()
{
    Close();
}

void TThreadConnection::Close()
{
    {
        // Scoped so this copy is destroyed before removeDatabase.
        QSqlDatabase db = QSqlDatabase::database(name_, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(name_);
}
