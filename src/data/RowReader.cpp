#include "RowReader.h"

#include "ServerSchema.h"
#include "ServerSql.h"
#include "SqliteStatement.h"

#include <QSqlField>
#include <QSqlRecord>

namespace {

// The server gives names in lower case and no declared types: the names are
// given back as the program spells them (upper case) and the types as the
// installation script declares them, so the rows read as they do from SQLite.
QList<TResultColumn> ServerColumns(const QSqlRecord& record)
{
    QList<TResultColumn> columns;
    for (int i = 0; i < record.count(); ++i) {
        const QSqlField field = record.field(i);
        const QString name = field.name().toUpper();
        columns.append({name, field.tableName().isEmpty() ? QString()
                                                         : TServerSchema::DeclaredType(field.tableName(), name)});
    }
    return columns;
}

// Values as SQLite hands them: whole numbers as 64-bit, NULL as no value.
QVariant ServerValue(const QVariant& value)
{
    if (value.isNull())
        return QVariant();
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::Bool:
    case QMetaType::ULongLong: // the driver's form of a positive BIGINT (COUNT)
        return QVariant(value.toLongLong());
    default:
        return value;
    }
}

void ReadFromServer(const QString& databaseName, const QString& sql, const TParams& params, TRowSink& sink)
{
    // Not forward-only: the driver tells each column's table only then.
    QSqlQuery query = TDatabaseEngine::Run(databaseName, sql, params, false);
    const QSqlRecord record = query.record();
    const QList<TResultColumn> columns = ServerColumns(record);
    sink.BeginRows(columns);
    while (query.next()) {
        QVariant* cells = sink.NewRow();
        for (int i = 0; i < columns.size(); ++i)
            cells[i] = ServerValue(query.value(i));
    }
    sink.EndRows();
}

} // namespace

void TRowReader::Read(const QString& databaseName, const QString& sql, const TParams& params, TRowSink& sink)
{
    if (TDatabaseEngine::IsServer(databaseName)) {
        ReadFromServer(databaseName, sql, params, sink);
        return;
    }
    TSqliteStatement statement(TSqliteStatement::Handle(databaseName), sql, params);
    sink.BeginRows(statement.Columns());
    while (statement.Step())
        statement.ReadRow(sink.NewRow());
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
