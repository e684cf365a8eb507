/*
 * Wraps work in a named SQLite savepoint numbered by the shared nesting depth, so nested units get
 * distinct names; Commit releases it, while destruction without Commit rolls back to it and
 * releases it.
 */
#include "Transaction.h"

#include "DatabaseEngine.h"

namespace {

int depth = 0;

} // namespace

TTransaction::TTransaction(const QString& databaseName)
    : databaseName_(databaseName), name_("vekora_unit_" + QString::number(depth + 1))
{
    TDatabaseEngine::Run(databaseName_, "SAVEPOINT " + name_);
    ++depth;
}

TTransaction::~TTransaction()
{
    if (done_)
        return;
    // Lowered before the statements run, so the depth stays right even when they throw.
    --depth;
    try {
        TDatabaseEngine::Run(databaseName_, "ROLLBACK TO " + name_);
        TDatabaseEngine::Run(databaseName_, "RELEASE " + name_);
    } catch (const EDBEngineError&) {
        // The connection is gone; nothing was written.
    }
}

void TTransaction::Commit()
{
    TDatabaseEngine::Run(databaseName_, "RELEASE " + name_);
    done_ = true;
    --depth;
}
