#pragma once

#include "DemoContext.h"

#include <QDate>
#include <QString>
#include <cstdint>

struct TDemoOptions
{
    std::uint64_t Seed = 1;
    double Scale = 1.0;
    // The working date the ten years of activity end on.
    QDate LastDay;
    TDemoProgress Progress;
};

// Fills a freshly installed, connected database with a demo fleet: master
// data, ten years of work tasks with their receipts, repairs with their
// payments and cost entries, typed ledger entries and reminders. The same
// options give the same table contents to the byte. Throws EDBEngineError
// when a row cannot be written.
class TDemoFleet
{
public:
    // `dataDir` receives the stored copies of the pictures.
    static void Generate(const QString& database, const QString& dataDir, const TDemoOptions& options);
};
