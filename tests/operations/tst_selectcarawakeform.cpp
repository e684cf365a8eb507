/*
 * Drives the vehicle reminder window, TSelectCarAwakeForm, through scripted dialogs and checks
 * what it lists, edits, stores and prints. It then checks the result on the general reminder
 * screen and when the window is opened from the vehicle archive. Each test seeds the main database
 * with ExecSql and installs a DriveDialogs handler that answers every modal dialog by its type. It
 * then runs the window or clicks the button that opens it, and compares what the handler captured
 * once all dialogs are closed. The handler's last branch casts to the window by reference, so any
 * other dialog type reaching it throws std::bad_cast.
 */
#include "AwakeFieldsPanel.h"
#include "CarAwakeForm.h"
#include "CarForm.h"
#include "DateRoutines.h"
#include "PrevForm.h"
#include "QXComboBox.h"
#include "QXDBComboEdit.h"
#include "QXNDBGrid.h"
#include "QXQuery.h"
#include "Report.h"
#include "ScreenFixture.h"
#include "SelectCarAwakeForm.h"
#include "SelectEditForm.h"
#include "SelectEmployeeForm.h"
#include "SelectItemForm.h"
#include "Session.h"
#include "SetStatusForm.h"
#include "TestKeys.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

namespace {

// Inserts one reminder with a fixed name, employee and status. The first test shows that rows
// whose vehicle is "" or another vehicle are left out of the vehicle window.
void AddReminder(const QString& id, const QString& vehicle, const QString& date)
{
    ExecSql(MainDatabaseName,
            "INSERT INTO QX_CAR_AWAKE_TABLE(AWAKE_ID,CAR_RECORD_ID,AWAKE_DATE,AWAKE_NAME,AWAKE_EMPLOYEE_NAME,STATUS) "
            "VALUES(:I,:C,:D,'年检','张三','有效提醒')",
            {{"I", id}, {"C", vehicle}, {"D", date}});
}

// Collects AWAKE_ID for every record in model row order; the tests compare this order, so a change
// in sorting shows up here.
QStringList Ids(TQXQuery* query)
{
    QStringList ids;
    const int index = query->Model()->FieldIndex("AWAKE_ID");
    for (int row = 0; row < query->RecordCount(); ++row)
        ids << query->Model()->Value(row, index).toString();
    return ids;
}

} // namespace

