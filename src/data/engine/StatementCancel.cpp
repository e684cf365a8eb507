#include "StatementCancel.h"

#include "SqliteStatement.h"

#include <sqlite3.h>

namespace {

// Engine steps between two looks at the stop request.
constexpr int StepsBetweenChecks = 1000;

} // namespace

TStatementCancel::TStatementCancel(const QString& databaseName, std::function<bool()> cancelled)
    : handle_(TDatabaseEngine::IsServer(databaseName) ? nullptr : TSqliteStatement::Handle(databaseName)),
      cancelled_(std::move(cancelled))
{
    // A server statement is not watched: the work on a server is refused
    // before it starts (backup, deletion, repair).
    if (handle_)
        sqlite3_progress_handler(handle_, StepsBetweenChecks, &TStatementCancel::Check, this);
}

TStatementCancel::~TStatementCancel()
{
    if (handle_)
        sqlite3_progress_handler(handle_, 0, nullptr, nullptr);
}

int TStatementCancel::Check(void* self)
{
    const auto* watch = static_cast<const TStatementCancel*>(self);
    return watch->cancelled_ && watch->cancelled_() ? 1 : 0;
}
