/*
 * Exercises the repair management screen through keys and buttons: entering repairs, derived
 * balances, approval with its ledger cost entry, locking of approved repairs, deletion guards,
 * ordering, row colours, find pickers, the payments button, printing and export. Each test gets a
 * fresh fixture and master data. Helpers insert repairs of 京A11111 under 大修 and ledger payments,
 * then read stored values with SQL that formats amounts to two decimals. Open goes through the
 * menu with a sort choice, and Select picks a category node, which fills the query. EnterPlate
 * installs a picker handler and stops it afterwards, so dialogs shown later are not sent to it.
 */
#include "CarRepairForm.h"
#include "FileRoutines.h"
#include "FindFormDialog.h"
#include "FindPick.h"
#include "PrevForm.h"
#include "QXDBComboEdit.h"
#include "QXNDBGrid.h"
#include "QXQuery.h"
#include "QXTreeView.h"
#include "MoneyItemOwner.h"
#include "MoneyRoutines.h"
#include "RepairCostEntry.h"
#include "Report.h"
#include "ScreenFixture.h"
#include "SelectCarForm.h"
#include "SelectItemForm.h"
#include "SelectRepairTypeForm.h"
#include "Session.h"
#include "TestKeys.h"
#include "TestSql.h"
#include "XlsxReader.h"

#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyleOptionViewItem>
#include <QTest>
#include <QToolButton>
#include <memory>

namespace {

// 宏达运输 with 车队; the repair categories 发动机 (with 大修 below it) and
// 轮胎; two vehicles of 车队.
void AddMasterData()
{
    // The company tree has a root, 宏达运输, with the single department B1 beneath it.
    ExecSql(MainDatabaseName, "INSERT INTO SYS_COMPANY_TABLE(COMPANY_ID,PRIOR_ID,COMPANY_NAME,ORDER_ID) VALUES"
                              "('G001','G002','宏达运输',1),('B1','G001','车队',1)");
    SessionCompanyName = "宏达运输";
    // R11 (大修) sits under R1, so selecting 发动机 also lists the repairs that AddRepair files under
    // R11.
    ExecSql(MainDatabaseName, "INSERT INTO QX_REPAIR_TYPE_TABLE(REPAIR_TYPE_ID,PRIOR_ID,REPAIR_TYPE_NAME,ORDER_ID) "
                              "VALUES('R1','G001','发动机',1),('R11','R1','大修',1),('R2','G001','轮胎',2)");
    // Both vehicles belong to B1, so a repair's department is B1 whichever vehicle is picked.
    ExecSql(MainDatabaseName, "INSERT INTO QX_CAR_TABLE(CAR_TYPE_ID,CAR_RECORD_ID,COMPANY_ID,CAR_ID,CAR_NAME) VALUES"
                              "('1','V1','B1','京A11111','解放'),('1','V2','B1','京B22222','东风')");
}

// A repair of 京A11111 under 大修: materials 120, labour 80, nothing paid.
void AddRepair(const QString& id, const QString& number, const QString& status = "未审核")
{
    ExecSql(MainDatabaseName,
            "INSERT INTO QX_CAR_REPAIR_TABLE(CAR_REPAIR_ID,REPAIR_TYPE_ID,CAR_RECORD_ID,REPAIR_ID,COMPANY_ID,"
            "CAR_REPAIR_DATE,CAR_REPAIR_PLACE,CAR_REPAIR_PART,CAR_HARDWARE_MONEY,CAR_SERVER_MONEY,"
            "CAR_REPAIR_MONEY,CAR_REPAIR_PAY_MONEY,CAR_REPAIR_OWE_MONEY,STATUS) "
            "VALUES(:I,'R11','V1',:N,'B1','2026-07-01','修理厂','发动机',120,80,200,0,200,:S)",
            {{"I", id}, {"N", number}, {"S", status}});
}

// The record id is "B9" plus the repair id, kept apart from the repair id that the cost entry uses
// as its MONEY_RECORD_ID.
void AddPayment(const QString& repairId, double amount)
{
    ExecSql(MainDatabaseName,
            "INSERT INTO QX_INTO_OUT_MONEY_TABLE(MONEY_RECORD_ID,CAR_WORK_ID,MONEY_TYPE,MONEY_OUT_NUMBER,STATUS) "
            "VALUES(:M,:I,'支出',:A,'未审核')",
            {{"M", "B9" + repairId}, {"I", repairId}, {"A", amount}});
}

// The expression is pasted into the SELECT text as it stands, and the row is found by its repair
// number.
QString Stored(const QString& expression, const QString& number)
{
    return QueryString(MainDatabaseName, "SELECT " + expression + " FROM QX_CAR_REPAIR_TABLE WHERE REPAIR_ID = :N",
                       {{"N", number}});
}

// The cost entry of a repair: how many there are, and the amount and status
// of the one there is.
QString CostEntry(const QString& repairId)
{
    // Counts every ledger row carrying the repair's id, then appends amount and status for the row
    // whose owner is also that id. "1:150.00已审核" is a proper entry. "1:" means the id is taken by
    // another repair's row, and "0:" means there is no row at all.
    const int count = TScreenFixture::Count("SELECT COUNT(*) FROM QX_INTO_OUT_MONEY_TABLE WHERE MONEY_RECORD_ID = :I",
                                            {{"I", repairId}});
    return QString::number(count) + ":"
           + QueryString(MainDatabaseName,
                         "SELECT " + TTestSql::TwoDecimals("MONEY_OUT_NUMBER") + " || STATUS FROM QX_INTO_OUT_MONEY_TABLE "
                         "WHERE MONEY_RECORD_ID = :I AND CAR_WORK_ID = :I",
                         {{"I", repairId}});
}

// Reads the field from every row of the screen's query, and gives an empty list while the query is
// closed.
QStringList Column(TCarRepairForm* form, const QString& field)
{
    QStringList values;
    const int index = form->Query->Model()->FieldIndex(field);
    for (int row = 0; form->Query->IsOpen() && row < form->Query->RecordCount(); ++row)
        values << form->Query->Model()->Value(row, index).toString();
    return values;
}

} // namespace

