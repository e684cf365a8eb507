/*
 * Drives the reminder screen 事务提醒资料管理 through a screen fixture as an operator would. Making a
 * top-level DateTree node current opens the form's query for a date range; F5, F6, F7 and F8 add,
 * edit, delete and save, F10 finds and F11 prints. Helpers seed QX_CAR_AWAKE_TABLE by SQL and read
 * back a column of the open query or one stored row joined by '|'. Each test builds its own
 * fixture, working on 2026-07-03 by the stamps checked unless a date is given, and a DriveDialogs
 * callback answers the form's dialogs until StopDrivingDialogs.
 */
#include "CarAwakeForm.h"
#include "DateForm.h"
#include "DateRoutines.h"
#include "FileRoutines.h"
#include "PrevForm.h"
#include "QXComboBox.h"
#include "QXDBComboEdit.h"
#include "QXFindForm.h"
#include "QXNDBGrid.h"
#include "QXQuery.h"
#include "Report.h"
#include "ScreenFixture.h"
#include "SelectCarShowForm.h"
#include "SelectEditForm.h"
#include "SelectEmployeeForm.h"
#include "Session.h"
#include "SetStatusForm.h"
#include "TestKeys.h"
#include "XlsxReader.h"

#include <QCalendarWidget>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QTest>
#include <QStyleOptionViewItem>
#include <QTreeWidget>
#include <memory>

namespace {

// Inserts one reminder straight into the table, named 年检 for 张三; with no vehicle given
// CAR_RECORD_ID is an empty string, not NULL, so Row shows it as nothing rather than null.
void AddReminder(const QString& id, const QString& date, const QString& status = "有效提醒",
                 const QString& vehicle = "")
{
    ExecSql(MainDatabaseName,
            "INSERT INTO QX_CAR_AWAKE_TABLE(AWAKE_ID,CAR_RECORD_ID,AWAKE_DATE,AWAKE_NAME,AWAKE_EMPLOYEE_NAME,STATUS) "
            "VALUES(:I,:C,:D,'年检','张三',:S)",
            {{"I", id}, {"C", vehicle}, {"D", date}, {"S", status}});
}

// Adds company G001 as the session company and three of its employees; the order 张三, 李四, 王五 is
// what the pickers' first and second rows rely on.
void AddEmployees()
{
    ExecSql(MainDatabaseName,
            "INSERT INTO SYS_COMPANY_TABLE(COMPANY_ID,PRIOR_ID,COMPANY_NAME,ORDER_ID) VALUES('G001','G002','宏达运输',1)");
    SessionCompanyName = "宏达运输";
    ExecSql(MainDatabaseName, "INSERT INTO QX_EMPLOYEE_TABLE(COMPANY_ID,EMPLOYEE_ID,EMPLOYEE_NAME) VALUES"
                              "('G001','E1','张三'),('G001','E2','李四'),('G001','E3','王五')");
}

// Reads one field from each row the form's query holds, in its order; before any range is chosen
// the query is closed and the list comes back empty.
QStringList Column(TCarAwakeForm* form, const QString& field)
{
    QStringList values;
    if (!form->Query->IsOpen())
        return values;
    const int index = form->Query->Model()->FieldIndex(field);
    for (int row = 0; row < form->Query->RecordCount(); ++row)
        values << form->Query->Model()->Value(row, index).toString();
    return values;
}

// Only makes the node current; the form opens that range on its own, as dateRanges sees the query
// closed before and filled after.
void SelectRange(TCarAwakeForm* form, int node)
{
    form->DateTree->setCurrentItem(form->DateTree->topLevelItem(node));
}

// Cast without a check, so only fields whose control is a combo edit may be passed.
TQXDBComboEdit* Edit(TCarAwakeForm* form, const QString& field)
{
    return static_cast<TQXDBComboEdit*>(form->FieldControl(field));
}

// Joins the stored fields with '|' so one compare covers them all; a missing result becomes empty
// and a NULL vehicle id shows as null, unlike an empty one.
QString Row(const QString& id)
{
    return QueryString(MainDatabaseName,
                       "SELECT STATUS || '|' || AWAKE_DATE || '|' || AWAKE_NAME || '|' || AWAKE_EMPLOYEE_NAME || '|' || "
                       "IFNULL(AWAKE_RESULT, '') || '|' || IFNULL(CAR_RECORD_ID, 'null') || '|' || CREATE_NAME || '|' || "
                       "CREATE_DATE FROM QX_CAR_AWAKE_TABLE WHERE AWAKE_ID = :I",
                       {{"I", id}});
}

} // namespace

