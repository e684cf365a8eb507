/*
 * Streams a statement's rows into a row sink: BeginRows with the columns, NewRow for each row to
 * get the cells to fill, then EndRows. ReadAll passes in a sink that collects everything into a
 * row set.
 */
#include "RowReader.h"

#include "ServerRow.h"
#include "SqliteStatement.h"

#include <QSqlRecord>

namespace {

void ReadFromServer(const QString& databaseName, const QString& sql, const TParams& params, TRowSink& sink)
{
    // Not forward-only: the driver tells each column's table only then.
    QSqlQuery query = TDatabaseEngine::Run(databaseName, sql, params, false);
    const QList<TResultColumn> columns = TServerRow::Columns(query.record());
    sink.BeginRows(columns);
    while (query.next())
        TServerRow::Read(query, sink.NewRow(), columns.size());
    sink.EndRows();
}

} // namespace

void TRowReader::Read(const QString& databaseName, const QString& sql, const TParams& params, TRowSink& sink)
{
    if (TDatabaseEngine::IsServer(databaseName)) {
        ReadFromServer(databaseName, sql, params, sink);
        return;
    }
    // SQLite rows are stepped one at a time on the database's own statement handle, and each is
    // read straight into the sink.
    TSqliteStatement statement(TSqliteStatement::Handle(databaseName), sql, params);
    sink.BeginRows(statement.Columns());
    while (statement.Step())
        statement.ReadRow(sink);
    sink.EndRows();
}

namespace {

// Collects the rows in a row set.
class TRowSetSink : public TRowSink
{
public:
    explicit TRowSetSink(TRowSet& rows) : rows_(rows) {}
    void BeginRows(const QList<TResultColumn>& columns) override { rows_.Columns = columns; }
    QVariant* NewRow() override
    {
        // Each new row is sized to the column count given by BeginRows, so that call must come
        // first. The pointer returned is the row's first cell.
        rows_.Rows.emplace_back(static_cast<std::size_t>(rows_.Columns.size()));
        return rows_.Rows.back().data();
    }
    void EndRows() override {}

private:
    TRowSet& rows_;
};

} // namespace

TRowSet TRowReader::ReadAll(const QString& databaseName, const QString& sql, const TParams& params)
{
    TRowSet rows;
    TRowSetSink sink(rows);
    Read(databaseName, sql, params, sink);
    return rows;
}
