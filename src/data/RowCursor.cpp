/*
 * Opens a second, read-only SQLite connection to the file behind a database name and steps one
 * prepared SELECT on it in batches. Open gives no cursor when the rows must come from the data
 * set's own connection. Otherwise the statement and its columns are ready, and Fetch hands rows to
 * the sink until the count is reached or the statement ends.
 */
#include "RowCursor.h"

#include "SqliteStatement.h"
#include "ThreadConnection.h"

#include <QFileInfo>
#include <sqlite3.h>

namespace {

// How many milliseconds a step waits for a lock before it fails.
constexpr int BusyTimeoutMs = 5000;

} // namespace

void TRowCursor::TConnection::operator()(sqlite3* handle) const
{
    sqlite3_close_v2(handle);
}

std::unique_ptr<TRowCursor> TRowCursor::Open(const QString& databaseName, const QString& sql, const TParams& params)
{
    // On a server the rows are read whole on the data set's connection.
    if (TDatabaseEngine::IsServer(databaseName))
        return nullptr;
    // A zero result means the data set's connection is inside a transaction.
    if (sqlite3_get_autocommit(TSqliteStatement::Handle(databaseName)) == 0)
        return nullptr;
    const QString file = TThreadConnection::FileOf(databaseName);
    if (file.isEmpty() || !QFileInfo(file).isFile())
        return nullptr;

    std::unique_ptr<TRowCursor> cursor(new TRowCursor);
    sqlite3* handle = nullptr;
    const int opened = sqlite3_open_v2(file.toUtf8().constData(), &handle, SQLITE_OPEN_READONLY, nullptr);
    // The handle is owned before the result is checked, so a failed open's handle is still closed
    // when the throw drops the cursor.
    cursor->connection_.reset(handle);
    if (opened != SQLITE_OK)
        throw TDatabaseEngine::MakeError(TDatabaseEngine::CannotOpen,
                                         "数据库文件不能打开: " + file + "\n" + QString::fromUtf8(sqlite3_errmsg(handle)));
    sqlite3_busy_timeout(handle, BusyTimeoutMs);
    cursor->statement_ = std::make_unique<TSqliteStatement>(handle, sql, params);
    cursor->columns_ = cursor->statement_->Columns();
    return cursor;
}

TRowCursor::~TRowCursor()
{
    statement_.reset(); // finalised before its connection closes
}

int TRowCursor::Fetch(TRowSink& sink, int count)
{
    int read = 0;
    // After the end is reached, later calls read nothing and return 0.
    while (read < count && !atEnd_) {
        if (!statement_->Step()) {
            atEnd_ = true;
            statement_.reset(); // the snapshot is let go as soon as all is read
            break;
        }
        statement_->ReadRow(sink.NewRow());
        ++read;
    }
    return read;
}
