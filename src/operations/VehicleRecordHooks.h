#pragma once

class QWidget;
class TQXQuery;

// What a task's or a repair's data set does around its saves, deletes and
// status changes, the same on every screen that edits them.
class TVehicleRecordHooks
{
public:
    // A task with money items cannot be deleted; the date-and-time texts
    // follow the dates and times saved with them.
    static void WorkTasks(QWidget* owner, TQXQuery& tasks);
    // A repair with payments cannot be deleted; its cost entry goes with it
    // in one transaction.
    static void Repairs(QWidget* owner, TQXQuery& repairs);
    // After 审核 or 重置 of the current repair: its cost entry is written,
    // or the one written before rewritten.
    static void RepairStatusChanged(QWidget* owner, const TQXQuery& repairs);
    // After a saved change of the current repair: its cost entry follows
    // the cost, the date and the department.
    static void RepairChanged(QWidget* owner, const TQXQuery& repairs);
};
