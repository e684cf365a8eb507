#pragma once

#include "RecordRules.h"
#include "UpdateSql.h"

#include <QColor>
#include <QString>

class TQXQuery;

// The rows of QX_INTO_OUT_MONEY_TABLE as the ledger screen and the money-item
// editors read and write them: the list statements with the plate, names and
// the entry's amount beside the stored columns, the rules, the amount rule and
// the row colours.
//
// An entry holds its amount in one of two columns, chosen by its direction:
// "支出" in MONEY_OUT_NUMBER, anything else in MONEY_INTO_NUMBER; the other
// column stays empty. MONEY_NUMBER is the amount, whichever column holds it.
class TMoneyRecords
{
public:
    static inline const QString Table = "QX_INTO_OUT_MONEY_TABLE";
    static inline const QString Income = "收入";
    static inline const QString Expense = "支出";
    static inline const QString Open = "未审核";
    static inline const QString Checked = "已审核";
    static inline const QString MissingAmountMessage = "必须输入帐款金额";

    // "SELECT ... FROM QX_INTO_OUT_MONEY_TABLE A LEFT JOIN QX_CAR_TABLE B ...":
    // every entry, with or without a vehicle; conditions follow with " WHERE ".
    static QString ListHead();
    // The items of one owner (bound to :OWNER_ID), in date and voucher order.
    static QString ItemsStatement(const QString& itemsCondition);

    // The ledger's field rules (find on the stored columns by alias "A", on
    // the plate by "B").
    static TFieldsDataArray FieldRules();
    // The money-item editors' rules: the ledger's without the plate, in the
    // editors' column order.
    static TFieldsDataArray ItemFieldRules();
    static TUpdateSql UpdateSql();
    // The unique record id; with `plate` also the vehicle check, which copies
    // the vehicle's id into the entry.
    static TCheckDataArray CheckRules(bool plate);
    // Stamps, the working date, "未审核" and a record id of `prefix` + 12
    // digits of the moment.
    static TInsertDataArray InsertRules(const QString& prefix);

    // True when `amount` is no amount to book: empty, unreadable or 0.
    static bool AmountMissing(const QString& amount);
    // What the editors ask before a negative amount is kept.
    static QString NegativeAmountQuestion(double amount);
    // Puts `amount` into the column of the entry's direction, empties the
    // other and keeps MONEY_NUMBER in step.
    static void WriteAmount(TQXQuery& query, const QString& amount);

    // The background of a row by its status and direction; invalid for the
    // grid's own colours. `selectedText` is the text colour of the selected
    // row, which keeps the grid's selection background.
    struct TRowColours
    {
        QColor Background;
        QColor SelectedText;
    };
    static TRowColours RowColours(const QString& status, const QString& moneyType);
};
