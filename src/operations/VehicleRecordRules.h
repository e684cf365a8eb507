#pragma once

#include "RecordRules.h"

#include <QString>

// Rule pieces the records of a vehicle's business share (work tasks,
// repairs): their field rules' shapes, the stamp columns and the three
// checks of a save.
class TVehicleRecordRules
{
public:
    // A column of the list offered by the find dialog under `alias`.
    static TFieldsData Text(const QString& column, const QString& caption, const QString& alias,
                            const QString& findKind);
    static TFieldsData Date(const QString& column, const QString& caption, const QString& findKind);
    // An amount in ledger digit cells, summed in the footer.
    static TFieldsData Amount(const QString& column, const QString& caption);
    // A column the list carries but does not show, nor the find dialog offer.
    static TFieldsData Hidden(const QString& column, const QString& caption, bool required);
    // 审核人员 … 建档日期; the verify date is found with `verifyDateFind`.
    static TFieldsDataArray Stamps(const QString& verifyDateFind);

    // `rules` without the rules of `columns`.
    static TFieldsDataArray Without(const TFieldsDataArray& rules, const QStringList& columns);

    // The record id unique ("纪录编号重复"), the plate naming a vehicle (its
    // CAR_RECORD_ID copied; an empty plate is not checked) and the number
    // shown to users unique (`numberMessage`).
    static TCheckDataArray SaveChecks(const QString& table, const QString& keyColumn, const QString& numberColumn,
                                      const QString& numberMessage);
};
