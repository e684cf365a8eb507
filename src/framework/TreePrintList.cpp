/*
 * Builds the printable outline of a subtree. It gives a line for the selected node unless it is
 * the root, then every descendant depth-first, each indented two more spaces per level and
 * optionally numbered among its siblings. A shared walk state carries the tree, note column,
 * numbering flag, collected lines and visited ids. The visited set starts with the selected id, so
 * a link back to it or to any node already seen is cut.
 */
#include "TreePrintList.h"

#include "RowReader.h"
#include "Session.h"

#include <QSet>

namespace {

struct TPrintWalk
{
    const TTreeTable& Tree;
    QString NoteColumn;
    bool Numbered;
    QList<TTreePrintLine> Lines;
    QSet<QString> Visited;
};

void AppendChildren(TPrintWalk& walk, const QString& parentId, const QString& indent)
{
    // Columns are read in the order id, name, note, which the indexes below rely on.
    const TRowSet children = walk.Tree.Children(parentId, {walk.Tree.IdColumn, walk.Tree.NameColumn, walk.NoteColumn});
    const int siblings = static_cast<int>(children.Rows.size());
    int position = 0;
    for (const TDataRow& child : children.Rows) {
        ++position;
        const QString id = child[0].toString();
        if (walk.Visited.contains(id))
            continue; // a damaged tree whose parent links loop
        walk.Visited.insert(id);
        // With 12 siblings the third child becomes "3. " and the twelfth "12.", both three
        // characters wide before the name.
        const QString number =
            walk.Numbered ? QString::number(position) + "." + TTreePrintList::AlignmentSpaces(position, siblings) : "";
        walk.Lines.append({indent + number + child[1].toString(), child[2].toString()});
        AppendChildren(walk, id, indent + "  ");
    }
}

} // namespace

QString TTreePrintList::AlignmentSpaces(int position, int siblings)
{
    // Pads positions to the width of the largest one; under 10 or over 999 siblings get no
    // padding.
    if (siblings >= 10 && siblings <= 99)
        return position <= 9 ? " " : "";
    if (siblings >= 100 && siblings <= 999)
        return position <= 9 ? "  " : position <= 99 ? " " : "";
    return {};
}

QList<TTreePrintLine> TTreePrintList::Build(const TTreeTable& tree, const QString& selectedId, bool numbered,
                                            const QString& noteColumn)
{
    TPrintWalk walk{tree, noteColumn, numbered, {}, {selectedId}};
    // The root has no line of its own, and its children start unindented.
    const bool root = selectedId == tree.RootId;
    if (!root) {
        const TRowSet self = TRowReader::ReadAll(MainDatabaseName,
                                                 "SELECT " + tree.NameColumn + "," + noteColumn + " FROM " + tree.Table
                                                     + " WHERE " + tree.IdColumn + " = :ID",
                                                 {{"ID", selectedId}});
        if (!self.Rows.empty())
            walk.Lines.append({self.Rows.front()[0].toString(), self.Rows.front()[1].toString()});
    }
    AppendChildren(walk, selectedId, root ? "" : "  ");
    return walk.Lines;
}
