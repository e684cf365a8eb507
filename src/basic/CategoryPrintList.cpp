/*
 * Builds an indented, printable list of a category tree below a chosen node. It reads each level's
 * children ordered by ORDER_ID and goes depth-first, adding two spaces per level. A visited set
 * seeded with the chosen node stops parent links that loop. Numbered lists pad low positions so
 * the dots line up among up to 999 siblings.
 */
#include "CategoryPrintList.h"

#include "RowReader.h"
#include "Session.h"

#include <QSet>

namespace {

void AppendChildren(const TCategoryTree& tree, const QString& parentId, const QString& indent, bool numbered,
                    QList<TCategoryPrintLine>& lines, QSet<QString>& visited)
{
    const TRowSet children = TRowReader::ReadAll(
        MainDatabaseName,
        "SELECT " + tree.IdColumn + "," + tree.NameColumn + ",NOTE,ORDER_ID FROM " + tree.Table
            + " WHERE PRIOR_ID = :PRIOR_ID ORDER BY ORDER_ID",
        {{"PRIOR_ID", parentId}});
    const int siblings = static_cast<int>(children.Rows.size());
    int position = 0;
    for (const TDataRow& child : children.Rows) {
        ++position;
        const QString id = child[0].toString();
        if (visited.contains(id))
            continue; // a damaged tree whose parent links loop
        visited.insert(id);
        const QString number =
            numbered ? QString::number(position) + "." + TCategoryPrintList::AlignmentSpaces(position, siblings) : "";
        lines.append({indent + number + child[1].toString(), child[2].toString()});
        AppendChildren(tree, id, indent + "  ", numbered, lines, visited);
    }
}

} // namespace

QString TCategoryPrintList::AlignmentSpaces(int position, int siblings)
{
    // Example: among 12 siblings, position 3 gets one space so "3." lines up with "12.". Among
    // 150, position 7 gets two spaces and 42 gets one.
    if (siblings >= 10 && siblings <= 99)
        return position <= 9 ? " " : "";
    if (siblings >= 100 && siblings <= 999)
        return position <= 9 ? "  " : position <= 99 ? " " : "";
    return {};
}

QList<TCategoryPrintLine> TCategoryPrintList::Build(const TCategoryTree& tree, const QString& selectedId,
                                                    bool numbered)
{
    QList<TCategoryPrintLine> lines;
    QSet<QString> visited{selectedId};
    // The root G001 prints no line of its own, and its children start with no indent. Any other
    // node prints its own name and note first, and its children are indented by two spaces.
    const bool root = selectedId == "G001";
    if (!root) {
        const TRowSet self = TRowReader::ReadAll(MainDatabaseName,
                                                 "SELECT " + tree.NameColumn + ",NOTE FROM " + tree.Table + " WHERE "
                                                     + tree.IdColumn + " = :ID",
                                                 {{"ID", selectedId}});
        if (!self.Rows.empty())
            lines.append({self.Rows.front()[0].toString(), self.Rows.front()[1].toString()});
    }
    AppendChildren(tree, selectedId, root ? "" : "  ", numbered, lines, visited);
    return lines;
}
