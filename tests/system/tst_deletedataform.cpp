/*
 * Drives the outdated-data deletion screen through its radio options, the year dialog and its
 * buttons, then checks the rows left in the vehicle tables. Each test builds a TScreenFixture,
 * seeds rows with AddData and opens the screen. It picks an option with Choose and installs the
 * year answer with AnswerYear or DriveDialogs before pressing "确定", which raises the year dialog.
 * It then compares the recorded messages and table counts. Messages() entries carry a kind prefix
 * such as "done: " or "error: ", while Texts() holds only the text.
 */
#include "DeleteDataForm.h"
#include "QXEdit.h"
#include "QXMain.h"
#include "ScreenFixture.h"
#include "Session.h"
#include "YearForm.h"

#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

// Every seeding statement is checked, so a statement that fails shows up where the data was set up
// rather than at a later count.
void Exec(const QString& sql)
{
    QVERIFY(ExecSql(MainDatabaseName, sql));
}

// Two years of work, repairs, money and reminders, a vehicle with a picture
// whose copy lies beside the database, and an employee.
void AddData()
{
    // C1 and C2 fall in 2003 and C3 in 2004, so a deletion up to 2003 keeps only C3. C2 sits on
    // the last day of the year, which shows that the limit year is included.
    Exec("INSERT INTO QX_CAR_WORK_TABLE(CAR_WORK_ID,CAR_RECORD_ID,WORK_START_DATE,STATUS) VALUES"
         "('C1','A1','2003-04-01','未完工'),('C2','A1','2003-12-31','已完工'),('C3','A1','2004-01-01','未完工')");
    // B1 lies before the limit and B2 after it, so a repair deletion up to 2003 keeps one row.
    Exec("INSERT INTO QX_CAR_REPAIR_TABLE(CAR_REPAIR_ID,CAR_RECORD_ID,CAR_REPAIR_DATE,STATUS) VALUES"
         "('B1','A1','2002-02-02','未审核'),('B2','A1','2004-02-02','未审核')");
    // C1a, C3a and B1a hang on a task or repair through CAR_WORK_ID, while M1 and M2 hang on none.
    // By their own dates only B1a and M1 are 2003 or earlier.
    Exec("INSERT INTO QX_INTO_OUT_MONEY_TABLE(MONEY_RECORD_ID,CAR_WORK_ID,MONEY_DATE,MONEY_INTO_NUMBER) VALUES"
         "('C1a','C1','2004-05-05',10),('C3a','C3','2004-05-05',10),('B1a','B1','2002-03-03',5),"
         "('M1','','2003-01-01',1),('M2','','2005-01-01',1)");
    // W1 is before the limit and W2 after, so a reminder deletion up to 2003 leaves one row.
    Exec("INSERT INTO QX_CAR_AWAKE_TABLE(AWAKE_ID,CAR_RECORD_ID,AWAKE_DATE,STATUS) VALUES"
         "('W1','A1','2003-03-03','有效提醒'),('W2','A1','2006-03-03','有效提醒')");
    // The vehicle, its picture row, the employee and the vehicle type carry no date. Only the full
    // deletion touches them, and the type row stays even then.
    Exec("INSERT INTO QX_CAR_TABLE(CAR_TYPE_ID,CAR_RECORD_ID,CAR_ID) VALUES('T1','A1','京A1')");
    Exec("INSERT INTO QX_CAR_PICTURE_TABLE(CAR_RECORD_ID,CAR_PICTURE_ID) VALUES('A1','P1')");
    Exec("INSERT INTO QX_EMPLOYEE_TABLE(COMPANY_ID,EMPLOYEE_ID,EMPLOYEE_NAME) VALUES('G001','E1','张三')");
    Exec("INSERT INTO QX_CAR_TYPE_TABLE(CAR_TYPE_ID,PRIOR_ID,CAR_TYPE_NAME,ORDER_ID) VALUES('T1','G001','货车',1)");
    // The file is named after CAR_PICTURE_ID and lies in DataDir, so the full deletion can be seen
    // removing the stored copy along with the row.
    QFile picture(QDir(DataDir).filePath("P1"));
    QVERIFY(picture.open(QIODevice::WriteOnly));
    picture.write("picture");
}

int Rows(const QString& table)
{
    // The table name is pasted into the SQL as given, which fits the fixed table names these tests
    // pass.
    return TScreenFixture::Count("SELECT COUNT(*) FROM " + table);
}

