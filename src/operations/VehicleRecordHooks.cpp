/*
 * Installs the callbacks that a work-task or repair query runs around its writes. Both kinds guard
 * deletes by counting the money rows that still refer to the record, and both take the current
 * balances before each write. Repairs also write or refresh their cost entry after a write and
 * remove it after a delete. The lambdas capture the query by reference and the owner by pointer,
 * so both must outlive the query's use of them.
 */
#include "VehicleRecordHooks.h"

#include "MessageBoxes.h"
#include "MoneyItemOwner.h"
#include "QXQuery.h"
#include "ReferencingRows.h"
#include "RepairCostEntry.h"
#include "WorkRecords.h"

#include <QWidget>

namespace {

const QString CostEntryError = "维修费用帐款记录写入过程发生错误";
const QString CostEntryDeleteError = "该维修记录的帐款记录删除过程发生错误";

bool StatusChanging(const TQXQuery& records)
{
    // This is true only when an existing row is being edited and its status, compared without
    // surrounding spaces, differs from the value read; an insert is never a status change.
    return records.State() == TQXQuery::Edit
           && records.OldFieldText("STATUS").trimmed() != records.FieldText("STATUS").trimmed();
}

} // namespace

void TVehicleRecordHooks::WorkTasks(QWidget* owner, TQXQuery& tasks)
{
    tasks.BeforeDelete = [owner, &tasks] {
        // When no row of QX_INTO_OUT_MONEY_TABLE carries this CAR_WORK_ID, the delete goes on.
        if (TReferencingRows::Count("QX_INTO_OUT_MONEY_TABLE", "CAR_WORK_ID", tasks.FieldText("CAR_WORK_ID")) == 0)
            return true;
        ShowInfo("有该车辆工作任务的收款记录,该车辆工作任务不能删除", owner);
        return false;
    };
    tasks.BeforePost = [&tasks] {
        // The start date text and time text are joined into the stored list texts, the same way
        // the SELECT joins them.
        tasks.SetFieldText("WORK_SDATE_TIME", TWorkRecords::DateTime(tasks.FieldText("WORK_START_DATE"),
                                                                     tasks.FieldText("WORK_START_TIME")));
        tasks.SetFieldText("WORK_EDATE_TIME", TWorkRecords::DateTime(tasks.FieldText("WORK_END_DATE"),
                                                                     tasks.FieldText("WORK_END_TIME")));
    };
    tasks.BeforeWrite = [&tasks] {
        TMoneyItemOwner::WorkTask().TakeBalance(tasks);
        return true;
    };
}

void TVehicleRecordHooks::Repairs(QWidget* owner, TQXQuery& repairs)
{
    // The cost entry is no payment: it does not keep the repair.
    repairs.BeforeDelete = [owner, &repairs] {
        // The count goes to the owner with the repair's database and id; only a count of zero lets
        // the delete go on.
        if (TMoneyItemOwner::Repair().ItemCount(repairs.DatabaseName, repairs.FieldText("CAR_REPAIR_ID")) == 0)
            return true;
        ShowInfo("有该车辆维修保养的付款记录,该车辆维修保养记录不能删除", owner);
        return false;
    };
    repairs.BeforeWrite = [&repairs] {
        TMoneyItemOwner::Repair().TakeBalance(repairs);
        return true;
    };
    repairs.AfterWrite = [owner, &repairs] {
        const QString id = repairs.FieldText("CAR_REPAIR_ID");
        // A status change writes the cost entry; any other save, inserts included, only refreshes
        // it.
        const bool written = StatusChanging(repairs) ? TRepairCostEntry::Write(repairs.DatabaseName, id)
                                                     : TRepairCostEntry::Refresh(repairs.DatabaseName, id);
        // Returning false reports the failure to the write, after a message to the user.
        if (!written)
            ShowInfo(CostEntryError, owner);
        return written;
    };
    // Only the repair's own entry goes: a payment of another repair may
    // carry the same id.
    repairs.AfterDeleteWrite = [owner, &repairs] {
        // The deleted repair's id is read from the old field values.
        if (TRepairCostEntry::Remove(repairs.DatabaseName, repairs.OldFieldText("CAR_REPAIR_ID")))
            return true;
        ShowInfo(CostEntryDeleteError, owner);
        return false;
    };
}
