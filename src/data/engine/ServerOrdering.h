#pragma once

#include <QString>

// SQLite sorts rows without a value (NULL) before all others, and a server
// after them (before them in a descending order). Each item of every ORDER BY
// list of a statement (subqueries and window orderings included) is given the
// server's words for SQLite's order, outside quoted text:
//   ORDER BY A, B DESC  ->  ORDER BY A NULLS FIRST, B DESC NULLS LAST
// An item that already says where its NULLs go is left as it is.
class TServerOrdering
{
public:
    static QString NullsAsOnSqlite(const QString& sql);
};
