#pragma once

#include <QString>

class QWidget;

// 数据恢复 (administrators): writes the files of a chosen backup archive back
// into the data directory. The database is disconnected for the work, which
// runs off the interface thread with progress and a working 停止, and is
// connected again afterwards, whatever the outcome.
class TRestoreCommand
{
public:
    // `screensOpen` when any screen is open (then refused).
    static void Run(QWidget* owner, bool screensOpen);

    static QString Question(const QString& archive);

private:
    // False when the restore failed or was stopped (with the reason in
    // `error`); the data is then as it was.
    static bool RestoreDisconnected(QWidget* owner, const QString& archive, QString& error);
};
