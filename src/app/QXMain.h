#pragma once

#include <QObject>
#include <QString>

class QMenuBar;

// The screen manager of the main window. It knows the database name, which
// top-level menu lists the open screens, and the settings value that holds
// the main window's background picture.
class TQXMain : public QObject
{
    Q_OBJECT

public:
    explicit TQXMain(QObject* parent = nullptr);

    QString DataBaseName;
    bool HideToolBar = true;
    int MainMenuIndex = 5;
    QString ImageFile = "QXBank";
    QMenuBar* MainMenu = nullptr;

    // Path of the background picture; empty when none is set or the file is gone.
    QString BackgroundImageFile() const;
};
