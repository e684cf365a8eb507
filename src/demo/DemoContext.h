#pragma once

#include "DemoCategories.h"
#include "DemoCounts.h"
#include "DemoDays.h"
#include "DemoIds.h"
#include "DemoRandom.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

// Told after every few rows: what is being written, rows done, rows in all.
using TDemoProgress = std::function<void(const QString& what, qint64 done, qint64 total)>;

struct TDemoVehicle
{
    QString Id;
    QString DepartmentId;
    QDate Bought;
};

// What the writers of one demo fleet share: the database, the random
// numbers, the id pools, the period of activity and the master data the
// documents refer to.
struct TDemoContext
{
    TDemoContext(const QString& database, const QString& dataDir, std::uint64_t seed, double scale,
                 const QDate& lastDay);

    QString Database;
    QString DataDir;
    TDemoRandom Random;
    TDemoIds Ids;
    TDemoCounts Counts;
    QDate FirstDay; // ten years before the working date
    QDate LastDay;  // the working date
    int BatchSize = 10000;
    TDemoProgress Progress;

    std::unique_ptr<TDemoCategories> CarTypes;
    std::unique_ptr<TDemoCategories> WorkTypes;
    std::unique_ptr<TDemoCategories> RepairTypes;
    std::unique_ptr<TDemoCategories> MoneyTypes;
    QStringList DepartmentIds;
    // The departments the vehicles and drivers belong to (the crews).
    QStringList CrewIds;
    QStringList EmployeeNames;
    QStringList DriverNames;
    QList<TDemoVehicle> Vehicles;
    // Ledger rows written so far by the receipts, payments and cost entries.
    qint64 LedgerRows = 0;

    // The user names the rows are stamped with.
    static const QStringList& Operators();
    const QString& AnyOperator();
    // `day` plus up to `days` days, never after the working date.
    QDate SomeDaysAfter(const QDate& day, int days);
    // `count` days of the period drawn at random, in ascending order.
    TDemoDays SortedDays(qint64 count);
    // A vehicle in use on `day` (bought by then) where there is one.
    const TDemoVehicle& VehicleOn(const QDate& day);
    // Seconds past midnight within office hours.
    int OfficeSecond();
    void Report(const QString& what, qint64 done, qint64 total) const;
};
