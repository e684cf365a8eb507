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

class TRowStore;

using TDataRow = std::vector<QVariant>;

struct TRowSet
{
    QList<TResultColumn> Columns;
    std::vector<TDataRow> Rows;
};

// Where the rows of a result go as they are read.
class TRowSink
{
public:
    virtual ~TRowSink() = default;
    virtual void BeginRows(const QList<TResultColumn>& columns) = 0;
    // Cells for the next row, one per column, to be filled by the reader.
    virtual QVariant* NewRow() = 0;
    // Where a sink that keeps rows as read (see TRowStore) wants them; the
    // reader then appends each row there instead of filling NewRow's cells.
    virtual TRowStore* KeptRows() { return nullptr; }
    virtual void EndRows() = 0;
};

// Reads the whole result of a SELECT straight from the engine, with bound
// values. This is the fast path that fills the working copy of a data set;
// it maps engine failures like every other statement.
class TRowReader
{
public:
    static void Read(const QString& databaseName, const QString& sql, const TParams& params, TRowSink& sink);
    static TRowSet ReadAll(const QString& databaseName, const QString& sql, const TParams& params = {});
};
