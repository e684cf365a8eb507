#pragma once

#include <QString>
#include <QStringList>

// Rows of a table that refer to records of another: a category, a
// department or a vehicle is not deleted while rows refer to it.
class TReferencingRows
{
public:
    // The rows of `table` whose `column` holds `id`.
    static int Count(const QString& table, const QString& column, const QString& id);
    // The rows of `table` whose `column` holds any of `ids` (a node and its
    // descendants, say); 0 for no ids.
    static int Count(const QString& table, const QString& column, const QStringList& ids);
};
