/*
 * Reads an SQLite query through a read-only connection of its own, one batch of rows per Fetch
 * call, with the statement passing each row to the sink. The statement is released as soon as
 * stepping finds no further row, and before the connection closes.
 */
#include "SqliteRowCursor.h"

#include "SqliteStatement.h"

#include <sqlite3.h>

namespace {

constexpr int BusyTimeoutMs = 5000;

} // namespace

void TSqliteRowCursor::TConnection::operator()(sqlite3* handle) const
{
    sqlite3_close_v2(handle);
}

TSqliteRowCursor::TSqliteRowCursor(const QString& file, const QString& sql, const TParams& params)
{
    sqlite3* handle = nullptr;
    const int opened = sqlite3_open_v2(file.toUtf8().constData(), &handle, SQLITE_OPEN_READONLY, nullptr);
    // Owned before the check, so a handle returned by a failed open is still closed.
    connection_.reset(handle);
    if (opened != SQLITE_OK)
        throw TDatabaseEngine::MakeError(TDatabaseEngine::CannotOpen,
                                         "数据库文件不能打开: " + file + "\n" + QString::fromUtf8(sqlite3_errmsg(handle)));
    // A locked file is retried for up to five seconds before failing as busy.
    sqlite3_busy_timeout(handle, BusyTimeoutMs);
    statement_ = std::make_unique<TSqliteStatement>(handle, sql, params);
    columns_ = statement_->Columns();
}

TSqliteRowCursor::~TSqliteRowCursor()
{
    statement_.reset(); // finalised before its connection closes
}

int TSqliteRowCursor::Fetch(TRowSink& sink, int count)
{
    int read = 0;
    // A count of zero or less reads nothing; once atEnd_ is set, the released statement is not
    // stepped again.
    while (read < count && !atEnd_) {
        if (!statement_->Step()) {
            atEnd_ = true;
            statement_.reset(); // the snapshot is let go as soon as all is read
            break;
        }
        statement_->ReadRow(sink);
        ++read;
    }
    return read;
}
