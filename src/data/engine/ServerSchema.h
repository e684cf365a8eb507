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
    // server's own: the table of stored files and the unique indexes.
    static QStringList Statements();
    // Unique indexes behind the numbers the program keeps unique (task,
    // repair, reminder, employee and vehicle numbers, plates, record ids of
    // vehicles and pictures): the check before saving cannot see a number
    // another seat is writing just then, so the server refuses the second
    // row with it. Numbers left empty stay free. Each statement can run
    // again (IF NOT EXISTS), so older installations get them at start.
    static QStringList UniqueIndexStatements();
    // The type the script declares for table.column ("VARCHAR(20)", "DATE",
    // "DOUBLE" …); empty when there is no such column.
    static QString DeclaredType(const QString& table, const QString& column);
    // Turns one statement of SQLite's dialect into the server's.
    static QString Translate(const QString& statement);
};