class TestCarAwakeForm : public QObject
{
    Q_OBJECT

private:
    static TCarAwakeForm* Open(TScreenFixture& fixture)
    {
        return fixture.Open<TCarAwakeForm>("事务提醒资料管理");
    }

    // The list editor takes its list's last value; the people picker takes
    // 李四, the row below the first, with the arrow key and Enter; a date
    // picker takes 2026-07-20.
    static void PickEverything(TScreenFixture& fixture)
    {
        // The callback stays in force for every dialog until StopDrivingDialogs, and each branch
        // handles only its own dialog type.
        fixture.DriveDialogs([](QDialog& dialog) {
            if (auto* editor = dynamic_cast<TSelectEditForm*>(&dialog)) {
                // Last() moves to the list's final row and F3 takes it: with the names 保险到期 and 年检
                // that is 年检, and with the single result 已办理 that one.
                editor->Query->Last();
                QTest::keyClick(editor, Qt::Key_F3);
            } else if (auto* picker = dynamic_cast<TSelectEmployeeForm*>(&dialog)) {
                // Ctrl+Home then Down reach the second row whatever row was current, which with
                // AddEmployees is 李四.
                QTest::keyClick(picker->DBGrid1, Qt::Key_Home, Qt::ControlModifier);
                QTest::keyClick(picker->DBGrid1, Qt::Key_Down);
                QTest::keyClick(picker->DBGrid1, Qt::Key_Return);
            } else if (auto* date = dynamic_cast<TDateForm*>(&dialog)) {
                date->Calendar()->setSelectedDate(QDate(2026, 7, 20));
                QTest::keyClick(date->Calendar(), Qt::Key_F3);
            }
        });
    }

private Q_SLOTS:
    // Each node's first and last day, on working dates that test the week
    // and month rules; reminders a day outside either end stay out.
    void dateRanges_data()
    {
        // Node indexes: 0 due, 1 today, 2 tomorrow, 3 yesterday, 4 to 6 this, next and last week,
        // 7 to 9 this, next and last month, and 10 all.
        QTest::addColumn<QDate>("today");
        QTest::addColumn<int>("node");
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        // 2026-07-03 is a Friday and 2026-07-05 a Sunday; the week rows show weeks run Monday to
        // Sunday, e.g. 2026-06-29 to 2026-07-05 for that Sunday.
        const QDate friday(2026, 7, 3);
        const QDate sunday(2026, 7, 5);
        // An invalid from stands for no first day: node 0 lists everything up to today.
        QTest::newRow("due: today and before") << friday << 0 << QDate() << friday;
        QTest::newRow("today") << friday << 1 << friday << friday;
        QTest::newRow("tomorrow over a month end") << QDate(2026, 7, 31) << 2 << QDate(2026, 8, 1) << QDate(2026, 8, 1);
        QTest::newRow("yesterday over a month start") << QDate(2026, 3, 1) << 3 << QDate(2026, 2, 28)
                                                      << QDate(2026, 2, 28);
        // This week ends on the Sunday itself, but from a Monday it runs on to the next Sunday,
        // the 12th.
        QTest::newRow("this week on a Sunday") << sunday << 4 << QDate(2026, 6, 29) << sunday;
        QTest::newRow("this week on a Monday") << QDate(2026, 7, 6) << 4 << QDate(2026, 7, 6) << QDate(2026, 7, 12);
        // 2026-01-01 is a Thursday, so its week starts in the year before.
        QTest::newRow("this week over a year end") << QDate(2026, 1, 1) << 4 << QDate(2025, 12, 29)
                                                   << QDate(2026, 1, 4);
        QTest::newRow("next week on a Sunday") << sunday << 5 << QDate(2026, 7, 6) << QDate(2026, 7, 12);
        QTest::newRow("last week on a Sunday") << sunday << 6 << QDate(2026, 6, 22) << QDate(2026, 6, 28);
        QTest::newRow("this month on its last day") << QDate(2026, 7, 31) << 7 << QDate(2026, 7, 1)
                                                    << QDate(2026, 7, 31);
        QTest::newRow("next month on 5 March") << QDate(2026, 3, 5) << 8 << QDate(2026, 4, 1) << QDate(2026, 4, 30);
        // From the 5th or the 20th of March, last month is all of February, 28 days in 2026.
        QTest::newRow("last month on 5 March") << QDate(2026, 3, 5) << 9 << QDate(2026, 2, 1) << QDate(2026, 2, 28);
        QTest::newRow("last month on 20 March") << QDate(2026, 3, 20) << 9 << QDate(2026, 2, 1)
                                                << QDate(2026, 2, 28);
        // From the 31st the next and previous months are still whole months, 31 and 30 days long.
        QTest::newRow("next month on the last day of a month") << QDate(2026, 7, 31) << 8 << QDate(2026, 8, 1)
                                                                << QDate(2026, 8, 31);
        QTest::newRow("last month on the last day of a month") << QDate(2026, 7, 31) << 9 << QDate(2026, 6, 1)
                                                                << QDate(2026, 6, 30);
        // Next month is February, also from the 31st of January.
        QTest::newRow("next month on 31 January") << QDate(2026, 1, 31) << 8 << QDate(2026, 2, 1)
                                                  << QDate(2026, 2, 28);
        QTest::newRow("next month on 31 March") << QDate(2026, 3, 31) << 8 << QDate(2026, 4, 1) << QDate(2026, 4, 30);
        // 2028 is a leap year, so February runs to the 29th.
        QTest::newRow("next month in a leap year's January") << QDate(2028, 1, 9) << 8 << QDate(2028, 2, 1)
                                                             << QDate(2028, 2, 29);
    }

