/*
 * Turns a server query's field list and current row into the shapes that SQLite reads give:
 * upper-case names with the installation schema's declared types, and values normalised by
 * ServerValue.
 */
#include "ServerRow.h"

#include "ServerSchema.h"

#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>

namespace {

QVariant ServerValue(const QVariant& value)
{
    // A null of any type becomes an invalid QVariant, leaving callers a single form of missing
    // value.
    if (value.isNull())
        return QVariant();
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::Bool:
    case QMetaType::ULongLong: // the driver's form of a positive BIGINT (COUNT)
        // Smaller integer types and booleans widen to qlonglong; doubles, text and all other types
        // pass unchanged.
        return QVariant(value.toLongLong());
    default:
        return value;
    }
}

} // namespace

QList<TResultColumn> TServerRow::Columns(const QSqlRecord& record)
{
    QList<TResultColumn> columns;
    for (int i = 0; i < record.count(); ++i) {
        const QSqlField field = record.field(i);
        const QString name = field.name().toUpper();
        // A field without a table name gets an empty declared type instead of a lookup.
        columns.append({name, field.tableName().isEmpty() ? QString()
                                                         : TServerSchema::DeclaredType(field.tableName(), name)});
    }
    return columns;
}

void TServerRow::Read(const QSqlQuery& query, QVariant* cells, qsizetype count)
{
    // `cells` must have room for `count` values, and `count` must not exceed the query's columns.
    for (int i = 0; i < count; ++i)
        cells[i] = ServerValue(query.value(i));
}
