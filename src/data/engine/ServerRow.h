#pragma once

#include "RowReader.h"

#include <QList>
#include <QVariant>

class QSqlQuery;
class QSqlRecord;

// Rows read from the server made to look as they do when read from SQLite.
// The server gives names in lower case and no declared types: the names are
// given back as the program spells them (upper case) and the types as the
// installation script declares them; whole numbers come as 64-bit values and
// NULL as no value.
class TServerRow
{
public:
    static QList<TResultColumn> Columns(const QSqlRecord& record);
    // The values of the query's current row into `cells` (`count` of them).
    static void Read(const QSqlQuery& query, QVariant* cells, qsizetype count);
};
