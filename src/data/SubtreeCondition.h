#pragma once

#include "DatabaseEngine.h"
#include "TreeTable.h"

#include <QString>

// The condition that a key column names node `id` of a tree or any node
// below it, for a find:
//   K = :ID0                           the node has no descendants
//   (K = :ID0 OR K = :ID1 OR ...)      its descendants depth first, each
//                                      child followed by its own
// with "alias." before every K when an alias is given. The ids are bound
// values, never part of the text.
struct TSubtreeCondition
{
    QString Sql;
    TParams Params;

    static TSubtreeCondition Of(TTree tree, const QString& id, const QString& alias);
};
