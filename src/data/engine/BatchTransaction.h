#pragma once

#include <QString>

// Bulk writing in batches: a transaction is open from construction to
// Finish() and is committed and opened again every `batchSize` steps, so a
// large load neither holds one huge transaction nor pays one per row. A
// batch not finished is rolled back.
class TBatchTransaction
{
public:
    TBatchTransaction(const QString& databaseName, int batchSize);
    ~TBatchTransaction();
    TBatchTransaction(const TBatchTransaction&) = delete;
    TBatchTransaction& operator=(const TBatchTransaction&) = delete;

    // One unit of the batch written; commits when the batch is full.
    void Step();
    void Finish();

private:
    QString databaseName_;
    int batchSize_;
    int steps_ = 0;
    bool open_ = false;
};
