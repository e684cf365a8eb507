/*
 * Drives the vehicle work-task screen end to end through a screen fixture and checks both what the
 * operator sees and what lands in QX_CAR_WORK_TABLE. Each test starts from a new fixture seeded
 * with one company and its department, three work categories and two vehicles. It opens the screen
 * from the menu, picks a category node in the tree, and then works the form by key presses: F5 for
 * a new task, F6 to edit, F7 to delete, F8 to save, F10 to find and F11 to print. Any dialog
 * raised during a step is answered by the callback handed to DriveDialogs, which must be installed
 * before the action and stopped after it. Results are read back from the screen's query, from the
 * stored row through Stored, and from the fixture's collected message texts.
 */
#include "CarWorkForm.h"
#include "MoneyItemOwner.h"
#include "FileRoutines.h"
#include "PrevForm.h"
#include "QXDBComboEdit.h"
#include "QXNDBGrid.h"
#include "QXComboBox.h"
#include "QXEdit.h"
#include "QXFindForm.h"
#include "QXQuery.h"
#include "QXTreeView.h"
#include "Report.h"
#include "ScreenFixture.h"
#include "SelectCarForm.h"
#include "SelectEditForm.h"
#include "SelectItemForm.h"
#include "SelectWorkTypeForm.h"
#include "TreeListForm.h"
#include "SettingsTable.h"
#include "Session.h"
#include "TestKeys.h"
#include "TestSql.h"
#include "QueryFixture.h"
#include "XlsxReader.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyleOptionViewItem>
#include <QTest>
#include <QToolButton>
#include <memory>

namespace {

// 宏达运输 with 车队; the work categories 运输 (with 长途运输 below it) and
// 吊装; two vehicles of 车队.
void AddMasterData()
{
    // The department row B1 hangs under G001, so tasks and vehicles of B1 belong to the company
    // selected as the session's one below.
    ExecSql(MainDatabaseName, "INSERT INTO SYS_COMPANY_TABLE(COMPANY_ID,PRIOR_ID,COMPANY_NAME,ORDER_ID) VALUES"
                              "('G001','G002','宏达运输',1),('B1','G001','车队',1)");
    SessionCompanyName = "宏达运输";
    // A11 sits under A1, so selecting A1 in the tree must also list A11's tasks; A2 is a sibling
    // used to show tasks outside that branch.
    ExecSql(MainDatabaseName, "INSERT INTO QX_WORK_TYPE_TABLE(WORK_TYPE_ID,PRIOR_ID,WORK_TYPE_NAME,ORDER_ID) VALUES"
                              "('A1','G001','运输',1),('A11','A1','长途运输',1),('A2','G001','吊装',2)");
    // Plates contain A111 and B222 respectively, the fragments the tests type; both vehicles share
    // the prefix character, so typing it alone matches two vehicles.
    ExecSql(MainDatabaseName, "INSERT INTO QX_CAR_TABLE(CAR_TYPE_ID,CAR_RECORD_ID,COMPANY_ID,CAR_ID,CAR_NAME) VALUES"
                              "('1','V1','B1','京A11111','解放'),('1','V2','B1','京B22222','东风')");
}

// Every seeded task has price 10, count 2, charge 20, received 0 and owed 20 on vehicle V1 in
// department B1; tests that need other amounts, vehicles or dates update the row afterwards.
void AddTask(const QString& id, const QString& number, const QString& type, const QString& status = "未完工")
{
    ExecSql(MainDatabaseName,
            "INSERT INTO QX_CAR_WORK_TABLE(CAR_WORK_ID,WORK_TYPE_ID,CAR_RECORD_ID,WORK_ID,COMPANY_ID,"
            "WORK_START_DATE,WORK_CONTENT,WORK_PLACE,WORK_PRICE,WORK_NUMBER,WORK_MONEY,WORK_PAY_MONEY,"
            "WORK_OWE_MONEY,STATUS) VALUES(:I,:T,'V1',:N,'B1','2026-07-01','运货','北京',10,2,20,0,20,:S)",
            {{"I", id}, {"T", type}, {"N", number}, {"S", status}});
}

// The expression is pasted into the SELECT as SQL, so callers can concatenate columns; only the
// task number is bound as a parameter.
QString Stored(const QString& expression, const QString& number)
{
    // Tests pass a task number that is unique in the table, so the single value read identifies
    // one row.
    return QueryString(MainDatabaseName,
                       "SELECT " + expression + " FROM QX_CAR_WORK_TABLE WHERE WORK_ID = :N", {{"N", number}});
}

// Reads the named column of every row the screen's query currently holds, in the query's order, so
// a test can compare the list's contents and order as strings.
QStringList Column(TCarWorkForm* form, const QString& field)
{
    QStringList values;
    // The field index is looked up once; every row is read through the model at that same column.
    const int index = form->Query->Model()->FieldIndex(field);
    // A closed query yields an empty list instead of reading a stale record count.
    for (int row = 0; form->Query->IsOpen() && row < form->Query->RecordCount(); ++row)
        values << form->Query->Model()->Value(row, index).toString();
    return values;
}

} // namespace

// The tests for the work-task screen; each slot receives a new fixture from init, and cleanup
// releases it.
class TestCarWorkForm : public QObject
{
    Q_OBJECT

private:
    // Recreated per test, so the database contents, collected messages and dialog driver never
    // carry over between tests.
    std::unique_ptr<TScreenFixture> fixture_;

    // Opens the screen through the menu sorted by start date, closing the
    // find dialog it shows.
    TCarWorkForm* Open()
    {
        // The screen is opened with its default sort accepted and its opening find dismissed; the
        // tests then choose a category to fill the list.
        return fixture_->OpenSorted<TCarWorkForm>("车辆工作任务管理");
    }

    // An empty path selects the tree's root node; otherwise each name is one level down from the
    // root.
    static void Select(TCarWorkForm* form, const QStringList& path)
    {
        // Select on the fixture is assumed to make the node current the way a click would, which
        // is what reloads the list for that category.
        TScreenFixture::Select(form->QXTreeView, TScreenFixture::Node(form->QXTreeView, path));
    }

    // Returns null when the field's control is not a line edit, so callers use it only for plain
    // text fields.
    static QLineEdit* Edit(TCarWorkForm* form, const QString& field)
    {
        return qobject_cast<QLineEdit*>(form->FieldControl(field));
    }

    // A plate typed and confirmed with Enter, as the operator does.
    static void EnterPlate(TCarWorkForm* form, const QString& plate)
    {
        // The plate field is a combo edit, not a line edit, which is why this does not go through
        // Edit.
        auto* edit = static_cast<TQXDBComboEdit*>(form->FieldControl("CAR_ID"));
        TypeText(edit, plate);
        // Return is what triggers the plate lookup that fills the vehicle record and department;
        // typing alone does not confirm the vehicle.
        QTest::keyClick(edit, Qt::Key_Return);
    }

