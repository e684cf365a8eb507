#pragma once

#include "RowCursor.h"
#include "ThreadConnection.h"

#include <memory>

// A row cursor on a PostgreSQL server: a connection of its own holding a
// read-only REPEATABLE READ transaction with the statement declared as a
// server-side cursor, whose rows come a batch at a time (FETCH). The server
// keeps the snapshot of the moment the cursor was declared until all is read
// or the cursor goes; closing the connection ends both.
class TServerRowCursor : public TRowCursor
{
public:
    // Connects to `location` and declares the cursor; throws EDBEngineError
    // when that fails.
    TServerRowCursor(const QString& location, const QString& sql, const TParams& params);

    int Fetch(TRowSink& sink, int count) override;

private:
    void Declare(const QString& sql, const TParams& params);

    std::unique_ptr<TThreadConnection> connection_;
};
