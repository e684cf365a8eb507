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

private:
    static void WriteOperators(const QString& database, const QDate& day);
    static void WriteNumberingSwitches(const QString& database);
};
