#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

// The built program run from a test as from a shell, without a display, on
// the installation a settings file names (VEKORA_SETTINGS).
struct TVekoraCommand
{
    QString SettingsFile;
    // Further variables for the program's environment.
    QProcessEnvironment Environment;

    // Runs `vekora` with `arguments`: its exit code, -1 when it did not end
    // by itself (killed or crashed). What it printed, standard output and
    // error output, is kept in Output.
    int Run(const QStringList& arguments);
    QString Output;

    static QString Program();
};
