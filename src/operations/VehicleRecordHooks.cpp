#include "VehicleRecordHooks.h"

#include "Session.h"
#include "MessageBoxes.h"

#include "MoneyItemOwner.h"
#include "QXQuery.h"
#include "ReferencingRows.h"
#include "RepairCostEntry.h"
#include "WorkRecords.h"

#include <QWidget>

namespace {

const QString CostEntryError = "维修费用帐款记录写入过程发生错误";

} // namespace

void TVehicleRecordHooks::WorkTasks(QWidget* owner, TQXQuery& tasks)
{
    tasks.BeforeDelete = [owner, &tasks] {
        if (TReferencingRows::Count("QX_INTO_OUT_MONEY_TABLE", "CAR_WORK_ID", tasks.FieldText("CAR_WORK_ID")) == 0)
            return true;
        ShowInfo("有该车辆工作任务的收款记录,该车辆工作任务不能删除", owner);
        return false;
    };
    tasks.BeforePost = [&tasks] {
        tasks.SetFieldText("WORK_SDATE_TIME", TWorkRecords::DateTime(tasks.FieldText("WORK_START_DATE"),
                                                                     tasks.FieldText("WORK_START_TIME")));
        tasks.SetFieldText("WORK_EDATE_TIME", TWorkRecords::DateTime(tasks.FieldText("WORK_END_DATE"),
                                                                     tasks.FieldText("WORK_END_TIME")));
    };
}

void TVehicleRecordHooks::Repairs(QWidget* owner, TQXQuery& repairs)
{
    // The cost entry is no payment: it does not keep the repair.
    repairs.BeforeDelete = [owner, &repairs] {
        if (TMoneyItemOwner::Repair().ItemCount(MainDatabaseName, repairs.FieldText("CAR_REPAIR_ID")) == 0)
            return true;
        ShowInfo("有该车辆维修保养的付款记录,该车辆维修保养记录不能删除", owner);
        return false;
    };
    repairs.KeyValue = "CAR_REPAIR_ID";
    repairs.DetailTable = "QX_INTO_OUT_MONEY_TABLE";
    repairs.DetailKeyColumn = "MONEY_RECORD_ID";
    repairs.DetailDError = "该维修记录的帐款记录";
}

void TVehicleRecordHooks::RepairStatusChanged(QWidget* owner, const TQXQuery& repairs)
{
    if (!TRepairCostEntry::Write(MainDatabaseName, repairs.FieldText("CAR_REPAIR_ID")))
        ShowInfo(CostEntryError, owner);
}

void TVehicleRecordHooks::RepairChanged(QWidget* owner, const TQXQuery& repairs)
{
    if (!TRepairCostEntry::Refresh(MainDatabaseName, repairs.FieldText("CAR_REPAIR_ID")))
        ShowInfo(CostEntryError, owner);
}
