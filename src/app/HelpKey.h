#pragma once

#include <QObject>
#include <functional>

class QWidget;

// F1 in any window of the program. Screens and dialogs are windows of their
// own, which the main window's F1 shortcut does not reach: this watches the
// application's key presses and hands the window that saw F1 to `onHelp`.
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
