#pragma once

#include "CategoryTree.h"

#include <QList>
#include <QString>

// One printed line of a category tree: the category as printed (indented,
// numbered when asked) and its remark.
struct TCategoryPrintLine
{
    QString Name;
    QString Note;
};

// The lines of a category subtree for printing, depth first: the selected
// category itself, then each child followed at once by its own children,
// indented two spaces per level. Numbered lists show each category's place
// among its siblings ("1.", "2." …) with the numbers of a group aligned.
class TCategoryPrintList
{
public:
    static QList<TCategoryPrintLine> Build(const TCategoryTree& tree, const QString& selectedId, bool numbered);

    // The blanks after "n." that align the numbers of a sibling group.
    static QString AlignmentSpaces(int position, int siblings);
};
