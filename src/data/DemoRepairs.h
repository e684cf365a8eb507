#pragma once

struct TDemoContext;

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
    TDemoContext& context_;
};