    void dateRanges()
    {
        QFETCH(QDate, today);
        QFETCH(int, node);
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        // The fixture's clock reads 9:00 on the row's today, and the form derives every range from
        // that date.
        TScreenFixture fixture(QDateTime(today, QTime(9, 0)));
        // No first day: a reminder however old is listed.
        const QDate first = from.isValid() ? from : QDate(2000, 1, 1);
        // Reminder 1 falls a day before the range and 4 a day after, so only 2 on the first day
        // and 3 on the last may list; node 0 has no day before to check.
        if (from.isValid())
            AddReminder("1", DateText(from.addDays(-1)));
        AddReminder("2", DateText(first));
        // 3 is cancelled yet expected in the list, so a range lists reminders whatever their
        // status.
        AddReminder("3", DateText(to), "作废提醒");
        AddReminder("4", DateText(to.addDays(1)));
        TCarAwakeForm* form = Open(fixture);
        QVERIFY(form);
        // No node is current when the screen opens, so nothing is queried until one is chosen.
        QCOMPARE(form->SelectedRange(), -1);
        QVERIFY(!form->Query->IsOpen());
        SelectRange(form, node);
        // Example: this week on a Sunday lists 2026-06-29 and 2026-07-05, but not 06-28 or 07-06.
        QCOMPARE(Column(form, "AWAKE_DATE"), QStringList({DateText(first), DateText(to)}));
    }

