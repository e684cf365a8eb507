#pragma once

#include "DatabaseEngine.h"
#include "TreeTable.h"

#include <QString>

// Which rows of a table belong to a node of a tree (the employees of a
// department, say): those of the node itself, or those of the node and every
// node below it. The condition binds its ids (":SUBTREE_0", ...) and goes
// after WHERE; it is empty when every row belongs (all rows under the root).
struct TSubtreeCondition
{
    QString Sql;
    TParams Params;
    bool IsEmpty() const { return Sql.isEmpty(); }

    static TSubtreeCondition Of(const TTreeTable& tree, const QString& column, const QString& nodeId, bool ownOnly);
};
