/*
 * Qt Test cases that drive the vehicle picker, the vehicle view and the status-choice dialog
 * against a seeded database. Each test gets a fresh TScreenFixture in init, which also seeds one
 * company tree, one vehicle type and three vehicles, and drops it in cleanup. A dialog is
 * exercised by registering a callback with DriveDialogs before RunModal; the fixture calls it on
 * the shown dialog, and StopDrivingDialogs follows each run. Messages the forms raise collect in
 * the fixture's Messages and are compared afterwards.
 */
#include "CarFieldsPanel.h"
#include "QXComboBox.h"
#include "QXQuery.h"
#include "ScreenFixture.h"
#include "SelectCarForm.h"
#include "SelectCarShowForm.h"
#include "SetStatusForm.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <memory>

namespace {

// Inserts company B1 under G001, type 1 under G001, and three cars of that type in B1. Two plates
// start with 京A and one with 沪B, and the LIKE filters below rely on exactly those counts.
void AddVehicles()
{
    ExecSql(MainDatabaseName, "INSERT INTO SYS_COMPANY_TABLE(COMPANY_ID,PRIOR_ID,COMPANY_NAME,ORDER_ID) VALUES"
                              "('G001','G002','宏达运输',1),('B1','G001','车队',1)");
    ExecSql(MainDatabaseName,
            "INSERT INTO QX_CAR_TYPE_TABLE(CAR_TYPE_ID,PRIOR_ID,CAR_TYPE_NAME,ORDER_ID) VALUES('1','G001','货车',1)");
    ExecSql(MainDatabaseName,
            "INSERT INTO QX_CAR_TABLE(CAR_TYPE_ID,CAR_RECORD_ID,COMPANY_ID,CAR_ID,CAR_NAME,CAR_ORDER_ID) VALUES"
            "('1','A1','B1','京A00001','解放','V1'),('1','A2','B1','京A00002','东风','V2'),"
            "('1','A3','B1','沪B00003','宇通','V3')");
}

// Precondition: the panel's control for the field must be a QLineEdit, since static_cast does not
// check the type.
QString Shown(TCarFieldsPanel* panel, const QString& field)
{
    return static_cast<QLineEdit*>(panel->FieldControl(field))->text();
}

} // namespace

class TestVehiclePickers : public QObject
{
    Q_OBJECT

private:
    // Recreated for every test, so each test sees only the rows AddVehicles inserts and an empty
    // message list.
    std::unique_ptr<TScreenFixture> fixture_;

    // Runs the picker with `sql`, hands the shown picker to `drive`.
    int RunPicker(TSelectCarForm& picker, const QString& sql, const TParams& params,
                  std::function<void(TSelectCarForm&)> drive)
    {
        picker.SetStatement(sql, params);
        // The picker is found as a child of the shown frame, so the form is hosted inside a
        // QDialog rather than being the dialog itself. This differs from statusDialog, which casts
        // the dialog directly.
        fixture_->DriveDialogs([drive](QDialog& frame) { drive(*frame.findChild<TSelectCarForm*>()); });
        const int result = picker.RunModal();
        // Stopped once RunModal returns, so a later run in the same test is not driven by this
        // callback.
        fixture_->StopDrivingDialogs();
        return result;
    }

private Q_SLOTS:
    void init()
    {
        fixture_ = std::make_unique<TScreenFixture>();
        AddVehicles();
    }
    void cleanup() { fixture_.reset(); }

    // One match shows in the grid and the panel and is returned; the next
    // use shows the rows of the new statement.
    void pickerReturnsTheCurrentVehicle()
    {
        TSelectCarForm picker;
        const QString byPlate = "SELECT * FROM QX_CAR_TABLE WHERE CAR_ID LIKE :P ORDER BY CAR_ID";
        int rows = 0;
        // The filter %沪B% matches only A3, so the grid holds one row and the panel shows its model
        // and company. F3 then accepts it. COMPANY_NAME is readable although the statement selects
        // only QX_CAR_TABLE.
        QCOMPARE(RunPicker(picker, byPlate, {{"P", "%沪B%"}},
                           [&rows](TSelectCarForm& shown) {
                               QCOMPARE(shown.windowTitle(), QString("车辆选择窗口"));
                               QVERIFY(!shown.Button_add->isVisible());
                               rows = shown.Query->RecordCount();
                               QCOMPARE(Shown(shown.CarPanel, "CAR_NAME"), QString("宇通"));
                               QCOMPARE(Shown(shown.CarPanel, "COMPANY_NAME"), QString("车队"));
                               QTest::keyClick(&shown, Qt::Key_F3);
                           }),
                 int(QDialog::Accepted));
        QCOMPARE(rows, 1);
        QCOMPARE(picker.Query->FieldText("CAR_RECORD_ID"), QString("A3"));
        QCOMPARE(picker.Query->FieldText("COMPANY_NAME"), QString("车队"));

        // The same picker is reused with %京A%, which gives A1 and A2 in CAR_ID order. button_Last
        // moves to 京A00002 and F3 returns it. A count of 2 shows the earlier single-row result was
        // replaced.
        QCOMPARE(RunPicker(picker, byPlate, {{"P", "%京A%"}},
                           [](TSelectCarForm& shown) {
                               shown.button_Last->click();
                               QTest::keyClick(&shown, Qt::Key_F3);
                           }),
                 int(QDialog::Accepted));
        QCOMPARE(picker.Query->RecordCount(), 2);
        QCOMPARE(picker.Query->FieldText("CAR_ID"), QString("京A00002"));
        QVERIFY(fixture_->Messages.Messages().isEmpty());
    }

