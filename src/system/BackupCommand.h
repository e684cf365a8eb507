#pragma once

#include <QString>
#include <QStringList>

class QWidget;

// 数据备份: packs the database and writes the whole data directory into one
// archive in the backup folder, with the working window showing progress
// and a working 停止. The work runs off the interface thread.
class TBackupCommand
{
public:
    // The settings value that keeps the backup folder.
    static inline const QString FolderValue = "QXMotraData";

    // From the menu; `screensOpen` when any screen is open (then refused).
    static void RunMenu(QWidget* owner, bool screensOpen);
    // The backup accepted when the main window is first shown: a stored
    // folder is used without asking and a missing one may be chosen anew.
    static void RunAtStart(QWidget* owner);

private:
    static void Run(QWidget* owner, bool atStart);
    static QString Folder(bool atStart);
    // Packs and backs up on a worker thread; false when it failed or was
    // stopped (with the reason in `error`). The links the backup left out
    // go to `leftOut`. Packing errors pass on.
    static bool PackAndBackUp(QWidget* owner, const QString& archive, QString& error, QStringList& leftOut);
};
