/*
 * Qt Test system tests for the vehicle master-data screen TCarForm. Each test starts with a new
 * fixture holding a small tree of departments, two top vehicle categories with a subcategory, and
 * one employee; AddVehicle writes vehicles straight into QX_CAR_TABLE. Opening the screen brings
 * up a sort window, which Open answers through AnswerOrdering. Pickers and find windows are
 * handled by callbacks set with DriveDialogs, which answer each modal dialog until
 * StopDrivingDialogs. Results are read back by plate, often as several columns joined with || into
 * one string.
 */
#include "CarForm.h"
#include "DateForm.h"
#include "FileRoutines.h"
#include "PrevForm.h"
#include "QXComboBox.h"
#include "QXDBGrid.h"
#include "QXDBComboEdit.h"
#include "QXEdit.h"
#include "QXFindForm.h"
#include "QXNDBGrid.h"
#include "QXPageControl.h"
#include "QXQuery.h"
#include "QXTreeView.h"
#include "Report.h"
#include "ScreenFixture.h"
#include "SelectCarTypeForm.h"
#include "SelectDeptForm.h"
#include "SelectEditForm.h"
#include "SelectEmployeeForm.h"
#include "SelectItemForm.h"
#include "Session.h"
#include "SettingsTable.h"
#include "TestKeys.h"
#include "XlsxReader.h"

#include <QCalendarWidget>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QFileInfo>
#include <QTest>
#include <QToolButton>
#include <memory>

namespace {

// The company 宏达运输 with 车队 (and its 一分队) and 财务部; the vehicle
// categories 货车 (with 重型货车 below it) and 客车; 张三 drives for 一分队.
void AddMasterData()
{
    // The departments form a tree through PRIOR_ID: G001 at the top, B1 (with B11 below it) and B2
    // under it.
    ExecSql(MainDatabaseName,
            "INSERT INTO SYS_COMPANY_TABLE(COMPANY_ID,PRIOR_ID,COMPANY_NAME,ORDER_ID) VALUES"
            "('G001','G002','宏达运输',1),('B1','G001','车队',1),('B11','B1','一分队',1),('B2','G001','财务部',2)");
    // The session's company name is what the department tree's root and the report header show
    // (see departmentMode and printAndExport).
    SessionCompanyName = "宏达运输";
    // Category 11 sits under 1, and both top categories hang from G001.
    ExecSql(MainDatabaseName, "INSERT INTO QX_CAR_TYPE_TABLE(CAR_TYPE_ID,PRIOR_ID,CAR_TYPE_NAME,ORDER_ID) VALUES"
                              "('1','G001','货车',1),('11','1','重型货车',1),('2','G001','客车',2)");
    // The only employee to start with belongs to B11, so a driver picked under B1 also lands in
    // B11.
    ExecSql(MainDatabaseName,
            "INSERT INTO QX_EMPLOYEE_TABLE(COMPANY_ID,EMPLOYEE_ID,EMPLOYEE_NAME) VALUES('B11','E1','张三')");
}

// Writes a vehicle row directly, always with the same model name; number is left empty unless
// given.
void AddVehicle(const QString& id, const QString& category, const QString& department, const QString& plate,
                const QString& number = {})
{
    ExecSql(MainDatabaseName,
            "INSERT INTO QX_CAR_TABLE(CAR_TYPE_ID,CAR_RECORD_ID,COMPANY_ID,CAR_ID,CAR_NAME,CAR_ORDER_ID) "
            "VALUES(:T,:R,:C,:P,'解放',:N)",
            {{"T", category}, {"R", id}, {"C", department}, {"P", plate}, {"N", number}});
}

// Plates of the loaded rows in query order, so the comparisons below also check the sorting.
QStringList Plates(TCarForm* form)
{
    QStringList plates;
    const int column = form->Query->Model()->FieldIndex("CAR_ID");
    for (int row = 0; row < form->Query->RecordCount(); ++row)
        plates << form->Query->Model()->Value(row, column).toString();
    return plates;
}

// The expression is placed into the SQL as written, while the plate is bound; with ||, any NULL
// column makes the whole result NULL.
QString Stored(const QString& expression, const QString& plate)
{
    return QueryString(MainDatabaseName, "SELECT " + expression + " FROM QX_CAR_TABLE WHERE CAR_ID = :P",
                       {{"P", plate}});
}

// The sort window answered with `choice` (1-based, 0 closes it).
bool AnswerOrdering(QDialog& dialog, int choice)
{
    // Returns false for any other dialog, so callers can go on to handle their own windows in the
    // same callback.
    auto* sort = dynamic_cast<TSelectItemForm*>(&dialog);
    if (!sort || dialog.windowTitle() != "排序选择窗口")
        return false;
    if (choice == 0) {
        dialog.reject();
        return true;
    }
    // SetItemIndex counts from 0, choice from 1.
    sort->SetItemIndex(choice - 1);
    sort->button_ok->click();
    return true;
}

} // namespace

