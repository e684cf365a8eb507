#include "Display.h"
#include "Installer.h"
#include "ScreenRegistry.h"
#include "SettingsStore.h"
#include "Session.h"
#include "Startup.h"
#include "VekoraApplication.h"

#include <QCoreApplication>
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

} // namespace

int main(int argc, char** argv)
{
    if (argc >= 2 && std::strcmp(argv[1], "--install") == 0)
        return Install(argc, argv);
    if (argc >= 2 && std::strcmp(argv[1], "--alias-path") == 0)
        return PrintAliasPath(argc, argv);

    TVekoraApplication app(argc, argv);
    RegisterProgramScreens();
    TQtDisplay display;
    TStartup startup(display);
    if (!startup.Prepare())
        return 0;
    return app.exec();
}
