#pragma once

#include "ServerCopy.h"

#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <optional>

// Many rows written into one table. On SQLite one INSERT statement is
// prepared once and run for each row: the values of a row are bound to the
// placeholders by their place in the column list. On a PostgreSQL server,
// where each statement is a round trip, the rows are gathered and sent a few
// thousand at a time with COPY; Flush() sends the rest.
class TBulkInsert
{
public:
    TBulkInsert(const QString& databaseName, const QString& table, const QStringList& columns);
    // Rows still gathered here are lost: Flush() must have been called.
    ~TBulkInsert();
    TBulkInsert(const TBulkInsert&) = delete;
    TBulkInsert& operator=(const TBulkInsert&) = delete;

    // Throws EDBEngineError when the row cannot be written.
    void Add(const QVariantList& values);
    // Writes the rows gathered so far (nothing to do on SQLite). Call it
    // before the transaction the rows belong to is committed.
    void Flush();
    qint64 Count() const { return count_; }

private:
    QString databaseName_;
    QString table_;
    QSqlQuery query_;
    std::optional<TServerCopy> copy_;
    qsizetype columnCount_ = 0;
    qint64 count_ = 0;
};
