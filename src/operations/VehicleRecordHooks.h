#pragma once

class QWidget;
class TQXQuery;

// What a task's or a repair's data set does around its saves, deletes and
// status changes, the same on every screen that edits them.
//
// A save writes the paid and owed amounts of the task's or repair's money
// items as they are stored at that moment, never the ones the screen read
// earlier: an item added or deleted elsewhere since is not undone.
class TVehicleRecordHooks
{
public:
    // A task with money items cannot be deleted; the date-and-time texts
    // follow the dates and times saved with them.
    static void WorkTasks(QWidget* owner, TQXQuery& tasks);
    // A repair with payments cannot be deleted; its cost entry goes with it.
    // 审核 and 重置 write the repair's cost entry, any other saved change
    // brings an existing one in step. Each in the transaction of the
    // repair's own write: a failure leaves the repair as it was.
    static void Repairs(QWidget* owner, TQXQuery& repairs);
};
