#pragma once

#include <QDate>
#include <QString>

struct TDemoBalance;
struct TDemoMoneyRow;
struct TDemoContext;
struct TDemoVehicle;
class TBulkInsert;

// The work tasks of a demo fleet with their receipts: each task's received
// and owed amounts are the balance of its receipts, as the money-item editor
// leaves them.
class TDemoWorkTasks
{
public:
    explicit TDemoWorkTasks(TDemoContext& context) : context_(context) {}

    void Write();

private:
    struct TTask
    {
        QString Id;
        const TDemoVehicle* Vehicle = nullptr;
        QDate Start;
        QDate End;
        qint64 MoneyCents = 0;
        bool Completed = false;
    };

    // Completed tasks are mostly paid in full, open ones at most in part; now
    // and then part of a payment is refunded.
    TDemoBalance WriteReceipts(const TTask& task, TBulkInsert& receipts);
    TDemoMoneyRow WriteReceipt(const TTask& task, TBulkInsert& receipts, bool refund, qint64 cents);

    TDemoContext& context_;
    QString receiptTypeId_;
};