class TestCarForm : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TScreenFixture> fixture_;

    // Opens the screen through the menu, sorted by plate.
    TCarForm* Open(int ordering = 2)
    {
        fixture_->DriveDialogs([ordering](QDialog& dialog) { AnswerOrdering(dialog, ordering); });
        auto* form = fixture_->Open<TCarForm>("车辆资料录入编辑");
        // Stopped right after opening so that later dialogs are not answered as sort windows.
        fixture_->StopDrivingDialogs();
        return form;
    }

    static void Select(TCarForm* form, const QStringList& path)
    {
        // Selects the tree node reached by following the captions; an empty path selects the root.
        TScreenFixture::Select(form->QXTreeView, TScreenFixture::Node(form->QXTreeView, path));
    }

    static void TypeVehicle(TCarForm* form, const QString& number, const QString& plate, const QString& model)
    {
        // An empty number is not typed, so the field keeps whatever the screen put there.
        if (!number.isEmpty())
            TypeText(form->FieldControl("CAR_ORDER_ID"), number);
        TypeText(form->FieldControl("CAR_ID"), plate);
        TypeText(form->FieldControl("CAR_NAME"), model);
    }

    // The driver chosen in the employee picker under `department`.
    void ChooseDriver(TCarForm* form, const QStringList& department)
    {
        // Picks the department node in the picker and confirms with F3; the employee taken is
        // whatever the picker offers there.
        fixture_->DriveDialogs([department](QDialog& dialog) {
            auto& picker = dynamic_cast<TSelectEmployeeForm&>(dialog);
            TScreenFixture::Select(picker.QXTreeView, TScreenFixture::Node(picker.QXTreeView, department));
            QTest::keyClick(&picker, Qt::Key_F3);
        });
        // The button click opens the picker modally and returns after the callback has answered
        // it.
        static_cast<TQXDBComboEdit*>(form->FieldControl("CAR_DRIVER_EMPLOYEE"))->ClickButton();
        fixture_->StopDrivingDialogs();
    }

    void DriveCategoryPicker(const QStringList& category)
    {
        // Only installs the handler; the caller opens the picker and then calls
        // StopDrivingDialogs.
        fixture_->DriveDialogs([category](QDialog& dialog) {
            auto& picker = dynamic_cast<TSelectCarTypeForm&>(dialog);
            TScreenFixture::Select(picker.QXTreeView, TScreenFixture::Node(picker.QXTreeView, category));
            QTest::keyClick(&picker, Qt::Key_F3);
        });
    }

