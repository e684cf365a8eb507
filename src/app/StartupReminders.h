#pragma once

#include <QDate>
#include <QString>

class TMainForm;

// The reminder check when the main window is first shown: with the switch
// "启动事务提醒" on and the operator allowed to browse reminders, the
// operator picks a range; valid reminders in it open the reminder screen on
// that range.
class TStartupReminders
{
public:
    static void Run(TMainForm& main);
    // The valid reminders in a range node (0, 1, 4 or 7) seen from `today`.
    static int Count(int range, const QDate& today);

private:
    static void OpenScreen(TMainForm& main, int range);
};
