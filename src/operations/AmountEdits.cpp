/*
 * Wires a task's or repair's edit controls so that typed amounts recompute the fields that depend
 * on them. OnTyped reacts to QLineEdit::textEdited, which fires on user typing but not when the
 * program sets a field, so the recomputations cannot set each other off. OnChanged reacts to the
 * query's FieldChanged for one column, whoever wrote it. Both act only while the query is editing,
 * and each connection lives as long as `owner`.
 */
#include "AmountEdits.h"

#include "FieldControls.h"
#include "MoneyItemOwner.h"
#include "QXQuery.h"
#include "RepairRecords.h"
#include "WorkAmounts.h"

#include <QLineEdit>
#include <functional>

namespace {

void OnTyped(QObject* owner, TQXQuery& query, const TFieldControls& fields, const QString& column,
             const std::function<void()>& react)
{
    QObject::connect(qobject_cast<QLineEdit*>(fields.Control(column)), &QLineEdit::textEdited, owner,
                     [&query, react] {
                         if (query.IsEditing())
                             react();
                     });
}

void OnChanged(QObject* owner, TQXQuery& query, const QString& column, const std::function<void()>& react)
{
    QObject::connect(&query, &TQXQuery::FieldChanged, owner, [&query, column, react](const QString& field) {
        if (field == column && query.IsEditing())
            react();
    });
}

} // namespace

void TAmountEdits::ConnectWork(QObject* owner, TQXQuery& tasks, const TFieldControls& fields)
{
    // The owed amount is recomputed from the current charge and paid amount.
    const auto owe = [&tasks] {
        tasks.SetFieldText("WORK_OWE_MONEY",
                           TWorkAmounts::Owe(tasks.FieldText("WORK_MONEY"), tasks.FieldText("WORK_PAY_MONEY")));
    };
    // Price or count typed: the charge is rebuilt first, then the owed amount follows it.
    const auto money = [&tasks, owe] {
        tasks.SetFieldText("WORK_MONEY",
                           TWorkAmounts::Money(tasks.FieldText("WORK_PRICE"), tasks.FieldText("WORK_NUMBER")));
        owe();
    };
    OnTyped(owner, tasks, fields, "WORK_PRICE", money);
    OnTyped(owner, tasks, fields, "WORK_NUMBER", money);
    // Charge typed: the price follows only when Price returns text, otherwise it is left as it
    // was; the owed amount always follows.
    OnTyped(owner, tasks, fields, "WORK_MONEY", [&tasks, owe] {
        const QString price = TWorkAmounts::Price(tasks.FieldText("WORK_MONEY"), tasks.FieldText("WORK_NUMBER"));
        if (!price.isEmpty())
            tasks.SetFieldText("WORK_PRICE", price);
        owe();
    });
    // The paid amount is watched through FieldChanged rather than typing, so any write to it moves
    // the owed amount.
    OnChanged(owner, tasks, "WORK_PAY_MONEY", owe);
}

void TAmountEdits::ConnectRepair(QObject* owner, TQXQuery& repairs, const TFieldControls& fields)
{
    const auto owe = [&repairs] {
        repairs.SetFieldText("CAR_REPAIR_OWE_MONEY", TMoneyItemOwner::Owe(repairs.FieldText("CAR_REPAIR_MONEY"),
                                                                         repairs.FieldText("CAR_REPAIR_PAY_MONEY")));
    };
    const auto total = [&repairs, owe] {
        repairs.SetFieldText("CAR_REPAIR_MONEY", TRepairRecords::TotalCost(repairs.FieldText("CAR_HARDWARE_MONEY"),
                                                                          repairs.FieldText("CAR_SERVER_MONEY")));
        owe();
    };
    // Either cost typed rebuilds the total, then the owed amount.
    OnTyped(owner, repairs, fields, "CAR_HARDWARE_MONEY", total);
    OnTyped(owner, repairs, fields, "CAR_SERVER_MONEY", total);
    OnChanged(owner, repairs, "CAR_REPAIR_PAY_MONEY", owe);
}
