#pragma once

#include <QString>

// Creates a new installation: the database with every table of the program in
// `directory`, registered under the alias "MotraLink".
class TInstaller
{
public:
    // False with `message` set when the directory already holds a database or
    // the database cannot be written; nothing is changed then.
    static bool Install(const QString& directory, QString& message);
    // The same on an empty database of a PostgreSQL server ("host=…
    // dbname=… user=…"), with `filesDirectory` as the local working folder
    // (pictures and documents are kept in the database).
    static bool InstallServer(const QString& connection, const QString& filesDirectory, QString& message);
};
