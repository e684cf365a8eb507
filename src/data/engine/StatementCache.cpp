#include "StatementCache.h"

#include "SqliteStatement.h"

#include <QSqlError>

#include <sqlite3.h>

namespace {

// Per thread: a connection is used by the thread that opened it, and a
// working thread never sees the caches of another.
QHash<sqlite3*, TStatementCache*>& Living()
{
    thread_local QHash<sqlite3*, TStatementCache*> caches;
    return caches;
}

// Statements whose text changes from row to row would fill the cache
// without ever being used again: past this many, they are prepared anew.
constexpr qsizetype Capacity = 200;

} // namespace

TStatementCache::TStatementCache(const QString& databaseName)
    : databaseName_(databaseName)
{
    if (TDatabaseEngine::IsServer(databaseName))
        return;
    handle_ = TSqliteStatement::Handle(databaseName);
    // An outer cache for the same connection keeps serving.
    if (Living().contains(handle_)) {
        handle_ = nullptr;
        return;
    }
    Living().insert(handle_, this);
}

TStatementCache::~TStatementCache()
{
    if (!handle_)
        return;
    Living().remove(handle_);
    changes_.clear();
    for (sqlite3_stmt* statement : std::as_const(reads_))
        sqlite3_finalize(statement);
}

TStatementCache* TStatementCache::Of(sqlite3* handle)
{
    return Living().value(handle, nullptr);
}

TStatementCache* TStatementCache::Of(const QString& databaseName)
{
    if (Living().isEmpty() || TDatabaseEngine::IsServer(databaseName))
        return nullptr;
    return Of(TSqliteStatement::Handle(databaseName));
}

sqlite3_stmt* TStatementCache::Borrow(const QString& sql)
{
    sqlite3_stmt* statement = reads_.value(sql, nullptr);
    if (!statement && reads_.size() >= Capacity)
        return nullptr;
    if (!statement) {
        const QByteArray text = sql.toUtf8();
        if (sqlite3_prepare_v2(handle_, text.constData(), static_cast<int>(text.size()), &statement, nullptr)
            != SQLITE_OK) {
            sqlite3_finalize(statement);
            return nullptr; // the caller prepares it again and reports the failure
        }
        reads_.insert(sql, statement);
    }
    if (lent_.contains(statement))
        return nullptr;
    lent_.insert(statement);
    return statement;
}

void TStatementCache::GiveBack(sqlite3_stmt* statement)
{
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    lent_.remove(statement);
}

TStatementCache::TChange* TStatementCache::FindChange(const QString& key)
{
    const auto found = changes_.find(key);
    return found == changes_.end() ? nullptr : &found->second;
}

bool TStatementCache::TakesChange(const QString& key) const
{
    return changes_.size() < static_cast<std::size_t>(Capacity) || changes_.count(key) > 0;
}

TStatementCache::TChange& TStatementCache::AddChange(const QString& key, const QString& sql,
                                                     const QStringList& names)
{
    QSqlQuery query(TDatabaseEngine::Database(databaseName_));
    query.setForwardOnly(true);
    if (!query.prepare(sql))
        throw TDatabaseEngine::MakeError(query.lastError(), sql);
    return changes_.emplace(key, TChange{std::move(query), names}).first->second;
}
