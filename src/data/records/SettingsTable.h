#pragma once

#include <QList>
#include <QPair>
#include <QString>

// Rows of SYS_ID_TABLE: program-wide switches ("是" / "否") and a few values.

// The value of a setting; the empty text when it has no row.
QString ReadSetting(const QString& name);
// True exactly when the setting's row exists and holds "是".
bool SettingIsOn(const QString& name);
// Updates the setting's row, or inserts it; "参数保存过程发生错误" on failure.
void WriteSetting(const QString& name, const QString& value);
// Writes several settings in one transaction: all of them or none, with one
// "参数保存过程发生错误" (and why, when the database cannot be written) on
// failure.
bool WriteSettings(const QList<QPair<QString, QString>>& settings);

// Sets WorkDate to today ("YYYY-MM-DD").
void RefreshWorkDate();
