#pragma once

#include "ResultTotals.h"

#include <QObject>
#include <functional>

// Counts and sums a data set's whole result on a worker thread, so that a
// grid over a large table shows its totals without reading every row and
// without making the window wait for them.
class TTotalsReader : public QObject
{
    Q_OBJECT

public:
    explicit TTotalsReader(QObject* parent = nullptr);

    // Starts the reading; the result of an earlier request arriving later
    // is dropped.
    void Request(const QString& databaseName, const QString& sql, const TParams& params,
                 const QList<TTotalColumn>& columns);
    // Drops the result of the request under way.
    void Cancel() { ++generation_; }

    // Called on the interface thread with the totals; not called when the
    // reading failed.
    std::function<void(const TResultTotals&)> OnReady;

private:
    void Deliver(int generation, const TResultTotals& totals);

    int generation_ = 0;
};