class TestSelectCarAwakeForm : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The window lists the vehicle's reminders only; one added there
    // belongs to the vehicle, is numbered on from the general ones, and
    // shows on the reminder screen too.
    void remindersOfOneVehicle()
    {
        TScreenFixture fixture;
        SessionCompanyName = "宏达运输";
        // Two employees: the picker below presses Down once from the first row, so the second one,
        // 李四, is what the stored row holds.
        ExecSql(MainDatabaseName, "INSERT INTO QX_EMPLOYEE_TABLE(COMPANY_ID,EMPLOYEE_ID,EMPLOYEE_NAME) VALUES"
                                  "('G001','E1','张三'),('G001','E2','李四')");
        // The only entry for the reminder name; the new row is expected to carry it, not the 年检 of
        // the seeded rows.
        ExecSql(MainDatabaseName, "INSERT INTO QX_CAR_AWAKE_NAME_TABLE(AWAKE_NAME) VALUES('保险到期')");
        // One reminder with an empty vehicle, one for A2 and one for A1; only the A1 one is
        // listed. The new reminder gets the next id after the highest, 2026000004.
        AddReminder("2026000001", "", "2026-07-01");
        AddReminder("2026000002", "A2", "2026-07-01");
        AddReminder("2026000003", "A1", "2026-07-09");

        TSelectCarAwakeForm window(&fixture.Main());
        // The window filters on CarRecordId; CarId and CarName reappear in the printed header line
        // checked at the end.
        window.CarRecordId = "A1";
        window.CarId = "京A00001";
        window.CarName = "解放";
        QStringList listed;
        QStringList header;
        QString status;
        fixture.DriveDialogs([&](QDialog& dialog) {
            // A list dialog: moving to its last record and pressing F3 confirms that entry.
            if (auto* editor = dynamic_cast<TSelectEditForm*>(&dialog)) {
                editor->Query->Last();
                QTest::keyClick(editor, Qt::Key_F3);
                return;
            }
            // The employee picker opened from the employee field's button.
            if (auto* picker = dynamic_cast<TSelectEmployeeForm*>(&dialog)) {
                QTest::keyClick(picker->DBGrid1, Qt::Key_Down);
                QTest::keyClick(picker->DBGrid1, Qt::Key_F3);
                return;
            }
            // The status dialog: index 1 is chosen, which is why the status read afterwards is
            // 作废提醒.
            if (auto* choice = dynamic_cast<TSetStatusForm*>(&dialog)) {
                choice->ComboBox1->setCurrentIndex(1);
                choice->button_ok->click();
                return;
            }
            // Anything not matched above must be the reminder window itself.
            auto& shown = dynamic_cast<TSelectCarAwakeForm&>(dialog);
            QCOMPARE(shown.windowTitle(), QString("车辆提醒信息窗口"));
            QVERIFY(!shown.button_find->isVisible());
            // Captured before any edit, so it shows the filtered listing only.
            listed = Ids(shown.Query);
            // Browsing, Down moves between the fields; editing, it does not.
            auto* date = static_cast<TQXDBComboEdit*>(shown.FieldsPanel->FieldControl("AWAKE_DATE"));
            date->setFocus();
            QTest::keyClick(date, Qt::Key_Down);
            QCOMPARE(shown.focusWidget(), shown.FieldsPanel->FieldControl("AWAKE_NAME"));
            // F5 starts editing; from here Down stays in the date field.
            QTest::keyClick(&shown, Qt::Key_F5);
            QTest::keyClick(date, Qt::Key_Down);
            QCOMPARE(shown.focusWidget(), date);
            TypeText(date, "2026-07-08");
            QTest::keyClick(date, Qt::Key_Return);
            QTest::keyClick(shown.FieldsPanel->FieldControl("AWAKE_NAME"), Qt::Key_Return);
            // Opens the employee picker handled above, filling AWAKE_EMPLOYEE_NAME with 李四.
            static_cast<TQXDBComboEdit*>(shown.FieldsPanel->FieldControl("AWAKE_EMPLOYEE_NAME"))->ClickButton();
            // F8 saves: the query must be back in Browse with the new id appended after A1's
            // seeded reminder.
            QTest::keyClick(&shown, Qt::Key_F8);
            QCOMPARE(shown.Query->State(), TQXQuery::Browse);
            QCOMPARE(Ids(shown.Query), QStringList({"2026000003", "2026000004"}));
            // F3 here goes through the status dialog answered above; the STATUS read next is the
            // result.
            QTest::keyClick(&shown, Qt::Key_F3); // the new one is current
            status = shown.Query->FieldText("STATUS");
            QTest::keyClick(&shown, Qt::Key_F11);
            // The preview opens as a child of the window, so findChild finds it there.
            auto* preview = shown.findChild<TPrevForm*>();
            QVERIFY(preview);
            header = preview->MarginReport()->HeaderTextsOnPage(0);
            preview->close();
            // F12 closes the window, which ends RunModal.
            QTest::keyClick(&shown, Qt::Key_F12);
        });
        window.RunModal();
        fixture.StopDrivingDialogs();
        // Every dialog opened by the handler was closed again.
        QCOMPARE(fixture.DialogsLeftOpen, 0);
        QCOMPARE(listed, QStringList({"2026000003"}));
        QCOMPARE(status, QString("作废提醒"));
        QVERIFY(header.contains("车辆牌号:京A00001  车辆型号:解放"));
        // The columns are joined into one string so one compare checks vehicle, date, name,
        // employee and status of the new row.
        QCOMPARE(QueryString(MainDatabaseName,
                             "SELECT CAR_RECORD_ID || AWAKE_DATE || AWAKE_NAME || AWAKE_EMPLOYEE_NAME || STATUS "
                             "FROM QX_CAR_AWAKE_TABLE WHERE AWAKE_ID = '2026000004'"),
                 QString("A12026-07-08保险到期李四作废提醒"));
        QVERIFY(fixture.Messages.Messages().isEmpty());

        auto* screen = fixture.Open<TCarAwakeForm>("事务提醒资料管理");
        screen->DateTree->setCurrentItem(screen->DateTree->topLevelItem(10));
        // The expected order follows AWAKE_DATE: 07-01, 07-01, 07-08, 07-09, so the new reminder
        // sits between the seeded ones.
        QCOMPARE(Ids(screen->Query), QStringList({"2026000001", "2026000002", "2026000004", "2026000003"}));
    }

    // 事务提醒资料 on the vehicle archive opens the window on the current
    // vehicle, with the button disabled while it runs.
    void fromTheVehicleArchive()
    {
        TScreenFixture fixture;
        // One vehicle, A1, with driver 张三; the driver appears in the window's header line as 驾驶员.
        ExecSql(MainDatabaseName, "INSERT INTO QX_CAR_TYPE_TABLE(CAR_TYPE_ID,PRIOR_ID,CAR_TYPE_NAME,ORDER_ID) "
                                  "VALUES('1','G001','货车',1)");
        ExecSql(MainDatabaseName,
                "INSERT INTO QX_CAR_TABLE(CAR_TYPE_ID,CAR_RECORD_ID,COMPANY_ID,CAR_ID,CAR_NAME,CAR_DRIVER_EMPLOYEE) "
                "VALUES('1','A1','G001','京A00001','解放','张三')");
        // A1's reminder and one with an empty vehicle; only the first is listed.
        AddReminder("2026000001", "A1", "2026-07-09");
        AddReminder("2026000002", "", "2026-07-09");
        // Opening TCarForm brings up a TSelectItemForm; its first item is picked and confirmed.
        fixture.DriveDialogs([](QDialog& dialog) {
            if (auto* sort = dynamic_cast<TSelectItemForm*>(&dialog)) {
                sort->SetItemIndex(0);
                sort->button_ok->click();
            }
        });
        auto* cars = fixture.Open<TCarForm>("车辆资料录入编辑");
        QVERIFY(cars);
        // A1 is the current record, so the window opens on it.
        QCOMPARE(cars->Query->FieldText("CAR_RECORD_ID"), QString("A1"));
        QString header;
        QStringList listed;
        bool buttonWaits = false;
        // Replaces the first handler; it runs while the window is modal, so the archive's button
        // state can be read during the run.
        fixture.DriveDialogs([&](QDialog& dialog) {
            auto& window = dynamic_cast<TSelectCarAwakeForm&>(dialog);
            header = window.VehicleLine();
            listed = Ids(window.Query);
            buttonWaits = !cars->AwakeButton->isEnabled();
            QTest::keyClick(&window, Qt::Key_F12);
        });
        cars->AwakeButton->click();
        fixture.StopDrivingDialogs();
        QCOMPARE(header, QString("车辆牌号:京A00001  车辆型号:解放  驾驶员:张三"));
        QCOMPARE(listed, QStringList({"2026000001"}));
        QVERIFY(buttonWaits);
        // Once the window closes the button is enabled again.
        QVERIFY(cars->AwakeButton->isEnabled());
        QCOMPARE(fixture.DialogsLeftOpen, 0);
    }
};

QTEST_MAIN(TestSelectCarAwakeForm)
#include "tst_selectcarawakeform.moc"
