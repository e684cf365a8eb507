#pragma once

#include "DatabaseEngine.h"

#include <QString>

// A search condition made by a find dialog. Sql holds named placeholders
// only (":FIND_1", ":FIND_2", ...; numbered across the whole program, so two
// conditions never share a name) and goes between parentheses, so a screen
// may join it to its own statement with " AND ". Params holds the typed
// values; Text is the wording shown to the operator after "查找条件：".
struct TFindCondition
{
    QString Sql;
    TParams Params;
    QString Text;

    bool IsEmpty() const { return Sql.isEmpty(); }
};
