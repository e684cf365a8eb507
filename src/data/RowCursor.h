#pragma once

#include "DatabaseEngine.h"
#include "RowReader.h"

#include <QList>
#include <QString>
#include <memory>

struct sqlite3;
class TSqliteStatement;

// The rows of a SELECT read a batch at a time, as a list screen needs them,
// instead of all at once. It reads on a read-only connection of its own, so
// it sees the database as it was when the first row was read, whatever the
// program writes meanwhile: the rows not yet read are those of the moment
// the list was opened, like the rows already read. (The database runs in WAL
// mode, so this reader never holds up a writer.)
class TRowCursor
{
public:
    // A cursor over the statement, or none when the rows must be read on
    // the data set's own connection: it is in a transaction (a snapshot of
    // its own would miss what that transaction wrote), has no file, or is a
    // server connection.
    static std::unique_ptr<TRowCursor> Open(const QString& databaseName, const QString& sql, const TParams& params);
    ~TRowCursor();
    TRowCursor(const TRowCursor&) = delete;
    TRowCursor& operator=(const TRowCursor&) = delete;

    const QList<TResultColumn>& Columns() const { return columns_; }
    // Reads up to `count` more rows into `sink` (NewRow only); returns how
    // many were read. Throws EDBEngineError on failure.
    int Fetch(TRowSink& sink, int count);
    bool AtEnd() const { return atEnd_; }

private:
    struct TConnection
    {
        void operator()(sqlite3* handle) const;
    };

    TRowCursor() = default;

    std::unique_ptr<sqlite3, TConnection> connection_;
    std::unique_ptr<TSqliteStatement> statement_;
    QList<TResultColumn> columns_;
    bool atEnd_ = false;
};
