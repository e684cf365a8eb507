#pragma once

#include <QString>

// A unit of work on one database: everything between construction and
// Commit() is written whole or not at all. Units nest (savepoints), so a
// routine can use one whether or not its caller already did.
class TTransaction
{
public:
    explicit TTransaction(const QString& databaseName);
    ~TTransaction();
    TTransaction(const TTransaction&) = delete;
    TTransaction& operator=(const TTransaction&) = delete;

    void Commit();

private:
    QString databaseName_;
    QString name_;
    bool done_ = false;
};