    void pickerNavigationAndEmptyList()
    {
        TSelectCarForm picker;
        // Prior on the first row and Next on the last each post one message, in that order. F12
        // then closes the dialog with Rejected.
        QCOMPARE(RunPicker(picker, "SELECT * FROM QX_CAR_TABLE ORDER BY CAR_ID", {},
                           [](TSelectCarForm& shown) {
                               shown.button_Prior->click();
                               shown.button_Last->click();
                               shown.button_Next->click();
                               QTest::keyClick(&shown, Qt::Key_F12);
                           }),
                 int(QDialog::Rejected));
        QCOMPARE(fixture_->Messages.Texts(), QStringList({"已到第一个纪录", "已到最后一个纪录"}));
        fixture_->Messages.Clear();

        bool stayedOpen = false;
        // No plate equals 无, so F3 on the empty list keeps the dialog open and posts a single
        // message. Only F12 closes it.
        QCOMPARE(RunPicker(picker, "SELECT * FROM QX_CAR_TABLE WHERE CAR_ID = :P", {{"P", "无"}},
                           [&stayedOpen](TSelectCarForm& shown) {
                               QTest::keyClick(&shown, Qt::Key_F3);
                               stayedOpen = shown.isVisible();
                               QTest::keyClick(&shown, Qt::Key_F12);
                           }),
                 int(QDialog::Rejected));
        QVERIFY(stayedOpen);
        QCOMPARE(fixture_->Messages.Texts(), QStringList({"没有车辆记录,不能选择"}));
    }

    void vehicleView_data()
    {
        QTest::addColumn<QString>("plate");
        QTest::addColumn<QString>("model");
        QTest::newRow("existing plate") << "京A00002" << "东风";
        // For a plate with no row, the panel shows an empty model.
        QTest::newRow("plate no longer there") << "京Z99999" << "";
    }

    void vehicleView()
    {
        QFETCH(QString, plate);
        QFETCH(QString, model);
        TSelectCarShowForm view;
        view.SetStatement("SELECT * FROM QX_CAR_TABLE WHERE CAR_ID = :P", {{"P", plate}});
        // The "-" sentinel tells a callback that never ran apart from an empty panel.
        QString shownModel = "-";
        fixture_->DriveDialogs([&shownModel, &view](QDialog&) {
            QCOMPARE(view.windowTitle(), QString("车辆资料显示窗口"));
            shownModel = Shown(view.CarPanel, "CAR_NAME");
            QTest::keyClick(&view, Qt::Key_F12);
        });
        QCOMPARE(view.RunModal(), int(QDialog::Rejected));
        fixture_->StopDrivingDialogs();
        QCOMPARE(shownModel, model);
        // The query is closed after RunModal returns, whether or not a row matched.
        QVERIFY(!view.Query->IsOpen());
    }

    // The dialog offers exactly the caller's items, none chosen at start.
    void statusDialog()
    {
        TSetStatusForm dialog;
        dialog.ComboBox1->addItems({"有效提醒", "作废提醒"});
        QStringList offered;
        fixture_->DriveDialogs([&offered](QDialog& shown) {
            auto& status = dynamic_cast<TSetStatusForm&>(shown);
            QCOMPARE(status.windowTitle(), QString("状态选择窗口"));
            for (int item = 0; item < status.ComboBox1->count(); ++item)
                offered << status.ComboBox1->itemText(item);
            // Nothing is chosen at the start, so the first ok keeps the dialog open and posts the
            // message checked at the end. Choosing index 1 then lets the second ok accept.
            QCOMPARE(status.ComboBox1->currentIndex(), -1);
            status.button_ok->click();
            QVERIFY(status.isVisible());
            status.ComboBox1->setCurrentIndex(1);
            status.button_ok->click();
        });
        QCOMPARE(dialog.RunModal(), int(QDialog::Accepted));
        fixture_->StopDrivingDialogs();
        QCOMPARE(offered, QStringList({"有效提醒", "作废提醒"}));
        QCOMPARE(dialog.Status(), QString("作废提醒"));
        QCOMPARE(fixture_->Messages.Texts(), QStringList({"必须选择状态"}));
    }
};

// QTEST_MAIN runs each private slot with init and cleanup around it. The moc include is needed
// because the Q_OBJECT class is defined in this .cpp file.
QTEST_MAIN(TestVehiclePickers)
#include "tst_vehiclepickers.moc"
