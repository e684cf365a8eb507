#include "Display.h"

#include "MessageBoxes.h"

#include <QGuiApplication>
#include <QScreen>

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
    ShowInfo("系统需要1024 × 768的屏幕分辨率才能正常显示,系统要调整分辨率到1024 × 768，您以后在运行本软件前请将"
             "屏幕分辨率设定为：1024 × 768,此时屏幕会闪一下出现黑屏");
    display.SwitchMode(1024, 768, 24);
    return width;
}
