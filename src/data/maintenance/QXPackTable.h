#pragma once

#include <QString>

// Packs the tables of one connection so that the space of deleted rows is
// given back to the file system. The tables of a connection share one
// database file, so packing any of them packs the whole file.
//
// Raises EDatabaseError "维护数据库时表必须被打开" when the connection is
// not open and "表必须以独占方式打开" when another connection or an open
// transaction holds the file; the data is unchanged then.
class TQXPackTable
{
public:
    // The connection whose tables are packed (e.g. "MainDatabase").
    QString DataBase;

    void Pack() const;
    // Packs the file holding `table`; the table must exist.
    void PackTable(const QString& table) const;
};
