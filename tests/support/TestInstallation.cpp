/*
 * Creates a throwaway installation: a temporary root whose settings and export paths are published
 * through environment variables. The data goes into files under "data" or into a fresh PostgreSQL
 * database with a random name. The constructor records where the database lives in location_ and
 * may connect the main alias to it. The destructor disconnects and drops the server database if
 * one was made. Server statements use a separate admin connection, made on first use and reused
 * afterwards.
 */
#include "TestInstallation.h"

#include "DatabaseEngine.h"
#include "Installer.h"
#include "PasswordHash.h"
#include "QueryShortcuts.h"
#include "Session.h"

#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>
#include <stdexcept>

namespace {

const QString AdminConnection = "VekoraTestServerAdmin";

// Runs `sql` on the test server's maintenance database.
void RunOnServer(const QString& sql)
{
    // The admin connection is made once per process and reused by every later installation.
    if (!QSqlDatabase::contains(AdminConnection))
        TDatabaseEngine::ConnectServer(AdminConnection, TDatabaseEngine::ServerPrefix()
                                                            + qEnvironmentVariable("VEKORA_TEST_POSTGRES"));
    TDatabaseEngine::Run(AdminConnection, sql);
}

} // namespace

bool TTestInstallation::OnServer()
{
    return qEnvironmentVariable("VEKORA_TEST_ENGINE") == "postgres";
}

QString TTestInstallation::ServerConnection(const QString& database)
{
    QString connection = qEnvironmentVariable("VEKORA_TEST_POSTGRES");
    if (connection.isEmpty())
        throw std::runtime_error("VEKORA_TEST_POSTGRES names no test server");
    // Every dbname setting is removed and simplified() collapses the blanks left behind, so
    // "host=h dbname=x user=u" gives "host=h user=u dbname=<database>".
    connection.remove(QRegularExpression("\\bdbname=\\S*"));
    return connection.simplified() + " dbname=" + database;
}

void TTestInstallation::InstallOnServer(const QString& options)
{
    // Id128 gives 32 hex digits without braces or hyphens, so the name needs no quoting in SQL.
    serverDatabase_ = "vekora_test_" + QUuid::createUuid().toString(QUuid::Id128);
    const QString connection = ServerConnection(serverDatabase_);
    // trimmed() drops the trailing blank when no options are given.
    RunOnServer(("CREATE DATABASE " + serverDatabase_ + " " + options).trimmed());
    QString message;
    if (!TInstaller::InstallServer(connection, DataDir(), message))
        throw std::runtime_error(message.toStdString());
    location_ = TDatabaseEngine::ServerPrefix() + connection;
}

TTestInstallation::TTestInstallation(bool connect, const QString& serverOptions)
{
    // The check comes before the environment is changed, so a failed temporary directory leaves
    // the variables untouched.
    if (!root_.isValid())
        throw std::runtime_error("no temporary directory");
    // Both variables are set before the session reset and the installer run, so anything that
    // reads them during installation finds this root's paths.
    qputenv("VEKORA_SETTINGS", SettingsFile().toLocal8Bit());
    qputenv("VEKORA_EXPORT_DIR", ExportDir().toLocal8Bit());
    ResetSession();
    if (OnServer()) {
        InstallOnServer(serverOptions);
    } else {
        QString message;
        if (!TInstaller::Install(DataDir(), message))
            throw std::runtime_error(message.toStdString());
        location_ = DataDir();
    }
    if (connect)
        TDatabaseEngine::Connect(MainDatabaseName, location_);
}

TTestInstallation::~TTestInstallation()
{
    TDatabaseEngine::Disconnect(MainDatabaseName);
    if (serverDatabase_.isEmpty())
        return;
    try {
        // WITH (FORCE) ends other sessions still connected to the database, so the drop is not
        // blocked by them.
        RunOnServer("DROP DATABASE IF EXISTS " + serverDatabase_ + " WITH (FORCE)");
    } catch (const EDBEngineError&) {
        // A database left behind goes with the throwaway server.
    }
}

void TTestInstallation::AddUser(const QString& id, const QString& name, const QString& password,
                                bool administrator, const QString& state)
{
    // The password goes in as TPasswordHash::Make output; SYS holds "是" or "否", and STATE defaults
    // to "有效".
    TDatabaseEngine::Run(MainDatabaseName,
                         "INSERT INTO SYS_USER_TABLE(USE_ID,USE_NAME,USE_PASSWORD,SYS_USER,STOP_RIGHT) "
                         "VALUES(:ID,:NAME,:PASSWORD,:SYS,:STATE)",
                         {{"ID", id},
                          {"NAME", name},
                          {"PASSWORD", TPasswordHash::Make(password)},
                          {"SYS", administrator ? "是" : "否"},
                          {"STATE", state}});
}
