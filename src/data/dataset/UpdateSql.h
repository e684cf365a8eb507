#pragma once

#include <QString>
#include <QStringList>

// The statement templates a data set writes its rows with: insert, modify and
// delete, with a placeholder per column for the new value (":COL") and for the
// value the row had (":OLD_COL"). The first line of each names the table.
struct TUpdateSql
{
    QString InsertSql;
    QString ModifySql;
    QString DeleteSql;

    bool IsEmpty() const { return InsertSql.isEmpty() && ModifySql.isEmpty() && DeleteSql.isEmpty(); }

    // Replaces the first line of each template with "insert into", "update"
    // and "delete from" + `table`.
    void RewriteFirstLines(const QString& table);

    // Columns of the modify template's WHERE part that are compared with
    // their OLD_ value, upper case, in template order.
    QStringList KeyColumns() const;
    // Columns the modify template sets, upper case, in template order.
    QStringList WrittenColumns() const;

    // The usual templates for `table`: every column written, the row found by
    // `keyColumns`.
    static TUpdateSql ForTable(const QString& table, const QStringList& columns, const QStringList& keyColumns);
};
