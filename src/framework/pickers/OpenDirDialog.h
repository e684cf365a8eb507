#pragma once

#include <QObject>
#include <QString>

// The directory picker: Execute shows the directory window (title
// "选择要存放的目录" when DialogType is set, else "选择要保存的目录") and,
// on OK, keeps the chosen directory in Directory, always ending with one
// separator. Directory also gives the directory selected at start.
class TOpenDirDialog : public QObject
{
    Q_OBJECT

public:
    explicit TOpenDirDialog(QObject* parent = nullptr);

    bool DialogType = false;
    QString Language = "GB";
    QString Directory;

    // True on OK.
    bool Execute();
};
