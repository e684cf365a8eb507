#pragma once

#include <QString>
#include <QTemporaryDir>

// A new installation in a temporary directory with its own settings file,
// connected as "QXMotraDataBase". Session values start fresh. Exported
// workbooks go to its folder "documents" (not made until an export needs it).
class TTestInstallation
{
public:
    explicit TTestInstallation(bool connect = true);
    ~TTestInstallation();
    TTestInstallation(const TTestInstallation&) = delete;
    TTestInstallation& operator=(const TTestInstallation&) = delete;

    QString Root() const { return root_.path(); }
    QString DataDir() const { return root_.path() + "/data"; }
    QString SettingsFile() const { return root_.path() + "/settings.ini"; }
    QString ExportDir() const { return root_.path() + "/documents"; }

    // Adds an operator directly (password stored as the program stores it).
    void AddUser(const QString& id, const QString& name, const QString& password, bool administrator,
                 const QString& state = "有效");

private:
    QTemporaryDir root_;
};