    // 全部事务 lists every reminder, valid and cancelled, by date and number.
    void allReminders()
    {
        TScreenFixture fixture;
        AddReminder("2026000003", "2026-07-01", "作废提醒");
        AddReminder("2026000002", "2030-01-01");
        AddReminder("2026000001", "2026-07-01");
        TCarAwakeForm* form = Open(fixture);
        // Node 10 is 全部事务, the one after the ten date ranges.
        QCOMPARE(form->DateTree->topLevelItem(10)->text(0), QString("全部事务"));
        SelectRange(form, 10);
        // Sorted by date, then number: the two 2026-07-01 reminders come first, 0001 before the
        // cancelled 0003, then the 2030 one.
        QCOMPARE(Column(form, "AWAKE_ID"), QStringList({"2026000001", "2026000003", "2026000002"}));

        // Valid reminders on their own background; the selected one only
        // changes its text colour; cancelled ones keep the grid's colours.
        form->Query->MoveTo(0);
        // Asks the grid what it would apply to a row's AWAKE_NAME cell and returns the background
        // colour and the text colour.
        auto cell = [form](int row) {
            QStyleOptionViewItem option;
            form->DBGrid1->OnApplyCellAttr("AWAKE_NAME", option, row);
            return std::pair(option.backgroundBrush.color(), option.palette.color(QPalette::Text));
        };
        // Row 2, valid and not current, gets background 152,252,224 with black text.
        QCOMPARE(cell(2), std::pair(QColor(152, 252, 224), QColor(Qt::black)));
        // Row 0 is valid and current: its text turns 57,180,16 and the valid background is not
        // used.
        QCOMPARE(cell(0).second, QColor(57, 180, 16));
        QVERIFY(cell(0).first != QColor(152, 252, 224));
        // Row 1 is cancelled and gets no valid background either.
        QVERIFY(cell(1).first != QColor(152, 252, 224));
    }

