#include "Display.h"

#include "MessageBoxes.h"

#include <QGuiApplication>
#include <QScreen>
#include <QString>

int TQtDisplay::ScreenWidth() const
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry().width() : 0;
}

bool TQtDisplay::ReadMode() const
{
    return QGuiApplication::primaryScreen() != nullptr;
}

void TQtDisplay::SwitchMode(int, int, int)
{
}

int CheckScreenResolution(TDisplay& display)
{
    const int width = display.ScreenWidth();
    if (width >= 1024 || !display.ReadMode())
        return width;
    // The desktop's resolution is not the program's to change here: say what
    // the operator will see and go on.
    ShowInfo("系统需要1024 × 768的屏幕分辨率才能正常显示，当前屏幕宽度只有" + QString::number(width)
             + "像素，有的窗口可能显示不全。请在桌面的显示设置里把屏幕分辨率调到1024 × 768或更高。");
    display.SwitchMode(1024, 768, 24);
    return width;
}
