/*
 * Builds an SQL condition that ORs together an equality term for every descendant of a node in one
 * of five category trees. The node itself is not included. Children are found by PRIOR_ID with one
 * query per node, walking depth-first.
 */
#include "DescendantCondition.h"

#include "QueryShortcuts.h"
#include "Session.h"
#include "SqlDialect.h"

#include <QSet>
#include <QStringList>

// An enum value outside the switch gives an empty name.
QString TreeTable(TTree tree)
{
    switch (tree) {
    case TTree::WorkTypes:
        return "QX_WORK_TYPE_TABLE";
    case TTree::MoneyTypes:
        return "QX_MONEY_INTO_OUT_TYPE_TABLE";
    case TTree::RepairTypes:
        return "QX_REPAIR_TYPE_TABLE";
    case TTree::CarTypes:
        return "QX_CAR_TYPE_TABLE";
    case TTree::Departments:
        return "SYS_COMPANY_TABLE";
    }
    return {};
}

QString TreeIdColumn(TTree tree)
{
    switch (tree) {
    case TTree::WorkTypes:
        return "WORK_TYPE_ID";
    case TTree::MoneyTypes:
        return "MONEY_TYPE_ID";
    case TTree::RepairTypes:
        return "REPAIR_TYPE_ID";
    case TTree::CarTypes:
        return "CAR_TYPE_ID";
    case TTree::Departments:
        return "COMPANY_ID";
    }
    return {};
}

namespace {

QStringList Children(TTree tree, const QString& id)
{
    QStringList children;
    QSqlQuery query = TDatabaseEngine::Run(
        MainDatabaseName, "SELECT " + TreeIdColumn(tree) + " FROM " + TreeTable(tree) + " WHERE PRIOR_ID = :PRIOR_ID",
        {{"PRIOR_ID", id}});
    while (query.next())
        children << query.value(0).toString();
    return children;
}

// `visited` stops a damaged tree whose parent links form a loop.
QString AppendDescendants(TTree tree, const QString& id, QString text, const QString& alias,
                          QSet<QString>& visited)
{
    const QString column = TreeIdColumn(tree);
    // With an alias the column is qualified. Without one, the first term gets a leading space.
    const QString qualified = alias.isEmpty() ? column : alias + "." + column;
    for (const QString& child : Children(tree, id)) {
        if (visited.contains(child))
            continue;
        visited.insert(child);
        const QString term = qualified + " = " + TSqlDialect::Literal(child);
        if (text.isEmpty())
            text = alias.isEmpty() ? " " + term : term;
        else
            text += " OR " + term;
        // Recursion right after each child's term puts descendants in depth-first order: A with
        // children B (child D) and C gives terms for B, D, C. Text passed in by the caller is
        // continued with " OR ".
        text = AppendDescendants(tree, child, text, alias, visited);
    }
    return text;
}

} // namespace

QString DescendantCondition(TTree tree, const QString& id, const QString& text, const QString& alias)
{
    // Seeding with the start id keeps a loop back to it from adding the node itself.
    QSet<QString> visited{id};
    return AppendDescendants(tree, id, text, alias, visited);
}