    // A general reminder typed with the keyboard and the pickers: it names
    // the one employee chosen, its content may be typed, its vehicle id is
    // the general one (as the demo fleet's), and it lists under its date's
    // node only.
    void generalReminderByKeyboard()
    {
        TScreenFixture fixture;
        AddEmployees();
        ExecSql(MainDatabaseName, "INSERT INTO QX_CAR_AWAKE_NAME_TABLE(AWAKE_NAME) VALUES('保险到期'),('年检')");
        ExecSql(MainDatabaseName, "INSERT INTO QX_CAR_AWAKE_RESULT_TABLE(AWAKE_RESULT) VALUES('已办理')");
        TCarAwakeForm* form = Open(fixture);
        // Keys go to the form, so it has to be the active window first.
        QVERIFY(QTest::qWaitForWindowActive(form));
        // F5 with no node chosen only shows the message; nothing is added.
        QTest::keyClick(form, Qt::Key_F5);
        QCOMPARE(fixture.Messages.Texts(), QStringList({"必须选择一个事务提醒日期范围(节点)"}));
        fixture.Messages.Clear();

        SelectRange(form, 5); // 下周事务
        QTest::keyClick(form, Qt::Key_F5);
        // With a node chosen, F5 opens a new row for editing.
        QCOMPARE(form->Query->State(), TQXQuery::Insert);
        PickEverything(fixture);
        // A well formed date with Enter passes straight to the name field, with no picker.
        TypeText(Edit(form, "AWAKE_DATE"), "2026-07-10");
        QTest::keyClick(Edit(form, "AWAKE_DATE"), Qt::Key_Return);
        QCOMPARE(form->focusWidget(), Edit(form, "AWAKE_NAME"));
        QTest::keyClick(Edit(form, "AWAKE_NAME"), Qt::Key_Return); // empty: the list editor
        QCOMPARE(Edit(form, "AWAKE_NAME")->text(), QString("年检"));
        QCOMPARE(form->focusWidget(), Edit(form, "AWAKE_EMPLOYEE_NAME"));
        // The button opens the employee picker, which takes 李四, and focus moves on to the result
        // field.
        Edit(form, "AWAKE_EMPLOYEE_NAME")->ClickButton();
        QCOMPARE(form->focusWidget(), Edit(form, "AWAKE_RESULT"));
        Edit(form, "AWAKE_RESULT")->ClickButton();
        QCOMPARE(form->focusWidget(), form->FieldControl("NOTE"));
        fixture.StopDrivingDialogs();
        // F8 saves without any message and leaves editing.
        QTest::keyClick(form, Qt::Key_F8);
        QCOMPARE(form->Query->State(), TQXQuery::Browse);
        QVERIFY(fixture.Messages.Messages().isEmpty());
        // The first number is 2026000001, the general vehicle id is stored as the literal
        // CAR_RECORD_ID, and the creator and creation date come from the session and today.
        QCOMPARE(Row("2026000001"), QString("有效提醒|2026-07-10|年检|李四|已办理|CAR_RECORD_ID|王经理|2026-07-03"));

        // The second one is numbered on; a wrong date opens the date picker.
        QTest::keyClick(form, Qt::Key_F5);
        PickEverything(fixture);
        // Without leading zeros 2026-7-1 is not taken, so Enter opens the date picker, which sets
        // 2026-07-20.
        TypeText(Edit(form, "AWAKE_DATE"), "2026-7-1");
        QTest::keyClick(Edit(form, "AWAKE_DATE"), Qt::Key_Return);
        QCOMPARE(Edit(form, "AWAKE_DATE")->text(), QString("2026-07-20"));
        TypeText(Edit(form, "AWAKE_NAME"), "营运证年审");
        QTest::keyClick(Edit(form, "AWAKE_NAME"), Qt::Key_Return); // typed: kept, no list editor
        QCOMPARE(form->focusWidget(), Edit(form, "AWAKE_EMPLOYEE_NAME"));
        // A typed employee name is kept as typed: 王五 is stored.
        TypeText(Edit(form, "AWAKE_EMPLOYEE_NAME"), "王五");
        fixture.StopDrivingDialogs();
        QTest::keyClick(form, Qt::Key_F8);
        // The date's format message is the only one since the first save, and the save still goes
        // through with the picked date.
        QCOMPARE(fixture.Messages.Texts(),
                 QStringList({"错误的提醒日期,正确的提醒日期格式是:\"2000-09-18\" "})); // the date's message
        QCOMPARE(form->Query->State(), TQXQuery::Browse);
        // Numbered on to 2026000002; no result chosen stores an empty one.
        QCOMPARE(Row("2026000002"), QString("有效提醒|2026-07-20|营运证年审|王五||CAR_RECORD_ID|王经理|2026-07-03"));

        // From Friday 2026-07-03 next week is 07-06 to 07-12, so 2026000001 on 07-10 lists there
        // and not in this week, and 2026000002 on 07-20 is in neither.
        SelectRange(form, 4); // 本周事务
        QVERIFY(Column(form, "AWAKE_ID").isEmpty());
        SelectRange(form, 5);
        QCOMPARE(Column(form, "AWAKE_ID"), QStringList({"2026000001"}));

        // Its vehicle is none.
        fixture.Messages.Clear();
        // The general id names no vehicle, so the button only shows a message.
        form->CarButton->click();
        QCOMPARE(fixture.Messages.Texts(), QStringList({"该事务里没有车辆信息"}));
    }

