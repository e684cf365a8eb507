/*
 * Writes many rows into one table, choosing at construction between two paths. For a server
 * database (TDatabaseEngine::IsServer) the rows go to a TServerCopy buffer, which is written
 * whenever it holds about CopyBytes and again by Flush(). Otherwise one INSERT is prepared once
 * and run for each row. Add() checks the value count before either path, and the destructor
 * complains when a buffer still holds bytes while no exception is unwinding.
 */
#include "BulkInsert.h"

#include "DatabaseEngine.h"

#include <QSqlError>
#include <QtGlobal>
#include <exception>

namespace {

// A COPY of about this many bytes keeps the round trips few and the memory small.
constexpr qsizetype CopyBytes = 4 * 1024 * 1024;

} // namespace

TBulkInsert::TBulkInsert(const QString& databaseName, const QString& table, const QStringList& columns)
    : databaseName_(databaseName), table_(table), columnCount_(columns.size())
{
    if (TDatabaseEngine::IsServer(databaseName)) {
        copy_.emplace(table, columns);
        return;
    }
    query_ = QSqlQuery(TDatabaseEngine::Database(databaseName));
    // Columns {A,B} on table T give "INSERT INTO T(A,B) VALUES(:A,:B)", so positional binding in
    // Add() follows the column order.
    const QString sql = "INSERT INTO " + table + "(" + columns.join(',') + ") VALUES(:" + columns.join(",:") + ")";
    if (!query_.prepare(sql))
        throw TDatabaseEngine::MakeError(query_.lastError(), table);
}

TBulkInsert::~TBulkInsert()
{
    // While an error unwinds, the rows are given up with the transaction.
    if (copy_ && copy_->Bytes() > 0 && std::uncaught_exceptions() == 0)
        qCritical("TBulkInsert: %lld rows of %s were never written (no Flush())",
                  static_cast<long long>(copy_->Rows()), qPrintable(table_));
}

void TBulkInsert::Add(const QVariantList& values)
{
    // A wrong count throws before anything is bound or buffered, so count_ stays as it was.
    if (values.size() != columnCount_)
        throw TDatabaseEngine::MakeError(TDatabaseEngine::GeneralError,
                                         table_ + ": " + QString::number(values.size()) + " 个值, 应为 "
                                             + QString::number(columnCount_) + " 个");
    if (copy_) {
        copy_->Add(values);
        ++count_;
        // Once the buffer reaches about 4 MiB it is written, so memory stays bounded however many
        // rows come.
        if (copy_->Bytes() >= CopyBytes)
            copy_->Write(databaseName_);
        return;
    }
    // Index i binds the i-th placeholder, which is the i-th column given to the constructor.
    for (qsizetype i = 0; i < values.size(); ++i)
        query_.bindValue(static_cast<int>(i), values[i]);
    if (!query_.exec())
        throw TDatabaseEngine::MakeError(query_.lastError(), table_);
    ++count_;
}

void TBulkInsert::Flush()
{
    if (copy_)
        copy_->Write(databaseName_);
}
