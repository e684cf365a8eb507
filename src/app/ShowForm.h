#pragma once

#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>

// The splash window: borderless and centred. Showing it starts a timer that
// runs out after `milliseconds` (3 seconds in the program); the start-up keeps
// the splash up until then.
class TShowForm : public QWidget
{
    Q_OBJECT

public:
    explicit TShowForm(int milliseconds = 3000, QWidget* parent = nullptr);

    bool TimerRunning() const { return tmMainTimer.isActive(); }
    // Processes window messages until the timer has run out.
    void WaitForTimer();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QTimer tmMainTimer;
    QElapsedTimer shownFor_;
};
