#pragma once

#include <QList>
#include <QString>

// One of the one-column look-up lists that LookupSearch searches.
struct TLookupListRule
{
    QString Table;
    QString Column;
    QString Title;           // the title of the picker's only column
    bool Ordered;            // the rows are listed in order of the column
    QString NotFoundMessage; // shown when nothing matches

    // The list kept in `table`; nullptr for a table that is no look-up list.
    static const TLookupListRule* Of(const QString& table);
    static const QList<TLookupListRule>& All();
};
