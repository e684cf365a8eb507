/*
 * At start-up, when the setting is on and the operator may browse reminders, asks which date range
 * to review. It counts valid reminders in that range and, if there are any, opens the reminder
 * screen filtered to it. The screen is entered in the main window's screen list, with the reminder
 * menu item's own run as its handler.
 */
#include "StartupReminders.h"

#include "AskChoice.h"
#include "CarAwakeForm.h"
#include "Clock.h"
#include "MainForm.h"
#include "MainMenuItems.h"
#include "MessageBoxes.h"
#include "QXChild.h"
#include "QXMain.h"
#include "QueryShortcuts.h"
#include "ReminderRange.h"
#include "Session.h"
#include "SettingsTable.h"
#include "SqlDialect.h"

namespace {

const QString ScreenName = "CarAwakeForm";
const QString ProgramName = "事务提醒资料管理";
// The range node of each choice: 到期事务, 今日事务, 本周事务, 本月事务.
constexpr int RangeOfChoice[] = {TReminderRange::Due, TReminderRange::Today, TReminderRange::ThisWeek,
                                 TReminderRange::ThisMonth};

const TMainMenuItem* ReminderMenuItem()
{
    for (const TMainMenuItem& item : MainMenuItems()) {
        if (item.ScreenName == ScreenName)
            return &item;
    }
    return nullptr;
}

} // namespace

void TStartupReminders::Run(TMainForm& main)
{
    if (!SettingIsOn("启动事务提醒") || !main.QXMain->CanBrowse("车辆管理", ProgramName, SessionUserId))
        return;
    const int choice = AskChoice4Q("到期事务", "今日事务", "本周事务", "本月事务", "事务提醒范围选择");
    // A choice outside 1 to 4 ends the check. Choice 2, for example, maps through RangeOfChoice[1]
    // to the Today node.
    if (choice < 1 || choice > 4)
        return;
    const int range = RangeOfChoice[choice - 1];
    if (Count(range, TClock::Today()) == 0) {
        ShowInfo("没有符合条件的事务提醒记录", &main);
        return;
    }
    OpenScreen(main, range);
}

int TStartupReminders::Count(int range, const QDate& today)
{
    const TReminderRange dates = TReminderRange::Of(range, today);
    QString sql = "SELECT Count(AWAKE_ID) FROM QX_CAR_AWAKE_TABLE WHERE STATUS = :STATUS";
    TParams params{{"STATUS", "有效提醒"}};
    // A bound that is not valid is left out of the query, so a range with no From counts every
    // valid reminder up to To.
    if (dates.From.isValid()) {
        sql += " AND AWAKE_DATE >= :AWAKE_FROM";
        params.insert("AWAKE_FROM", TSqlDialect::DateValue(dates.From));
    }
    if (dates.To.isValid()) {
        sql += " AND AWAKE_DATE <= :AWAKE_TO";
        params.insert("AWAKE_TO", TSqlDialect::DateValue(dates.To));
    }
    return static_cast<int>(QueryNumber(MainDatabaseName, sql, params));
}

void TStartupReminders::OpenScreen(TMainForm& main, int range)
{
    const TMainMenuItem* item = ReminderMenuItem();
    // Nothing happens when the menu has no reminder item or the screen is already open, so a
    // second copy is never registered.
    if (!item || main.QXMain->IsScreenOpen(ScreenName))
        return;
    auto* screen = new TCarAwakeForm(&main);
    main.QXMain->Watch(screen->QXChild);
    const int id = screen->QXChild->ShowScreen(90);
    screen->OpenRange(range, {"STATUS = :STARTUP_STATUS", {{"STARTUP_STATUS", "有效提醒"}}, "状态 等于 有效提醒"});
    // The item is copied into the handler, while main is captured by reference and must outlive
    // the screen list.
    const TMainMenuItem menuItem = *item;
    main.QXMain->RegisterScreen(ScreenName, id, [&main, menuItem] { main.RunMenuItem(menuItem); }, menuItem.Caption,
                                screen);
}
