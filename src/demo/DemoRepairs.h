#pragma once

#include <QDate>
#include <QString>

struct TDemoBalance;
struct TDemoContext;
struct TDemoVehicle;
class TBulkInsert;

// The repairs of a demo fleet with their payments and, for every approved
// repair, its cost entry: the rows approving and paying on the screens leave
// behind, written in bulk. The cost entry follows TRepairCostEntry's rule
// (the cost not yet paid, never below 0, booked under "维修费用").
class TDemoRepairs
{
public:
    explicit TDemoRepairs(TDemoContext& context) : context_(context) {}

    void Write();

private:
    struct TRepair
    {
        QString Id;
        const TDemoVehicle* Vehicle = nullptr;
        QDate Day;
        qint64 CostCents = 0;
        bool Approved = false;
        QString Handler;
        QString Note;
        QString VerifyName;
        QDate VerifyDay;
        QString CreateName;
    };

    // Approved repairs are mostly paid in full, open ones at most in part.
    TDemoBalance WritePayments(const TRepair& repair, TBulkInsert& ledger);
    void WriteCostEntry(const TRepair& repair, const TDemoBalance& paid, TBulkInsert& ledger);

    TDemoContext& context_;
    QString paymentTypeId_;
    QString costTypeId_;
};
