#include "VekoraCommand.h"

#include <QCoreApplication>
#include <QProcess>

QString TVekoraCommand::Program()
{
    // Test programs lie two folders below the build folder.
    return QCoreApplication::applicationDirPath() + "/../../vekora";
}

int TVekoraCommand::Run(const QStringList& arguments)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("VEKORA_SETTINGS", SettingsFile);
    environment.remove("DISPLAY");
    environment.remove("QT_QPA_PLATFORM");
    for (const QString& name : Environment.keys())
        environment.insert(name, Environment.value(name));
    process.setProcessEnvironment(environment);
    process.start(Program(), arguments);
    process.waitForFinished(120000);
    Output = QString::fromUtf8(process.readAllStandardOutput() + process.readAllStandardError());
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}