    // A new task under 长途运输 typed by keyboard and saved.
    static void TypeTask(TCarWorkForm* form, const QString& number, const QString& plate, const QString& price,
                         const QString& count)
    {
        // F5 starts a new record in the currently selected category, so the caller must have
        // selected a category node first.
        QTest::keyClick(form, Qt::Key_F5);
        TypeText(Edit(form, "WORK_ID"), number);
        EnterPlate(form, plate);
        TypeText(Edit(form, "WORK_PRICE"), price);
        TypeText(Edit(form, "WORK_NUMBER"), count);
        // F8 saves; a refused save leaves the query in Insert and a message in the fixture.
        QTest::keyClick(form, Qt::Key_F8);
    }

private Q_SLOTS:
    void init()
    {
        // A new fixture is built before the master data, because the inserts go through the
        // database the fixture prepares.
        fixture_ = std::make_unique<TScreenFixture>();
        AddMasterData();
    }
    void cleanup() { fixture_.reset(); }

    // A task ends no earlier than it starts: an end before the start is
    // refused naming both, a time outside 00:00 to 23:59 like a wrong
    // date; what is saved is written in its plain form.
    void startAndEnd_data()
    {
        QTest::addColumn<QString>("startDate");
        QTest::addColumn<QString>("startTime");
        QTest::addColumn<QString>("endDate");
        QTest::addColumn<QString>("endTime");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("stored");
        // The expected stored value is empty in the refused rows because no row with task number
        // T1 is ever written.
        QTest::newRow("end a day before") << "2026-07-05" << "" << "2026-07-04" << "23:00" << "结束时间不能早于起始时间"
                                          << "";
        QTest::newRow("end earlier that day") << "2026-07-05" << "14:00" << "2026-07-05" << "09:30"
                                              << "结束时间不能早于起始时间" << "";
        // An hour of 25 and minutes of 99 are both outside the allowed range; only the start time
        // field is named in the message.
        QTest::newRow("start time 25:99") << "2026-07-05" << "25:99" << "2026-07-05" << "" << "起始时间是错误的数据"
                                          << "";
        // 24:00 is refused even though it could denote the end of a day; the accepted range stops
        // at 23:59.
        QTest::newRow("end time 24:00") << "2026-07-05" << "8:00" << "2026-07-06" << "24:00" << "结束时间是错误的数据"
                                        << "";
        // A single-digit hour is stored zero-padded, so the saved start time has the two-digit
        // form.
        QTest::newRow("later that day") << "2026-07-05" << "8:05" << "2026-07-05" << "17:30" << ""
                                        << "2026-07-05 08:05|2026-07-05 17:30";
        // The end date is typed without leading zeros and is stored padded; an equal start and end
        // is accepted.
        QTest::newRow("same minute") << "2026-07-05" << "08:00" << "2026-7-5" << "08:00" << ""
                                     << "2026-07-05 08:00|2026-07-05 08:00";
        // With no times each stored side keeps the separating space from the query's
        // concatenation, followed by an empty time.
        QTest::newRow("without times") << "2026-07-05" << "" << "2026-07-05" << "" << "" << "2026-07-05 |2026-07-05 ";
        // An empty end date and time are stored as empty or null; COALESCE turns either into an
        // empty string, so only the space separator remains.
        QTest::newRow("open end") << "2026-07-05" << "10:00" << "" << "" << "" << "2026-07-05 10:00| ";
    }

    void startAndEnd()
    {
        QFETCH(QString, startDate);
        QFETCH(QString, startTime);
        QFETCH(QString, endDate);
        QFETCH(QString, endTime);
        QFETCH(QString, message);
        QFETCH(QString, stored);
        TCarWorkForm* form = Open();
        // Any category other than the root will do; 吊装 is used so the task is not one of the
        // seeded rows.
        Select(form, {"吊装"});
        QTest::keyClick(form, Qt::Key_F5);
        TypeText(Edit(form, "WORK_ID"), "T1");
        EnterPlate(form, "A111");
        // ReplaceText overwrites whatever default the new record placed in the field, unlike
        // TypeText, which adds to it.
        ReplaceText(Edit(form, "WORK_START_DATE"), startDate);
        ReplaceText(Edit(form, "WORK_START_TIME"), startTime);
        ReplaceText(Edit(form, "WORK_END_DATE"), endDate);
        ReplaceText(Edit(form, "WORK_END_TIME"), endTime);
        QTest::keyClick(form, Qt::Key_F8);
        // Exactly one message on refusal and none on success; a second message would mean the
        // check ran twice or another rule fired.
        QCOMPARE(fixture_->Messages.Texts(), message.isEmpty() ? QStringList() : QStringList({message}));
        // A refused save must keep the insert pending so the operator can correct the value; a
        // successful one returns to Browse.
        QCOMPARE(form->Query->State(), message.isEmpty() ? TQXQuery::Browse : TQXQuery::Insert);
        QCOMPARE(Stored("COALESCE(WORK_START_DATE, '') || ' ' || COALESCE(WORK_START_TIME, '') || '|' || "
                        "COALESCE(WORK_END_DATE, '') || ' ' || COALESCE(WORK_END_TIME, '')",
                        "T1"),
                 stored);
        // When the end is before the start, focus is sent to the end date, the field the operator
        // has to correct.
        if (message.startsWith("结束时间不能"))
            QCOMPARE(form->focusWidget(), form->FieldControl("WORK_END_DATE"));
    }

