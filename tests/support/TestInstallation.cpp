#include "TestInstallation.h"

#include "DatabaseEngine.h"
#include "Installer.h"
#include "PasswordHash.h"
#include "QueryShortcuts.h"
#include "Session.h"

#include <stdexcept>

TTestInstallation::TTestInstallation(bool connect)
{
    if (!root_.isValid())
        throw std::runtime_error("no temporary directory");
    qputenv("VEKORA_SETTINGS", SettingsFile().toLocal8Bit());
    qputenv("VEKORA_EXPORT_DIR", ExportDir().toLocal8Bit());
    ResetSession();
    QString message;
    if (!TInstaller::Install(DataDir(), message))
        throw std::runtime_error(message.toStdString());
    if (connect)
        TDatabaseEngine::Connect(MainDatabaseName, DataDir());
}

TTestInstallation::~TTestInstallation()
{
    TDatabaseEngine::Disconnect(MainDatabaseName);
}

void TTestInstallation::AddUser(const QString& id, const QString& name, const QString& password,
                                bool administrator, const QString& state)
{
    TDatabaseEngine::Run(MainDatabaseName,
                         "INSERT INTO SYS_USER_TABLE(USE_ID,USE_NAME,USE_PASSWORD,SYS_USER,STOP_RIGHT) "
                         "VALUES(:ID,:NAME,:PASSWORD,:SYS,:STATE)",
                         {{"ID", id},
                          {"NAME", name},
                          {"PASSWORD", TPasswordHash::Make(password)},
                          {"SYS", administrator ? "是" : "否"},
                          {"STATE", state}});
}
