/*
 * Builds an OR-list of equality terms on a tree table's id column, one per descendant of node
 * `id`, added after any text the caller passes.
 */
#include "DescendantCondition.h"

#include "SqlDialect.h"

QString DescendantCondition(TTree tree, const QString& id, const QString& text, const QString& alias)
{
    const QString column = TTreeTable::Of(tree).IdColumn;
    const QString qualified = alias.isEmpty() ? column : alias + "." + column;
    QString condition = text;
    for (const QString& descendant : TTreeTable::Of(tree).DescendantIds(id)) {
        const QString term = qualified + " = " + TSqlDialect::Literal(descendant);
        // With no alias and no text, the first term gets a leading space; alias "A" with
        // descendants K1 and K11 gives "A.COLUMN = 'K1' OR A.COLUMN = 'K11'".
        if (condition.isEmpty())
            condition = alias.isEmpty() ? " " + term : term;
        else
            condition += " OR " + term;
    }
    return condition;
}
