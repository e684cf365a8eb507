#pragma once

#include "RowReader.h"

#include <QString>
#include <QStringList>

// The five trees of master data whose nodes name their parent.
enum class TTree { WorkTypes, MoneyTypes, RepairTypes, CarTypes, Departments };

// A tree kept in a table: each row names its parent in the parent column and
// its 1-based place among its siblings in the order column; the root is a
// pseudo-node that has no row of its own (except the company row of the
// department tree). The tree view, the category screens and their print
// lists read a tree through this description.
struct TTreeTable
{
    QString Table;
    QString IdColumn;
    QString NameColumn;
    QString ParentColumn = "PRIOR_ID";
    QString OrderColumn = "ORDER_ID";
    QString RootId = "G001";
    // Levels of nodes below the root (the root is level 0); 0 for any depth.
    int MaxDepth = 0;

    static const TTreeTable& Of(TTree tree);

    // True when a node on `level` may have children.
    bool AllowsChildrenAt(int level) const { return MaxDepth == 0 || level < MaxDepth; }

    // The children of node `id` in their order, with the columns asked for.
    TRowSet Children(const QString& id, const QStringList& columns) const;
    QStringList ChildIds(const QString& id) const;
    int ChildCount(const QString& id) const;
    // The ids of every descendant of `id`, depth first, each child followed
    // by its own descendants; `id` itself is not among them. A damaged tree
    // whose parent links loop is walked once.
    QStringList DescendantIds(const QString& id) const;

    // The statement heads the tree view completes with a node id.
    QString ChildrenStatement() const;
    QString ChildCountStatement() const;
};
