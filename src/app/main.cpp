#include "Clock.h"
#include "CommandLineBackup.h"
#include "CommandLineImport.h"
#include "DemoInstallation.h"
#include "Display.h"
#include "Installer.h"
#include "ScreenRegistry.h"
#include "SettingsStore.h"
#include "Session.h"
#include "Startup.h"
#include "VekoraApplication.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QTextStream>
#include <cstring>

namespace {

// vekora --install DIR: a new installation in DIR, registered as "MotraLink".
int Install(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    if (argc < 3) {
        err << "用法: vekora --install 目录\n";
        return 2;
    }
    QString message;
    const bool installed = TInstaller::Install(QString::fromLocal8Bit(argv[2]), message);
    (installed ? out : err) << message << "\n";
    return installed ? 0 : 1;
}

// vekora --install-postgres "host=… dbname=… user=…" [DIR]: a new
// installation in an empty database of a PostgreSQL server, registered as
// "MotraLink"; DIR is the local working folder (by default the folder
// "vekora-files" beside the settings file); pictures and documents are kept
// in the database.
int InstallServer(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    if (argc < 3 || argc > 4) {
        err << "用法: vekora --install-postgres \"host=服务器 dbname=数据库 user=用户\" [本机工作目录]\n";
        return 2;
    }
    const QString files = argc == 4 ? QString::fromLocal8Bit(argv[3])
                                    : QFileInfo(SettingsFilePath()).absolutePath() + "/vekora-files";
    QString message;
    const bool installed = TInstaller::InstallServer(QString::fromLocal8Bit(argv[2]), files, message);
    (installed ? out : err) << message << "\n";
    return installed ? 0 : 1;
}

// vekora --alias-path: prints the data directory of "MotraLink"; exit 1 when
// no installation is registered.
int PrintAliasPath(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QString path = AliasPath(MainAliasName);
    if (path.isEmpty())
        return 1;
    QTextStream(stdout) << path << "\n";
    return 0;
}

// The terminal line of a demo's progress: what, rows (indexes at the end)
// done and in all, percent; a phase ends with a new line.
void ShowProgress(const QString& what, qint64 done, qint64 total)
{
    QTextStream out(stdout);
    const qint64 percent = total > 0 ? done * 100 / total : 100;
    out << "\r" << what << "  " << done << " / " << total << "  " << percent << "%   ";
    if (done >= total)
        out << "\n";
    out.flush();
}

// The options after the demo's place, from argv[first] on: --seed N,
// --scale F (above 0, at most 10), --date YYYY-MM-DD. False when one is wrong.
bool ReadDemoOptions(int argc, char** argv, int first, TDemoOptions& options)
{
    options.LastDay = TClock::Today();
    options.Progress = ShowProgress;
    for (int i = first; i < argc; i += 2) {
        const QString name = argv[i];
        const QString value = i + 1 < argc ? QString(argv[i + 1]) : QString();
        bool valid = false;
        if (name == "--seed") {
            options.Seed = value.toULongLong(&valid);
        } else if (name == "--scale") {
            options.Scale = value.toDouble(&valid);
        } else if (name == "--date") {
            options.LastDay = QDate::fromString(value, Qt::ISODate);
            valid = options.LastDay.isValid();
        }
        if (!valid || options.Scale <= 0 || options.Scale > 10)
            return false;
    }
    return true;
}

const char* DemoOptionsUsage = "[--seed 整数] [--scale 比例(大于0,至多10)] [--date 截止日期YYYY-MM-DD]";

// vekora --demo DIR [--seed N] [--scale F] [--date YYYY-MM-DD]: a new
// installation in DIR filled with a demo fleet, with its own settings file in
// DIR. Its ten years end on the working date, or on the date given.
int Demo(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    TDemoOptions options;
    if (argc < 3 || QString(argv[2]).startsWith("--") || !ReadDemoOptions(argc, argv, 3, options)) {
        err << "用法: vekora --demo 目录 " << DemoOptionsUsage << "\n";
        return 2;
    }
    const QString directory = QString::fromLocal8Bit(argv[2]);
    qputenv("VEKORA_SETTINGS", TDemoInstallation::SettingsFile(directory).toLocal8Bit());
    QString message;
    const bool made = TDemoInstallation::Create(directory, options, message);
    (made ? out : err) << message << "\n";
    return made ? 0 : 1;
}

// vekora --demo-postgres "host=… dbname=… user=…" DIR [options]: the same
// demo fleet in an empty database of a PostgreSQL server; DIR keeps the
// settings file naming it and the pictures.
int DemoOnServer(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    TDemoOptions options;
    if (argc < 4 || QString(argv[3]).startsWith("--") || !ReadDemoOptions(argc, argv, 4, options)) {
        err << "用法: vekora --demo-postgres \"host=服务器 dbname=数据库 user=用户\" 目录 " << DemoOptionsUsage
            << "\n";
        return 2;
    }
    const QString connection = QString::fromLocal8Bit(argv[2]);
    const QString directory = QString::fromLocal8Bit(argv[3]);
    qputenv("VEKORA_SETTINGS", TDemoInstallation::SettingsFile(directory).toLocal8Bit());
    QString message;
    const bool made = TDemoInstallation::CreateOnServer(connection, directory, options, message);
    (made ? out : err) << message << "\n";
    return made ? 0 : 1;
}

// vekora --backup ARCHIVE / vekora --restore ARCHIVE, without a display.
int BackupOrRestore(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // The name the running program's single-instance lock is made from.
    QCoreApplication::setApplicationName("Vekora");
    const bool backup = std::strcmp(argv[1], "--backup") == 0;
    if (argc != 3) {
        QTextStream(stderr) << (backup ? "用法: vekora --backup 备份文件或目录\n" : "用法: vekora --restore 备份文件\n");
        return 2;
    }
    const QString archive = QString::fromLocal8Bit(argv[2]);
    return backup ? TCommandLineBackup::Backup(archive) : TCommandLineBackup::Restore(archive);
}

// vekora --import KIND FILE [...], without a display.
int Import(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QStringList arguments;
    for (int i = 2; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return TCommandLineImport::Run(arguments);
}

// Options Qt reads itself when the windowed program starts.
bool IsQtOption(const char* argument)
{
    static const char* const options[] = {"-platform", "-style", "-stylesheet", "-display", "-geometry",
                                          "-qwindowgeometry", "-reverse", "-session", "-widgetcount", "-name",
                                          "-title", "-plugin", "-fontengine", "-nograb", "-dograb", "-sync"};
    for (const char* option : options)
        if (std::strcmp(argument, option) == 0 || (argument[0] == '-' && std::strcmp(argument + 1, option) == 0))
            return true;
    return false;
}

int Usage()
{
    QTextStream(stderr) << "用法:\n"
                           "  vekora                         启动程序\n"
                           "  vekora --install 目录\n"
                           "  vekora --install-postgres \"host=服务器 dbname=数据库 user=用户\" [本机工作目录]\n"
                           "  vekora --demo 目录 "
                        << DemoOptionsUsage
                        << "\n"
                           "  vekora --demo-postgres \"host=服务器 dbname=数据库 user=用户\" 目录 [选项]\n"
                           "  vekora --backup 备份文件或目录\n"
                           "  vekora --restore 备份文件\n"
                           "  vekora --alias-path\n"
                           "  vekora --import 种类 文件 [--encoding utf-8|gbk] [--accept-partial]\n";
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc >= 2 && std::strcmp(argv[1], "--install") == 0)
        return Install(argc, argv);
    if (argc >= 2 && std::strcmp(argv[1], "--install-postgres") == 0)
        return InstallServer(argc, argv);
    if (argc >= 2 && std::strcmp(argv[1], "--demo") == 0)
        return Demo(argc, argv);
    if (argc >= 2 && std::strcmp(argv[1], "--demo-postgres") == 0)
        return DemoOnServer(argc, argv);
    if (argc >= 2 && (std::strcmp(argv[1], "--backup") == 0 || std::strcmp(argv[1], "--restore") == 0))
        return BackupOrRestore(argc, argv);
    if (argc >= 2 && std::strcmp(argv[1], "--alias-path") == 0)
        return PrintAliasPath(argc, argv);
    if (argc >= 2 && std::strcmp(argv[1], "--import") == 0)
        return Import(argc, argv);
    // The windowed program takes no arguments but Qt's own options.
    if (argc >= 2 && !IsQtOption(argv[1]))
        return Usage();

    TVekoraApplication app(argc, argv);
    RegisterProgramScreens();
    TQtDisplay display;
    TStartup startup(display);
    if (!startup.Prepare())
        return 0;
    return app.exec();
}
