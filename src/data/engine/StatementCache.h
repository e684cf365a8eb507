#pragma once

#include "DatabaseEngine.h"

#include <QHash>
#include <QSet>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <unordered_map>

struct sqlite3;
struct sqlite3_stmt;

// Keeps the statements run on an SQLite connection prepared while it lives,
// so bulk work that runs the same few statements for thousands of rows
// parses each of them once: the reads of the row reader, and the inserts,
// updates, deletes and savepoints the engine runs. Work that makes one
// lives in its scope, on its thread; everything else prepares its
// statements as before. All are finalised when it goes. Nothing is kept
// for a server connection.
class TStatementCache
{
public:
    explicit TStatementCache(const QString& databaseName);
    ~TStatementCache();
    TStatementCache(const TStatementCache&) = delete;
    TStatementCache& operator=(const TStatementCache&) = delete;

    // The cache living for a connection, or null.
    static TStatementCache* Of(sqlite3* handle);
    static TStatementCache* Of(const QString& databaseName);

    // A prepared read of `sql`, reset and free to bind, until it is given
    // back; null when the same statement is being read already (a read
    // nested in another one prepares its own).
    sqlite3_stmt* Borrow(const QString& sql);
    void GiveBack(sqlite3_stmt* statement);

    // A prepared change and the placeholders its values are bound to.
    struct TChange
    {
        QSqlQuery Query;
        QStringList Names;
    };
    // The change kept under `key` (its text and the names of the values
    // given), or null.
    TChange* FindChange(const QString& key);
    // False when the cache is full and holds nothing under `key`.
    bool TakesChange(const QString& key) const;
    // Prepares `sql` and keeps it under `key`; the same names are bound
    // every time, so binding them again replaces every value.
    TChange& AddChange(const QString& key, const QString& sql, const QStringList& names);

private:
    QString databaseName_;
    sqlite3* handle_ = nullptr;
    QHash<QString, sqlite3_stmt*> reads_;
    QSet<sqlite3_stmt*> lent_;
    std::unordered_map<QString, TChange> changes_;
};
