#pragma once

#include <QString>
#include <QStringList>

// The installation schema for a PostgreSQL server. The schema script is
// written in SQLite's dialect; this turns it into the server's statements and
// answers what SQLite answers from its declared column types (the program
// reads field types and text widths from them).
class TServerSchema
{
public:
    // The script's statements in the server's dialect, in order, then the
    // server's own: the table of stored files and the unique index on task
    // numbers.
    static QStringList Statements();
    // The type the script declares for table.column ("VARCHAR(20)", "DATE",
    // "DOUBLE" …); empty when there is no such column.
    static QString DeclaredType(const QString& table, const QString& column);
    // Turns one statement of SQLite's dialect into the server's.
    static QString Translate(const QString& statement);
};
