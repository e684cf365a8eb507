/*
 * Runs the built program with the kill library preloaded and VEKORA_STOP_AT set, then polls /proc
 * until the process shows as stopped. Finish resumes it with SIGCONT and collects its exit code
 * and output. The destructor kills a process that is still running, sends SIGCONT and waits up to
 * ten seconds.
 */
#include "StoppedCommand.h"

#include <QDeadlineTimer>
#include <QFile>

#include <csignal>

TStoppedCommand::TStoppedCommand(const TVekoraCommand& command, const QString& killLibrary, int moment,
                                 const QStringList& arguments)
{
    // Starts from the command's own environment, so the program sees the same settings as a normal
    // run.
    QProcessEnvironment environment = command.ProcessEnvironment();
    environment.insert("LD_PRELOAD", killLibrary);
    environment.insert("VEKORA_STOP_AT", QString::number(moment));
    process_.setProcessEnvironment(environment);
    process_.start(TVekoraCommand::Program(), arguments);
}

TStoppedCommand::~TStoppedCommand()
{
    if (process_.state() == QProcess::NotRunning)
        return;
    process_.kill();
    ::kill(static_cast<pid_t>(process_.processId()), SIGCONT);
    process_.waitForFinished(10000);
}

// The state letter of /proc/PID/stat: "T" while stopped by a signal.
bool TStoppedCommand::IsStopped() const
{
    QFile stat("/proc/" + QString::number(process_.processId()) + "/stat");
    if (!stat.open(QIODevice::ReadOnly))
        return false;
    const QByteArray line = stat.readAll();
    // The name in parentheses may hold blanks: the state follows its end.
    const qsizetype end = line.lastIndexOf(')');
    // For "1234 (a b) T 1", the last ')' is at index 9, and the state letter sits two places on,
    // at index 11.
    return end > 0 && line.mid(end + 2, 1) == "T";
}

bool TStoppedCommand::WaitUntilStopped()
{
    if (!process_.waitForStarted(10000))
        return false;
    const QDeadlineTimer deadline(60000);
    while (!deadline.hasExpired()) {
        if (process_.state() == QProcess::NotRunning)
            return false;
        if (IsStopped())
            return true;
        // This waits at most 10 ms and returns early if the process ends; the next turn then sees
        // NotRunning.
        process_.waitForFinished(10);
    }
    return false;
}

int TStoppedCommand::Finish()
{
    ::kill(static_cast<pid_t>(process_.processId()), SIGCONT);
    process_.waitForFinished(120000);
    // Standard output comes first, then standard error, not interleaved; a crash or kill gives -1.
    Output = QString::fromUtf8(process_.readAllStandardOutput() + process_.readAllStandardError());
    return process_.exitStatus() == QProcess::NormalExit ? process_.exitCode() : -1;
}
