/*
 * Builds the test window: a query and a data source owned by Form and deleted with it, the query's
 * update SQL made from the table's columns, and line edits bound to one field each.
 */
#include "WindowQueryFixture.h"

TTestFieldEdit::TTestFieldEdit(QWidget* parent, TQXQuery* query, const QString& field, int tag)
    : QLineEdit(parent), query_(query), field_(field)
{
    setObjectName("Edit_" + field);
    SetTag(this, tag);
}

TWindowQueryFixture::TWindowQueryFixture(const QString& table, const QString& key)
    : Query(new TQXQuery(&Form)), DS(new TQXDataSource(&Form))
{
    Query->setObjectName("Query");
    Query->SetTableName(table);
    // The column names are read from MainDatabaseName, so the table must exist there when the
    // fixture is built.
    Query->UpdateSql = TUpdateSql::ForTable(table, TDatabaseEngine::ColumnNames(MainDatabaseName, table), {key});
    DS->SetDataSet(Query);
}

TTestFieldEdit* TWindowQueryFixture::AddEdit(const QString& field, int tag)
{
    return new TTestFieldEdit(&Form, Query, field, tag);
}
