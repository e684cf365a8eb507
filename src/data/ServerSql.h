#pragma once

#include <QString>
#include <QStringList>

// Statements of the program are written for SQLite. The few words whose
// meaning differs on a PostgreSQL server are rewritten here, outside quoted
// text, before the server sees the statement:
//   IFNULL(a, b)  -> COALESCE(a, b)   (the server has no IFNULL)
//   x LIKE y      -> x ILIKE y        (SQLite's LIKE ignores case)
class TServerSql
{
public:
    static QString Translate(const QString& sql);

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
