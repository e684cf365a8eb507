#pragma once

#include <QString>
#include <QtGlobal>

struct sqlite3;
struct sqlite3_stmt;
struct sqlite3_value;

// One prepared statement on an SQLite handle that hands back each step's
// result code instead of raising it, for work that must go on past a
// damaged page (the table repair). Finalised when it goes.
class TRawStatement
{
public:
    // Prepares `sql`; Prepared() is false (and Error() says why) when it
    // cannot be.
    TRawStatement(sqlite3* handle, const QString& sql);
    ~TRawStatement();
    TRawStatement(const TRawStatement&) = delete;
    TRawStatement& operator=(const TRawStatement&) = delete;

    bool Prepared() const { return statement_ != nullptr; }
    QString Error() const;

    // Indexes are 1-based as SQLite's.
    void BindInt64(int index, qint64 value);
    void BindText(int index, const QString& value);
    // Binds a value of another statement's current row, as it is stored.
    void BindValue(int index, const sqlite3_value* value);

    // SQLITE_ROW, SQLITE_DONE or an error code; SQLITE_MISUSE when the
    // statement was not prepared.
    int Step();
    // Ready to run again with new values.
    void Reset();

    int ColumnCount() const;
    qint64 ColumnInt64(int column) const;
    QString ColumnText(int column) const;
    bool ColumnIsNull(int column) const;
    sqlite3_value* ColumnValue(int column) const;

private:
    sqlite3* handle_;
    sqlite3_stmt* statement_ = nullptr;
    QString prepareError_;
};
