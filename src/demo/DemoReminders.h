#pragma once

struct TDemoContext;

// Reminders of a demo fleet, general ones and ones of a vehicle: the past
// ones dealt with and cancelled, the coming ones still valid.
class TDemoReminders
{
public:
    explicit TDemoReminders(TDemoContext& context) : context_(context) {}

    void Write();

private:
    TDemoContext& context_;
};
