/*
 * Packs the file behind the named connection after refusing a closed connection or one inside its
 * own transaction, and reports the engine's table-busy failure as the same exclusive-access error.
 */
#include "QXPackTable.h"

#include "DatabaseEngine.h"
#include "Errors.h"
#include "SqliteStatement.h"

#include <sqlite3.h>

namespace {

// True when any native error of the engine carries the table-busy code.
bool IsBusy(const EDBEngineError& error)
{
    for (const TNativeError& native : error.Errors()) {
        if (native.ErrorCode == TDatabaseEngine::TableBusy)
            return true;
    }
    return false;
}

} // namespace

void TQXPackTable::Pack() const
{
    if (!TDatabaseEngine::IsConnected(DataBase))
        throw EDatabaseError("维护数据库时表必须被打开");
    // A transaction of our own connection holds the file as well.
    if (sqlite3_get_autocommit(TSqliteStatement::Handle(DataBase)) == 0)
        throw EDatabaseError("表必须以独占方式打开");
    try {
        TDatabaseEngine::Pack(DataBase);
    } catch (const EDBEngineError& error) {
        if (IsBusy(error))
            throw EDatabaseError("表必须以独占方式打开");
        // Other engine failures pass out unchanged.
        throw;
    }
}

void TQXPackTable::PackTable(const QString& table) const
{
    if (!TDatabaseEngine::IsConnected(DataBase)
        || !TDatabaseEngine::ListTables(DataBase).contains(table, Qt::CaseInsensitive))
        throw EDatabaseError("维护数据库时表必须被打开");
    Pack();
}
