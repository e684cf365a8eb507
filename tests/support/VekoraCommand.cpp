/*
 * Runs the built program as a child process for tests and reads back its exit code and printed
 * text. The environment comes from ProcessEnvironment: the test's own, without a display, plus the
 * settings file and the caller's further variables, which are applied last and so override the
 * rest. CountChanges and RunKilledAt load the kill library only for the length of one Run. A test
 * first counts the changes of a whole run, then uses KillMoments to choose the moments at which
 * RunKilledAt kills it.
 */
#include "VekoraCommand.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>

QString TVekoraCommand::Program()
{
    // Test programs lie two folders below the build folder.
    return QCoreApplication::applicationDirPath() + "/../../vekora";
}

QProcessEnvironment TVekoraCommand::ProcessEnvironment() const
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("VEKORA_SETTINGS", SettingsFile);
    // Dropping both variables keeps the child from reaching a display, whatever the test's own
    // shell has set.
    environment.remove("DISPLAY");
    environment.remove("QT_QPA_PLATFORM");
    for (const QString& name : Environment.keys())
        environment.insert(name, Environment.value(name));
    return environment;
}

int TVekoraCommand::Run(const QStringList& arguments)
{
    QProcess process;
    process.setProcessEnvironment(ProcessEnvironment());
    process.start(Program(), arguments);
    process.waitForFinished(120000);
    // Standard output comes first and error output after it, not interleaved in the order they
    // were printed.
    Output = QString::fromUtf8(process.readAllStandardOutput() + process.readAllStandardError());
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

int TVekoraCommand::CountChanges(const QStringList& arguments, const QString& killLibrary, const QString& countFile)
{
    Environment.insert("LD_PRELOAD", killLibrary);
    Environment.insert("VEKORA_KILL_COUNT", countFile);
    // The kill variables are removed again after the run, so later Run calls go without the
    // library.
    const int code = Run(arguments);
    Environment.remove("VEKORA_KILL_COUNT");
    Environment.remove("LD_PRELOAD");
    QFile count(countFile);
    if (code != 0 || !count.open(QIODevice::ReadOnly))
        return -1;
    // A count file whose text is not a number reads as 0.
    return count.readAll().trimmed().toInt();
}

bool TVekoraCommand::RunKilledAt(const QStringList& arguments, const QString& killLibrary, int moment)
{
    Environment.insert("LD_PRELOAD", killLibrary);
    Environment.insert("VEKORA_KILL_AT", QString::number(moment));
    const int code = Run(arguments);
    Environment.remove("VEKORA_KILL_AT");
    Environment.remove("LD_PRELOAD");
    // True only when the run did not end normally.
    return code == -1;
}

QList<int> TVekoraCommand::KillMoments(int count)
{
    constexpr int Most = 40;
    QList<int> moments;
    for (int i = 0; i < qMin(count, Most); ++i)
        moments << (count <= Most ? i + 1 : 1 + int(qint64(i) * (count - 1) / (Most - 1)));
    return moments;
}
