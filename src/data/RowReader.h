#pragma once

#include "DatabaseEngine.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <vector>

// A result column: its name and the type the table declares for it (empty
// for an expression).
struct TResultColumn
{
    QString Name;
    QString DeclaredType;
};

using TDataRow = std::vector<QVariant>;

struct TRowSet
{
    QList<TResultColumn> Columns;
    std::vector<TDataRow> Rows;
};

// Reads the whole result of a SELECT straight from the engine, with bound
// values. This is the fast path that fills the working copy of a data set;
// it maps engine failures like every other statement.
class TRowReader
{
public:
    static TRowSet ReadAll(const QString& databaseName, const QString& sql, const TParams& params = {});
};
