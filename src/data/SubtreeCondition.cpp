#include "SubtreeCondition.h"

#include <QStringList>

TSubtreeCondition TSubtreeCondition::Of(const TTreeTable& tree, const QString& column, const QString& nodeId,
                                        bool ownOnly)
{
    if (!ownOnly && nodeId == tree.RootId)
        return {};
    QStringList ids{nodeId};
    if (!ownOnly)
        ids << tree.DescendantIds(nodeId);
    TSubtreeCondition condition;
    QStringList placeholders;
    for (int i = 0; i < ids.size(); ++i) {
        const QString name = "SUBTREE_" + QString::number(i);
        placeholders << ":" + name;
        condition.Params.insert(name, ids[i]);
    }
    condition.Sql = ids.size() == 1 ? " " + column + " = " + placeholders.front() + " "
                                    : " " + column + " IN (" + placeholders.join(',') + ") ";
    return condition;
}