private Q_SLOTS:
    void init()
    {
        // Master data is written after the fixture exists, since the fixture supplies the
        // database.
        fixture_ = std::make_unique<TScreenFixture>();
        AddMasterData();
    }
    void cleanup() { fixture_.reset(); }

    // The grid shows the captions of its rules and never the key columns,
    // also while the list is empty.
    void gridShowsNoKeyColumns()
    {
        TCarForm* form = Open();
        TRecordModel* rows = form->Query->Model();
        // Each key column is looked up by name, and its name is printed if the check fails.
        for (const QString& key : {QString("CAR_TYPE_ID"), QString("COMPANY_ID"), QString("CAR_RECORD_ID")})
            QVERIFY2(form->DBGrid1->isColumnHidden(rows->FieldIndex(key)), qPrintable(key));
        const int plate = rows->FieldIndex("CAR_ID");
        QCOMPARE(rows->headerData(plate, Qt::Horizontal).toString(), QString("车辆牌号"));
        // The vehicle list of the other pages is titled for people too.
        QStringList titles;
        // Only the columns CarList shows are collected, and exactly one must remain.
        for (int column = 0; column < rows->columnCount(); ++column) {
            if (!form->CarList->isColumnHidden(column))
                titles << rows->headerData(column, Qt::Horizontal).toString();
        }
        QCOMPARE(titles, QStringList({"车辆牌号 型号"}));
    }

    // A driver of another department, chosen in the picker with the arrow
    // keys and Enter, brings his own department to the vehicle: the
    // picker's tree still shows the company. The picker kept for the next
    // vehicle answers the keys as well.
    void driverBringsHisDepartment()
    {
        ExecSql(MainDatabaseName,
                "INSERT INTO QX_EMPLOYEE_TABLE(COMPANY_ID,EMPLOYEE_ID,EMPLOYEE_NAME) VALUES('B2','E2','李四')");
        TCarForm* form = Open();
        Select(form, {"客车"});
        struct TDriverChoice
        {
            QString Plate;
            Qt::Key Key;
            QString Department;
        };
        // The first vehicle takes the second row with Down; the kept picker starts from that row,
        // so Up goes back to the employee of 一分队.
        for (const TDriverChoice& choice : {TDriverChoice{"冀A66666", Qt::Key_Down, "财务部"},
                                            TDriverChoice{"冀A77777", Qt::Key_Up, "一分队"}}) {
            QTest::keyClick(form, Qt::Key_F5);
            TypeVehicle(form, {}, choice.Plate, "东风");
            fixture_->DriveDialogs([&choice](QDialog& dialog) {
                auto& picker = dynamic_cast<TSelectEmployeeForm&>(dialog);
                // The picker's tree opens on its root.
                QCOMPARE(picker.QXTreeView->currentItem(), picker.QXTreeView->Root());
                picker.activateWindow();
                // QTRY_VERIFY spins the event loop until the grid gets focus after activateWindow,
                // so the key clicks reach it.
                QTRY_VERIFY(picker.DBGrid1->hasFocus());
                QVERIFY(picker.DBGrid1->isEnabled());
                QTest::keyClick(picker.DBGrid1, choice.Key);
                QTest::keyClick(picker.DBGrid1, Qt::Key_Return);
            });
            static_cast<TQXDBComboEdit*>(form->FieldControl("CAR_DRIVER_EMPLOYEE"))->ClickButton();
            fixture_->StopDrivingDialogs();
            // The department field changes to the driver's department before the save.
            QCOMPARE(qobject_cast<QLineEdit*>(form->FieldControl("COMPANY_NAME"))->text(), choice.Department);
            QTest::keyClick(form, Qt::Key_F8);
        }
        // Both saves ran without a single message box.
        QCOMPARE(fixture_->Messages.Texts(), QStringList());
        QCOMPARE(Stored("CAR_DRIVER_EMPLOYEE || COMPANY_ID", "冀A66666"), QString("李四B2"));
        QCOMPARE(Stored("CAR_DRIVER_EMPLOYEE || COMPANY_ID", "冀A77777"), QString("张三B11"));
    }

    // An operator who may only browse still chooses categories in the tree
    // and vehicles in the list of the other pages, by mouse.
    void browseOnlyOperatorChooses()
    {
        // No USE_ID filter: every user loses add, edit and delete on the vehicle program, the
        // logged-in operator included.
        ExecSql(MainDatabaseName, "UPDATE SYS_RIGHT_TABLE SET ADD_RIGHT = '否', EDIT_RIGHT = '否', DELETE_RIGHT = '否' "
                                  "WHERE PROGRAM_ID = (SELECT PROGRAM_ID FROM SYS_PROGRAM_TABLE "
                                  "WHERE PROGRAM_NAME = '车辆资料录入编辑')");
        AddVehicle("A1", "11", "B11", "京A00001");
        AddVehicle("A2", "2", "B2", "京A00002");
        AddVehicle("A3", "2", "B2", "京A00003");
        TCarForm* form = Open();
        QVERIFY(!form->button_edit->isEnabled());
        QVERIFY(form->QXTreeView->isEnabled());
        QTreeWidgetItem* buses = TScreenFixture::Node(form->QXTreeView, {"客车"});
        const QRect node = form->QXTreeView->visualItemRect(buses);
        // Clicks the middle of the node's rectangle, as a mouse would, instead of setting the
        // selection.
        QTest::mouseClick(form->QXTreeView->viewport(), Qt::LeftButton, {}, node.center());
        QCOMPARE(Plates(form), QStringList({"京A00002", "京A00003"}));

        // Ctrl+B switches the left panel to the vehicle list of the other pages.
        QTest::keyClick(form, Qt::Key_B, Qt::ControlModifier);
        QCOMPARE(form->LeftPanels->currentWidget(), form->CarList);
        QVERIFY(form->CarList->isEnabled());
        // Row 1 in plate order is the second bus, so the query moves to 京A00003.
        const int plate = form->Query->Model()->FieldIndex("CAR_NAME_ID");
        const QRect row = form->CarList->visualRect(form->Query->Model()->index(1, plate));
        QTest::mouseClick(form->CarList->viewport(), Qt::LeftButton, {}, row.center());
        QCOMPARE(form->Query->FieldText("CAR_ID"), QString("京A00003"));
        QCOMPARE(fixture_->Messages.Texts(), QStringList());
    }

    // A vehicle typed under a subcategory gets that category, the driver
    // brings his department; a category lists its subcategories' vehicles.
    void vehicleByKeyboardUnderACategory()
    {
        TCarForm* form = Open();
        QVERIFY(form);
        QCOMPARE(form->QXTreeView->Root()->text(0), QString("车辆类别"));
        QCOMPARE(form->SpeedButton->text(), QString("车辆类别"));
        QCOMPARE(form->SwitchedLabel->text(), QString("所属部门"));
        QCOMPARE(form->PageControl1->count(), 5);
        QCOMPARE(form->PageControl1->tabText(4), QString("该车辆维修记录[F]"));

        // With the root selected, F5 is refused: a vehicle needs a category node.
        QTest::keyClick(form, Qt::Key_F5);
        QCOMPARE(fixture_->Messages.Texts(), QStringList({"必须选择一个车辆类别节点"}));
        fixture_->Messages.Clear();

        Select(form, {"货车", "重型货车"});
        QTest::keyClick(form, Qt::Key_F5);
        TypeVehicle(form, "V01", "京A12345", "解放J6");
        ChooseDriver(form, {"车队", "一分队"});
        // After the driver is chosen the cursor stands on the department field.
        QCOMPARE(form->focusWidget(), form->FieldControl("COMPANY_NAME"));
        QTest::keyClick(form, Qt::Key_F8);
        QVERIFY(fixture_->Messages.Messages().isEmpty());
        QCOMPARE(form->Query->State(), TQXQuery::Browse);
        // Category, department, driver, creator and creation date joined in one string; the
        // department came with the driver.
        QCOMPARE(Stored("CAR_TYPE_ID || COMPANY_ID || CAR_DRIVER_EMPLOYEE || CREATE_NAME || CREATE_DATE", "京A12345"),
                 QString("11B11张三王经理2026-07-03"));
        // The record key is generated as A followed by twelve digits.
        QVERIFY(QRegularExpression("^A\\d{12}$").match(Stored("CAR_RECORD_ID", "京A12345")).hasMatch());
        // CAR_NAME_ID joins plate and model with one space.
        QCOMPARE(form->Query->FieldText("CAR_NAME_ID"), QString("京A12345 解放J6"));

        AddVehicle("A2", "2", "B2", "京B00001");
        // The top category lists the vehicle saved under its subcategory, and the root lists all
        // vehicles.
        Select(form, {"货车"});
        QCOMPARE(Plates(form), QStringList({"京A12345"}));
        Select(form, {"客车"});
        QCOMPARE(Plates(form), QStringList({"京B00001"}));
        Select(form, {});
        QCOMPARE(Plates(form), QStringList({"京A12345", "京B00001"}));
    }

    // Plate and number must each be unique; an empty number beside a vehicle without one is no
    // duplicate.
    void uniqueChecks_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("plate");
        QTest::addColumn<QStringList>("messages");
        QTest::newRow("plate taken") << "V02" << "京A00001" << QStringList({"已有该牌号的车辆,车辆牌号重复"});
        QTest::newRow("number taken") << "V01" << "京A00002" << QStringList({"已有该编号的车辆,车辆编号重复"});
        QTest::newRow("both new") << "V02" << "京A00002" << QStringList();
        // A0 has no number, so a second vehicle without a number must still save.
        QTest::newRow("no number beside one without") << "" << "京A00002" << QStringList();
    }

    void uniqueChecks()
    {
        QFETCH(QString, number);
        QFETCH(QString, plate);
        QFETCH(QStringList, messages);
        AddVehicle("A1", "2", "B2", "京A00001", "V01");
        AddVehicle("A0", "2", "B2", "京A00000");
        TCarForm* form = Open();
        Select(form, {"客车"});
        QTest::keyClick(form, Qt::Key_F5);
        TypeVehicle(form, number, plate, "宇通");
        // Shown name and key are both set by hand, as the picker would, so the save is not refused
        // for a missing department.
        static_cast<TQXDBComboEdit*>(form->FieldControl("COMPANY_NAME"))->SetFieldValue("财务部");
        form->Query->SetFieldText("COMPANY_ID", "B2");
        QTest::keyClick(form, Qt::Key_F8);
        QCOMPARE(fixture_->Messages.Texts(), messages);
        // A refused save leaves the query in Insert state, so the row can still be corrected.
        QCOMPARE(form->Query->State(), messages.isEmpty() ? TQXQuery::Browse : TQXQuery::Insert);
        // Two vehicles exist before the add, so a successful save makes three.
        QCOMPARE(TScreenFixture::Count("SELECT COUNT(*) FROM QX_CAR_TABLE"), messages.isEmpty() ? 3 : 2);
    }

    // The status list, the department picker and the date picker fill their
    // fields and move the cursor on.
    void statusDepartmentAndDatePickers()
    {
        // Two statuses; the status picker is answered with the last row.
        ExecSql(MainDatabaseName, "INSERT INTO QX_CAR_STATUS_TABLE(CAR_STATUS) VALUES('在用'),('维修中')");
        TCarForm* form = Open();
        QVERIFY(QTest::qWaitForWindowActive(form));
        Select(form, {"客车"});
        QTest::keyClick(form, Qt::Key_F5);
        TypeVehicle(form, {}, "京A00009", "宇通");
        // One handler answers all three pickers by their type; any other dialog fails the
        // dynamic_cast to a reference and ends the test with an exception.
        fixture_->DriveDialogs([](QDialog& dialog) {
            if (auto* editor = dynamic_cast<TSelectEditForm*>(&dialog)) {
                editor->Query->Last();
                QTest::keyClick(editor, Qt::Key_F3);
            } else if (auto* date = dynamic_cast<TDateForm*>(&dialog)) {
                date->Calendar()->setSelectedDate(QDate(2020, 3, 9));
                QTest::keyClick(date->Calendar(), Qt::Key_F3);
            } else {
                auto& picker = dynamic_cast<TSelectDeptForm&>(dialog);
                TScreenFixture::Select(picker.QXTreeView, TScreenFixture::Node(picker.QXTreeView, {"财务部"}));
                QTest::keyClick(&picker, Qt::Key_F3);
            }
        });
        static_cast<TQXDBComboEdit*>(form->FieldControl("CAR_STATUS"))->ClickButton();
        // Each picker moves the cursor to a fixed next field once it has answered.
        QCOMPARE(form->focusWidget(), form->FieldControl("CAR_DRIVER_EMPLOYEE"));
        static_cast<TQXDBComboEdit*>(form->FieldControl("COMPANY_NAME"))->ClickButton();
        QCOMPARE(form->focusWidget(), form->FieldControl("CAR_LOAD_NUMBER"));
        static_cast<TQXDBComboEdit*>(form->FieldControl("CAR_BUY_DATE"))->ClickButton();
        QCOMPARE(form->focusWidget(), form->FieldControl("CAR_BUY_MONEY"));
        fixture_->StopDrivingDialogs();
        QTest::keyClick(form, Qt::Key_F8);
        QVERIFY(fixture_->Messages.Messages().isEmpty());
        // The last status row, B2 from the department picker and the date picked in the calendar.
        QCOMPARE(Stored("CAR_STATUS || COMPANY_ID || CAR_BUY_DATE", "京A00009"), QString("维修中B22020-03-09"));
    }

    // Enter on the empty purchase date moves on without a date picker; its
    // button still opens one.
    void purchaseDateByEnter()
    {
        TCarForm* form = Open();
        Select(form, {"客车"});
        QTest::keyClick(form, Qt::Key_F5);
        // Counts every dialog opened and rejects it, so an unexpected picker is visible as a
        // count.
        int dialogs = 0;
        fixture_->DriveDialogs([&dialogs](QDialog& dialog) {
            ++dialogs;
            dialog.reject();
        });
        QWidget* date = form->FieldControl("CAR_BUY_DATE");
        date->setFocus();
        // Return on the empty date must open nothing and move on.
        QTest::keyClick(date, Qt::Key_Return);
        QCOMPARE(dialogs, 0);
        QCOMPARE(form->focusWidget(), form->FieldControl("CAR_BUY_MONEY"));
        // The button still opens the date picker, which is the one dialog counted.
        static_cast<TQXDBComboEdit*>(date)->ClickButton();
        fixture_->StopDrivingDialogs();
        QCOMPARE(dialogs, 1);
    }

    void automaticNumbers()
    {
        // The setting turns on automatic vehicle numbers.
        WriteSetting("车辆编号", "是");
        AddVehicle("A1", "2", "B2", "京A00001", "00007");
        TCarForm* form = Open();
        QVERIFY(form->AutomaticNumbers());
        // The number field takes no focus, so the typing helpers skip past it.
        QCOMPARE(form->FieldControl("CAR_ORDER_ID")->focusPolicy(), Qt::NoFocus);
        Select(form, {"客车"});
        QTest::keyClick(form, Qt::Key_F5);
        TypeVehicle(form, {}, "京A00002", "宇通");
        ChooseDriver(form, {"车队"});
        QTest::keyClick(form, Qt::Key_F8);
        QVERIFY(fixture_->Messages.Messages().isEmpty());
        // The highest number is 00007, so the new one is 00008, keeping five digits; B11 is the
        // department of the driver picked under 车队.
        QCOMPARE(Stored("CAR_ORDER_ID || COMPANY_ID", "京A00002"), QString("00008B11"));
    }

    // The switch is offered away from the master page; in department mode
    // the department's vehicles are listed, and a new vehicle takes no
    // category from the earlier category mode: it is picked, or the save
    // says so.
    void departmentMode()
    {
        AddVehicle("A1", "11", "B11", "京A00001");
        AddVehicle("A2", "2", "B2", "京A00002");
        TCarForm* form = Open();
        Select(form, {"货车"});
        // On the picture page the left side shows the vehicle list, and the switch button carries
        // the selected category's name.
        QVERIFY(form->GoToPage(TCarForm::PicturePage));
        QCOMPARE(form->LeftPanels->currentWidget(), form->CarList);
        QCOMPARE(form->SpeedButton->text(), QString("货车"));
        fixture_->DriveDialogs([](QDialog& dialog) {
            QCOMPARE(dialog.windowTitle(), QString("显示方式选择窗口"));
            auto& choice = dynamic_cast<TSelectItemForm&>(dialog);
            // Index 1 is the second choice; the setting stores 2 for it.
            choice.SetItemIndex(1);
            choice.button_ok->click();
        });
        form->SpeedButton->click();
        fixture_->StopDrivingDialogs();
        QCOMPARE(ReadSetting("车辆显示方式"), QString("2"));
        QCOMPARE(form->DisplayMode(), TCarForm::ByDepartment);
        QCOMPARE(form->SpeedButton->text(), QString("按所属部门显示"));
        QVERIFY(form->GoToPage(TCarForm::MasterPage));
        QCOMPARE(form->QXTreeView->Root()->text(0), QString("宏达运输"));
        QCOMPARE(form->SwitchedLabel->text(), QString("车辆类别"));
        // The category field is shown and the department field hidden, the reverse of category
        // mode.
        QVERIFY(form->FieldControl("CAR_TYPE_NAME")->isVisible());
        QVERIFY(!form->FieldControl("COMPANY_NAME")->isVisible());

        Select(form, {"车队"});
        QCOMPARE(Plates(form), QStringList({"京A00001"}));
        QTest::keyClick(form, Qt::Key_F5);
        // The category 货车 selected earlier in category mode is not carried into the new vehicle.
        QCOMPARE(form->Query->FieldText("CAR_TYPE_ID"), QString());
        // The vehicle belongs to the department it is added under.
        QCOMPARE(form->Query->FieldText("COMPANY_ID") + form->Query->FieldText("COMPANY_NAME"), QString("B1车队"));
        TypeVehicle(form, {}, "京A00003", "东风");
        QTest::keyClick(form, Qt::Key_F8);
        // Saving without a category is refused with this message; the category is then picked and
        // the save repeated.
        QCOMPARE(fixture_->Messages.Texts(), QStringList({"车辆类别必须有一个值"}));
        DriveCategoryPicker({"客车"});
        static_cast<TQXDBComboEdit*>(form->FieldControl("CAR_TYPE_NAME"))->ClickButton();
        fixture_->StopDrivingDialogs();
        QTest::keyClick(form, Qt::Key_F8);
        QCOMPARE(form->Query->State(), TQXQuery::Browse);
        // No driver was chosen, so COALESCE keeps the NULL driver from emptying the joined string.
        QCOMPARE(Stored("CAR_TYPE_ID || COMPANY_ID || COALESCE(CAR_DRIVER_EMPLOYEE, '')", "京A00003"), QString("2B1"));

        // Reopened, the screen starts in department mode.
        form->close();
        TScreenFixture::Settle();
        form = Open();
        QCOMPARE(form->DisplayMode(), TCarForm::ByDepartment);
        QCOMPARE(form->QXTreeView->Root()->text(0), QString("宏达运输"));
    }

    void pageKeys()
    {
        TCarForm* form = Open();
        Select(form, {"客车"});
        // Ctrl+B is refused while the list is empty.
        QTest::keyClick(form, Qt::Key_B, Qt::ControlModifier);
        QCOMPARE(fixture_->Messages.Texts(), QStringList({"没有车辆纪录，不能改变页面"}));
        fixture_->Messages.Clear();
        QTest::keyClick(form, Qt::Key_F5);
        // Page keys are refused while a new vehicle is unsaved, and the page stays on the master
        // page.
        QTest::keyClick(form, Qt::Key_E, Qt::ControlModifier);
        QCOMPARE(fixture_->Messages.Texts(), QStringList({"必须先保存或取消新增的数据或修改后的数据"}));
        QCOMPARE(form->PageControl1->currentIndex(), int(TCarForm::MasterPage));
        // The left panel and 移动 are disabled during the insert.
        QVERIFY(!form->LeftPanels->isEnabled());
        QVERIFY(!form->button_move->isEnabled());
        QTest::keyClick(form, Qt::Key_F9);
        AddVehicle("A1", "2", "B2", "京A00001");
        Select(form, {});
        // Ctrl+F opens the repair page once a vehicle is listed.
        QTest::keyClick(form, Qt::Key_F, Qt::ControlModifier);
        QCOMPARE(form->PageControl1->currentIndex(), int(TCarForm::RepairPage));
        // The repair page takes the tool bar: 增加 adds a repair, 审核 shows.
        QVERIFY(form->button_add->isEnabled());
        QVERIFY(form->button_check->isVisible());
        QVERIFY(!form->button_print->isEnabled());
        // Ctrl+A returns to the master page and brings the category tree back.
        QTest::keyClick(form, Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(form->PageControl1->currentIndex(), int(TCarForm::MasterPage));
        QCOMPARE(form->LeftPanels->currentWidget(), form->QXTreeView);
    }

    // 移动 saves the new category at once, stamped, through the old key.
    void moveToAnotherCategory()
    {
        AddVehicle("A1", "11", "B11", "京A00001");
        TCarForm* form = Open();
        Select(form, {"货车"});
        DriveCategoryPicker({"客车"});
        // The category picker answers with 客车, and the move is saved with no F8.
        form->button_move->click();
        fixture_->StopDrivingDialogs();
        QCOMPARE(Stored("CAR_TYPE_ID || CAR_RECORD_ID || EDIT_NAME || EDIT_DATE", "京A00001"),
                 QString("2A1王经理2026-07-03"));
        QCOMPARE(TScreenFixture::Count("SELECT COUNT(*) FROM QX_CAR_TABLE"), 1);
        QCOMPARE(form->Query->FieldText("CAR_TYPE_NAME"), QString("客车"));
        // After the move, the query must not be left with unsaved changes.
        QVERIFY(!form->Query->Unchecked);
        QVERIFY(fixture_->Messages.Messages().isEmpty());

        Select(form, {"货车", "重型货车"});
        form->button_move->click();
        // The subcategory holds no vehicles, so 移动 is refused with a message.
        QCOMPARE(fixture_->Messages.Texts(), QStringList({"没有车辆记录"}));
    }

    // Each row adds a record that refers to A1 and gives the refusal expected; the last row refers
    // to another vehicle, so no refusal is expected.
    void deleteGuards_data()
    {
        QTest::addColumn<QString>("insert");
        QTest::addColumn<QString>("message");
        QTest::newRow("picture") << "INSERT INTO QX_CAR_PICTURE_TABLE(CAR_RECORD_ID,CAR_PICTURE_ID) VALUES('A1','P1')"
                                 << "有该车辆的图片资料,该车辆不能删除";
        QTest::newRow("document") << "INSERT INTO QX_CAR_FILE_TABLE(FILE_RECORD_ID,CAR_RECORD_ID) VALUES('F1','A1')"
                                  << "有该车辆的相关文档资料,该车辆不能删除";
        QTest::newRow("work task") << "INSERT INTO QX_CAR_WORK_TABLE(CAR_WORK_ID,CAR_RECORD_ID) VALUES('W1','A1')"
                                   << "有该车辆的工作任务记录,该车辆不能删除";
        QTest::newRow("repair") << "INSERT INTO QX_CAR_REPAIR_TABLE(CAR_REPAIR_ID,CAR_RECORD_ID) VALUES('R1','A1')"
                                << "有该车辆的维修记录,该车辆不能删除";
        QTest::newRow("ledger") << "INSERT INTO QX_INTO_OUT_MONEY_TABLE(MONEY_RECORD_ID,CAR_RECORD_ID) VALUES('M1','A1')"
                                << "有该车辆的收支记录,该车辆不能删除";
        QTest::newRow("reminder") << "INSERT INTO QX_CAR_AWAKE_TABLE(AWAKE_ID,CAR_RECORD_ID) VALUES('K1','A1')"
                                  << "有该车辆的事务提醒记录,该车辆不能删除";
        QTest::newRow("another vehicle's reminder")
            << "INSERT INTO QX_CAR_AWAKE_TABLE(AWAKE_ID,CAR_RECORD_ID) VALUES('K1','A2')" << QString();
    }

    void deleteGuards()
    {
        QFETCH(QString, insert);
        QFETCH(QString, message);
        AddVehicle("A1", "2", "B2", "京A00001");
        ExecSql(MainDatabaseName, insert);
        TCarForm* form = Open();
        Select(form, {"客车"});
        // Only a permitted delete asks for confirmation, and only then is an answer set.
        if (message.isEmpty())
            fixture_->Messages.Answer(true);
        QTest::keyClick(form, Qt::Key_F7);
        // A blocked delete shows its reason alone, without asking first.
        QCOMPARE(fixture_->Messages.Texts(), message.isEmpty() ? QStringList({"请确认是否删除"}) : QStringList({message}));
        QCOMPARE(TScreenFixture::Count("SELECT COUNT(*) FROM QX_CAR_TABLE"), message.isEmpty() ? 0 : 1);
    }

    // A find within the selected category, then the sort choice.
    void findWithinTheCategory()
    {
        AddVehicle("A1", "11", "B11", "京A00001");
        AddVehicle("A2", "1", "B1", "京A00002");
        AddVehicle("A3", "2", "B1", "京A00003");
        TCarForm* form = Open();
        Select(form, {"货车"});
        fixture_->DriveDialogs([](QDialog& dialog) {
            // The sort window can come up again after the find, so it is answered before the find
            // window is cast.
            if (AnswerOrdering(dialog, 2))
                return;
            auto& find = dynamic_cast<TQXFindForm&>(dialog);
            // Plates like 京A within 货车, which includes its subcategory; 京A00003 is a bus and stays
            // out.
            find.ComboBox1->setCurrentIndex(find.ComboBox1->findText("车辆牌号"));
            find.ComboBox2->setCurrentIndex(find.ComboBox2->findText("相似"));
            find.TextEdit->setText("京A");
            find.DownButton->click();
            QTest::keyClick(find.ComboBox1, Qt::Key_F3);
        });
        QTest::keyClick(form, Qt::Key_F10);
        fixture_->StopDrivingDialogs();
        QCOMPARE(Plates(form), QStringList({"京A00001", "京A00002"}));
        // A banner shows the active find condition.
        QVERIFY(form->FindBanner->text().startsWith("查找条件："));
        QCOMPARE(form->Ordering(), QString(" ORDER BY CAR_ID"));
        QCOMPARE(fixture_->Messages.Texts(), QStringList({"共找到 2 个符合条件的纪录"}));

        // 全部数据 lifts the find within the category.
        fixture_->DriveDialogs([](QDialog& dialog) {
            if (AnswerOrdering(dialog, 2))
                return;
            auto& find = dynamic_cast<TQXFindForm&>(dialog);
            // 全部数据 must be offered while a find is active.
            QVERIFY(find.AllDataButton->isVisible());
            QTest::mouseClick(find.AllDataButton, Qt::LeftButton);
        });
        QTest::keyClick(form, Qt::Key_F10);
        fixture_->StopDrivingDialogs();
        // Lifting the find keeps the category, so the list is unchanged, but the banner is
        // cleared.
        QCOMPARE(Plates(form), QStringList({"京A00001", "京A00002"}));
        QCOMPARE(form->FindBanner->text(), QString());
        // Only the root shows the bus again.
        Select(form, {});
        QCOMPARE(Plates(form), QStringList({"京A00001", "京A00002", "京A00003"}));
    }

    // 所属部门 is found through the department picker: the department and
    // those below it.
    void findByDepartment()
    {
        AddVehicle("A1", "11", "B11", "京A00001");
        AddVehicle("A2", "1", "B1", "京A00002");
        AddVehicle("A3", "2", "B1", "京A00003");
        AddVehicle("A4", "2", "B2", "京A00004");
        TCarForm* form = Open();
        fixture_->DriveDialogs([](QDialog& dialog) {
            if (AnswerOrdering(dialog, 2))
                return;
            if (auto* picker = dynamic_cast<TSelectDeptForm*>(&dialog)) {
                TScreenFixture::Select(picker->QXTreeView, TScreenFixture::Node(picker->QXTreeView, {"车队"}));
                QTest::keyClick(picker, Qt::Key_F3);
                return;
            }
            auto& find = dynamic_cast<TQXFindForm&>(dialog);
            // For 所属部门 the value is picked through the department picker, which opens on Return in
            // DateEdit and puts the name back there.
            find.ComboBox1->setCurrentIndex(find.ComboBox1->findText("所属部门"));
            find.DateEdit->setFocus();
            QTest::keyClick(find.DateEdit, Qt::Key_Return);
            QCOMPARE(find.DateEdit->text(), QString("车队"));
            find.DownButton->click();
            QTest::keyClick(find.ComboBox1, Qt::Key_F3);
        });
        QTest::keyClick(form, Qt::Key_F10);
        fixture_->StopDrivingDialogs();
        // 车队 and the departments below it: B1 and B11 match, while B2 does not.
        QCOMPARE(Plates(form), QStringList({"京A00001", "京A00002", "京A00003"}));
    }

    // Closing the sort window at opening lists unsorted and asks again at
    // the next load.
    void orderingAskedAgain()
    {
        // Choice 0 rejects the sort window, leaving the list unsorted.
        TCarForm* form = Open(0);
        QCOMPARE(form->Ordering(), QString());
        // The next load asks again; choice 4 orders by model and then number.
        fixture_->DriveDialogs([](QDialog& dialog) { AnswerOrdering(dialog, 4); });
        Select(form, {"客车"});
        fixture_->StopDrivingDialogs();
        QCOMPARE(form->Ordering(), QString(" ORDER BY CAR_NAME,CAR_ORDER_ID"));
    }

    void printAndExport()
    {
        AddVehicle("A1", "11", "B11", "京A00001", "V1");
        AddVehicle("A2", "2", "B1", "京A00002", "V2");
        TCarForm* form = Open();
        QTest::keyClick(form, Qt::Key_F11);
        auto* preview = form->findChild<TPrevForm*>();
        QVERIFY(preview);
        TReport* report = preview->MarginReport();
        QCOMPARE(report->ReportTitle, QString("车辆资料报表"));
        // The page header contains the session company name set in AddMasterData.
        QVERIFY(report->HeaderTextsOnPage(0).contains("宏达运输"));
        QCOMPARE(report->CellText(0, 1, 1), QString("京A00002"));
        QCOMPARE(report->CellText(0, 1, 3), QString("客车"));
        QCOMPARE(report->CellText(0, 0, 4), QString("一分队"));
        QCOMPARE(report->DetailLinesOnPage(0), 34);
        // Exporting gives a single workbook whose file name starts with the report title and a
        // space.
        const QStringList files = fixture_->ExportWorkbooks(*preview);
        QCOMPARE(files.size(), 1);
        QVERIFY(QFileInfo(files.front()).fileName().startsWith("车辆资料报表 "));
        const TXlsxReader sheet(files.front());
        QStringList cells;
        // Columns A, B and M of the caption row and the first data row.
        for (const QString cell : {"A1", "B1", "M1", "A2", "B2", "M2"})
            cells << sheet.Cell(cell).Value;
        QCOMPARE(cells, QStringList({"车辆编号", "车辆牌号", "单位名称", "V1", "京A00001", "一分队"}));
        preview->close();
    }
};

QTEST_MAIN(TestCarForm)
#include "tst_carform.moc"