// The year dialog gets `year` typed and confirmed with `key`.
void AnswerYear(TScreenFixture& fixture, const QString& year, Qt::Key key = Qt::Key_F3)
{
    // The handler answers the next dialog the fixture meets, so it must be installed before the
    // click that raises the year dialog. A dialog of another type fails the check.
    fixture.DriveDialogs([year, key](QDialog& dialog) {
        auto* form = dynamic_cast<TYearForm*>(&dialog);
        QVERIFY(form);
        QTest::keyClicks(form->YearEdit, year);
        // The key ends the typing: F3 by default, and Escape in escapeActsAsOk to show that it
        // confirms too.
        QTest::keyClick(form->YearEdit, key);
    });
}

// A click on the option's circle, as the operator does.
void Choose(TDeleteDataForm* form, int option)
{
    QRadioButton* button = form->Options.at(option);
    // The point is 6 pixels in from the left edge and halfway down, where the round indicator
    // sits, rather than the default click in the middle of the widget.
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
    // Reading the state back makes a click on a disabled group fail here. That is why the rights
    // test clicks directly instead of calling Choose.
    QVERIFY(form->Options.at(option)->isChecked());
}

} // namespace

class TestDeleteDataForm : public QObject
{
    Q_OBJECT

private:
    static TDeleteDataForm* Open(TScreenFixture& fixture)
    {
        // A form that never gets exposed is returned as null, so a caller's QVERIFY(form) covers
        // both a missing form and a hidden one.
        auto* form = fixture.Open<TDeleteDataForm>("过时数据删除");
        if (form && !QTest::qWaitForWindowExposed(form))
            return nullptr;
        return form;
    }

private Q_SLOTS:
    void windowAsTheOperatorSeesIt()
    {
        TScreenFixture fixture;
        TDeleteDataForm* form = Open(fixture);
        QVERIFY(form);
        QCOMPARE(form->windowTitle(), QString("数据删除选择窗口"));
        QStringList captions;
        for (const QRadioButton* option : form->Options) {
            captions << option->text();
            QVERIFY(!option->isChecked());
        }
        QCOMPARE(captions, (QStringList{"删除小于等于指定年份的车辆工作任务资料", "删除小于等于指定年份的车辆维修资料",
                                        "删除小于等于指定年份的资金收支资料", "删除小于等于指定年份的事务提醒资料",
                                        "删除全部数据资料"}));
        // The group is enabled for the fixture's user; withoutTheAddRightNothingCanBeChosen takes
        // the right away to disable it.
        QVERIFY(form->RadioGroup1->isEnabled());
        // No other screen opens meanwhile; closing the window ends that.
        fixture.OpenScreen("车辆工作任务管理");
        // Only the refusal text is expected, so the other screen must not have opened.
        QCOMPARE(fixture.Messages.Texts(), QStringList{"当数据备份与恢复窗口打开时,不能打开其它的窗口"});
        QTest::mouseClick(form->button_close, Qt::LeftButton);
        // Settle runs so that the close has gone through before the flag is read.
        TScreenFixture::Settle();
        // Closing clears ExclusiveOpen, the flag behind the refusal above.
        QVERIFY(!fixture.Main().QXMain->ExclusiveOpen);
    }

    // Year 2003: the records of 2003 and before go, with the money items
    // of the tasks and repairs that go; the rest stays.
    void deletesUpToTheYear_data()
    {
        QTest::addColumn<int>("option");
        QTest::addColumn<QString>("table");
        QTest::addColumn<int>("left");
        QTest::addColumn<int>("ledgerLeft");
        // C1 and C2 go and C3 stays; C1a goes with C1, so money drops from 5 rows to 4.
        QTest::newRow("work tasks") << 0 << "QX_CAR_WORK_TABLE" << 1 << 4;
        // B1 goes with its money row B1a, leaving one repair and 4 money rows.
        QTest::newRow("repairs") << 1 << "QX_CAR_REPAIR_TABLE" << 1 << 4;
        // B1a and M1 go by their own dates while C1a, C3a and M2 stay, so table and ledger both
        // count 3.
        QTest::newRow("money") << 2 << "QX_INTO_OUT_MONEY_TABLE" << 3 << 3;
        // Only W1 goes, and money stays at 5.
        QTest::newRow("reminders") << 3 << "QX_CAR_AWAKE_TABLE" << 1 << 5;
    }

