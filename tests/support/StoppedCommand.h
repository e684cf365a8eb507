#pragma once

#include "VekoraCommand.h"

#include <QProcess>
#include <QString>
#include <QStringList>

// The built program run in the background and stopped by itself just before
// its `moment`-th change to the file system (VEKORA_STOP_AT of the kill
// library), holding whatever it holds then, so that a test runs other
// programs beside it at that moment. It goes on when Finish() lets it; one
// still stopped at the end is killed.
class TStoppedCommand
{
public:
    TStoppedCommand(const TVekoraCommand& command, const QString& killLibrary, int moment,
                    const QStringList& arguments);
    ~TStoppedCommand();
    TStoppedCommand(const TStoppedCommand&) = delete;
    TStoppedCommand& operator=(const TStoppedCommand&) = delete;

    // True once the program stopped at its moment; false when it ended
    // before it (or did not stop within a minute).
    bool WaitUntilStopped();
    // Lets it go on and waits for its end: its exit code, -1 when it did not
    // end by itself. Output then holds what it printed.
    int Finish();
    QString Output;

private:
    bool IsStopped() const;

    QProcess process_;
};
