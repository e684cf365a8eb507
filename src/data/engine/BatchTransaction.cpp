/*
 * Keeps one transaction open across bulk writing, committing and reopening it after every
 * batchSize steps. open_ tracks whether the destructor still has a transaction to roll back.
 */
#include "BatchTransaction.h"

#include "DatabaseEngine.h"

TBatchTransaction::TBatchTransaction(const QString& databaseName, int batchSize)
    : databaseName_(databaseName), batchSize_(batchSize > 0 ? batchSize : 1)
{
    TDatabaseEngine::BeginTransaction(databaseName_);
    open_ = true;
}

TBatchTransaction::~TBatchTransaction()
{
    if (!open_)
        return;
    try {
        TDatabaseEngine::Rollback(databaseName_);
    } catch (...) {
        // A destructor must not throw; the caller already has the first error.
    }
}

void TBatchTransaction::Step()
{
    // With batchSize 100, 99 calls return here and the 100th commits.
    if (++steps_ < batchSize_)
        return;
    steps_ = 0;
    TDatabaseEngine::Commit(databaseName_);
    // Cleared between commit and begin, so that if BeginTransaction throws, the destructor does
    // not roll back.
    open_ = false;
    TDatabaseEngine::BeginTransaction(databaseName_);
    open_ = true;
}

void TBatchTransaction::Finish()
{
    if (!open_)
        return;
    // Cleared before committing, so the destructor does not roll back after a commit attempt, even
    // a failed one.
    open_ = false;
    TDatabaseEngine::Commit(databaseName_);
}