class TestCarRepairForm : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TScreenFixture> fixture_;

    // Opens the screen through the menu with the sort choice `order`,
    // closing the find dialog it shows.
    TCarRepairForm* Open(int order = 0)
    {
        return fixture_->OpenSorted<TCarRepairForm>("车辆维修资料管理", order);
    }

    static void Select(TCarRepairForm* form, const QStringList& path)
    {
        // The path lists node texts from the top, such as {"发动机", "大修"}.
        TScreenFixture::Select(form->QXTreeView, TScreenFixture::Node(form->QXTreeView, path));
    }

    static QLineEdit* Edit(TCarRepairForm* form, const QString& field)
    {
        return qobject_cast<QLineEdit*>(form->FieldControl(field));
    }

    // The field's text selected and typed over (or deleted), as the
    // operator does.
    static void TypeOver(QLineEdit* edit, const QString& text)
    {
        // Ctrl+A and Backspace clear the field first. An empty text therefore leaves the field
        // empty, which the "labour emptied" row uses.
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(edit, Qt::Key_Backspace);
        TypeText(edit, text);
    }

    // A plate typed and confirmed with Enter; the vehicle picker is always
    // shown and its first vehicle taken. Returns how many it listed.
    int EnterPlate(TCarRepairForm* form, const QString& plate)
    {
        int listed = 0;
        // The picker is looked up inside the dialog. Its row count is recorded before F3 takes the
        // first vehicle.
        fixture_->DriveDialogs([&listed](QDialog& dialog) {
            auto& picker = *dialog.findChild<TSelectCarForm*>();
            listed = picker.Query->RecordCount();
            QTest::keyClick(&picker, Qt::Key_F3);
        });
        auto* edit = static_cast<TQXDBComboEdit*>(form->FieldControl("CAR_ID"));
        TypeText(edit, plate);
        // Enter confirms the plate and opens the picker, even when only one vehicle matches.
        QTest::keyClick(edit, Qt::Key_Return);
        // Stopping the handler keeps it from answering dialogs shown later.
        fixture_->StopDrivingDialogs();
        return listed;
    }