    // The find window the three list screens open with offers 全部数据 at
    // once, where the statistics finds have it; it lists every row.
    void openingFindOffersAllData_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("table");
        // The three screens share the TTreeListForm base, so the same opening find dialog
        // behaviour is checked on each.
        QTest::newRow("work tasks") << "车辆工作任务管理" << "QX_CAR_WORK_TABLE";
        QTest::newRow("repairs") << "车辆维修资料管理" << "QX_CAR_REPAIR_TABLE";
        QTest::newRow("ledger") << "单位收支资料管理" << "QX_INTO_OUT_MONEY_TABLE";
    }

    void openingFindOffersAllData()
    {
        QFETCH(QString, caption);
        QFETCH(QString, table);
        // Each table gets one open or unverified row and one completed or verified row, so 全部数据
        // must list rows of both statuses.
        AddTask("C1", "T1", "A11");
        AddTask("C2", "T2", "A2", "已完工");
        ExecSql(MainDatabaseName, "INSERT INTO QX_CAR_REPAIR_TABLE(CAR_REPAIR_ID,REPAIR_TYPE_ID,CAR_RECORD_ID,"
                                  "REPAIR_ID,COMPANY_ID,CAR_REPAIR_DATE,STATUS) VALUES"
                                  "('B1','R1','V1','R1','B1','2026-07-01','未审核'),"
                                  "('B2','R2','V2','R2','B1','2026-07-02','已审核')");
        ExecSql(MainDatabaseName, "INSERT INTO QX_INTO_OUT_MONEY_TABLE(MONEY_RECORD_ID,MONEY_TYPE_ID,MONEY_DATE,"
                                  "MONEY_TYPE,MONEY_INTO_NUMBER,STATUS) VALUES"
                                  "('M1','A1','2026-07-01','收入',10,'未审核'),"
                                  "('M2','A2','2026-07-02','收入',20,'已审核')");
        QStringList buttons;
        // The sort dialog, when shown, is accepted unchanged; the next dialog must then be the
        // find window.
        fixture_->DriveDialogs([&buttons](QDialog& dialog) {
            if (auto* sort = dynamic_cast<TSelectItemForm*>(&dialog)) {
                sort->button_ok->click();
                return;
            }
            auto* find = qobject_cast<TQXFindForm*>(&dialog);
            QVERIFY(find);
            // Only visible buttons are recorded, so a hidden 全部数据 button would make the list
            // comparison fail.
            for (QPushButton* button : {find->SureButton, find->AllDataButton, find->CloseButton}) {
                if (button->isVisible())
                    buttons << button->text();
            }
            // 全部数据 must sit vertically between 确认 and 关闭.
            QVERIFY(find->AllDataButton->geometry().top() > find->SureButton->geometry().top());
            QVERIFY(find->AllDataButton->geometry().top() < find->CloseButton->geometry().top());
            QTest::mouseClick(find->AllDataButton, Qt::LeftButton);
        });
        // The driver stays active while the screen opens, because both dialogs are shown during
        // OpenScreen.
        auto* form = qobject_cast<TTreeListForm*>(fixture_->OpenScreen(caption));
        fixture_->StopDrivingDialogs();
        QVERIFY(form);
        QCOMPARE(buttons, QStringList({"确认[F3]", "全部数据", "关闭[F12]"}));
        QCOMPARE(form->Query->RecordCount(), 2);
        // The row count is checked against the table itself, so no rows are filtered out by status
        // or company.
        QCOMPARE(form->Query->RecordCount(), TScreenFixture::Count("SELECT COUNT(*) FROM " + table));
        // An empty banner means no find condition is in force after 全部数据.
        QCOMPARE(form->FindBanner->text(), QString());
        QCOMPARE(fixture_->Messages.Texts(), QStringList());
    }

    // Tasks for two vehicles: the plate brings the vehicle and its
    // department, price × count gives the charge; a category lists its
    // subcategories' tasks.
    void tasksByKeyboard()
    {
        AddTask("C1", "T0", "A2");
        TCarWorkForm* form = Open();
        QVERIFY(form);
        // The find dialog was dismissed, so the query either never opened or opened with no rows,
        // even though T0 exists.
        QVERIFY(!form->Query->IsOpen() || form->Query->IsEmpty()); // the find dialog was closed
        QCOMPARE(form->FindBanner->text(), QString("查找条件：不显示数据"));
        QTest::keyClick(form, Qt::Key_F5);
        // F5 is refused while no category node is selected.
        QCOMPARE(fixture_->Messages.Texts(), QStringList({"必须选择一个工作类别节点"}));
        fixture_->Messages.Clear();

        Select(form, {"运输", "长途运输"});
        // Selecting a category clears the 不显示数据 banner left by the dismissed find.
        QCOMPARE(form->FindBanner->text(), QString()); // a category lists all its tasks
        // 12.5 × 3 gives a charge of 37.5, and with nothing received the amount owed is also 37.5.
        TypeTask(form, "T1", "A111", "12.5", "3");
        // 100 × 2 gives a charge of 200 on vehicle V2.
        TypeTask(form, "T2", "B222", "100", "2");
        QCOMPARE(fixture_->Messages.Texts(), QStringList());
        // The expected string packs the vehicle record V1, department B1 (taken from the vehicle,
        // not typed), category A11, status 未完工, charge and amount owed 37.5, and a fixed start
        // date and creator.
        QCOMPARE(Stored("CAR_RECORD_ID || COMPANY_ID || WORK_TYPE_ID || STATUS || " + TTestSql::General("WORK_MONEY")
                            + " || " + TTestSql::General("WORK_OWE_MONEY") + " || WORK_START_DATE || CREATE_NAME",
                        "T1"),
                 QString("V1B1A11未完工37.537.52026-07-03王经理"));
        QCOMPARE(Stored("CAR_RECORD_ID || " + TTestSql::General("WORK_MONEY"), "T2"), QString("V2200"));
        // The generated key is C followed by twelve digits.
        QVERIFY(QRegularExpression("^C\\d{12}$").match(Stored("CAR_WORK_ID", "T1")).hasMatch());
        // The combined start field shows the date, a space and an empty time, because no time was
        // typed.
        QCOMPARE(form->Query->FieldText("WORK_SDATE_TIME"), QString("2026-07-03 "));

        Select(form, {"运输"});
        // 运输 lists A11's tasks T1 and T2 but not T0, which belongs to A2.
        QCOMPARE(Column(form, "WORK_ID"), QStringList({"T1", "T2"}));
        Select(form, {"吊装"});
        QCOMPARE(Column(form, "WORK_ID"), QStringList({"T0"}));
        Select(form, {});
        // The root lists all three tasks regardless of category.
        QCOMPARE(Column(form, "WORK_ID").size(), 3);
    }

    // Typing the price or the count computes the charge; typing the charge
    // computes the price unless the count is 0; the amount owed follows.
    void amounts_data()
    {
        QTest::addColumn<QString>("typed"); // the field typed last
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("count");
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("money");
        QTest::addColumn<QString>("owe");
        // The task starts with price 10, count 2, charge 20, received 0.
        QTest::newRow("price") << "WORK_PRICE" << "12.5" << "3" << "12.5" << "37.5" << "37.5";
        // Count 1.333 × price 10 = 13.33; the count itself is stored unrounded.
        QTest::newRow("count rounds") << "WORK_NUMBER" << "1.333" << "1.333" << "10" << "13.33" << "13.33";
        // Count 3, then charge 100: the price becomes 100 / 3, rounded to 33.33, and the charge
        // stays 100.
        QTest::newRow("charge gives price") << "WORK_MONEY" << "100" << "3" << "33.33" << "100" << "100";
        // With count 0 no division takes place, so the price keeps its seeded 10 while the charge
        // becomes 100.
        QTest::newRow("charge, count 0") << "WORK_MONEY" << "100" << "0" << "10" << "100" << "100";
    }
    void amounts()
    {
        QFETCH(QString, typed);
        QFETCH(QString, value);
        QFETCH(QString, count);
        QFETCH(QString, price);
        QFETCH(QString, money);
        QFETCH(QString, owe);
        AddTask("C1", "T1", "A11");
        TCarWorkForm* form = Open();
        Select(form, {"运输"});
        // F6 edits the seeded task, the current row of the 运输 list.
        QTest::keyClick(form, Qt::Key_F6);
        // When the count is the field under test it must be typed last, so the count is not set
        // separately beforehand.
        if (typed != "WORK_NUMBER")
            ReplaceText(Edit(form, "WORK_NUMBER"), count);
        ReplaceText(Edit(form, typed), value);
        QTest::keyClick(form, Qt::Key_F8);
        QCOMPARE(fixture_->Messages.Texts(), QStringList());
        // TTestSql::General formats the stored numbers so they compare as plain strings.
        QCOMPARE(Stored(TTestSql::General("WORK_PRICE") + " || '|' || " + TTestSql::General("WORK_MONEY") + " || '|' || "
                            + TTestSql::General("WORK_OWE_MONEY"),
                        "T1"),
                 price + "|" + money + "|" + owe);
    }

    // A save writes the received and owed amounts of the task's receipts as
    // they are stored, not the ones the screen read: a receipt added or
    // deleted elsewhere meanwhile is not undone by a changed remark or charge.
    // (A server refuses the save instead, the row having been changed since
    // it was read; the balance stays that of the receipts.)
    void saveKeepsTheBalanceOfTheReceipts_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("stored"); // received|owed
        // Receipt 15 against the seeded charge 20 leaves 5 owed; an unrelated remark keeps that
        // balance.
        QTest::newRow("remark") << "NOTE" << "加急" << "15|5";
        // The charge raised to 100 with 15 received leaves 100 − 15 = 85 owed.
        QTest::newRow("charge") << "WORK_MONEY" << "100" << "15|85";
    }
    void saveKeepsTheBalanceOfTheReceipts()
    {
        QFETCH(QString, typed);
        QFETCH(QString, value);
        QFETCH(QString, stored);
        AddTask("C1", "T1", "A11");
        TCarWorkForm* form = Open();
        Select(form, {"运输"});
        // The screen has read the task with nothing received, before the receipt below is
        // inserted.
        QCOMPARE(form->Query->FieldText("WORK_PAY_MONEY"), QString("0"));
        // A receipt of 15 entered meanwhile, the task's balance written with it.
        ExecSql(MainDatabaseName, "INSERT INTO QX_INTO_OUT_MONEY_TABLE(MONEY_RECORD_ID,CAR_WORK_ID,MONEY_TYPE,"
                                  "MONEY_INTO_NUMBER) VALUES('C9','C1','收入',15)");
        // StoreBalance writes the receipt's total into the task row behind the screen's back,
        // making the screen's copy stale.
        QVERIFY(TMoneyItemOwner::WorkTask().StoreBalance(MainDatabaseName, "C1"));
        QTest::keyClick(form, Qt::Key_F6);
        ReplaceText(Edit(form, typed), value);
        QTest::keyClick(form, Qt::Key_F8);
        const QString balance =
            Stored(TTestSql::General("WORK_PAY_MONEY") + " || '|' || " + TTestSql::General("WORK_OWE_MONEY"), "T1");
        // On a server database the save is refused as a concurrent change, and the stored balance
        // still reflects the receipt.
        if (TDatabaseEngine::IsServer(MainDatabaseName)) {
            QCOMPARE(fixture_->Messages.Texts(), QStringList({TDatabaseEngine::RecordChangedMessage()}));
            QCOMPARE(balance, QString("15|5"));
            // The refused edit is abandoned with F9 before the test returns.
            QTest::keyClick(form, Qt::Key_F9);
            return;
        }
        QCOMPARE(fixture_->Messages.Texts(), QStringList());
        QCOMPARE(balance, stored);
        // After a successful save the screen shows the stored balance, not the amounts it had read
        // before the receipt.
        QCOMPARE(form->Query->FieldText("WORK_PAY_MONEY") + "|" + form->Query->FieldText("WORK_OWE_MONEY"), stored);
    }

    // Open tasks, and completed ones owed 0.01 or more, are coloured; the
    // selected row keeps its background and changes its text colour.
    void rowColours_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<double>("owe");
        QTest::addColumn<QColor>("background");
        QTest::addColumn<QColor>("selectedText");
        // An open task is coloured whatever it owes; the second colour is the text colour used on
        // the selected row.
        QTest::newRow("open") << "未完工" << 0.0 << QColor(152, 252, 224) << QColor(5, 175, 129);
        QTest::newRow("completed, owed 0.01") << "已完工" << 0.01 << QColor(255, 221, 255) << QColor(251, 125, 0);
        // 0.005 is below the 0.01 threshold, so a completed task that owes it gets no colour at
        // all.
        QTest::newRow("completed, owed 0.005") << "已完工" << 0.005 << QColor() << QColor();
    }
    void rowColours()
    {
        QFETCH(QString, status);
        QFETCH(double, owe);
        QFETCH(QColor, background);
        QFETCH(QColor, selectedText);
        AddTask("C1", "T1", "A11", status);
        AddTask("C2", "T2", "A11", status);
        // Both tasks get the same status and amount owed, so rows 0 and 1 differ only by which is
        // selected.
        ExecSql(MainDatabaseName, "UPDATE QX_CAR_WORK_TABLE SET WORK_OWE_MONEY = :O", {{"O", owe}});
        TCarWorkForm* form = Open();
        Select(form, {"运输"});
        // Row 0 becomes current, so row 0 is drawn as the selected row and row 1 as an ordinary
        // one.
        form->Query->MoveTo(0);
        QStyleOptionViewItem other;
        form->DBGrid1->OnApplyCellAttr("WORK_ID", other, 1);
        QStyleOptionViewItem selected;
        form->DBGrid1->OnApplyCellAttr("WORK_ID", selected, 0);
        // An ordinary row with no brush stands for no colour and is compared as an invalid QColor.
        QCOMPARE(other.backgroundBrush.style() == Qt::NoBrush ? QColor() : other.backgroundBrush.color(), background);
        // The selected row never gets a background brush; it only changes the text colour, when it
        // has one.
        QCOMPARE(selected.backgroundBrush.style(), Qt::NoBrush);
        if (selectedText.isValid())
            QCOMPARE(selected.palette.color(QPalette::Text), selectedText);
    }

    // With automatic task numbers the number is the program's: not typed,
    // the next of the year for each new task.
    void automaticTaskNumbers()
    {
        // The setting has to be written before the screen opens, because AutomaticNumbers is
        // checked on the opened form.
        WriteSetting("任务编号", "是");
        TCarWorkForm* form = Open();
        QVERIFY(form->AutomaticNumbers());
        Select(form, {"运输", "长途运输"});
        for (const QString plate : {"A111", "B222"}) {
            QTest::keyClick(form, Qt::Key_F5);
            // With automatic numbers the task number field is read-only, so only the plate is
            // entered before saving.
            QVERIFY(Edit(form, "WORK_ID")->isReadOnly());
            EnterPlate(form, plate);
            QTest::keyClick(form, Qt::Key_F8);
        }
        QCOMPARE(fixture_->Messages.Texts(), QStringList());
        const QStringList numbers = Column(form, "WORK_ID");
        QCOMPARE(numbers.size(), 2);
        QVERIFY2(numbers[0].startsWith("2026"), qPrintable(numbers[0]));
        // The second number is the first plus one.
        QCOMPARE(numbers[1].toLongLong(), numbers[0].toLongLong() + 1);
    }

    // The largest charge first, ties by plate.
    void orderByCharge()
    {
        AddTask("C1", "T1", "A11");
        AddTask("C2", "T2", "A11");
        AddTask("C3", "T3", "A11");
        // C2 and C3 now share the largest charge 50 on different vehicles, and C1 keeps 20.
        ExecSql(MainDatabaseName, "UPDATE QX_CAR_WORK_TABLE SET WORK_MONEY = 50, CAR_RECORD_ID = 'V2' "
                                  "WHERE CAR_WORK_ID = 'C2'");
        ExecSql(MainDatabaseName, "UPDATE QX_CAR_WORK_TABLE SET WORK_MONEY = 50 WHERE CAR_WORK_ID = 'C3'");
        fixture_->DriveDialogs([](QDialog& dialog) {
            if (auto* sort = dynamic_cast<TSelectItemForm*>(&dialog); sort && dialog.windowTitle() == "排序选择窗口") {
                // Item 3 of the sort list is taken to be the charge ordering; T3 (plate 京A11111)
                // precedes T2 (京B22222) on the tie, then T1 with 20.
                sort->SetItemIndex(3);
                sort->button_ok->click();
                return;
            }
            // Any other dialog, such as the opening find, is rejected so the list starts
            // unfiltered until a category is chosen.
            dialog.reject();
        });
        // Open is used instead of OpenSorted because the sort dialog here must choose a
        // non-default order.
        auto* form = fixture_->Open<TCarWorkForm>("车辆工作任务管理");
        fixture_->StopDrivingDialogs();
        Select(form, {"运输"});
        QCOMPARE(Column(form, "WORK_ID"), QStringList({"T3", "T2", "T1"}));
    }

    // A find narrows the chosen category's tasks, through the task's own
    // columns and the vehicle's.
    void find_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("found");
        QTest::newRow("vehicle's plate") << "车辆牌号" << "B2" << QStringList({"T2"});
        QTest::newRow("task number") << "工作编号" << "T1" << QStringList({"T1"});
    }
    void find()
    {
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(QStringList, found);
        AddTask("C1", "T1", "A11");
        AddTask("C2", "T2", "A11");
        AddTask("C3", "T3", "A2");
        // T2 and T3 now belong to V2, but T3's category A2 lies outside 运输, so a plate find for B2
        // returns only T2.
        ExecSql(MainDatabaseName, "UPDATE QX_CAR_WORK_TABLE SET CAR_RECORD_ID = 'V2' WHERE CAR_WORK_ID <> 'C1'");
        TCarWorkForm* form = Open();
        Select(form, {"运输"});
        fixture_->DriveDialogs([field, text](QDialog& dialog) {
            if (auto* sort = dynamic_cast<TSelectItemForm*>(&dialog)) {
                sort->button_ok->click();
                return;
            }
            auto& find = dynamic_cast<TQXFindForm&>(dialog);
            // The title identifies this as the work-task find window and not another screen's
            // find.
            QCOMPARE(find.windowTitle(), QString("车辆工作任务查找窗口"));
            find.ComboBox1->setCurrentIndex(find.ComboBox1->findText(field));
            // 相似 is the matching mode used for a partial text such as B2.
            find.ComboBox2->setCurrentIndex(find.ComboBox2->findText("相似"));
            find.TextEdit->setText(text);
            // DownButton presumably adds the condition to the find; F3 on the combo then confirms
            // the whole find.
            find.DownButton->click();
            QTest::keyClick(find.ComboBox1, Qt::Key_F3);
        });
        // F10 opens the find dialog that the driver above answers.
        QTest::keyClick(form, Qt::Key_F10);
        fixture_->StopDrivingDialogs();
        QCOMPARE(Column(form, "WORK_ID"), found);
        QVERIFY(form->FindBanner->text().startsWith("查找条件："));
    }

    // 全部数据 in the find window drops the find and lists the category again.
    void allDataAfterAFind()
    {
        AddTask("C1", "T1", "A11");
        AddTask("C2", "T2", "A11");
        // A later start, so that the list's order does not rest on ties.
        ExecSql(MainDatabaseName, "UPDATE QX_CAR_WORK_TABLE SET WORK_START_DATE = '2026-07-02' WHERE CAR_WORK_ID = 'C2'");
        TCarWorkForm* form = Open();
        Select(form, {"运输"});
        // The same find window is driven twice, narrowing first and then using 全部数据, with the
        // driver reinstalled for each F10.
        auto findWith = [this](bool allData) {
            fixture_->DriveDialogs([allData](QDialog& dialog) {
                if (auto* sort = dynamic_cast<TSelectItemForm*>(&dialog)) {
                    sort->button_ok->click();
                    return;
                }
                auto& find = dynamic_cast<TQXFindForm&>(dialog);
                // 全部数据 must also be available in a later find, not only in the one shown on
                // opening.
                QVERIFY(find.AllDataButton->isVisible());
                if (allData) {
                    find.AllDataButton->click();
                    return;
                }
                find.ComboBox1->setCurrentIndex(find.ComboBox1->findText("工作编号"));
                find.ComboBox2->setCurrentIndex(find.ComboBox2->findText("相似"));
                find.TextEdit->setText("T2");
                find.DownButton->click();
                QTest::keyClick(find.ComboBox1, Qt::Key_F3);
            });
        };
        findWith(false);
        QTest::keyClick(form, Qt::Key_F10);
        // The find on the task number narrows the list to T2 alone.
        QCOMPARE(Column(form, "WORK_ID"), QStringList({"T2"}));
        findWith(true);
        QTest::keyClick(form, Qt::Key_F10);
        fixture_->StopDrivingDialogs();
        // After 全部数据 both tasks of the category are back, in start order, and the banner is empty.
        QCOMPARE(Column(form, "WORK_ID"), QStringList({"T1", "T2"}));
        QVERIFY(form->FindBanner->text().isEmpty());
    }

    // The place and client lists: Enter on the empty field or the button
    // opens the list editor; the client list holds the clients containing
    // the typed text; the chosen value is stored.
    void placeAndClientLists()
    {
        ExecSql(MainDatabaseName, "INSERT INTO QX_WORK_PLACE_TABLE(WORK_PLACE) VALUES('北京'),('天津')");
        ExecSql(MainDatabaseName, "INSERT INTO QX_WORK_COMPANY_TABLE(WORK_COMPANY) VALUES('甲公司'),('乙公司'),('丙厂')");
        AddTask("C1", "T1", "A11");
        TCarWorkForm* form = Open();
        Select(form, {"运输"});
        QStringList listed;
        // Each list editor records its title and row count, then picks its last row and confirms
        // with F3.
        fixture_->DriveDialogs([&listed](QDialog& dialog) {
            auto& editor = dynamic_cast<TSelectEditForm&>(dialog);
            listed << dialog.windowTitle() + ":" + QString::number(editor.Query->RecordCount());
            editor.Query->Last();
            QTest::keyClick(&editor, Qt::Key_F3);
        });
        QTest::keyClick(form, Qt::Key_F6);
        // The place field is emptied first, because Enter opens the editor only on an empty field.
        ReplaceText(form->FieldControl("WORK_PLACE"), "");
        QTest::keyClick(form->FieldControl("WORK_PLACE"), Qt::Key_Return);
        // 公司 matches two of the three clients, which is the count of 2 expected for the client
        // editor.
        ReplaceText(form->FieldControl("WORK_COMPANY"), "公司");
        static_cast<TQXDBComboEdit*>(form->FieldControl("WORK_COMPANY"))->ClickButton();
        fixture_->StopDrivingDialogs();
        QCOMPARE(listed, QStringList({"工作地点数据选择编辑窗口:2", "工作单位数据选择编辑窗口:2"}));
        QTest::keyClick(form, Qt::Key_F8);
        // The stored values are the last rows of each editor, one place and one client
        // concatenated.
        QCOMPARE(Stored("WORK_PLACE || WORK_COMPANY", "T1"), QString("天津甲公司"));
    }

    // A find confirmed when the screen opens loads its tasks at once, under
    // the root; the grid shows the columns in the list's order.
    void findOnOpening()
    {
        AddTask("C1", "T1", "A11");
        AddTask("C2", "T2", "A2");
        // The opening find narrows by task number to T2 before any category is selected.
        fixture_->DriveDialogs([](QDialog& dialog) {
            if (auto* sort = dynamic_cast<TSelectItemForm*>(&dialog)) {
                sort->button_ok->click();
                return;
            }
            auto& find = dynamic_cast<TQXFindForm&>(dialog);
            find.ComboBox1->setCurrentIndex(find.ComboBox1->findText("工作编号"));
            find.ComboBox2->setCurrentIndex(find.ComboBox2->findText("相似"));
            find.TextEdit->setText("T2");
            find.DownButton->click();
            QTest::keyClick(find.ComboBox1, Qt::Key_F3);
        });
        auto* form = fixture_->Open<TCarWorkForm>("车辆工作任务管理");
        fixture_->StopDrivingDialogs();
        // T2 is listed although no category was selected and it sits in A2, because a confirmed
        // opening find loads its rows under the root.
        QCOMPARE(Column(form, "WORK_ID"), QStringList({"T2"}));
        QStringList titles;
        // Each field's header is read from the model, so the check covers the titles the grid
        // shows for these columns.
        for (const QString field : {"STATUS", "WORK_ID", "WORK_SDATE_TIME", "CAR_ID", "EDIT_NAME", "CREATE_DATE"})
            titles << form->Query->Model()->headerData(form->Query->Model()->FieldIndex(field), Qt::Horizontal)
                          .toString();
        QCOMPARE(titles, QStringList({"状态", "工作编号", "起始时间", "车辆牌号", "修改人员", "建档日期"}));
    }

    // The picker shows the vehicles whose plates contain the text: from the
    // button always, from Enter when more than one matches.
    void platePicker_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("button");
        // The count is the number of rows the picker showed; 0 means the driver never ran.
        QTest::addColumn<int>("listed"); // 0: no picker shown
        QTest::addColumn<QString>("taken");
        // A single match on Enter fills the vehicle directly, with no picker.
        QTest::newRow("Enter, one match") << "B2" << false << 0 << "V2";
        // The button shows the picker even for one match.
        QTest::newRow("button, one match") << "B2" << true << 1 << "V2";
        // The shared first character matches both vehicles, so the picker opens with two rows and
        // its last row, V2, is taken.
        QTest::newRow("Enter, two matches") << "京" << false << 2 << "V2";
    }
    void platePicker()
    {
        QFETCH(QString, typed);
        QFETCH(bool, button);
        QFETCH(int, listed);
        QFETCH(QString, taken);
        TCarWorkForm* form = Open();
        Select(form, {"运输"});
        QTest::keyClick(form, Qt::Key_F5);
        int shown = 0;
        fixture_->DriveDialogs([&shown](QDialog& dialog) {
            // The picker form is a child of the dialog shown, so it is found with findChild rather
            // than by casting the dialog.
            auto& picker = *dialog.findChild<TSelectCarForm*>();
            shown = picker.Query->RecordCount();
            picker.Query->Last();
            QTest::keyClick(&picker, Qt::Key_F3);
        });
        auto* plate = static_cast<TQXDBComboEdit*>(form->FieldControl("CAR_ID"));
        TypeText(plate, typed);
        if (button)
            plate->ClickButton();
        else
            QTest::keyClick(plate, Qt::Key_Return);
        fixture_->StopDrivingDialogs();
        QCOMPARE(shown, listed);
        // The department name comes with the vehicle; both vehicles belong to 车队.
        QCOMPARE(form->Query->FieldText("CAR_RECORD_ID") + form->Query->FieldText("COMPANY_NAME"), taken + "车队");
        QCOMPARE(plate->text(), QString("京B22222"));
        // The pending insert is abandoned with F9.
        QTest::keyClick(form, Qt::Key_F9);
    }

    // A new task needs a category: none in the system, or the root chosen.
    void addNeedsACategory()
    {
        TCarWorkForm* form = Open();
        // The root is selected, so F5 is refused with the first message.
        Select(form, {});
        QTest::keyClick(form, Qt::Key_F5);
        // With all categories removed, a reopened screen has no category to select and gives the
        // second message.
        ExecSql(MainDatabaseName, "DELETE FROM QX_WORK_TYPE_TABLE");
        // The form is closed and the event loop settled before reopening, so the new screen reads
        // the emptied category table.
        form->close();
        TScreenFixture::Settle();
        form = Open();
        QTest::keyClick(form, Qt::Key_F5);
        QCOMPARE(fixture_->Messages.Texts(),
                 QStringList({"必须选择一个工作类别节点",
                              "请先打开基本数据录入编辑菜单下的车辆工作类别录入编辑窗口，录入车辆类别资料"}));
        // Neither refusal may leave a new record pending.
        QCOMPARE(form->Query->State() == TQXQuery::Insert, false);
    }

    // 收款资料 needs a task; the money items are shown for the current one.
    void moneyItemsOfTheCurrentTask()
    {
        AddTask("C1", "T1", "A11");
        TCarWorkForm* form = Open();
        QStringList shown;
        // ShowMoneyItems is replaced so the click records which task it would show, without
        // opening the money screen.
        form->ShowMoneyItems = [&shown](TCarWorkForm& screen) { shown << screen.Query->FieldText("CAR_WORK_ID"); };
        form->MoneyButton->click();
        // Before a category is selected the list is empty, so the button is refused.
        QCOMPARE(fixture_->Messages.Texts(), QStringList({"没有车辆工作纪录，不能有收款纪录"}));
        Select(form, {"运输"});
        form->MoneyButton->click();
        QCOMPARE(shown, QStringList({"C1"}));
        // After the click the button stays enabled.
        QVERIFY(form->MoneyButton->isEnabled());
    }

    // Save refuses a taken task number and an empty required field.
    void saveChecks_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("plate");
        QTest::addColumn<QString>("message");
        QTest::newRow("number taken") << "T1" << "A111" << "已有此工作任务编号,任务编号重复";
        QTest::newRow("no number") << "" << "A111" << "工作编号必须有一个值";
        QTest::newRow("no vehicle") << "T2" << "" << "CAR_RECORD_ID必须有一个值";
    }
    void saveChecks()
    {
        QFETCH(QString, number);
        QFETCH(QString, plate);
        QFETCH(QString, message);
        AddTask("C1", "T1", "A11");
        TCarWorkForm* form = Open();
        Select(form, {"运输", "长途运输"});
        QTest::keyClick(form, Qt::Key_F5);
        if (!number.isEmpty())
            TypeText(Edit(form, "WORK_ID"), number);
        if (!plate.isEmpty())
            EnterPlate(form, plate);
        QTest::keyClick(form, Qt::Key_F8);
        QCOMPARE(fixture_->Messages.Texts(), QStringList({message}));
        QCOMPARE(form->Query->State(), TQXQuery::Insert);
        QCOMPARE(TScreenFixture::Count("SELECT COUNT(*) FROM QX_CAR_WORK_TABLE"), 1);
        QTest::keyClick(form, Qt::Key_F9);
    }

    // A plate that names no vehicle is refused: confirmed in the field, typed
    // on a new task, and changed on a saved one.
    void unknownPlateRefused()
    {
        AddTask("C1", "T1", "A11");
        TCarWorkForm* form = Open();
        Select(form, {"运输", "长途运输"});
        QTest::keyClick(form, Qt::Key_F5);
        TypeText(Edit(form, "WORK_ID"), "T2");
        EnterPlate(form, "X9");
        QCOMPARE(fixture_->Messages.Texts(), QStringList({"车辆数据库中找不到符合查找条件的车辆"}));
        QTest::keyClick(form, Qt::Key_F8);
        QCOMPARE(fixture_->Messages.Texts().last(), QString("错误的车牌号码,车辆数据库里没有该牌号的车辆"));
        QCOMPARE(form->Query->State(), TQXQuery::Insert);
        QTest::keyClick(form, Qt::Key_F9);

        form->Query->First();
        QTest::keyClick(form, Qt::Key_F6);
        ReplaceText(form->FieldControl("CAR_ID"), "X9");
        QTest::keyClick(form, Qt::Key_F8);
        QCOMPARE(fixture_->Messages.Texts().last(), QString("错误的车牌号码,车辆数据库里没有该牌号的车辆"));
        QTest::keyClick(form, Qt::Key_F9);
        ReplaceText(form->FieldControl("CAR_ID"), "");
        QTest::keyClick(form, Qt::Key_F6);
        ReplaceText(form->FieldControl("CAR_ID"), "京B22222");
        QTest::keyClick(form, Qt::Key_F8);
        QCOMPARE(Stored("CAR_RECORD_ID", "T1"), QString("V2"));
    }

    // 审核 completes a task, which then can be neither edited nor deleted but
    // can be moved; 重置 opens it again.
    void completeMoveReset()
    {
        AddTask("C1", "T1", "A11");
        TCarWorkForm* form = Open();
        Select(form, {"运输"});
        QCOMPARE(form->button_check->text(), QString("审核"));
        // 审核 writes the completed status together with the verifier and the verification date.
        form->button_check->click();
        QCOMPARE(Stored("STATUS || VERIFY_NAME || VERIFY_DATE", "T1"), QString("已完工王经理2026-07-03"));
        QCOMPARE(form->button_check->text(), QString("重置"));

        // F6 on a completed task is refused and leaves the query in Browse.
        QTest::keyClick(form, Qt::Key_F6);
        QCOMPARE(form->Query->State(), TQXQuery::Browse);
        // A yes answer is queued in case a confirmation is asked; the delete is still refused for
        // the completed task, and the row remains.
        fixture_->Messages.Answer(true);
        QTest::keyClick(form, Qt::Key_F7);
        QCOMPARE(form->Query->State(), TQXQuery::Browse);
        QCOMPARE(TScreenFixture::Count("SELECT COUNT(*) FROM QX_CAR_WORK_TABLE"), 1);
        QCOMPARE(fixture_->Messages.Messages().size(), 2); // the two status refusals
        fixture_->Messages.Clear();

        // Button_Other opens the category picker; choosing 吊装 moves the completed task to A2.
        fixture_->DriveDialogs([](QDialog& dialog) {
            auto& picker = dynamic_cast<TSelectWorkTypeForm&>(dialog);
            QCOMPARE(picker.windowTitle(), QString("车辆工作任务类别选择窗口"));
            TScreenFixture::Select(picker.QXTreeView, TScreenFixture::Node(picker.QXTreeView, {"吊装"}));
            QTest::keyClick(&picker, Qt::Key_F3);
        });
        form->Button_Other->click();
        fixture_->StopDrivingDialogs();
        // The move keeps status 已完工 and records the editor.
        QCOMPARE(Stored("WORK_TYPE_ID || STATUS || EDIT_NAME", "T1"), QString("A2已完工王经理"));
        QCOMPARE(fixture_->Messages.Texts(), QStringList());

        // The same button, now 重置, sets the task back to 未完工, after which it can be edited again.
        form->button_check->click();
        QCOMPARE(Stored("STATUS", "T1"), QString("未完工"));
        QCOMPARE(form->button_check->text(), QString("审核"));
        QTest::keyClick(form, Qt::Key_F6);
        QCOMPARE(form->Query->State(), TQXQuery::Edit);
        QTest::keyClick(form, Qt::Key_F9);
    }

    // A task with a money item is kept after the confirmation; without one
    // it goes.
    void deleteKeepsTasksWithMoneyItems()
    {
        AddTask("C1", "T1", "A11");
        // One money item linked to C1 through CAR_WORK_ID is enough to block the delete.
        ExecSql(MainDatabaseName, "INSERT INTO QX_INTO_OUT_MONEY_TABLE(MONEY_RECORD_ID,CAR_WORK_ID) VALUES('M1','C1')");
        TCarWorkForm* form = Open();
        Select(form, {"运输"});
        fixture_->Messages.Answer(true);
        QTest::keyClick(form, Qt::Key_F7);
        // The confirmation comes first and the refusal after the yes answer, so the money item is
        // checked only after confirmation.
        QCOMPARE(fixture_->Messages.Texts(),
                 QStringList({"请确认是否删除", "有该车辆工作任务的收款记录,该车辆工作任务不能删除"}));
        QCOMPARE(TScreenFixture::Count("SELECT COUNT(*) FROM QX_CAR_WORK_TABLE"), 1);
        QCOMPARE(form->Query->RecordCount(), 1);

        // With the money item gone, the same confirmed delete removes the task.
        ExecSql(MainDatabaseName, "DELETE FROM QX_INTO_OUT_MONEY_TABLE");
        fixture_->Messages.Answer(true);
        QTest::keyClick(form, Qt::Key_F7);
        QCOMPARE(TScreenFixture::Count("SELECT COUNT(*) FROM QX_CAR_WORK_TABLE"), 0);
    }

    // The printed list: wrapped task text in the smaller font, the totals,
    // at least 23 lines; the export carries the totals row.
    void printAndExport()
    {
        AddTask("C1", "T1", "A11");
        AddTask("C2", "T2", "A11");
        // T1 now owes 15 and T2 the seeded 20, so the owed total is 35; charges are 20 + 20 = 40
        // and counts 2 + 2 = 4.
        ExecSql(MainDatabaseName, "UPDATE QX_CAR_WORK_TABLE SET WORK_CONTENT = :W, WORK_PAY_MONEY = 5, "
                                  "WORK_OWE_MONEY = 15 WHERE CAR_WORK_ID = 'C1'",
                {{"W", QString(10, QChar(0x8FD0)) + "a"}});
        // A place of 33 bytes is printed smaller, one of 32 is not.
        ExecSql(MainDatabaseName, "UPDATE QX_CAR_WORK_TABLE SET WORK_PLACE = :P WHERE CAR_WORK_ID = 'C1'",
                {{"P", QString(16, QChar(0x5317)) + "a"}});
        // T2's place is one byte shorter than T1's, below the size printed in the smaller font.
        ExecSql(MainDatabaseName, "UPDATE QX_CAR_WORK_TABLE SET WORK_PLACE = :P WHERE CAR_WORK_ID = 'C2'",
                {{"P", QString(16, QChar(0x5317))}});
        // The list's order leaves tasks of the same day and vehicle in any
        // order: a day later puts T2 second.
        ExecSql(MainDatabaseName, "UPDATE QX_CAR_WORK_TABLE SET WORK_START_DATE = '2026-07-02' WHERE CAR_WORK_ID = 'C2'");
        TCarWorkForm* form = Open();
        Select(form, {"运输"});
        // F11 opens the print preview as a child of the form.
        QTest::keyClick(form, Qt::Key_F11);
        auto* preview = form->findChild<TPrevForm*>();
        QVERIFY(preview);
        TReport* report = preview->MarginReport();
        QCOMPARE(report->ReportTitle, QString("车辆工作任务资料"));
        QCOMPARE(report->Page.orientation(), QPageLayout::Landscape);
        // Row 0 is T1, the earlier start, so it carries the first vehicle's plate.
        QCOMPARE(report->CellText(0, 0, 2), QString("京A11111"));
        // In row 0 both long text cells use font size 8, while row 1, with the shorter place,
        // prints them at 9.
        QCOMPARE(report->CellFontSize(0, 0, 5), 8.0);
        QCOMPARE(report->CellFontSize(0, 1, 5), 9.0);
        QCOMPARE(report->CellFontSize(0, 0, 6), 8.0);
        QCOMPARE(report->CellFontSize(0, 1, 6), 9.0);
        QCOMPARE(report->CellText(0, 0, 6).count('\n'), 1); // wrapped at 30 bytes
        // The summary holds the label and then the totals of count, charge and amount owed,
        // formatted with two decimals.
        QCOMPARE(QStringList({report->SummaryText(0), report->SummaryText(1), report->SummaryText(2),
                              report->SummaryText(3)}),
                 QStringList({"合计：", "4.00", "40.00", "35.00"}));
        // Only two tasks exist, so the page is filled with blank detail lines up to 23.
        QCOMPARE(report->DetailLinesOnPage(0), 23);
        QCOMPARE(report->Total("WORK_MONEY"), 40.0);
        QCOMPARE(report->Total("WORK_OWE_MONEY"), 35.0);

        const QStringList files = fixture_->ExportWorkbooks(*preview);
        QCOMPARE(files.size(), 1);
        const TXlsxReader sheet(files.front());
        QStringList cells;
        // Row 1 holds the headers, rows 2 and 3 the two tasks, and row 4 the totals, with charge
        // in column O and owed in Q.
        for (const QString cell : {"A1", "C1", "A2", "C2", "A4", "O4", "Q4"})
            cells << sheet.Cell(cell).Value;
        QCOMPARE(cells, QStringList({"状态", "工作编号", "未完工", "T1", "合计", "40", "35"}));
        // The totals are numbers a spreadsheet can add up ("￥35.00" on screen).
        for (const QString cell : {"N4", "O4", "P4", "Q4"})
            QVERIFY2(!sheet.Cell(cell).IsText && !sheet.Cell(cell).TextFormat, qPrintable(cell));
        preview->close();
    }

    // The list reads its rows on demand; print and export go through all
    // of them.
    void printAndExportReadEveryRow()
    {
        // Small fetch batches are set up before any rows are read, so the list reads only part of
        // the five tasks at first.
        const TSmallFetchBatches batches(2, 1);
        for (int i = 1; i <= 5; ++i)
            AddTask("C" + QString::number(i), "T" + QString::number(i), "A11");
        TCarWorkForm* form = Open();
        Select(form, {"运输"});
        // On a server the list is read whole, so the partial-fetch check only applies elsewhere.
        if (!TTestInstallation::OnServer()) // a list on the server is read whole
            QVERIFY(!form->Query->Model()->AllFetched());
        QTest::keyClick(form, Qt::Key_F11);
        auto* preview = form->findChild<TPrevForm*>();
        QVERIFY(preview);
        // Five tasks at charge 20 each total 100, which needs every row fetched, not only the
        // first batch.
        QCOMPARE(preview->MarginReport()->Total("WORK_MONEY"), 100.0);

        const QStringList files = fixture_->ExportWorkbooks(*preview);
        QCOMPARE(files.size(), 1);
        const TXlsxReader sheet(files.front());
        // Row 6 is the fifth task: row 1 holds the headers and rows 2 to 6 the tasks.
        QCOMPARE(sheet.Cell("C6").Value.left(1), QString("T"));
        // Row 7 holds the totals, with the charge total in column O.
        QCOMPARE(sheet.Cell("O7").Value, QString("100"));
        preview->close();
    }

    // With VEKORA_SCREENSHOT_DIR set, the screen and its report are saved.
    void screenshot()
    {
        const QString directory = qEnvironmentVariable("VEKORA_SCREENSHOT_DIR");
        // Without the directory variable the test is skipped instead of writing files.
        if (directory.isEmpty())
            QSKIP("VEKORA_SCREENSHOT_DIR is not set");
        AddTask("C1", "T1", "A11");
        AddTask("C2", "T2", "A11", "已完工");
        AddTask("C3", "T3", "A2");
        TCarWorkForm* form = Open();
        Select(form, {"运输"});
        // The window must be exposed before grab so the saved image shows the painted screen.
        QVERIFY(QTest::qWaitForWindowExposed(form));
        QDir().mkpath(directory);
        form->grab().save(directory + "/work-tasks.png");
        QTest::keyClick(form, Qt::Key_F11);
        auto* preview = form->findChild<TPrevForm*>();
        QVERIFY(preview);
        // The report is saved as PDF beside the screen image.
        QVERIFY(preview->MarginReport()->SaveAsPdf(directory + "/work-tasks.pdf"));
    }
};

// QTEST_MAIN builds the application object and runs every private slot, with init and cleanup
// around each test.
QTEST_MAIN(TestCarWorkForm)
#include "tst_carworkform.moc"
