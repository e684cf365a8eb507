#include "Transaction.h"

#include "DatabaseEngine.h"

#include <QHash>

namespace {

// Open units per database.
QHash<QString, int> depths;

// SQLite starts a transaction with the outermost savepoint; a server wants
// BEGIN first and takes savepoints only inside it.
bool ServerOuterUnit(const QString& databaseName, int depth)
{
    return depth == 0 && TDatabaseEngine::IsServer(databaseName);
}

} // namespace

TTransaction::TTransaction(const QString& databaseName)
    : databaseName_(databaseName), name_("vekora_unit_" + QString::number(depths.value(databaseName) + 1))
{
    if (ServerOuterUnit(databaseName_, depths.value(databaseName_)))
        TDatabaseEngine::Run(databaseName_, "BEGIN");
    TDatabaseEngine::Run(databaseName_, "SAVEPOINT " + name_);
    ++depths[databaseName_];
}

TTransaction::~TTransaction()
{
    if (done_)
        return;
    const int depth = --depths[databaseName_];
    try {
        if (ServerOuterUnit(databaseName_, depth)) {
            TDatabaseEngine::Run(databaseName_, "ROLLBACK");
            return;
        }
        TDatabaseEngine::Run(databaseName_, "ROLLBACK TO " + name_);
        TDatabaseEngine::Run(databaseName_, "RELEASE " + name_);
    } catch (const EDBEngineError&) {
        // The connection is gone; nothing was written.
    }
}

void TTransaction::Commit()
{
    const int depth = depths.value(databaseName_) - 1;
    TDatabaseEngine::Run(databaseName_, ServerOuterUnit(databaseName_, depth) ? "COMMIT" : "RELEASE " + name_);
    done_ = true;
    depths[databaseName_] = depth;
}
