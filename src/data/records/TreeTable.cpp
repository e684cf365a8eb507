/*
 * Describes the program's tree tables and reads their structure from the main database.
 * TTreeTable::Of hands out one shared description per TTree. Children, ChildIds and ChildCount
 * each query one level by parent id, and DescendantIds walks those levels recursively. The two
 * Statement methods return SQL text ending at the comparison, for the caller to append a parent
 * value.
 */
#include "TreeTable.h"

#include "QueryShortcuts.h"
#include "RowReader.h"
#include "Session.h"

#include <QSet>

namespace {

TTreeTable Category(const QString& table, const QString& prefix)
{
    // For prefix "WORK_TYPE" this gives WORK_TYPE_ID and WORK_TYPE_NAME. The four category trees
    // share this naming and a depth limit of 4.
    return {.Table = table, .IdColumn = prefix + "_ID", .NameColumn = prefix + "_NAME", .MaxDepth = 4};
}

void AppendDescendants(const TTreeTable& tree, const QString& id, QStringList& ids, QSet<QString>& visited)
{
    for (const QString& child : tree.ChildIds(id)) {
        // A child already seen is skipped, so parent links that loop back cannot recurse forever
        // or repeat an id.
        if (visited.contains(child))
            continue;
        visited.insert(child);
        ids << child;
        AppendDescendants(tree, child, ids, visited);
    }
}

} // namespace

const TTreeTable& TTreeTable::Of(TTree tree)
{
    // The descriptions are built on the first call and live for the whole run, so callers may keep
    // the returned reference.
    static const TTreeTable workTypes = Category("QX_WORK_TYPE_TABLE", "WORK_TYPE");
    static const TTreeTable moneyTypes = Category("QX_MONEY_INTO_OUT_TYPE_TABLE", "MONEY_TYPE");
    static const TTreeTable repairTypes = Category("QX_REPAIR_TYPE_TABLE", "REPAIR_TYPE");
    static const TTreeTable carTypes = Category("QX_CAR_TYPE_TABLE", "CAR_TYPE");
    static const TTreeTable departments{.Table = "SYS_COMPANY_TABLE", .IdColumn = "COMPANY_ID",
                                        .NameColumn = "COMPANY_NAME"};
    switch (tree) {
    case TTree::WorkTypes:
        return workTypes;
    case TTree::MoneyTypes:
        return moneyTypes;
    case TTree::RepairTypes:
        return repairTypes;
    case TTree::CarTypes:
        return carTypes;
    case TTree::Departments:
        return departments;
    }
    // Reached only for a value outside the enum.
    return carTypes;
}

TRowSet TTreeTable::Children(const QString& id, const QStringList& columns) const
{
    // The table, column and order names go into the statement text; only the parent id is bound.
    return TRowReader::ReadAll(MainDatabaseName,
                               "SELECT " + columns.join(',') + " FROM " + Table + " WHERE " + ParentColumn
                                   + " = :PARENT ORDER BY " + OrderColumn,
                               {{"PARENT", id}});
}

QStringList TTreeTable::ChildIds(const QString& id) const
{
    QStringList ids;
    for (const TDataRow& row : Children(id, {IdColumn}).Rows)
        ids << row.front().toString();
    return ids;
}

int TTreeTable::ChildCount(const QString& id) const
{
    return static_cast<int>(QueryNumber(MainDatabaseName,
                                        "SELECT COUNT(" + IdColumn + ") FROM " + Table + " WHERE " + ParentColumn
                                            + " = :PARENT",
                                        {{"PARENT", id}}));
}

QStringList TTreeTable::DescendantIds(const QString& id) const
{
    QStringList ids;
    // Seeding the set with the node itself keeps it out of the result, even when a row names it as
    // its own descendant.
    QSet<QString> visited{id};
    AppendDescendants(*this, id, ids, visited);
    return ids;
}

QString TTreeTable::ChildrenStatement() const
{
    // The text stops at "= ", so the caller appends the parent value.
    return "SELECT " + IdColumn + "," + NameColumn + "," + OrderColumn + " FROM " + Table + " WHERE " + ParentColumn
           + " = ";
}

QString TTreeTable::ChildCountStatement() const
{
    return "SELECT Count(" + IdColumn + ") FROM " + Table + " WHERE " + ParentColumn + " = ";
}
