/*
 * Keeps program settings and database aliases in one INI file read through QSettings: plain values
 * under the group QXSOFTWARE, alias locations under Aliases. SettingsFilePath picks the file, from
 * the VEKORA_SETTINGS environment variable when it is set, and every call opens the file anew, so
 * no state is held between calls. The plain Reg functions report failure with ShowInfo, the Try
 * ones only by their result. A server alias stores its connection behind the engine's server
 * prefix, plus a second key ending in _FILES for its file folder.
 */
#include "SettingsStore.h"

#include "DatabaseEngine.h"
#include "MessageBoxes.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace {

const QString RegistryGroup = "QXSOFTWARE";
const QString AliasGroup = "Aliases";
const QString FilesSuffix = "_FILES";

// The store is usable when its file can be read (or does not exist yet) and its
// folder can be created.
bool StoreAccessible(const QString& path)
{
    const QFileInfo info(path);
    if (info.exists())
        return info.isFile() && info.isReadable();
    // A store that does not exist yet counts as readable once its folder can be made; reading it
    // then gives empty values.
    return QDir().mkpath(info.absolutePath());
}

bool StoreWritable(const QString& path)
{
    const QFileInfo info(path);
    if (info.exists())
        return info.isFile() && info.isWritable();
    // A missing file needs a writable folder, since QSettings creates the file there on sync.
    return QDir().mkpath(info.absolutePath()) && QFileInfo(info.absolutePath()).isWritable();
}

QString ReadValue(const QString& group, const QString& name)
{
    const QString path = SettingsFilePath();
    if (!StoreAccessible(path)) {
        ShowInfo("注册表打开错误");
        return {};
    }
    QSettings settings(path, QSettings::IniFormat);
    // An unparsable or unreadable file shows the same message as a missing folder.
    if (settings.status() != QSettings::NoError) {
        ShowInfo("注册表打开错误");
        return {};
    }
    return settings.value(group + "/" + name).toString();
}

bool WriteValue(const QString& group, const QString& name, const QString& value)
{
    const QString path = SettingsFilePath();
    if (!StoreWritable(path))
        return false;
    QSettings settings(path, QSettings::IniFormat);
    settings.setValue(group + "/" + name, value);
    // sync comes before the status check so that a failed write is seen in the result.
    settings.sync();
    return settings.status() == QSettings::NoError;
}

} // namespace

QString SettingsFilePath()
{
    const QString overridden = qEnvironmentVariable("VEKORA_SETTINGS");
    if (!overridden.isEmpty())
        return QFileInfo(overridden).absoluteFilePath();
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
           + "/QXSOFTWARE/vekora.ini";
}

void RegWriteString(const QString& name, const QString& value)
{
    if (!WriteValue(RegistryGroup, name, value))
        ShowInfo("注册表打开错误");
}

bool RegTryWriteString(const QString& name, const QString& value)
{
    return WriteValue(RegistryGroup, name, value);
}

bool RegTryRemoveValue(const QString& name)
{
    const QString path = SettingsFilePath();
    if (!StoreWritable(path))
        return false;
    QSettings settings(path, QSettings::IniFormat);
    settings.remove(RegistryGroup + "/" + name);
    settings.sync();
    return settings.status() == QSettings::NoError;
}

bool RegTryReadString(const QString& name, QString& value)
{
    // Cleared first, so a false result always leaves `value` empty.
    value.clear();
    const QString path = SettingsFilePath();
    if (!StoreAccessible(path))
        return false;
    QSettings settings(path, QSettings::IniFormat);
    if (settings.status() != QSettings::NoError)
        return false;
    value = settings.value(RegistryGroup + "/" + name).toString();
    // A key that is absent still returns true, with an empty value.
    return true;
}

QString RegReadString(const QString& name)
{
    return ReadValue(RegistryGroup, name);
}

QString RegReadNumber(const QString& name)
{
    const QString text = RegReadString(name).trimmed();
    bool ok = false;
    // Only a trimmed text that reads whole as a 64-bit integer is returned; "12a" or "" gives the
    // empty text.
    text.toLongLong(&ok);
    return ok ? text : QString();
}

QString AliasPath(const QString& alias)
{
    const QString path = SettingsFilePath();
    // Unlike ReadValue, a missing or unreadable file gives the empty path without a message.
    if (!QFileInfo(path).isReadable())
        return {};
    QSettings settings(path, QSettings::IniFormat);
    return settings.value(AliasGroup + "/" + alias).toString();
}

bool AliasExists(const QString& alias)
{
    return !AliasPath(alias).isEmpty();
}

bool RegisterAlias(const QString& alias, const QString& directory)
{
    // A relative directory is stored as an absolute path, resolved against the current directory.
    return WriteValue(AliasGroup, alias, QDir(directory).absolutePath());
}

bool RegisterServerAlias(const QString& alias, const QString& connection, const QString& filesDirectory)
{
    // The files key is written only when the location was; a failed second write leaves the first
    // in place.
    return WriteValue(AliasGroup, alias, TDatabaseEngine::ServerPrefix() + connection)
           && WriteValue(AliasGroup, alias + FilesSuffix, QDir(filesDirectory).absolutePath());
}

QString AliasFilesPath(const QString& alias)
{
    const QString location = AliasPath(alias);
    // A location that is not a server connection is its own files folder.
    if (!TDatabaseEngine::IsServerLocation(location))
        return location;
    const QString path = SettingsFilePath();
    QSettings settings(path, QSettings::IniFormat);
    return settings.value(AliasGroup + "/" + alias + FilesSuffix).toString();
}
