/*
 * Builds printable lines for a subtree by depth-first recursion over TTreeTable::Children. Build
 * optionally reads the selected node's own row, then AppendChildren adds each child's line
 * followed by its descendants, carrying the TPrintWalk state: the lines gathered so far and the
 * ids already visited. AlignmentSpaces pads the numbers of a sibling group.
 */
#include "TreePrintList.h"

#include "RowReader.h"
#include "Session.h"

#include <QSet>

namespace {

// Visited starts with the selected id, so a loop back to the start node is cut off too.
struct TPrintWalk
{
    const TTreeTable& Tree;
    QString NoteColumn;
    QStringList MoreColumns;
    bool Numbered;
    QList<TTreePrintLine> Lines;
    QSet<QString> Visited;
};

TTreePrintLine Line(const QString& name, const TDataRow& row, int noteAt)
{
    // noteAt is the note's index in the row, and every later column goes to More: row [id, name,
    // note, a, b] with noteAt 2 gives note, then More [a, b].
    TTreePrintLine line{name, row[noteAt].toString(), {}};
    for (std::size_t i = static_cast<std::size_t>(noteAt) + 1; i < row.size(); ++i)
        line.More << row[i].toString();
    return line;
}

void AppendChildren(TPrintWalk& walk, const QString& parentId, const QString& indent)
{
    // Columns are requested as id, name, note, then extras, which is why Line is called with
    // noteAt 2.
    const TRowSet children = walk.Tree.Children(
        parentId, QStringList{walk.Tree.IdColumn, walk.Tree.NameColumn, walk.NoteColumn} + walk.MoreColumns);
    const int siblings = static_cast<int>(children.Rows.size());
    int position = 0;
    for (const TDataRow& child : children.Rows) {
        // position rises before the skip, so a skipped child still uses up its number.
        ++position;
        const QString id = child[0].toString();
        if (walk.Visited.contains(id))
            continue; // a damaged tree whose parent links loop
        walk.Visited.insert(id);
        const QString number =
            walk.Numbered ? QString::number(position) + "." + TTreePrintList::AlignmentSpaces(position, siblings) : "";
        walk.Lines.append(Line(indent + number + child[1].toString(), child, 2));
        AppendChildren(walk, id, indent + "  ");
    }
}

} // namespace

QString TTreePrintList::AlignmentSpaces(int position, int siblings)
{
    // Fewer than 10 or more than 999 siblings get no padding.
    if (siblings >= 10 && siblings <= 99)
        return position <= 9 ? " " : "";
    if (siblings >= 100 && siblings <= 999)
        return position <= 9 ? "  " : position <= 99 ? " " : "";
    return {};
}

QList<TTreePrintLine> TTreePrintList::Build(const TTreeTable& tree, const QString& selectedId, bool numbered,
                                            const QString& noteColumn, const QStringList& moreColumns)
{
    TPrintWalk walk{tree, noteColumn, moreColumns, numbered, {}, {selectedId}};
    // For the root, no line is printed for the node itself and its children start unindented.
    const bool root = selectedId == tree.RootId;
    if (!root) {
        // This row holds name, note and extras, so its note sits at index 1.
        const TRowSet self = TRowReader::ReadAll(MainDatabaseName,
                                                 "SELECT " + (QStringList{tree.NameColumn, noteColumn} + moreColumns).join(',')
                                                     + " FROM " + tree.Table
                                                     + " WHERE " + tree.IdColumn + " = :ID",
                                                 {{"ID", selectedId}});
        if (!self.Rows.empty())
            walk.Lines.append(Line(self.Rows.front()[0].toString(), self.Rows.front(), 1));
    }
    AppendChildren(walk, selectedId, root ? "" : "  ");
    return walk.Lines;
}
