#pragma once

#include <QObject>
#include <functional>

class QWidget;

// F1 in any window of the program: the window's own windows (screens,
// dialogs) are no part of the main window, so its menu shortcut does not
// reach them. Watches the application's key presses and hands the window
// that saw F1 to `OnHelp`.
class THelpKey : public QObject
{
    Q_OBJECT

public:
    explicit THelpKey(std::function<void(QWidget* window)> onHelp, QObject* parent = nullptr);
    ~THelpKey() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<void(QWidget* window)> onHelp_;
};