    void deletesUpToTheYear()
    {
        QFETCH(int, option);
        QFETCH(QString, table);
        QFETCH(int, left);
        QFETCH(int, ledgerLeft);
        TScreenFixture fixture;
        AddData();
        TDeleteDataForm* form = Open(fixture);
        Choose(form, option);
        AnswerYear(fixture, "2003");
        QTest::mouseClick(form->button_ok, Qt::LeftButton);
        // A single success notice, so a dated deletion asks no question.
        QCOMPARE(fixture.Messages.Messages(), QStringList{"done: 数据成功删除"});
        QCOMPARE(Rows(table), left);
        QCOMPARE(Rows("QX_INTO_OUT_MONEY_TABLE"), ledgerLeft);
        // No money row may point at a task or repair that is gone. Rows with an empty CAR_WORK_ID
        // are excluded because they never belonged to one.
        QCOMPARE(TScreenFixture::Count("SELECT COUNT(*) FROM QX_INTO_OUT_MONEY_TABLE WHERE CAR_WORK_ID <> '' AND "
                                       "CAR_WORK_ID NOT IN (SELECT CAR_WORK_ID FROM QX_CAR_WORK_TABLE UNION "
                                       "SELECT CAR_REPAIR_ID FROM QX_CAR_REPAIR_TABLE)"),
                 0);
        QCOMPARE(Rows("QX_CAR_TABLE"), 1);
        // The deletion screen stays open after a successful run.
        QVERIFY(!fixture.Main().QXMain->OpenScreens().isEmpty());
    }

