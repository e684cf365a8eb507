#pragma once

#include "RecordRules.h"
#include "UpdateSql.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class TQXQuery;

// Why a row was refused: the field at fault (empty for the whole row) and
// the message, in the words the screen uses.
struct TImportRefusal
{
    QString Field;
    QString Message;
};

// One column a file may hold, found by its caption in the first row.
struct TImportColumn
{
    QString Caption;
    // The field that takes the cell's text as typed.
    QString Field;
    // Instead of Field: sets the record's fields from the cell's text (a
    // name looked up in another table); false with the refusal's message.
    // It is called for empty cells too, so that it can clear its fields.
    std::function<bool(TQXQuery& record, const QString& text, QString& message)> Apply;
    // The fields Apply fills; a refusal of one of them is this column's.
    QStringList Fills;
    // An amount of money: at most two decimals, besides what every number
    // field takes (see TAmountText).
    bool Amount = false;
};

// What can be imported into one table, and how: the statement, templates
// and rules of the screen that owns the table, the columns a file may give,
// and what the screen does in code around its save.
struct TImportKind
{
    QString Name;        // command-line name, e.g. "vehicles"
    QString Title;       // what the rows are, e.g. "车辆资料"
    QString ComposeName; // the owning screen's rights
    QString ProgramName;

    QString Table;
    // Opens the screen's data set without rows (it gives the fields).
    QString EmptySql;
    TUpdateSql UpdateSql;
    TFieldsDataArray FieldRules;
    TCheckDataArray CheckRules;
    TInsertDataArray InsertRules;
    QList<TImportColumn> Columns;

    // The screen's own hooks on its data set (BeforePost, BeforeWrite,
    // AfterWrite), set once on the import's data set.
    std::function<void(TQXQuery& record)> Configure;
    // The screen's checks in code before its save; false with the refusal.
    std::function<bool(TQXQuery& record, TImportRefusal& refusal)> BeforeSave;

    // Stored columns that together tell a row the table holds already; a
    // row of the file equal in all of them is not added again.
    QStringList SameRowColumns;
    QString SameRowMessage;

    const TImportColumn* ColumnByCaption(const QString& caption) const;
};
