#pragma once

#include "DatabaseEngine.h"
#include "RowReader.h"

#include <QList>
#include <QString>
#include <memory>

class TStatementCache;

struct sqlite3;
struct sqlite3_stmt;

// One prepared SELECT on an SQLite connection with its values bound: the
// result's columns, and its rows read one at a time into cells. Engine
// failures are mapped like every other statement's. Finalised when it goes,
// or given back to the statement cache it was borrowed from.
class TSqliteStatement
{
public:
    // Prepares `sql` and binds `params` by placeholder name.
    TSqliteStatement(sqlite3* handle, const QString& sql, const TParams& params);
    ~TSqliteStatement();
    TSqliteStatement(const TSqliteStatement&) = delete;
    TSqliteStatement& operator=(const TSqliteStatement&) = delete;

    const QList<TResultColumn>& Columns() const { return columns_; }
    // Moves to the next row; false at the end of the result.
    bool Step();
    // The values of the row Step moved to, into `cells` (one per column).
    void ReadRow(QVariant* cells);
    // The same into a new row of `sink`, which may keep texts undecoded.
    void ReadRow(TRowSink& sink);

    // The handle of the connection behind a database name.
    static sqlite3* Handle(const QString& databaseName);

private:
    struct TTextCaches;
    TTextCaches& Caches();

    sqlite3* handle_;
    QString sql_;
    sqlite3_stmt* statement_ = nullptr;
    TStatementCache* lender_ = nullptr;
    QList<TResultColumn> columns_;
    std::unique_ptr<TTextCaches> caches_;
};