    // A vehicle's reminder lists beside the general ones and shows its
    // vehicle; a general one, also one stored without id, has none.
    void vehicleReminder()
    {
        TScreenFixture fixture;
        // Vehicle A1, plate 京A00001, is the only vehicle a reminder below can name.
        ExecSql(MainDatabaseName, "INSERT INTO QX_CAR_TABLE(CAR_TYPE_ID,CAR_RECORD_ID,COMPANY_ID,CAR_ID,CAR_NAME) "
                                  "VALUES('T1','A1','G001','京A00001','解放')");
        AddReminder("2026000001", "2026-07-03", "有效提醒", "A1");
        AddReminder("2026000002", "2026-07-03");
        AddReminder("2026000003", "2026-07-03", "有效提醒", "CAR_RECORD_ID");
        TCarAwakeForm* form = Open(fixture);
        SelectRange(form, 1);
        // All three share today's date and list by number; reminder 2's empty id shows as empty.
        QCOMPARE(Column(form, "CAR_RECORD_ID"), QStringList({"A1", "", "CAR_RECORD_ID"}));
        // Rows 1 and 2, the empty and the general id, each give the no-vehicle message.
        for (int row : {1, 2}) {
            form->Query->MoveTo(row);
            form->CarButton->click();
        }
        QCOMPARE(fixture.Messages.Texts(), QStringList({"该事务里没有车辆信息", "该事务里没有车辆信息"}));
        form->Query->MoveTo(0);
        QString shown;
        // The reference cast throws std::bad_cast if any other dialog opens; the vehicle view is
        // read and then rejected.
        fixture.DriveDialogs([&shown](QDialog& dialog) {
            auto& view = dynamic_cast<TSelectCarShowForm&>(dialog);
            shown = view.Query->FieldText("CAR_ID");
            view.reject();
        });
        form->CarButton->click();
        fixture.StopDrivingDialogs();
        QCOMPARE(shown, QString("京A00001"));
        // The button stays enabled after the view closes.
        QVERIFY(form->CarButton->isEnabled());
    }

    // A reminder is cancelled through the status dialog, stamped, and can
    // still be edited and deleted.
    void cancellation()
    {
        TScreenFixture fixture;
        AddReminder("2026000001", "2026-07-03");
        TCarAwakeForm* form = Open(fixture);
        SelectRange(form, 1);
        // The check button reads 审核 and is visible on a valid reminder.
        QCOMPARE(form->button_check->text(), QString("审核"));
        QVERIFY(form->button_check->isVisible());
        // Queues the answer for the status dialog: choose an item in its box and press OK.
        auto choose = [&fixture](int item) {
            fixture.DriveDialogs([item](QDialog& dialog) {
                auto& status = dynamic_cast<TSetStatusForm&>(dialog);
                status.ComboBox1->setCurrentIndex(item);
                status.button_ok->click();
            });
        };
        // Item 1 stands for 作废提醒, as the stored status below shows.
        choose(1);
        form->button_check->click();
        fixture.StopDrivingDialogs();
        // Status, verifier and verify date are stored together: 作废提醒 by 王经理 on today, 2026-07-03.
        QCOMPARE(QueryString(MainDatabaseName,
                             "SELECT STATUS || VERIFY_NAME || VERIFY_DATE FROM QX_CAR_AWAKE_TABLE"),
                 QString("作废提醒王经理2026-07-03"));
        // The open query shows the new status without choosing the range again.
        QCOMPARE(form->Query->FieldText("STATUS"), QString("作废提醒"));

        // A cancelled reminder still opens for editing, and saving stamps the editor's name.
        QTest::keyClick(form, Qt::Key_F6);
        QCOMPARE(form->Query->State(), TQXQuery::Edit);
        TypeText(form->FieldControl("NOTE"), "note");
        QTest::keyClick(form, Qt::Key_F8);
        QCOMPARE(QueryString(MainDatabaseName, "SELECT NOTE || EDIT_NAME FROM QX_CAR_AWAKE_TABLE"), QString("note王经理"));

        // Delete asks first; answering yes beforehand lets it remove the only row.
        fixture.Messages.Answer(true);
        QTest::keyClick(form, Qt::Key_F7);
        QCOMPARE(fixture.Messages.Texts(), QStringList({"请确认是否删除"}));
        QCOMPARE(TScreenFixture::Count("SELECT COUNT(*) FROM QX_CAR_AWAKE_TABLE"), 0);
    }

