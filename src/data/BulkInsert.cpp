/*
 * Prepares one INSERT for a table in the constructor, then runs it once for each row passed to
 * Add, binding values by position and counting the rows written. A failure in prepare, a wrong row
 * size or a failed exec is thrown as an engine error.
 */
#include "BulkInsert.h"

#include "DatabaseEngine.h"

#include <QSqlError>

TBulkInsert::TBulkInsert(const QString& databaseName, const QString& table, const QStringList& columns)
    : table_(table), query_(TDatabaseEngine::Database(databaseName)), columnCount_(columns.size())
{
    // With columns A,B this gives INSERT INTO T(A,B) VALUES(:A,:B).
    const QString sql = "INSERT INTO " + table + "(" + columns.join(',') + ") VALUES(:" + columns.join(",:") + ")";
    if (!query_.prepare(sql))
        throw TDatabaseEngine::MakeError(query_.lastError(), table);
}

void TBulkInsert::Add(const QVariantList& values)
{
    // A row of the wrong size is refused before anything is bound.
    if (values.size() != columnCount_)
        throw TDatabaseEngine::MakeError(TDatabaseEngine::GeneralError,
                                         table_ + ": " + QString::number(values.size()) + " 个值, 应为 "
                                             + QString::number(columnCount_) + " 个");
    for (qsizetype i = 0; i < values.size(); ++i)
        query_.bindValue(static_cast<int>(i), values[i]);
    if (!query_.exec())
        throw TDatabaseEngine::MakeError(query_.lastError(), table_);
    // Only rows whose exec succeeded are counted.
    ++count_;
}
