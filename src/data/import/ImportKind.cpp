/*
 * Finds an import column by exact caption; the first match wins, null when none.
 */
#include "ImportKind.h"

const TImportColumn* TImportKind::ColumnByCaption(const QString& caption) const
{
    for (const TImportColumn& column : Columns)
        if (column.Caption == caption)
            return &column;
    return nullptr;
}
