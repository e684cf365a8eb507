#include "QueryFixture.h"

#include "QueryShortcuts.h"

TTestFieldEdit::TTestFieldEdit(QWidget* parent, TQXQuery* query, const QString& field, int tag)
    : QLineEdit(parent), query_(query), field_(field)
{
    setObjectName("Edit_" + field);
    SetTag(this, tag);
}

TQueryFixture::TQueryFixture(const QString& table, const QString& key) : Query(new TQXQuery(&Form))
{
    Query->setObjectName("Query");
    Query->SetTableName(table);
    Query->UpdateSql = TUpdateSql::ForTable(table, TDatabaseEngine::ColumnNames(MainDatabaseName, table), {key});
}

TTestFieldEdit* TQueryFixture::AddEdit(const QString& field, int tag)
{
    return new TTestFieldEdit(&Form, Query, field, tag);
}

void TQueryFixture::InsertWorkTask(const QString& id, const QString& workId, const QString& status, double price)
{
    TDatabaseEngine::Run(MainDatabaseName,
                         "INSERT INTO QX_CAR_WORK_TABLE(CAR_WORK_ID,WORK_ID,STATUS,WORK_PRICE) VALUES(:ID,:WORK,:STATUS,:PRICE)",
                         {{"ID", id}, {"WORK", workId}, {"STATUS", status}, {"PRICE", price}});
}

int TQueryFixture::CountRows(const QString& sql)
{
    return static_cast<int>(QueryNumber(MainDatabaseName, sql));
}
