/*
 * Builds an OR of equality terms over a node and its descendants, each id bound under its own
 * numbered name.
 */
#include "SubtreeCondition.h"

#include <QStringList>

TSubtreeCondition TSubtreeCondition::Of(TTree tree, const QString& id, const QString& alias)
{
    const TTreeTable& table = TTreeTable::Of(tree);
    const QString column = alias.isEmpty() ? table.IdColumn : alias + "." + table.IdColumn;
    const QStringList ids = QStringList{id} + table.DescendantIds(id);
    TSubtreeCondition condition;
    QStringList terms;
    for (qsizetype i = 0; i < ids.size(); ++i) {
        // Names run ID0, ID1 and so on, with ID0 being `id`; a node with two descendants gives
        // three terms and three values.
        const QString name = "ID" + QString::number(i);
        terms << column + " = :" + name;
        condition.Params.insert(name, ids[i]);
    }
    condition.Sql = ids.size() == 1 ? terms.front() : "(" + terms.join(" OR ") + ")";
    return condition;
}