private Q_SLOTS:
    void init()
    {
        fixture_ = std::make_unique<TScreenFixture>();
        AddMasterData();
    }
    void cleanup() { fixture_.reset(); }

    // A new repair by keyboard: the plate confirmed with Enter shows the
    // picker even for its single match; the vehicle brings its department,
    // the costs their total.
    void repairByKeyboard()
    {
        TCarRepairForm* form = Open();
        QVERIFY(form);
        QCOMPARE(form->windowTitle(), QString("车辆维修资料管理窗口"));
        Select(form, {"发动机", "大修"});
        // F5 starts a repair under the selected 大修 node.
        QTest::keyClick(form, Qt::Key_F5);
        TypeText(Edit(form, "REPAIR_ID"), "W1");
        // Only 京B22222 contains "B2", so the picker lists exactly one vehicle.
        QCOMPARE(EnterPlate(form, "B2"), 1);
        TypeText(Edit(form, "CAR_REPAIR_PART"), "刹车");
        TypeText(Edit(form, "CAR_HARDWARE_MONEY"), "120.5");
        TypeText(Edit(form, "CAR_SERVER_MONEY"), "80");
        QTest::keyClick(form, Qt::Key_F8);
        QCOMPARE(fixture_->Messages.Texts(), QStringList());
        // The vehicle brings V2 and its department B1, and the node gives R11. The total is 120.5
        // + 80 = 200.50, all of it owed, and the repair is stored unapproved.
        QCOMPARE(Stored("CAR_RECORD_ID || COMPANY_ID || REPAIR_TYPE_ID || STATUS || CAR_REPAIR_DATE || '|' || "
                            + TTestSql::TwoDecimals("CAR_REPAIR_MONEY") + " || '|' || "
                            + TTestSql::TwoDecimals("CAR_REPAIR_OWE_MONEY") + " || CREATE_NAME",
                        "W1"),
                 QString("V2B1R11未审核2026-07-03|200.50|200.50王经理"));
        // The generated record id is "B" followed by 12 digits.
        QVERIFY(QRegularExpression("^B\\d{12}$").match(Stored("CAR_REPAIR_ID", "W1")).hasMatch());
        QCOMPARE(form->Query->FieldText("REPAIR_TYPE_NAME"), QString("大修"));
    }

    // 合计费用 is materials plus labour whenever a cost is typed; 未付金额
    // follows it minus what was paid. Neither balance can be typed.
    void amounts_data()
    {
        QTest::addColumn<QString>("hardware");
        QTest::addColumn<QString>("labour");
        QTest::addColumn<QString>("stored"); // total|paid|owed
        // The repair has 50 paid.
        QTest::newRow("both costs") << "120.5" << "80" << "200.50|50.00|150.50";
        // 120.5 + 0 = 120.50, so owed is 70.50.
        QTest::newRow("labour emptied") << "120.5" << "" << "120.50|50.00|70.50";
        // 0.005 + 1.333 = 1.338, stored as 1.34, so owed is 1.34 − 50 = −48.66.
        QTest::newRow("rounded") << "0.005" << "1.333" << "1.34|50.00|-48.66";
        // A total of 30 falls below the 50 paid, so owed goes negative to −20.00.
        QTest::newRow("below the paid amount") << "10" << "20" << "30.00|50.00|-20.00";
    }
    void amounts()
    {
        QFETCH(QString, hardware);
        QFETCH(QString, labour);
        QFETCH(QString, stored);
        AddRepair("B1", "W1");
        AddPayment("B1", 50);
        // The stored balance is brought in line with the 50 paid in the ledger.
        ExecSql(MainDatabaseName, "UPDATE QX_CAR_REPAIR_TABLE SET CAR_REPAIR_PAY_MONEY = 50, CAR_REPAIR_OWE_MONEY = 150");
        TCarRepairForm* form = Open();
        Select(form, {"发动机"});
        QTest::keyClick(form, Qt::Key_F6);
        QCOMPARE(form->Query->State(), TQXQuery::Edit);
        // The three balances are read-only and take no focus, so they change only through the
        // costs.
        for (const QString field : {"CAR_REPAIR_MONEY", "CAR_REPAIR_PAY_MONEY", "CAR_REPAIR_OWE_MONEY"}) {
            QVERIFY2(Edit(form, field)->isReadOnly(), qPrintable(field));
            QCOMPARE(Edit(form, field)->focusPolicy(), Qt::NoFocus);
        }
        TypeOver(Edit(form, "CAR_HARDWARE_MONEY"), hardware);
        TypeOver(Edit(form, "CAR_SERVER_MONEY"), labour);
        QTest::keyClick(form, Qt::Key_F8);
        QCOMPARE(fixture_->Messages.Texts(), QStringList());
        QCOMPARE(Stored(TTestSql::TwoDecimals("CAR_REPAIR_MONEY") + " || '|' || "
                            + TTestSql::TwoDecimals("CAR_REPAIR_PAY_MONEY") + " || '|' || "
                            + TTestSql::TwoDecimals("CAR_REPAIR_OWE_MONEY"),
                        "W1"),
                 stored);
    }

    // 审核 writes the repair's cost entry with what is owed; 重置 and 审核
    // again rewrite that one entry, never a second.
    void approvalWritesOneCostEntry()
    {
        AddRepair("B1", "W1");
        AddPayment("B1", 50);
        TCarRepairForm* form = Open();
        Select(form, {"发动机"});
        QCOMPARE(form->button_check->text(), QString("审核"));
        form->button_check->click();
        // Approval stores the status, the approving user and the working date.
        QCOMPARE(Stored("STATUS || VERIFY_NAME || VERIFY_DATE", "W1"), QString("已审核王经理2026-07-03"));
        QCOMPARE(form->button_check->text(), QString("重置"));
        // The entry's amount is what is owed: 200 − 50 = 150.
        QCOMPARE(CostEntry("B1"), QString("1:150.00已审核"));
        form->button_check->click();
        QCOMPARE(CostEntry("B1"), QString("1:150.00未审核"));
        form->button_check->click();
        QCOMPARE(CostEntry("B1"), QString("1:150.00已审核"));
        // The ledger holds exactly two rows: the payment and the single cost entry.
        QCOMPARE(TScreenFixture::Count("SELECT COUNT(*) FROM QX_INTO_OUT_MONEY_TABLE"), 2);
        QCOMPARE(fixture_->Messages.Texts(), QStringList());
    }

    // 审核 writes the status and the cost entry in one transaction: when the
    // entry cannot be written (its id is another repair's payment, or the
    // category cannot be made), the repair stays as it was. The category
    // made for the entries is found by its id, whatever it is called now.
    void approvalAndCostEntryGoTogether_data()
    {
        QTest::addColumn<QString>("obstacle");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QStringList>("messages");
        QTest::newRow("entry written") << "" << "已审核" << QStringList();
        QTest::newRow("category renamed") << "rename" << "已审核" << QStringList();
        QTest::newRow("id taken by a payment") << "payment" << "未审核"
                                               << QStringList{"维修费用帐款记录写入过程发生错误"};
        QTest::newRow("category cannot be made") << "trigger" << "未审核"
                                                 << QStringList{"维修费用帐款记录写入过程发生错误"};
    }
    void approvalAndCostEntryGoTogether()
    {
        QFETCH(QString, obstacle);
        QFETCH(QString, status);
        QFETCH(QStringList, messages);
        AddRepair("B1", "W1");
        // B2 is moved to R2 and its entry written directly, which makes the money category.
        // Renaming that category afterwards means B1's entry must find it by id, not by name.
        if (obstacle == "rename") { // a repair of 轮胎 approved before
            AddRepair("B2", "W2");
            ExecSql(MainDatabaseName, "UPDATE QX_CAR_REPAIR_TABLE SET REPAIR_TYPE_ID = 'R2' WHERE CAR_REPAIR_ID = 'B2'");
            QVERIFY(TRepairCostEntry::Write(MainDatabaseName, "B2"));
            ExecSql(MainDatabaseName, "UPDATE QX_MONEY_INTO_OUT_TYPE_TABLE SET MONEY_TYPE_NAME = '修理费'");
        } else if (obstacle == "payment") {
            // A payment of repair B7 already uses record id B1, so B1's cost entry cannot be
            // written.
            ExecSql(MainDatabaseName, "INSERT INTO QX_INTO_OUT_MONEY_TABLE(MONEY_RECORD_ID,CAR_WORK_ID,MONEY_TYPE,"
                                      "MONEY_OUT_NUMBER) VALUES('B1','B7','支出',30)");
        } else if (obstacle == "trigger") {
            // A trigger refuses inserts into the category table, so the category for the entry
            // cannot be made.
            QVERIFY(TTestSql::RefuseChanges("NO_CATEGORY", "INSERT", "QX_MONEY_INTO_OUT_TYPE_TABLE"));
        }
        TCarRepairForm* form = Open();
        Select(form, {"发动机"});
        QCOMPARE(form->Query->RecordCount(), 1);
        form->button_check->click();
        QCOMPARE(fixture_->Messages.Texts(), messages);
        QCOMPARE(Stored("STATUS", "W1"), status);
        QCOMPARE(form->Query->FieldText("STATUS"), status);
        QCOMPARE(form->button_check->text(), QString(status == "已审核" ? "重置" : "审核"));
        // When approved, the entry holds the full 200. When refused, there is either no row or
        // only the other repair's row, which has no amount for B1.
        QCOMPARE(CostEntry("B1"), QString(status == "已审核" ? "1:200.00已审核" : obstacle == "payment" ? "1:" : "0:"));
        // A refused approval leaves no category behind, while the rename case reuses its one
        // category.
        QCOMPARE(TScreenFixture::Count("SELECT COUNT(*) FROM QX_MONEY_INTO_OUT_TYPE_TABLE"),
                 status == "已审核" ? 1 : 0);
        // In the rename case, both entries point at the same money category id.
        if (obstacle == "rename")
            QCOMPARE(QueryString(MainDatabaseName, "SELECT MONEY_TYPE_ID FROM QX_INTO_OUT_MONEY_TABLE WHERE "
                                                   "MONEY_RECORD_ID = 'B1'"),
                     QueryString(MainDatabaseName, "SELECT MONEY_TYPE_ID FROM QX_INTO_OUT_MONEY_TABLE WHERE "
                                                   "MONEY_RECORD_ID = 'B2'"));
    }

    // A save writes the paid and owed amounts of the repair's payments as
    // they are stored, not the ones the screen read: a payment deleted in
    // the ledger meanwhile stays deleted from the balance. (A server refuses
    // the save instead, the row having been changed since it was read.)
    void saveKeepsTheBalanceOfThePayments()
    {
        AddRepair("B1", "W1");
        AddPayment("B1", 50);
        // StoreBalance writes paid 50 and owed 150 before the screen reads the repair.
        QVERIFY(TMoneyItemOwner::Repair().StoreBalance(MainDatabaseName, "B1"));
        TCarRepairForm* form = Open();
        Select(form, {"发动机"});
        QCOMPARE(form->Query->FieldText("CAR_REPAIR_PAY_MONEY"), QString("50"));
        // The ledger deletes the payment and writes the repair's balance.
        ExecSql(MainDatabaseName, "DELETE FROM QX_INTO_OUT_MONEY_TABLE");
        // The payment is removed and the balance rewritten to 0 paid and 200 owed, while the
        // screen still holds 50 and 150.
        QVERIFY(TMoneyItemOwner::Repair().StoreBalance(MainDatabaseName, "B1"));
        QTest::keyClick(form, Qt::Key_F6);
        TypeText(Edit(form, "NOTE"), "换机油");
        QTest::keyClick(form, Qt::Key_F8);
        const QString balance = Stored(TTestSql::TwoDecimals("CAR_REPAIR_PAY_MONEY") + " || '|' || "
                                           + TTestSql::TwoDecimals("CAR_REPAIR_OWE_MONEY"),
                                       "W1");
        // Either way, the stored balance stays at the ledger's 0 and 200.
        QCOMPARE(balance, QString("0.00|200.00"));
        // On a server engine the save is refused because the row changed, and F9 then cancels the
        // edit.
        if (TDatabaseEngine::IsServer(MainDatabaseName)) {
            QCOMPARE(fixture_->Messages.Texts(), QStringList({TDatabaseEngine::RecordChangedMessage()}));
            QTest::keyClick(form, Qt::Key_F9);
            return;
        }
        QCOMPARE(fixture_->Messages.Texts(), QStringList());
        QCOMPARE(Stored("NOTE", "W1"), QString("换机油"));
        // On a file engine the note is saved, and the row shows the ledger's owed amount.
        QCOMPARE(MoneyToNumber(form->Query->FieldText("CAR_REPAIR_OWE_MONEY")), 200.0);
    }

    // A saved change of the cost moves the cost entry along.
    void savedChangeRefreshesCostEntry()
    {
        AddRepair("B1", "W1");
        TCarRepairForm* form = Open();
        Select(form, {"发动机"});
        // Approving and resetting leaves an unapproved entry of 200 to be updated.
        form->button_check->click();
        form->button_check->click();
        QCOMPARE(CostEntry("B1"), QString("1:200.00未审核"));
        QTest::keyClick(form, Qt::Key_F6);
        // Materials of 220 plus labour of 80 move the entry to 300, and it stays unapproved.
        TypeOver(Edit(form, "CAR_HARDWARE_MONEY"), "220");
        QTest::keyClick(form, Qt::Key_F8);
        QCOMPARE(fixture_->Messages.Texts(), QStringList());
        QCOMPARE(CostEntry("B1"), QString("1:300.00未审核"));
    }

    // An approved repair can be neither edited, deleted nor moved; 重置
    // allows all three again.
    void approvedRepairIsLocked()
    {
        AddRepair("B1", "W1");
        TCarRepairForm* form = Open();
        Select(form, {"发动机"});
        form->button_check->click();
        // F6 on an approved repair leaves the query in browse.
        QTest::keyClick(form, Qt::Key_F6);
        QCOMPARE(form->Query->State(), TQXQuery::Browse);
        fixture_->Messages.Answer(true);
        // The confirmed delete is refused, so the repair remains.
        QTest::keyClick(form, Qt::Key_F7);
        QCOMPARE(TScreenFixture::Count("SELECT COUNT(*) FROM QX_CAR_REPAIR_TABLE"), 1);
        form->Button_Other->click();
        const QStringList texts = fixture_->Messages.Texts();
        // The three messages are the edit refusal, the delete refusal and the move refusal, with
        // the move's last.
        QCOMPARE(texts.size(), 3); // the two status refusals and the move's
        QCOMPARE(texts.last(), QString("状态是\"已审核\"的记录不能移动"));
        fixture_->Messages.Clear();

        form->button_check->click();
        QCOMPARE(form->button_check->text(), QString("审核"));
        // The move opens the category picker; the handler checks its title and takes 轮胎.
        fixture_->DriveDialogs([](QDialog& dialog) {
            auto& picker = dynamic_cast<TSelectRepairTypeForm&>(dialog);
            QCOMPARE(picker.windowTitle(), QString("车辆维修类别选择窗口"));
            TScreenFixture::Select(picker.QXTreeView, TScreenFixture::Node(picker.QXTreeView, {"轮胎"}));
            QTest::keyClick(&picker, Qt::Key_F3);
        });
        form->Button_Other->click();
        fixture_->StopDrivingDialogs();
        // The reset repair now sits under R2, still unapproved.
        QCOMPARE(Stored("REPAIR_TYPE_ID || STATUS", "W1"), QString("R2未审核"));
        QTest::keyClick(form, Qt::Key_F6);
        QCOMPARE(form->Query->State(), TQXQuery::Edit);
        // F9 cancels the edit started by F6, before the delete is tried.
        QTest::keyClick(form, Qt::Key_F9);
        fixture_->Messages.Answer(true);
        QTest::keyClick(form, Qt::Key_F7);
        QCOMPARE(TScreenFixture::Count("SELECT COUNT(*) FROM QX_CAR_REPAIR_TABLE"), 0);
        QCOMPARE(fixture_->Messages.Texts(), QStringList({"请确认是否删除"}));
    }

    // A payment keeps its repair; the cost entry is no payment and goes
    // with the repair. A payment of another repair whose own id happens to
    // be this repair's id is not this repair's and stays.
    void deleteRepair_data()
    {
        QTest::addColumn<bool>("paid");
        QTest::addColumn<bool>("otherPayment");
        QTest::addColumn<int>("repairsLeft");
        QTest::addColumn<int>("ledgerRowsLeft");
        // With a payment, the repair stays along with both ledger rows (payment and cost entry).
        // With only the cost entry, both go. With another repair's payment, the repair goes and
        // that payment stays.
        QTest::newRow("with a payment") << true << false << 1 << 2;
        QTest::newRow("cost entry only") << false << false << 0 << 0;
        QTest::newRow("another repair's payment of the same id") << false << true << 0 << 1;
    }
    void deleteRepair()
    {
        QFETCH(bool, paid);
        QFETCH(bool, otherPayment);
        QFETCH(int, repairsLeft);
        QFETCH(int, ledgerRowsLeft);
        AddRepair("B1", "W1");
        if (paid)
            AddPayment("B1", 50);
        TCarRepairForm* form = Open();
        Select(form, {"发动机"});
        // Approving and resetting gives the repair a cost entry while leaving it deletable.
        form->button_check->click();
        form->button_check->click();
        QVERIFY(CostEntry("B1").startsWith("1:"));
        if (otherPayment) { // no entry of its own, but a payment of repair B7 with its id
            // The cost entry is swapped for B7's payment, which reuses record id B1.
            ExecSql(MainDatabaseName, "DELETE FROM QX_INTO_OUT_MONEY_TABLE");
            ExecSql(MainDatabaseName, "INSERT INTO QX_INTO_OUT_MONEY_TABLE(MONEY_RECORD_ID,CAR_WORK_ID,MONEY_TYPE,"
                                      "MONEY_OUT_NUMBER) VALUES('B1','B7','支出',30)");
        }
        fixture_->Messages.Answer(true);
        QTest::keyClick(form, Qt::Key_F7);
        QStringList messages{"请确认是否删除"};
        if (paid)
            messages << "有该车辆维修保养的付款记录,该车辆维修保养记录不能删除";
        QCOMPARE(fixture_->Messages.Texts(), messages);
        QCOMPARE(TScreenFixture::Count("SELECT COUNT(*) FROM QX_CAR_REPAIR_TABLE"), repairsLeft);
        QCOMPARE(TScreenFixture::Count("SELECT COUNT(*) FROM QX_INTO_OUT_MONEY_TABLE"), ledgerRowsLeft);
        // The screen's list drops the repair exactly when the table does.
        QCOMPARE(form->Query->RecordCount(), repairsLeft);
        if (otherPayment)
            QCOMPARE(QueryString(MainDatabaseName, "SELECT CAR_WORK_ID FROM QX_INTO_OUT_MONEY_TABLE"), QString("B7"));
    }

    // "按合计金额排序": the largest total first, ties by plate.
    void orderByTotal()
    {
        AddRepair("B1", "W1");
        AddRepair("B2", "W2");
        AddRepair("B3", "W3");
        // B2 and B3 both total 500, but B2 moves to V2. The tie is broken by plate, 京A11111 before
        // 京B22222, and B1's 200 comes last.
        ExecSql(MainDatabaseName, "UPDATE QX_CAR_REPAIR_TABLE SET CAR_REPAIR_MONEY = 500, CAR_RECORD_ID = 'V2' "
                                  "WHERE CAR_REPAIR_ID = 'B2'");
        ExecSql(MainDatabaseName, "UPDATE QX_CAR_REPAIR_TABLE SET CAR_REPAIR_MONEY = 500 WHERE CAR_REPAIR_ID = 'B3'");
        // Sort choice 4 is the total ordering.
        TCarRepairForm* form = Open(4);
        Select(form, {"发动机"});
        QCOMPARE(Column(form, "REPAIR_ID"), QStringList({"W3", "W2", "W1"}));
    }

    // Only repairs not yet approved are marked, whatever is owed.
    void rowColours_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QColor>("background");
        QTest::addColumn<QColor>("selectedText");
        QTest::newRow("not approved") << "未审核" << QColor(152, 252, 224) << QColor(5, 175, 129);
        // An invalid QColor stands for no background at all.
        QTest::newRow("approved, owed") << "已审核" << QColor() << QColor();
    }
    void rowColours()
    {
        QFETCH(QString, status);
        QFETCH(QColor, background);
        QFETCH(QColor, selectedText);
        AddRepair("B1", "W1", status);
        AddRepair("B2", "W2", status);
        TCarRepairForm* form = Open();
        Select(form, {"发动机"});
        // Row 0 is made current, so it gets the selection style and row 1 the plain one.
        form->Query->MoveTo(0);
        QStyleOptionViewItem other;
        form->DBGrid1->OnApplyCellAttr("REPAIR_ID", other, 1);
        QStyleOptionViewItem selected;
        form->DBGrid1->OnApplyCellAttr("REPAIR_ID", selected, 0);
        // NoBrush is mapped to an invalid colour so that it can be compared with the data column.
        QCOMPARE(other.backgroundBrush.style() == Qt::NoBrush ? QColor() : other.backgroundBrush.color(), background);
        QCOMPARE(selected.backgroundBrush.style(), Qt::NoBrush);
        if (selectedText.isValid())
            QCOMPARE(selected.palette.color(QPalette::Text), selectedText);
    }

    // A new repair needs a category: none chosen, the root chosen, none in
    // the system.
    void addNeedsACategory()
    {
        TCarRepairForm* form = Open();
        // The first F5 is tried with the root node selected.
        Select(form, {});
        QTest::keyClick(form, Qt::Key_F5);
        // The second F5 is tried with nothing selected.
        form->QXTreeView->clearSelection();
        QTest::keyClick(form, Qt::Key_F5);
        // With the categories deleted, the screen is reopened and the third F5 is tried with none
        // in the system.
        ExecSql(MainDatabaseName, "DELETE FROM QX_REPAIR_TYPE_TABLE");
        form->close();
        TScreenFixture::Settle();
        form = Open();
        QTest::keyClick(form, Qt::Key_F5);
        QCOMPARE(fixture_->Messages.Texts(),
                 QStringList({"必须选择一个维修类别节点", "必须选择一个维修别节点",
                              "请先打开基本数据录入编辑菜单下的车辆维修类别录入编辑窗口，录入车辆类别资料"}));
        // None of the three attempts may leave the query in insert.
        QVERIFY(form->Query->State() != TQXQuery::Insert);
    }

    // Save refuses a taken repair number and a repair without its part.
    void saveChecks_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("part");
        QTest::addColumn<QString>("message");
        QTest::newRow("number taken") << "W1" << "刹车" << "已有此维修编号,维修编号重复";
        QTest::newRow("no part") << "W2" << "" << "维修部位必须有一个值";
    }
    void saveChecks()
    {
        QFETCH(QString, number);
        QFETCH(QString, part);
        QFETCH(QString, message);
        AddRepair("B1", "W1");
        TCarRepairForm* form = Open();
        Select(form, {"发动机", "大修"});
        QTest::keyClick(form, Qt::Key_F5);
        TypeText(Edit(form, "REPAIR_ID"), number);
        // "A111" matches only 京A11111, which the picker then takes.
        EnterPlate(form, "A111");
        if (!part.isEmpty())
            TypeText(Edit(form, "CAR_REPAIR_PART"), part);
        QTest::keyClick(form, Qt::Key_F8);
        QCOMPARE(fixture_->Messages.Texts(), QStringList({message}));
        // The refused row stays in insert, and only the existing repair is stored.
        QCOMPARE(form->Query->State(), TQXQuery::Insert);
        QCOMPARE(TScreenFixture::Count("SELECT COUNT(*) FROM QX_CAR_REPAIR_TABLE"), 1);
        // F9 cancels the refused insert.
        QTest::keyClick(form, Qt::Key_F9);
    }

    // The find dialog's picker requests open the picker of their field.
    void findPickers_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("picker");
        QTest::newRow("部门名称") << "COMPANY_NAME" << "TSelectDeptForm";
        QTest::newRow("维修类别") << "REPAIR_TYPE_NAME" << "TSelectRepairTypeForm";
        QTest::newRow("车辆类别") << "CAR_TYPE_NAME" << "TSelectCarTypeForm";
        QTest::newRow("经办人员") << "EMPLOYEE_NAME" << "TSelectEmployeeForm";
        QTest::newRow("帐款类别") << "MONEY_TYPE_NAME" << "TSelectMoneyTypeForm";
        QTest::newRow("维修地点") << "CAR_REPAIR_PLACE" << "TSelectForm";
        QTest::newRow("维修部位") << "CAR_REPAIR_PART" << "TSelectForm";
    }
    void findPickers()
    {
        QFETCH(QString, field);
        QFETCH(QString, picker);
        // The place and part tables are seeded with one row each before the find pickers are
        // tried.
        ExecSql(MainDatabaseName, "INSERT INTO QX_CAR_REPAIR_PLACE_TABLE(CAR_REPAIR_PLACE) VALUES('修理厂')");
        ExecSql(MainDatabaseName, "INSERT INTO QX_CAR_REPAIR_PART_TABLE(CAR_REPAIR_PART) VALUES('发动机')");
        TCarRepairForm* form = Open();
        QString shown;
        // The handler records the dialog's class name and rejects it.
        fixture_->DriveDialogs([&shown](QDialog& dialog) {
            shown = dialog.metaObject()->className();
            dialog.reject();
        });
        TFindPick pick;
        // The rejected picker makes PopupWindow return false.
        QVERIFY(!form->FindFormDialog->PopupWindow(TFieldsData{.FieldName = field}, pick));
        fixture_->StopDrivingDialogs();
        QCOMPARE(shown, picker);
    }

    // 付款资料 needs a repair; the payments are shown for the current one.
    void paymentsOfTheCurrentRepair()
    {
        AddRepair("B1", "W1");
        TCarRepairForm* form = Open();
        QStringList shown;
        // Replacing ShowMoneyItems records which repair was current. The button must be disabled
        // while it runs and enabled again afterwards.
        form->ShowMoneyItems = [&shown](TCarRepairForm& screen) {
            QVERIFY(!screen.MoneyButton->isEnabled());
            shown << screen.Query->FieldText("CAR_REPAIR_ID");
        };
        form->MoneyButton->click();
        // With no category chosen there is no current repair, so the button refuses.
        QCOMPARE(fixture_->Messages.Texts(), QStringList({"没有车辆工作纪录，不能有收款纪录"}));
        Select(form, {"发动机"});
        form->MoneyButton->click();
        QCOMPARE(shown, QStringList({"B1"}));
        QVERIFY(form->MoneyButton->isEnabled());
    }

    // The printed list: long places wrapped in the smaller font, three
    // totals, at least 23 lines; the export ends with the totals row.
    void printAndExport()
    {
        AddRepair("B1", "W1");
        AddRepair("B2", "W2");
        AddPayment("B1", 50);
        // B1 has 50 paid and 150 owed, while B2 owes all of its 200, making 350 owed in total.
        ExecSql(MainDatabaseName, "UPDATE QX_CAR_REPAIR_TABLE SET CAR_REPAIR_PAY_MONEY = 50, "
                                  "CAR_REPAIR_OWE_MONEY = 150 WHERE CAR_REPAIR_ID = 'B1'");
        // A place of 40 bytes is wrapped and printed smaller, one of 28 is not.
        ExecSql(MainDatabaseName, "UPDATE QX_CAR_REPAIR_TABLE SET CAR_REPAIR_PLACE = :P WHERE CAR_REPAIR_ID = 'B1'",
                {{"P", QString(20, QChar(0x5382))}});
        // B2 gets a later repair date, and the checks expect it on the second detail line.
        ExecSql(MainDatabaseName, "UPDATE QX_CAR_REPAIR_TABLE SET CAR_REPAIR_PLACE = :P, CAR_REPAIR_DATE = '2026-07-02' "
                                  "WHERE CAR_REPAIR_ID = 'B2'",
                {{"P", QString(14, QChar(0x5382))}});
        TCarRepairForm* form = Open();
        Select(form, {"发动机"});
        QTest::keyClick(form, Qt::Key_F11);
        auto* preview = form->findChild<TPrevForm*>();
        QVERIFY(preview);
        TReport* report = preview->MarginReport();
        QCOMPARE(report->ReportTitle, QString("车辆维修资料"));
        QCOMPARE(report->CellText(0, 0, 1), QString("京A11111"));
        // B1's long place wraps onto two lines in size 8; B2's stays on one line in size 9.
        QCOMPARE(report->CellText(0, 0, 3).count('\n'), 1);
        QCOMPARE(report->CellFontSize(0, 0, 3), 8.0);
        QCOMPARE(report->CellText(0, 1, 3).count('\n'), 0);
        QCOMPARE(report->CellFontSize(0, 1, 3), 9.0);
        QCOMPARE(QStringList({report->SummaryText(0), report->SummaryText(1), report->SummaryText(2),
                              report->SummaryText(3)}),
                 QStringList({"合计：", "240.00", "160.00", "400.00"}));
        // Two repairs still fill a first page of 23 detail lines.
        QCOMPARE(report->DetailLinesOnPage(0), 23);
        QCOMPARE(report->Total("CAR_REPAIR_OWE_MONEY"), 350.0);

        const QStringList files = fixture_->ExportWorkbooks(*preview);
        QCOMPARE(files.size(), 1);
        const TXlsxReader sheet(files.front());
        QStringList cells;
        for (const QString cell : {"A1", "I1", "B2", "I4", "J4", "K4", "L4", "M4", "N4"})
            cells << sheet.Cell(cell).Value;
        QCOMPARE(cells, QStringList({"状态", "维修材料", "W1", "合计", "240", "160", "400", "50", "350"}));
        preview->close();
    }

    // With VEKORA_SCREENSHOT_DIR set, the screen and its report are saved.
    void screenshot()
    {
        const QString directory = qEnvironmentVariable("VEKORA_SCREENSHOT_DIR");
        // The screenshots are taken only when the variable names a directory.
        if (directory.isEmpty())
            QSKIP("VEKORA_SCREENSHOT_DIR is not set");
        AddRepair("B1", "W1");
        AddRepair("B2", "W2", "已审核");
        AddRepair("B3", "W3");
        TCarRepairForm* form = Open();
        Select(form, {"发动机"});
        QVERIFY(QTest::qWaitForWindowExposed(form));
        QDir().mkpath(directory);
        form->grab().save(directory + "/repairs.png");
        QTest::keyClick(form, Qt::Key_F11);
        auto* preview = form->findChild<TPrevForm*>();
        QVERIFY(preview);
        // The report preview is saved as a PDF next to the screen's image.
        QVERIFY(preview->MarginReport()->SaveAsPdf(directory + "/repairs.pdf"));
    }
};

// The moc include is needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestCarRepairForm)
#include "tst_carrepairform.moc"
