#pragma once

#include <QList>
#include <QString>

// Damage done on purpose to a database file, for the repair tests: a leaf
// page in the middle of one table, the rowids it holds (read from the
// page's own bytes) and bytes overwritten in the file.
class TDatabaseDamage
{
public:
    struct TLeafPage
    {
        qint64 Offset = -1; // in the file; -1 when the table has too few pages
        QList<qint64> Rowids;
    };

    // The leaf page in the middle of `table`'s b-tree, found through the
    // connection `databaseName` to `file`.
    static TLeafPage MiddleLeaf(const QString& databaseName, const QString& file, const QString& table);
    // Overwrites `length` bytes at `offset` with 0xFF; false when it cannot.
    static bool Overwrite(const QString& file, qint64 offset, int length);
    // Declares the index `index` of `file` (open nowhere else) unique while
    // its table may hold a key twice: that table then cannot be rebuilt with
    // its indexes. False when it cannot.
    static bool MakeIndexUnique(const QString& file, const QString& index);
};
