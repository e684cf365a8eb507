#pragma once

// How many rows of each kind a demo fleet holds. Scale 1 is a company of
// realistic size; the tests use a small fraction of it. Master data keeps a
// small floor so that even a tiny fleet has something in every list.
struct TDemoCounts
{
    int Departments = 0;
    int Employees = 0;
    int Vehicles = 0;
    int WorkTasks = 0;
    int Repairs = 0;
    // Every ledger row: receipts, payments, cost entries and typed entries.
    int LedgerRows = 0;
    int Reminders = 0;
    int Pictures = 0;

    static TDemoCounts ForScale(double scale);
};
