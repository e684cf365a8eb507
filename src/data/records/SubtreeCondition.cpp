/*
 * Builds SQL conditions that match a column against a tree node and the nodes below it. Each id is
 * passed as a bound parameter, and the descendants are gathered through TTreeTable.
 */
#include "SubtreeCondition.h"

TSubtreeCondition TSubtreeCondition::AnyOf(const QString& column, const QStringList& ids)
{
    TSubtreeCondition condition;
    QStringList terms;
    for (qsizetype i = 0; i < ids.size(); ++i) {
        const QString name = "ID" + QString::number(i);
        terms << column + " = :" + name;
        condition.Params.insert(name, ids[i]);
    }
    // For column K and ids {"A", "B"} this gives "(K = :ID0 OR K = :ID1)" with ID0 = A and ID1 =
    // B; a single id gets no parentheses.
    condition.Sql = ids.size() == 1 ? terms.front() : "(" + terms.join(" OR ") + ")";
    return condition;
}

TSubtreeCondition TSubtreeCondition::Of(TTree tree, const QString& id, const QString& alias)
{
    const TTreeTable& table = TTreeTable::Of(tree);
    const QString column = alias.isEmpty() ? table.IdColumn : alias + "." + table.IdColumn;
    return AnyOf(column, QStringList{id} + table.DescendantIds(id));
}

TSubtreeCondition TSubtreeCondition::RowsOf(const TTreeTable& tree, const QString& column, const QString& nodeId,
                                            bool ownOnly)
{
    if (ownOnly)
        return AnyOf(column, {nodeId});
    // Every row belongs somewhere under the root, so no condition is needed.
    if (nodeId == tree.RootId)
        return {};
    return AnyOf(column, QStringList{nodeId} + tree.DescendantIds(nodeId));
}
