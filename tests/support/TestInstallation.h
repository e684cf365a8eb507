#pragma once

#include <QString>
#include <QTemporaryDir>

// A new installation in a temporary directory with its own settings file,
// connected as "QXMotraDataBase". Session values start fresh. Exported
// workbooks go to its folder "documents" (not made until an export needs it).
//
// With VEKORA_TEST_ENGINE=postgres the database is a new one on the server
// that VEKORA_TEST_POSTGRES names ("host=… port=… dbname=… user=…"), dropped
// again at the end (its pictures and documents are kept there too).
class TTestInstallation
{
public:
    // `serverOptions` are added to the server's CREATE DATABASE (its
    // collation, say); SQLite installations ignore them.
    explicit TTestInstallation(bool connect = true, const QString& serverOptions = {});
    ~TTestInstallation();
    TTestInstallation(const TTestInstallation&) = delete;
    TTestInstallation& operator=(const TTestInstallation&) = delete;

    QString Root() const { return root_.path(); }
    QString DataDir() const { return root_.path() + "/data"; }
    QString SettingsFile() const { return root_.path() + "/settings.ini"; }
    QString ExportDir() const { return root_.path() + "/documents"; }
    // What the alias names: DataDir(), or the server location.
    QString Location() const { return location_; }

    // True when the tests run against the PostgreSQL test server.
    static bool OnServer();
    // The connection text of the test server with another database name.
    static QString ServerConnection(const QString& database);

    // Adds an operator directly (password stored as the program stores it).
    void AddUser(const QString& id, const QString& name, const QString& password, bool administrator,
                 const QString& state = "有效");

private:
    void InstallOnServer(const QString& options);

    QTemporaryDir root_;
    QString location_;
    QString serverDatabase_;
};
