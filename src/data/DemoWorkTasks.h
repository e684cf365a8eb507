#pragma once

struct TDemoContext;

// The work tasks of a demo fleet with their receipts: each task's received
// and owed amounts are the balance of its receipts, as the money-item editor
// leaves them.
class TDemoWorkTasks
{
public:
    explicit TDemoWorkTasks(TDemoContext& context) : context_(context) {}

    void Write();

private:
    TDemoContext& context_;
};
