#pragma once

#include <QList>
#include <QString>

// One sort order a list offers: its caption in the choice dialog and the
// ORDER BY text it appends to the list statement.
struct TListOrdering
{
    QString Caption;
    QString Sql;

    // Asks for one of `orderings` under "排序选择窗口" (the first one
    // selected) and writes its ORDER BY text into `sql`; false, and `sql`
    // unchanged, when the window was closed.
    static bool Choose(const QList<TListOrdering>& orderings, QString& sql);
};
