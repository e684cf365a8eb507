#pragma once

#include "DatabaseEngine.h"
#include "RowReader.h"

#include <QList>
#include <QString>
#include <memory>

// The rows of a SELECT read a batch at a time, as a list screen needs them,
// instead of all at once. It reads on a read-only connection of its own, so
// it sees the database as it was when the list was opened, whatever the
// program (or, on a server, another seat) writes meanwhile: the rows not yet
// read are those of the moment the list was opened, like the rows already
// read. Its connection and snapshot go with it, or as soon as the last row
// is read.
class TRowCursor
{
public:
    // A cursor over the statement for the engine behind `databaseName`, or
    // none when the rows must be read on the data set's own connection: it is
    // in a transaction (a snapshot of its own would miss what that
    // transaction wrote) or has no database file.
    static std::unique_ptr<TRowCursor> Open(const QString& databaseName, const QString& sql, const TParams& params);
    virtual ~TRowCursor() = default;
    TRowCursor(const TRowCursor&) = delete;
    TRowCursor& operator=(const TRowCursor&) = delete;

    const QList<TResultColumn>& Columns() const { return columns_; }
    // Reads up to `count` more rows into `sink` (NewRow only); returns how
    // many were read. Throws EDBEngineError on failure.
    virtual int Fetch(TRowSink& sink, int count) = 0;
    bool AtEnd() const { return atEnd_; }

protected:
    TRowCursor() = default;

    QList<TResultColumn> columns_;
    bool atEnd_ = false;
};
