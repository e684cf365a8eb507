#pragma once

struct TDemoContext;

// The entries typed in the ledger ("M"): as many as bring the ledger, with
// the receipts, payments and cost entries already written, to its size.
class TDemoLedger
{
public:
    explicit TDemoLedger(TDemoContext& context) : context_(context) {}

    void Write();

private:
    TDemoContext& context_;
};
