#pragma once

#include <QList>
#include <QPointer>
#include <QString>
#include <QVariantMap>

class QObject;
class TQXQuery;

// The rule records a screen fills to describe its records. The screen keeps
// the arrays; its query, grids and find dialogs read them.

// How one field is shown, checked and searched.
struct TFieldsData
{
    QString FieldName;
    QString Caption;
    int Width = 0;            // characters; 0 default, -1 hidden with width 0, -2 hidden
    bool Ledger = false;      // draw the amount in ledger digit cells
    int LedgerDigits = 0;
    QString FooterField;      // field summed by "@Sum" instead of the column's own
    QString Footer;           // "@Sum", "@Count" or a fixed text
    QString FooterFormat;
    QString FooterDecimals;
    QString FooterRounding;
    QString DataType;         // "C" text, "N" number, "D" date, "T" time of day
    QString Values;           // find-dialog choices "a;b" or a second caption / key field
    QString Alias;            // table alias in find conditions
    QString FindKind;
    QString SubTable;
    QString SubField;
    QString SubKey;
    bool Required = false;
    QPointer<QObject> Control; // focused when the rule fails on save
    bool Shown = true;
    QString Spare;
};
using TFieldsDataArray = QList<TFieldsData>;

// One value compared by a check rule.
struct TCheckFieldsData
{
    QString FieldName;
    QString Column;
    QString OldValue;  // the field's value when editing started (kept by the query)
    QString Constant;  // compared instead of the field's value when not empty
    QString DataType;  // "N" number, "C" text, "D" date
};

// A period a record covers: saved only when its end does not come before its
// start. Each end is a date field with an optional time-of-day field; an end
// without a date is open and not compared.
struct TRangeData
{
    QString StartDate;
    QString StartTime;
    QString EndDate;
    QString EndTime;
    QString Message; // names both ends, e.g. "结束时间不能早于起始时间"
};
using TRangeDataArray = QList<TRangeData>;

// A uniqueness (MustNotExist) or existence rule checked on save.
struct TCheckData
{
    QList<TCheckFieldsData> Fields;
    QString Message;
    QString CopyFields;     // comma-separated fields filled from the found row
    QString TriggerField;   // the rule is active only when the query has this field
    QString ExtraSql;       // appended to the condition
    bool CheckAlso = false; // no effect in this program
    QPointer<QObject> Control;
    QString SelectSql;      // statement head, e.g. "SELECT USE_ID FROM SYS_USER_TABLE WHERE "
    bool MustNotExist = false;
    bool SkipEmpty = false;
    bool AskOnly = false;
    bool Unused = false;    // no effect in this program
    bool NoRegenerate = false;
};
using TCheckDataArray = QList<TCheckData>;

// How a new record's field is filled: "A" constant, "T" time-stamp id, "L"
// boolean, "B" copy from another data set, "C" counter, "Y" / "M" / "D"
// counter per year / month / day.
struct TInsertData
{
    QString FieldName;
    QString Caption;
    QString Condition;   // extra condition for the numbering statement
    QVariantMap ConditionParams; // values of the condition's placeholders
    int Width = 0;       // digits of a generated number, period included
    QString Value;       // constant ("A", "L") or source field ("B")
    QPointer<TQXQuery> DataSet; // source of "B"
    QString Kind;
    QString Prefix;
};
using TInsertDataArray = QList<TInsertData>;

// A field set on every edit, e.g. EDIT_NAME := the operator's name.
struct TEditData
{
    QString FieldName;
    QString Unused;
    QString Value;
};
using TEditDataArray = QList<TEditData>;
