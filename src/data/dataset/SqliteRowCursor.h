#pragma once

#include "RowCursor.h"

#include <memory>

struct sqlite3;
class TSqliteStatement;

// A row cursor on an SQLite file: a read-only connection of its own whose
// read transaction, begun with the first row, keeps the file as it was. (The
// database runs in WAL mode, so this reader never holds up a writer.)
class TSqliteRowCursor : public TRowCursor
{
public:
    // Opens `file` read-only and prepares the statement; throws
    // EDBEngineError when either fails.
    TSqliteRowCursor(const QString& file, const QString& sql, const TParams& params);
    ~TSqliteRowCursor() override;

    int Fetch(TRowSink& sink, int count) override;

private:
    struct TConnection
    {
        void operator()(sqlite3* handle) const;
    };

    std::unique_ptr<sqlite3, TConnection> connection_;
    std::unique_ptr<TSqliteStatement> statement_;
};
