#pragma once

#include "DatabaseEngine.h"

#include <QList>
#include <QString>

// A column of a result to be summed; text columns hold amounts as written
// ("1,234.50").
struct TTotalColumn
{
    QString Name;
    bool Numeric = true;
};

// The number of rows of a statement's result and the sums of some of its
// columns, computed by the database instead of by reading every row.
struct TResultTotals
{
    qint64 Count = 0;
    QList<double> Sums; // one per column asked for, in order

    static TResultTotals Read(const QString& databaseName, const QString& sql, const TParams& params,
                              const QList<TTotalColumn>& columns);
    // The statement without its closing ORDER BY, which counting and
    // summing do not need.
    static QString WithoutOrdering(const QString& sql);
};
