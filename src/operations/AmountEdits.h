#pragma once

class QObject;
class TFieldControls;
class TQXQuery;

// The amount arithmetic of a task's or a repair's edit panel, the same on
// every screen that edits them. Only typing (never a value the program
// writes) drives it, so amounts do not recompute each other in a loop, and
// only while the record is added or edited.
class TAmountEdits
{
public:
    // 收费单价 or 工作次数 typed: 收费金额 = price × count; 收费金额 typed:
    // the price follows when the count is not 0; 未收金额 follows the charge
    // and 已收金额.
    static void ConnectWork(QObject* owner, TQXQuery& tasks, const TFieldControls& fields);
    // 材料费用 or 人工费用 typed: 合计费用 = materials + labour; 未付金额
    // follows the cost and 已付金额.
    static void ConnectRepair(QObject* owner, TQXQuery& repairs, const TFieldControls& fields);
};
