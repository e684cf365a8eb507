#pragma once

#include <QString>
#include <QStringList>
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

    // A statement with its named placeholders (":NAME") written as the
    // server's numbered ones ($1, $2 …), for statements sent to the server
    // directly rather than through Qt's driver.
    struct TPositional
    {
        QString Sql;
        // The placeholder names without colon, Names[0] being $1; a name
        // used twice keeps its number.
        QStringList Names;
    };
    static TPositional Positional(const QString& sql);
};
