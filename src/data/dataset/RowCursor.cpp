/*
 * Picks how a statement's rows are read in batches. A server gets a server cursor at the
 * connection's location, and SQLite gets one only for an existing database file. When the data
 * set's connection is in a transaction, there is no cursor.
 */
#include "RowCursor.h"

#include "ServerRowCursor.h"
#include "SqliteRowCursor.h"
#include "ThreadConnection.h"

#include <QFileInfo>

std::unique_ptr<TRowCursor> TRowCursor::Open(const QString& databaseName, const QString& sql, const TParams& params)
{
    if (TDatabaseEngine::InTransaction(databaseName))
        return nullptr;
    const QString location = TThreadConnection::FileOf(databaseName);
    if (TDatabaseEngine::IsServer(databaseName))
        return std::make_unique<TServerRowCursor>(location, sql, params);
    if (location.isEmpty() || !QFileInfo(location).isFile())
        return nullptr;
    return std::make_unique<TSqliteRowCursor>(location, sql, params);
}
