#pragma once

#include <QString>
#include <QStringList>

// The SQL script that creates a new, empty database (src/data/schema.sql,
// compiled into the program).
QString InstallationSchemaSql();

// Names of every table the script creates, upper case.
QStringList AllTableNames();
