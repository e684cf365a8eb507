#pragma once

#include "DatabaseEngine.h"
#include "TreeTable.h"

#include <QString>
#include <QStringList>

// A condition that a column names a node of a tree or a node below it:
//   K = :ID0                           one node
//   (K = :ID0 OR K = :ID1 OR ...)      the node and its descendants depth
//                                      first, each child followed by its own
// The ids are bound values (ID0, ID1, ...), never part of the text.
struct TSubtreeCondition
{
    QString Sql;
    TParams Params;

    bool IsEmpty() const { return Sql.isEmpty(); }

    // For a find: the tree's own key column, with "alias." before it when an
    // alias is given, names node `id` or any node below it.
    static TSubtreeCondition Of(TTree tree, const QString& id, const QString& alias);
    // The rows of another table that belong to node `nodeId` by `column` (the
    // employees of a department, say): those of the node alone when
    // `ownOnly`, else those of the node and every node below it. Empty, so
    // every row belongs, for the root when not `ownOnly`.
    static TSubtreeCondition RowsOf(const TTreeTable& tree, const QString& column, const QString& nodeId,
                                    bool ownOnly);

private:
    static TSubtreeCondition AnyOf(const QString& column, const QStringList& ids);
};