    void yearIsChecked_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        // Blanks alone count as no year and get their own message.
        QTest::newRow("nothing") << "  " << "必须输入删除数据的年份";
        // Three digits, mixed-in letters and a leading minus each differ from a plain digit year
        // such as "2003", and each gets the format message.
        QTest::newRow("three digits") << "203" << "错误的年份,正确的年份如2000年是:\"2000\"";
        QTest::newRow("letters are not taken") << "2a0b3" << "错误的年份,正确的年份如2000年是:\"2000\"";
        QTest::newRow("a sign is no year") << "-200" << "错误的年份,正确的年份如2000年是:\"2000\"";
    }

    // A refused year keeps the dialog open; "关闭" then cancels and nothing
    // is deleted. The dialog is made once and kept.
    void yearIsChecked()
    {
        QFETCH(QString, typed);
        QFETCH(QString, message);
        TScreenFixture fixture;
        AddData();
        TDeleteDataForm* form = Open(fixture);
        Choose(form, 0);
        bool stayedOpen = false;
        fixture.DriveDialogs([&](QDialog& dialog) {
            auto* year = dynamic_cast<TYearForm*>(&dialog);
            QVERIFY(year);
            // Clearing first matters because the same dialog object comes back on each opening.
            year->YearEdit->clear();
            QTest::keyClicks(year->YearEdit, typed);
            QTest::mouseClick(year->button_ok, Qt::LeftButton);
            // Visibility is read right after the refused confirm, before "关闭" is pressed.
            stayedOpen = year->isVisible();
            QTest::mouseClick(year->button_close, Qt::LeftButton);
        });
        // The handler is already installed, so this click raises the year dialog and the handler
        // answers it.
        QTest::mouseClick(form->button_ok, Qt::LeftButton);
        QVERIFY(stayedOpen);
        QCOMPARE(fixture.Messages.Texts(), QStringList{message});
        QCOMPARE(fixture.DialogsLeftOpen, 0);
        // The cancel deleted nothing: all three tasks remain.
        QCOMPARE(Rows("QX_CAR_WORK_TABLE"), 3);
        TYearForm* first = form->YearForm();
        QVERIFY(first);
        QTest::mouseClick(form->button_ok, Qt::LeftButton);
        // The second press shows the same TYearForm instance again rather than a new one.
        QCOMPARE(form->YearForm(), first);
    }

    // Escape acts as "确定" in both windows.
    void escapeActsAsOk()
    {
        TScreenFixture fixture;
        AddData();
        TDeleteDataForm* form = Open(fixture);
        // Escape with no option chosen gets the same refusal as "确定".
        QTest::keyClick(form, Qt::Key_Escape);
        QCOMPARE(fixture.Messages.Texts(), QStringList{"必须选择一个删除选项"});
        fixture.Messages.Clear();
        Choose(form, 3);
        // Escape in the year dialog confirms the typed year.
        AnswerYear(fixture, "2003", Qt::Key_Escape);
        QTest::keyClick(form, Qt::Key_Escape);
        QCOMPARE(fixture.Messages.Texts(), QStringList{"数据成功删除"});
        // Only W1, dated 2003, went; W2 remains.
        QCOMPARE(Rows("QX_CAR_AWAKE_TABLE"), 1);
    }

    void withoutTheAddRightNothingCanBeChosen()
    {
        TScreenFixture fixture;
        AddData();
        // The add right is taken from user A1 for this program under "系统管理" before the screen is
        // opened.
        Exec("UPDATE SYS_RIGHT_TABLE SET ADD_RIGHT = '否' WHERE USE_ID = 'A1' AND PROGRAM_ID IN "
             "(SELECT PROGRAM_ID FROM SYS_PROGRAM_TABLE WHERE PROGRAM_NAME = '过时数据删除') AND COMPOSE_ID IN "
             "(SELECT COMPOSE_ID FROM SYS_COMPOSE_TABLE WHERE COMPOSE_NAME = '系统管理')");
        TDeleteDataForm* form = Open(fixture);
        QVERIFY(!form->RadioGroup1->isEnabled());
        // The click is made directly rather than through Choose, which would fail on the unchecked
        // state this test expects.
        QTest::mouseClick(form->Options.at(0), Qt::LeftButton, {}, QPoint(6, form->Options.at(0)->height() / 2));
        QVERIFY(!form->Options.at(0)->isChecked());
        QTest::mouseClick(form->button_ok, Qt::LeftButton);
        QCOMPARE(fixture.Messages.Texts(), QStringList{"必须选择一个删除选项"});
        QCOMPARE(Rows("QX_CAR_WORK_TABLE"), 3);
    }

    // The whole data goes only after a yes, with the vehicles' pictures
    // and their stored copies; master data stays.
    void allDataIsAskedFor_data()
    {
        QTest::addColumn<bool>("yes");
        QTest::newRow("no") << false;
        QTest::newRow("yes") << true;
    }

    void allDataIsAskedFor()
    {
        QFETCH(bool, yes);
        TScreenFixture fixture;
        AddData();
        TDeleteDataForm* form = Open(fixture);
        Choose(form, 4);
        // The answer is queued before the click that asks the question.
        fixture.Messages.Answer(yes);
        QTest::mouseClick(form->button_ok, Qt::LeftButton);
        QStringList expected{"ask: 是否删除全部数据库资料"};
        if (yes)
            expected << "done: 数据成功删除";
        QCOMPARE(fixture.Messages.Messages(), expected);
        // The full deletion never needs a year, so no year dialog was created.
        QCOMPARE(form->YearForm(), nullptr);
        // Each listed table is empty exactly when the answer was yes; the table name is passed so
        // that a failure names it.
        for (const QString table : {"QX_CAR_WORK_TABLE", "QX_CAR_REPAIR_TABLE", "QX_INTO_OUT_MONEY_TABLE",
                                    "QX_CAR_AWAKE_TABLE", "QX_CAR_TABLE", "QX_EMPLOYEE_TABLE", "QX_CAR_PICTURE_TABLE"})
            QVERIFY2((Rows(table) == 0) == yes, qPrintable(table));
        // The stored picture copy goes with a yes and stays with a no.
        QCOMPARE(QFile::exists(QDir(DataDir).filePath("P1")), !yes);
        // Vehicle types and users are kept either way.
        QCOMPARE(Rows("QX_CAR_TYPE_TABLE"), 1);
        QVERIFY(Rows("SYS_USER_TABLE") > 0);
    }

    // A statement that fails is reported as a failure and leaves every
    // record where it was.
    void failureIsReportedAndNothingIsDeleted()
    {
        TScreenFixture fixture;
        AddData();
        // The trigger aborts any delete on the task table, so the deletion fails partway through.
        Exec("CREATE TRIGGER REFUSE BEFORE DELETE ON QX_CAR_WORK_TABLE BEGIN SELECT RAISE(ABORT, 'refused'); END");
        TDeleteDataForm* form = Open(fixture);
        Choose(form, 0);
        AnswerYear(fixture, "2003");
        QTest::mouseClick(form->button_ok, Qt::LeftButton);
        QCOMPARE(fixture.Messages.Messages(), QStringList{"error: 数据删除过程发生错误"});
        QCOMPARE(Rows("QX_CAR_WORK_TABLE"), 3);
        // Money stays at 5, where a successful run leaves 4, so no part of the run remains.
        QCOMPARE(Rows("QX_INTO_OUT_MONEY_TABLE"), 5);
    }

    // With VEKORA_SCREENSHOT_DIR set, the window is saved as a picture.
    void screenshot()
    {
        const QString directory = qEnvironmentVariable("VEKORA_SCREENSHOT_DIR");
        // Without the variable the test is skipped, so ordinary runs write no files.
        if (directory.isEmpty())
            QSKIP("VEKORA_SCREENSHOT_DIR is not set");
        TScreenFixture fixture;
        TDeleteDataForm* form = Open(fixture);
        QVERIFY(form);
        QDir().mkpath(directory);
        form->grab().save(directory + "/delete-data.png");
    }
};

QTEST_MAIN(TestDeleteDataForm)
#include "tst_deletedataform.moc"
