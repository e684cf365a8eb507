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

    // Through the kill library `killLibrary` (LD_PRELOAD): the number of
    // changes to the file system a whole run of `arguments` makes, counted
    // into the file `countFile`; -1 when the run failed.
    int CountChanges(const QStringList& arguments, const QString& killLibrary, const QString& countFile);
    // Runs `arguments` killed just before its `moment`-th change to the file
    // system; false when it was not killed.
    bool RunKilledAt(const QStringList& arguments, const QString& killLibrary, int moment);
    // The moments at which runs of `count` changes are killed: each of them,
    // or, of a long run, 40 spread evenly with the first and the last.
    static QList<int> KillMoments(int count);

    static QString Program();
    // The environment a run gets: the test's own, without a display, with
    // the settings file and the further variables.
    QProcessEnvironment ProcessEnvironment() const;
};
