#pragma once

#include <QString>
#include <QVariantMap>

// Statements of the program are written for SQLite. The few words whose
// meaning differs on a PostgreSQL server are rewritten here, outside quoted
// text, before the server sees the statement:
//   IFNULL(a, b)  -> COALESCE(a, b)   (the server has no IFNULL)
//   x LIKE y      -> x ILIKE y        (SQLite's LIKE ignores case)
//   :V            -> CAST(:V AS DOUBLE PRECISION) when V is bound to a number
//   ORDER BY A    -> ORDER BY A NULLS FIRST (see TServerOrdering)
class TServerSql
{
public:
    static QString Translate(const QString& sql);
    // As Translate(sql), and the placeholders of numbers typed: the server
    // gives a bound value the type of where it stands, and where nothing
    // gives one ("CASE … THEN NULL ELSE :V END") it takes the value for
    // text, which a number column then refuses.
    static QString Translate(const QString& sql, const QVariantMap& params);
};
