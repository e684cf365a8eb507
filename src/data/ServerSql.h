#pragma once

#include <QString>

// Statements of the program are written for SQLite. The few words whose
// meaning differs on a PostgreSQL server are rewritten here, outside quoted
// text, before the server sees the statement:
//   IFNULL(a, b)  -> COALESCE(a, b)   (the server has no IFNULL)
//   x LIKE y      -> x ILIKE y        (SQLite's LIKE ignores case)
class TServerSql
{
public:
    static QString Translate(const QString& sql);
};
