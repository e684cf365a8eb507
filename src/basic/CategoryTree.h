#pragma once

#include "RecordRules.h"
#include "TreeTable.h"
#include "UpdateSql.h"

#include <QString>

// What tells the three category-tree screens apart: their tree table, their
// word for a category, their id prefix, the table that uses their categories
// and their messages.
struct TCategoryTree
{
    QString ScreenName;   // form name of the screen, e.g. "CarTypeForm"
    QString Caption;      // window caption
    QString ProgramName;  // menu item and rights name
    TTree Kind;
    QString Word;         // 车辆类别 …: root caption, name label and printed column
    QString IdPrefix;     // before the 12 digits of a new id
    QString InUseTable;   // the table whose rows use a category
    QString InUseMessage;
    QString SubcategoryMessage;
    QString DepthMessage;
    QString ReportTitle;  // report title and export name
    bool PrintButtonShown = true;
    // Rows of another table that belong to a category and go with it, in the
    // same transaction (the money names of a money category); empty: none.
    QString DetailTable;
    // What they are, for the message when deleting them fails.
    QString DetailWords;

    const TTreeTable& Table() const { return TTreeTable::Of(Kind); }

    // The records of the tree's screen: the columns it writes and its field,
    // check and insert rules. The check rules are, in order, the unique
    // position among siblings, the unique id and the unique name among
    // siblings. The ORDER_ID counter numbers among the siblings of the
    // parent given to NumberAmongSiblings before each add.
    TUpdateSql UpdateSql() const;
    TFieldsDataArray FieldRules() const;
    TCheckDataArray CheckRules() const;
    TInsertDataArray InsertRules() const;
    static void NumberAmongSiblings(TInsertDataArray& rules, const QString& parentId);

    static const TCategoryTree& CarTypes();
    static const TCategoryTree& WorkTypes();
    static const TCategoryTree& RepairTypes();
    static const TCategoryTree& MoneyTypes();
    static const TCategoryTree& Departments();
};
