#pragma once

#include "TreeTable.h"

#include <QString>

// The OR-list of every descendant of node `id`, depth first with each child
// followed by its own descendants, appended to `text`:
//   alias given:  A.COLUMN = 'K1' OR A.COLUMN = 'K11' OR ...
//   no alias:     " COLUMN = 'K1' OR COLUMN = 'K11' OR ..."
// A leaf gives `text` unchanged.
QString DescendantCondition(TTree tree, const QString& id, const QString& text, const QString& alias);
