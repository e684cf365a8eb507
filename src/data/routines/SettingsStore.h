#pragma once

#include <QString>

// The computer's own settings (input method, window colour and picture, backup
// folder, paper choice) and the database aliases. They live in one INI file:
// the file named by the environment variable VEKORA_SETTINGS, otherwise the
// user's configuration file of organisation "QXSOFTWARE".

QString SettingsFilePath();

// Values of the key "SOFTWARE\QXSOFTWARE". A store that cannot be read or
// written shows "注册表打开错误"; reads then give the empty text.
void RegWriteString(const QString& name, const QString& value);
QString RegReadString(const QString& name);
// The value when it is a valid integer, otherwise the empty text.
QString RegReadNumber(const QString& name);

// The same without a message of their own, for callers that tell the
// operator in their own words: false when the store cannot be written.
bool RegTryWriteString(const QString& name, const QString& value);
bool RegTryRemoveValue(const QString& name);
// False when the store cannot be read; `value` is the empty text then.
bool RegTryReadString(const QString& name, QString& value);

// Database aliases: alias name -> data directory, or a database on a
// PostgreSQL server ("postgresql:" and its connection text) with a local
// working folder of its own (the server keeps the pictures and documents).
QString AliasPath(const QString& alias);
bool AliasExists(const QString& alias);
bool RegisterAlias(const QString& alias, const QString& directory);
bool RegisterServerAlias(const QString& alias, const QString& connection, const QString& filesDirectory);
// The data directory of the alias: the folder of the database file, or the
// local working folder given for a server database.
QString AliasFilesPath(const QString& alias);