    // A find narrows every range chosen after it; all data lifts it.
    void findStaysUntilReplaced()
    {
        TScreenFixture fixture;
        AddReminder("2026000001", "2026-07-01");
        AddReminder("2026000002", "2026-07-02", "作废提醒");
        AddReminder("2026000003", "2026-08-02", "作废提醒");
        TCarAwakeForm* form = Open(fixture);
        // Find needs a chosen range too.
        QTest::keyClick(form, Qt::Key_F10);
        QCOMPARE(fixture.Messages.Texts(), QStringList({"必须选择一个事务提醒日期范围(节点)"}));
        // Opens node 7, this month, with a find made of a condition, its bound value and the text
        // for the banner.
        form->OpenRange(7, {"STATUS = :STARTUP_STATUS", {{"STARTUP_STATUS", "作废提醒"}}, "状态 等于 作废提醒"});
        QCOMPARE(form->FindBanner->text(), QString("查找条件：状态 等于 作废提醒"));
        // July's only cancelled reminder is 2026000002; 0003 is cancelled too but dated in August.
        QCOMPARE(Column(form, "AWAKE_ID"), QStringList({"2026000002"}));
        SelectRange(form, 10);
        // Moving to all keeps the find, so both cancelled reminders list and the valid 0001 stays
        // out.
        QCOMPARE(Column(form, "AWAKE_ID"), QStringList({"2026000002", "2026000003"}));
    }

    // A find through the dialog replaces the start-up filter, its 提醒人员
    // coming from the employee picker; 全部数据 then lifts every filter.
    void findThroughTheDialog()
    {
        TScreenFixture fixture;
        AddEmployees();
        AddReminder("2026000001", "2026-07-01");
        AddReminder("2026000002", "2026-07-02", "作废提醒");
        AddReminder("2026000003", "2026-07-03");
        // Now only 0003 is 李四's; AddReminder named 张三 for the others.
        ExecSql(MainDatabaseName, "UPDATE QX_CAR_AWAKE_TABLE SET AWAKE_EMPLOYEE_NAME = '李四' WHERE AWAKE_ID = '2026000003'");
        TCarAwakeForm* form = Open(fixture);
        // The start-up filter keeps only valid reminders: 0001 and 0003.
        form->OpenRange(10, {"STATUS = :STARTUP_STATUS", {{"STARTUP_STATUS", "有效提醒"}}, "状态 等于 有效提醒"});
        QCOMPARE(Column(form, "AWAKE_ID"), QStringList({"2026000001", "2026000003"}));
        // Answers both the employee picker and the find dialog; any other dialog makes the
        // reference cast throw.
        fixture.DriveDialogs([](QDialog& dialog) {
            if (auto* picker = dynamic_cast<TSelectEmployeeForm*>(&dialog)) {
                picker->Query->MoveTo(0); // 张三
                QTest::keyClick(picker->DBGrid1, Qt::Key_F3);
                return;
            }
            auto& find = dynamic_cast<TQXFindForm&>(dialog);
            find.ComboBox1->setCurrentIndex(find.ComboBox1->findText("提醒人员"));
            find.ComboBox2->setCurrentIndex(find.ComboBox2->findText("等于"));
            // Enter in the value field, with 提醒人员 chosen, opens the employee picker, which takes
            // 张三 from row 0.
            find.DateEdit->setFocus();
            QTest::keyClick(find.DateEdit, Qt::Key_Return);
            QCOMPARE(find.DateEdit->text(), QString("张三"));
            find.DownButton->click();
            QTest::keyClick(find.ComboBox1, Qt::Key_F3);
        });
        QTest::keyClick(form, Qt::Key_F10);
        // 张三's reminders whatever their status, 0001 and the cancelled 0002: the dialog's find
        // replaced the status condition, and the banner no longer shows it.
        QCOMPARE(Column(form, "AWAKE_ID"), QStringList({"2026000001", "2026000002"}));
        QVERIFY(form->FindBanner->text().startsWith("查找条件："));
        QVERIFY(!form->FindBanner->text().contains("有效提醒"));

        fixture.DriveDialogs([](QDialog& dialog) {
            auto& find = dynamic_cast<TQXFindForm&>(dialog);
            QVERIFY(find.AllDataButton->isVisible());
            // 全部数据 in the find dialog clears every filter, so all three list and the banner is
            // empty.
            QTest::mouseClick(find.AllDataButton, Qt::LeftButton);
        });
        QTest::keyClick(form, Qt::Key_F10);
        fixture.StopDrivingDialogs();
        QCOMPARE(Column(form, "AWAKE_ID"), QStringList({"2026000001", "2026000002", "2026000003"}));
        QCOMPARE(form->FindBanner->text(), QString());

        // After the find 提醒人员 still takes the one employee chosen.
        QTest::keyClick(form, Qt::Key_F5);
        PickEverything(fixture);
        Edit(form, "AWAKE_EMPLOYEE_NAME")->ClickButton();
        fixture.StopDrivingDialogs();
        // The 张三 chosen in the find does not carry over; the picker again takes the second row,
        // 李四.
        QCOMPARE(Edit(form, "AWAKE_EMPLOYEE_NAME")->text(), QString("李四"));
    }

