#pragma once

#include <QString>
#include <QStringList>

// The SQL script that creates a new, empty database (src/data/schema.sql,
// compiled into the program).
QString InstallationSchemaSql();

// Names of every table the script creates, upper case.
QStringList AllTableNames();

// Every index the script creates, as "CREATE INDEX IF NOT EXISTS ..." in
// the script's order.
QStringList IndexStatements();
// Creates the script's indexes an older installation lacks, on a server also
// its table of stored files and its unique indexes; false when a statement failed (a unique index cannot
// be made while the table holds a number twice).
bool AddMissingIndexes(const QString& database);
