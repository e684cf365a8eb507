#pragma once

#include "DemoFleet.h"

#include <QString>

// A new installation filled with a demo fleet, ready to log into. It keeps
// its own settings file inside its directory, so making a demo never
// changes the alias of the installation the user works with.
class TDemoInstallation
{
public:
    static inline const QString AdministratorId = "1001";
    static inline const QString Password = "demo";

    static QString SettingsFile(const QString& directory);

    // Refuses a directory that holds anything already, and refuses to run
    // unless the settings store is SettingsFile(directory) (VEKORA_SETTINGS),
    // so that the user's own alias is never replaced.
    // False with `message` set on failure; the directory is then removed
    // again. On success `message` says how to log in.
    static bool Create(const QString& directory, const TDemoOptions& options, QString& message);
    // The same in an empty database of a PostgreSQL server ("host=…
    // dbname=… user=…"); `directory` keeps the settings file and the
    // pictures. A load that fails leaves its rows in that database: the
    // message says so.
    static bool CreateOnServer(const QString& connection, const QString& directory, const TDemoOptions& options,
                               QString& message);

private:
    // Why a demo cannot be made in `directory`; empty when it can.
    static QString Refusal(const QString& directory);
    // Fills the installed database of `location` (a data directory or a
    // server location); throws on failure.
    static void Fill(const QString& location, const QString& dataDir, const TDemoOptions& options);
    static QString LoginText(const QString& directory);
    static void WriteOperators(const QString& database, const QDate& day);
    static void WriteNumberingSwitches(const QString& database);
};
