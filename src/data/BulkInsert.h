#pragma once

#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariantList>

// One INSERT statement prepared once and run for many rows: the values of a
// row are bound to the named placeholders (":COLUMN") by their place in the
// column list.
class TBulkInsert
{
public:
    TBulkInsert(const QString& databaseName, const QString& table, const QStringList& columns);

    // Throws EDBEngineError when the row cannot be written.
    void Add(const QVariantList& values);
    qint64 Count() const { return count_; }

private:
    QString table_;
    QSqlQuery query_;
    qsizetype columnCount_ = 0;
    qint64 count_ = 0;
};