    void printAndExport()
    {
        TScreenFixture fixture;
        SessionCompanyName = "宏达运输";
        AddReminder("2026000001", "2026-07-03");
        AddReminder("2026000002", "2026-07-04");
        // 61 and 60 bytes: the first is printed smaller.
        ExecSql(MainDatabaseName, "UPDATE QX_CAR_AWAKE_TABLE SET AWAKE_NAME = :N, NOTE = 'n1' WHERE AWAKE_ID = '2026000001'",
                {{"N", QString(30, QChar(0x5E74)) + "a"}});
        ExecSql(MainDatabaseName, "UPDATE QX_CAR_AWAKE_TABLE SET AWAKE_NAME = :N WHERE AWAKE_ID = '2026000002'",
                {{"N", QString(30, QChar(0x5E74))}});
        TCarAwakeForm* form = Open(fixture);
        QTest::keyClick(form, Qt::Key_F11);
        QVERIFY(!form->findChild<TPrevForm*>()); // no range, no list
        // With all reminders chosen, F11 now opens a preview as a child of the form.
        SelectRange(form, 10);
        QTest::keyClick(form, Qt::Key_F11);
        auto* preview = form->findChild<TPrevForm*>();
        QVERIFY(preview);
        TReport* report = preview->MarginReport();
        QCOMPARE(report->ReportTitle, QString("事务提醒资料"));
        QCOMPARE(report->Page.orientation(), QPageLayout::Landscape);
        // The page header carries the session company name set above.
        QVERIFY(report->HeaderTextsOnPage(0).contains("宏达运输"));
        // On the first page the second detail row is 2026000002: its date, employee and status sit
        // in columns 1, 3 and 5.
        QCOMPARE(report->CellText(0, 1, 1), QString("2026-07-04"));
        QCOMPARE(report->CellText(0, 1, 3), QString("张三"));
        QCOMPARE(report->CellText(0, 1, 5), QString("有效提醒"));
        // Column 2 holds the name: 8 points for the longer first name, 9 for the second.
        QCOMPARE(report->CellFontSize(0, 0, 2), 8.0);
        QCOMPARE(report->CellFontSize(0, 1, 2), 9.0);
        QCOMPARE(report->DetailLinesOnPage(0), 23);
        // The export writes one workbook whose first row holds the column titles and the second
        // the first reminder, its note n1 in column G.
        const QStringList files = fixture.ExportWorkbooks(*preview);
        QCOMPARE(files.size(), 1);
        const TXlsxReader sheet(files.front());
        QStringList cells;
        for (const QString cell : {"A1", "B1", "G1", "A2", "B2", "G2"})
            cells << sheet.Cell(cell).Value;
        QCOMPARE(cells, QStringList({"状态", "提醒编号", "备注", "有效提醒", "2026000001", "n1"}));
        preview->close();
    }
};

QTEST_MAIN(TestCarAwakeForm)
#include "tst_carawakeform.moc"
