#pragma once

#include "TreeTable.h"

#include <QList>
#include <QString>
#include <QStringList>

// One printed line of a tree: the node as printed (indented, numbered when
// asked) and its remark.
struct TTreePrintLine
{
    QString Name;
    QString Note;
    QStringList More; // the further columns asked for, in their order
};

// The lines of a subtree for printing, depth first: the selected node itself
// (unless it is the root), then each child followed at once by its own
// children, indented two spaces per level. Numbered lists show each node's
// place among its siblings ("1.", "2." …) with the numbers of a group
// aligned.
class TTreePrintList
{
public:
    static QList<TTreePrintLine> Build(const TTreeTable& tree, const QString& selectedId, bool numbered,
                                       const QString& noteColumn = "NOTE", const QStringList& moreColumns = {});

    // The blanks after "n." that align the numbers of a sibling group.
    static QString AlignmentSpaces(int position, int siblings);
};
