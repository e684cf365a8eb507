#pragma once

#include <QList>
#include <QString>

// What a main-menu item does.
enum class TMenuCommand {
    OpenScreen,
    Backup,
    Restore,
    DeleteOutdated,
    Repair,
    InputMethod,
    BackgroundPicture,
    WindowColor,
    Numbering,
    Import,
    Exit,
    Help,
    About
};

// One item of the main menu. Screens marked OwnedByMain are owned by the main
// window and not kept above other windows.
struct TMainMenuItem
{
    QString Group;
    QString Caption;
    TMenuCommand Command = TMenuCommand::OpenScreen;
    QString ScreenName;
    bool OwnedByMain = false;
    bool SeparatorBefore = false;
    bool Hidden = false;
};

// The main menu in order: top-level group, then its items.
const QList<TMainMenuItem>& MainMenuItems();
// The captions of the tool buttons, in order; each runs the menu item of the
// same caption, except "关闭系统", which closes the main window.
const QStringList& ToolButtonCaptions();
