/*
 * Exercises the work-task and repair pages of the vehicle screen by driving them with keys and
 * button clicks, against master data seeded fresh for every test. Helper functions insert tasks,
 * repairs and ledger payments with SQL, and read back stored rows, query columns and two-decimal
 * amounts. Open installs the default dialog answers, opens the vehicle screen, moves to a plate
 * and switches pages with Ctrl+E (work) or Ctrl+F (repairs). A dialog handler has to be in place
 * before any step that shows a modal dialog, because the handler is what closes it. Each check
 * compares stored SQL values, query columns, fixture messages or widget state with fixed
 * expectations.
 */
#include "CarForm.h"
#include "CarRepairForm.h"
#include "CarRepairPage.h"
#include "CarWorkForm.h"
#include "CarWorkPage.h"
#include "MoneyAmountField.h"
#include "MoneyItemEditForm.h"
#include "QXComboBox.h"
#include "QXChild.h"
#include "QXDBComboEdit.h"
#include "QXDBEdit.h"
#include "QXDBGrid.h"
#include "QXDataSource.h"
#include "QXFindForm.h"
#include "QXNDBGrid.h"
#include "QXPageControl.h"
#include "QXQuery.h"
#include "QXTreeView.h"
#include "ScreenFixture.h"
#include "SelectItemForm.h"
#include "SelectTreeForm.h"
#include "Session.h"
#include "SettingsTable.h"
#include "TestKeys.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QStyleOptionViewItem>
#include <QTest>
#include <QToolButton>
#include <memory>

namespace {

// 宏达运输 with 车队 and 二队; the vehicle category 货车 with 京A11111 of
// 车队 and 京B22222 of 二队; the work category 运输, the repair category
// 发动机 and the money category 营业收入.
void AddMasterData()
{
    // The departments B1 and B2 hang under G001 through PRIOR_ID, and ORDER_ID gives their order:
    // 车队 first, then 二队.
    ExecSql(MainDatabaseName, "INSERT INTO SYS_COMPANY_TABLE(COMPANY_ID,PRIOR_ID,COMPANY_NAME,ORDER_ID) VALUES"
                              "('G001','G002','宏达运输',1),('B1','G001','车队',1),('B2','G001','二队',2)");
    SessionCompanyName = "宏达运输";
    // Both vehicles share CAR_TYPE_ID '1', but V1 belongs to B1 and V2 to B2. The tests rely on
    // this, for example when a task entered for 京B22222 must take department B2.
    ExecSql(MainDatabaseName, "INSERT INTO QX_CAR_TYPE_TABLE(CAR_TYPE_ID,PRIOR_ID,CAR_TYPE_NAME,ORDER_ID) "
                              "VALUES('1','G001','货车',1)");
    ExecSql(MainDatabaseName, "INSERT INTO QX_CAR_TABLE(CAR_TYPE_ID,CAR_RECORD_ID,COMPANY_ID,CAR_ID,CAR_NAME,"
                              "CAR_ORDER_ID) VALUES('1','V1','B1','京A11111','解放','1'),"
                              "('1','V2','B2','京B22222','东风','2')");
    // Category id 'A1' is used in two separate tables: the work category here and the money
    // category below. AddTask hard-codes it as WORK_TYPE_ID.
    ExecSql(MainDatabaseName, "INSERT INTO QX_WORK_TYPE_TABLE(WORK_TYPE_ID,PRIOR_ID,WORK_TYPE_NAME,ORDER_ID) "
                              "VALUES('A1','G001','运输',1)");
    // R1 is the only repair category, and AddRepair always files its repairs under it.
    ExecSql(MainDatabaseName, "INSERT INTO QX_REPAIR_TYPE_TABLE(REPAIR_TYPE_ID,PRIOR_ID,REPAIR_TYPE_NAME,ORDER_ID) "
                              "VALUES('R1','G001','发动机',1)");
    ExecSql(MainDatabaseName, "INSERT INTO QX_MONEY_INTO_OUT_TYPE_TABLE(MONEY_TYPE_ID,PRIOR_ID,MONEY_TYPE_NAME,"
                              "ORDER_ID) VALUES('A1','G001','营业收入',1)");
}

// Inserts a task in department B1 with price 100, count 1 and charge 100, whatever the vehicle.
// Paid is stored as 100 minus owed, so owed 5 stores paid 95 and owed 5, and the default owed 0
// means the task is fully paid.
void AddTask(const QString& id, const QString& vehicle, const QString& number, const QString& content,
             const QString& status = "未完工", double owed = 0)
{
    // The placeholder :O is bound once but used twice, for the paid expression and the owed
    // column.
    ExecSql(MainDatabaseName,
            "INSERT INTO QX_CAR_WORK_TABLE(CAR_WORK_ID,WORK_TYPE_ID,CAR_RECORD_ID,WORK_ID,COMPANY_ID,"
            "WORK_START_DATE,WORK_END_DATE,WORK_CONTENT,WORK_PRICE,WORK_NUMBER,WORK_MONEY,WORK_PAY_MONEY,"
            "WORK_OWE_MONEY,STATUS) VALUES(:I,'A1',:V,:N,'B1','2026-07-01','2026-07-01',:C,100,1,100,"
            "100 - :O,:O,:S)",
            {{"I", id}, {"V", vehicle}, {"N", number}, {"C", content}, {"O", owed}, {"S", status}});
}

// Inserts a repair with materials 120 and labour 80, giving a stored total of 200 that is all owed
// with nothing paid. The category is always R1 and the department always B1, whichever vehicle is
// given.
void AddRepair(const QString& id, const QString& vehicle, const QString& number, const QString& status = "未审核")
{
    ExecSql(MainDatabaseName,
            "INSERT INTO QX_CAR_REPAIR_TABLE(CAR_REPAIR_ID,REPAIR_TYPE_ID,CAR_RECORD_ID,REPAIR_ID,COMPANY_ID,"
            "CAR_REPAIR_DATE,CAR_REPAIR_PART,CAR_HARDWARE_MONEY,CAR_SERVER_MONEY,CAR_REPAIR_MONEY,"
            "CAR_REPAIR_PAY_MONEY,CAR_REPAIR_OWE_MONEY,STATUS) "
            "VALUES(:I,'R1',:V,:N,'B1','2026-07-01','发动机',120,80,200,0,200,:S)",
            {{"I", id}, {"V", vehicle}, {"N", number}, {"S", status}});
}

// Writes one unapproved outgoing ledger row owned by ownerId through CAR_WORK_ID. Its record id is
// "B9" plus the owner id (owner C1 gives B9C1), so it never equals the owner id that a cost entry
// uses as MONEY_RECORD_ID.
void AddPayment(const QString& ownerId, double amount)
{
    ExecSql(MainDatabaseName,
            "INSERT INTO QX_INTO_OUT_MONEY_TABLE(MONEY_RECORD_ID,CAR_WORK_ID,MONEY_TYPE,MONEY_OUT_NUMBER,STATUS) "
            "VALUES(:M,:I,'支出',:A,'未审核')",
            {{"M", "B9" + ownerId}, {"I", ownerId}, {"A", amount}});
}

// The ledger rows of a repair's cost entry, as text, without the stamps of
// the moment they were written.
QStringList CostEntryRows(const QString& repairId)
{
    QStringList rows;
    // The SQL printf fixes the amount at two decimals, so the comparison does not depend on how a
    // double is rendered. The ten columns leave out the creation stamps.
    auto query = OpenQuery(MainDatabaseName,
                           "SELECT MONEY_TYPE,MONEY_NAME,MONEY_DATE,printf('%.2f', MONEY_OUT_NUMBER),STATUS,"
                           "COMPANY_ID,CAR_RECORD_ID,CAR_WORK_ID,VERIFY_NAME,VERIFY_DATE "
                           "FROM QX_INTO_OUT_MONEY_TABLE WHERE MONEY_RECORD_ID = :I",
                           {{"I", repairId}});
    while (query->next()) {
        QStringList values;
        // The bound of 10 must match the number of selected columns. Each row becomes one
        // '|'-joined string, shaped like the ones approvalWritesTheCostEntry expects.
        for (int column = 0; column < 10; ++column)
            values << query->value(column).toString();
        rows << values.join("|");
    }
    return rows;
}

// The expression is pasted into the SELECT text as it stands, and the task is found by its
// content, so a test must not give two tasks the same content.
QString StoredTask(const QString& expression, const QString& content)
{
    return QueryString(MainDatabaseName,
                       "SELECT " + expression + " FROM QX_CAR_WORK_TABLE WHERE WORK_CONTENT = :C", {{"C", content}});
}

// Collects the field's text from every row of the query's model. A closed query yields an empty
// list, because IsOpen is checked in the loop condition.
QStringList Column(const TQXQuery& query, const QString& field)
{
    QStringList values;
    const int index = query.Model()->FieldIndex(field);
    for (int row = 0; query.IsOpen() && row < query.RecordCount(); ++row)
        values << query.Model()->Value(row, index).toString();
    return values;
}

QString Amount(const TQXQuery& query, const QString& field)
{
    return QString::number(query.FieldText(field).toDouble(), 'f', 2);
}

// Moves the combo box by arrow keys, so the change passes through keyboard handling. The loop
// presses at most three keys, so the target must lie within three entries of the current one; Down
// is pressed while the current index is below the target's.
void Choose(QComboBox* box, const QString& text)
{
    box->setFocus();
    for (int step = 0; step < 3 && box->currentText() != text; ++step)
        QTest::keyClick(box, box->currentIndex() < box->findText(text) ? Qt::Key_Down : Qt::Key_Up);
}

} // namespace

// Each private slot is one Qt Test case. init rebuilds fixture_ and the master data before every
// case, and cleanup destroys the fixture after it.
class TestCarPages : public QObject
{
    Q_OBJECT

private:
    // Owns the screen environment. Opened screens, recorded messages and dialog answering are all
    // reached through it.
    std::unique_ptr<TScreenFixture> fixture_;

    // Answers the sort windows with their first ordering, picks 营业收入 or the first node in
    // a tree picker, and hands the money-item editor to `editor`.
    void DriveDialogs(const std::function<void(TMoneyItemEditForm&)>& editor = {})
    {
        // The editor callback is captured by value, so the handler keeps working after
        // DriveDialogs returns.
        fixture_->DriveDialogs([editor](QDialog& dialog) {
            // A sort window is answered with item 0, the first ordering offered.
            if (auto* sort = dynamic_cast<TSelectItemForm*>(&dialog)) {
                sort->SetItemIndex(0);
                sort->button_ok->click();
                return;
            }
            if (auto* picker = qobject_cast<TSelectTreeForm*>(&dialog)) {
                QTreeWidgetItem* node = TScreenFixture::Node(picker->QXTreeView, {"营业收入"});
                // When the tree has no 营业收入 node, the root's first child is taken. For the
                // work-category and department pickers this is A1 and B1, which the pickers test
                // expects.
                if (!node && picker->QXTreeView->Root())
                    node = picker->QXTreeView->Root()->child(0);
                TScreenFixture::Select(picker->QXTreeView, node);
                picker->button_ok->click();
                return;
            }
            // The money editor is driven only when a callback was given. F12 then closes it after
            // the callback's edits; without a callback the editor falls through to reject.
            if (auto* items = qobject_cast<TMoneyItemEditForm*>(&dialog); items && editor) {
                editor(*items);
                QTest::keyClick(items, Qt::Key_F12);
                return;
            }
            // Any other dialog is rejected, so no modal dialog is left waiting on the test.
            dialog.reject();
        });
    }

    // The vehicle screen on the page of `key` (Ctrl+E work, Ctrl+F repairs)
    // for the vehicle `plate`.
    TCarForm* Open(Qt::Key key, const QString& plate = "京A11111")
    {
        // Default answers must be installed before the screen opens, because the sort window it
        // shows must be answered.
        DriveDialogs();
        auto* form = fixture_->Open<TCarForm>("车辆资料录入编辑");
        // Returns null when the fixture could not open the screen; every caller checks the result
        // with QVERIFY.
        if (!form)
            return nullptr;
        // The vehicle is chosen before the page key is sent.
        GoToVehicle(form, plate);
        QTest::keyClick(form, key, Qt::ControlModifier);
        return form;
    }

    static void GoToVehicle(TCarForm* form, const QString& plate)
    {
        // The row is found by the plate's position in the CAR_ID column. A plate that is not
        // listed gives index -1, which is passed to MoveTo as it stands.
        const QStringList plates = Column(*form->Query, "CAR_ID");
        form->Query->MoveTo(plates.indexOf(plate));
    }

    // Page returns the page as a base pointer, and the static_cast relies on WorkPage being the
    // work page's enum value.
    static TCarWorkPage* WorkPage(TCarForm* form) { return static_cast<TCarWorkPage*>(form->Page(TCarForm::WorkPage)); }
    static TCarRepairPage* RepairPage(TCarForm* form)
    {
        return static_cast<TCarRepairPage*>(form->Page(TCarForm::RepairPage));
    }

    // 收款资料 (or 付款资料) with an item of `amount` added in the editor.
    void AddMoneyItem(QPushButton* button, const QString& direction, const QString& amount)
    {
        // The editor callback does the following in order: F5 starts an item, then the direction
        // is chosen by keys and the name typed. The category button opens the tree picker, which
        // the picker branch answers with 营业收入. Finally the amount is typed and F8 saves the item.
        DriveDialogs([direction, amount](TMoneyItemEditForm& editor) {
            QTest::keyClick(&editor, Qt::Key_F5);
            Choose(qobject_cast<QComboBox*>(editor.FieldControl("MONEY_TYPE")), direction);
            TypeText(editor.FieldControl("MONEY_NAME"), "运费");
            static_cast<TQXDBComboEdit*>(editor.FieldControl("MONEY_TYPE_NAME"))->ClickButton();
            TypeText(editor.AmountField()->Edit(), amount);
            QTest::keyClick(&editor, Qt::Key_F8);
        });
        // The click opens the editor. Resetting the answers afterwards keeps this callback from
        // reaching dialogs shown later in the test.
        button->click();
        DriveDialogs();
    }

private Q_SLOTS:
    void init()
    {
        // A new fixture per test means no screen, message or dialog handler survives from the
        // previous case.
        fixture_ = std::make_unique<TScreenFixture>();
        AddMasterData();
    }
    void cleanup() { fixture_.reset(); }

    // A task added on the work page belongs to the vehicle, starts and ends
    // on the working date and takes the vehicle's department; the work-task
    // screen lists it.
    void taskAddedOnThePage()
    {
        // 京B22222 is used because its department B2 differs from the B1 that the other helpers
        // store.
        TCarForm* form = Open(Qt::Key_E, "京B22222");
        QVERIFY(form);
        TCarWorkPage* page = WorkPage(form);
        QCOMPARE(form->PageControl1->currentWidget(), static_cast<QWidget*>(page));
        // F5 starts an insert, and the vehicle list is disabled for the duration, so the vehicle
        // cannot change while a row is being entered.
        QTest::keyClick(form, Qt::Key_F5);
        QCOMPARE(page->Rows->State(), TQXQuery::Insert);
        QVERIFY(!form->CarList->isEnabled());
        TypeText(page->FieldControl("WORK_ID"), "T9");
        TypeText(page->FieldControl("WORK_CONTENT"), "运砂石");
        // The category is set straight in the row's fields instead of through its picker.
        page->Rows->SetFieldText("WORK_TYPE_ID", "A1");
        page->Rows->SetFieldText("WORK_TYPE_NAME", "运输");
        // An end before the start is refused here as on the work-task screen.
        ReplaceText(page->FieldControl("WORK_START_TIME"), "10:00");
        ReplaceText(page->FieldControl("WORK_END_TIME"), "9:59");
        QTest::keyClick(form, Qt::Key_F8);
        // 9:59 ends before 10:00 and is refused; the row stays in insert, so the entry is kept for
        // correction.
        QCOMPARE(fixture_->Messages.Texts(), QStringList({"结束时间不能早于起始时间"}));
        QCOMPARE(page->Rows->State(), TQXQuery::Insert);
        fixture_->Messages.Clear();
        auto* endTime = qobject_cast<QLineEdit*>(page->FieldControl("WORK_END_TIME"));
        // Emptying the end time removes the conflict, and the next F8 saves the row, enabling the
        // vehicle list again.
        endTime->selectAll();
        QTest::keyClick(endTime, Qt::Key_Backspace);
        QTest::keyClick(form, Qt::Key_F8);
        QCOMPARE(fixture_->Messages.Texts(), QStringList());
        QCOMPARE(page->Rows->State(), TQXQuery::Browse);
        QVERIFY(form->CarList->isEnabled());
        // V2 and B2 come from the current vehicle and its department. The start and end dates are
        // both the working date, and a new task is stored as 未完工.
        QCOMPARE(StoredTask("CAR_RECORD_ID || '|' || WORK_START_DATE || '|' || WORK_END_DATE || '|' || COMPANY_ID "
                            "|| '|' || STATUS",
                            "运砂石"),
                 QString("V2|2026-07-03|2026-07-03|B2|未完工"));

        // Settle lets the close finish before the work-task screen is opened.
        form->close();
        TScreenFixture::Settle();
        DriveDialogs();
        auto* tasks = fixture_->Open<TCarWorkForm>("车辆工作任务管理");
        QVERIFY(tasks);
        // Selecting the 运输 node lists the tasks of category A1, where the new task must appear.
        TScreenFixture::Select(tasks->QXTreeView, TScreenFixture::Node(tasks->QXTreeView, {"运输"}));
        QCOMPARE(Column(*tasks->Query, "CAR_ID"), QStringList({"京B22222"}));
        QCOMPARE(Column(*tasks->Query, "WORK_CONTENT"), QStringList({"运砂石"}));
    }

    void taskAmounts_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("expectedPrice");
        QTest::addColumn<QString>("expectedMoney");
        // price × count: 12.5 × 3 gives 37.50. Charge over count: 100 / 3 gives a price of 33.33.
        // With count 0 the price stays at 7.00 and the typed charge is kept, with no division.
        QTest::newRow("price × count") << "WORK_PRICE" << "" << "3" << "12.5" << "12.50" << "37.50";
        QTest::newRow("charge over count") << "WORK_MONEY" << "1" << "3" << "100" << "33.33" << "100.00";
        QTest::newRow("count 0 keeps the price") << "WORK_MONEY" << "7" << "0" << "100" << "7.00" << "100.00";
    }

    void taskAmounts()
    {
        QFETCH(QString, field);
        QFETCH(QString, price);
        QFETCH(QString, number);
        QFETCH(QString, typed);
        QFETCH(QString, expectedPrice);
        QFETCH(QString, expectedMoney);
        TCarForm* form = Open(Qt::Key_E);
        QVERIFY(form);
        TCarWorkPage* page = WorkPage(form);
        QTest::keyClick(form, Qt::Key_F5);
        // An empty price, as in the first row, leaves the price field untouched before the count
        // is typed.
        TypeText(page->FieldControl("WORK_PRICE"), price);
        TypeText(page->FieldControl("WORK_NUMBER"), number);
        // Replacing the text of one field is what triggers recomputing the other.
        ReplaceText(page->FieldControl(field), typed);
        QCOMPARE(Amount(*page->Rows, "WORK_PRICE"), expectedPrice);
        QCOMPARE(Amount(*page->Rows, "WORK_MONEY"), expectedMoney);
        // A new task has nothing paid, so owed always equals the charge.
        QCOMPARE(Amount(*page->Rows, "WORK_OWE_MONEY"), expectedMoney);
    }

    void repairAmounts()
    {
        AddRepair("B1", "V1", "W1");
        // The payment of 50 is in the ledger, but the stored repair still says nothing paid.
        AddPayment("B1", 50);
        TCarForm* form = Open(Qt::Key_F);
        QVERIFY(form);
        TCarRepairPage* page = RepairPage(form);
        QTest::keyClick(form, Qt::Key_F6);
        QCOMPARE(page->Rows->State(), TQXQuery::Edit);
        // The balances as the payments left them.
        page->Rows->SetFieldText("CAR_REPAIR_PAY_MONEY", "50");
        ReplaceText(page->FieldControl("CAR_HARDWARE_MONEY"), "120");
        ReplaceText(page->FieldControl("CAR_SERVER_MONEY"), "80");
        QCOMPARE(Amount(*page->Rows, "CAR_REPAIR_MONEY"), QString("200.00"));
        QCOMPARE(Amount(*page->Rows, "CAR_REPAIR_OWE_MONEY"), QString("150.00"));
    }

    // The first 审核 writes one cost entry, 重置 and 审核 rewrite it; the
    // ledger rows are those the repair screen writes for the same repair.
    void approvalWritesTheCostEntry()
    {
        AddRepair("B1", "V1", "W1");
        AddRepair("B2", "V1", "W2");
        TCarForm* form = Open(Qt::Key_F);
        QVERIFY(form);
        TCarRepairPage* page = RepairPage(form);
        // The approval button is shown on the vehicle screen while the repair page is current.
        QVERIFY(form->button_check->isVisible());
        QCOMPARE(form->button_check->text(), QString("审核"));
        form->button_check->click();
        QCOMPARE(form->button_check->text(), QString("重置"));
        // The entry is outgoing, for the total of 200, with both record id and owner id B1,
        // department B1 and vehicle V1.
        QCOMPARE(CostEntryRows("B1"), QStringList({"支出|维修费用|2026-07-01|200.00|已审核|B1|V1|B1|王经理|2026-07-03"}));
        form->button_check->click();
        QCOMPARE(form->button_check->text(), QString("审核"));
        // Resetting keeps the single entry and only marks it unapproved. Approving again must not
        // add a second entry.
        QCOMPARE(CostEntryRows("B1").size(), 1);
        QVERIFY(CostEntryRows("B1").front().contains("|未审核|"));
        form->button_check->click();
        const QStringList fromPage = CostEntryRows("B1");
        QCOMPARE(fromPage.size(), 1);
        QCOMPARE(page->Rows->FieldText("STATUS"), QString("已审核"));
        form->close();
        TScreenFixture::Settle();

        DriveDialogs();
        auto* repairs = fixture_->Open<TCarRepairForm>("车辆维修资料管理");
        QVERIFY(repairs);
        TScreenFixture::Select(repairs->QXTreeView, TScreenFixture::Node(repairs->QXTreeView, {"发动机"}));
        // B2 is approved on the repair screen instead of the page, so the two paths can be
        // compared.
        repairs->Query->MoveTo(Column(*repairs->Query, "CAR_REPAIR_ID").indexOf("B2"));
        repairs->button_check->click();
        QString fromScreen = CostEntryRows("B2").value(0);
        // The two rows differ only in the repair id, so swapping B2 for B1 lets the whole rows be
        // compared.
        fromScreen.replace("|B2|", "|B1|");
        QCOMPARE(fromScreen, fromPage.front());
        QCOMPARE(fixture_->Messages.Texts(), QStringList());
    }

    void deleteGuards_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<bool>("paid");
        QTest::addColumn<QString>("message");
        QTest::newRow("task") << "work" << false << "";
        // The second message follows the confirmation only when the row has a payment.
        QTest::newRow("task with money items") << "work" << true << "有该车辆工作任务的收款记录,该车辆工作任务不能删除";
        QTest::newRow("repair") << "repair" << false << "";
        QTest::newRow("repair with payments") << "repair" << true
                                              << "有该车辆维修保养的付款记录,该车辆维修保养记录不能删除";
    }

    // A repair's cost entry is no payment: an approved and reset repair
    // without payments goes, with its cost entry.
    void deleteGuards()
    {
        QFETCH(QString, page);
        QFETCH(bool, paid);
        QFETCH(QString, message);
        const bool work = page == "work";
        if (work)
            AddTask("C1", "V1", "T1", "运货");
        else
            AddRepair("C1", "V1", "W1");
        if (paid)
            AddPayment("C1", 10);
        TCarForm* form = Open(work ? Qt::Key_E : Qt::Key_F);
        QVERIFY(form);
        // Approving and then resetting gives the repair a cost entry while leaving it deletable.
        if (!work) {
            form->button_check->click();
            form->button_check->click();
        }
        // Answers the deletion confirmation with yes.
        fixture_->Messages.Answer(true);
        QTest::keyClick(form, Qt::Key_F7);
        const QString table = work ? "QX_CAR_WORK_TABLE" : "QX_CAR_REPAIR_TABLE";
        // A paid row must survive the delete, and an unpaid one must be gone.
        QCOMPARE(TScreenFixture::Count("SELECT COUNT(*) FROM " + table), paid ? 1 : 0);
        // The payment's id is B9C1, so this count sees only the repair's cost entry. That entry
        // stays with a paid repair and goes with a deleted one; a task never has one.
        QCOMPARE(TScreenFixture::Count("SELECT COUNT(*) FROM QX_INTO_OUT_MONEY_TABLE WHERE MONEY_RECORD_ID = 'C1'"),
                 paid && !work ? 1 : 0);
        QStringList expected{"请确认是否删除"};
        if (!message.isEmpty())
            expected << message;
        QCOMPARE(fixture_->Messages.Texts(), expected);
    }

    // The work page's find holds for every vehicle until the next find
    // there; the repair page keeps its own (none).
    void findStaysPerPage()
    {
        AddTask("C1", "V1", "T1", "运货");
        AddTask("C2", "V1", "T2", "搬家");
        AddTask("C3", "V2", "T3", "运货");
        AddTask("C4", "V2", "T4", "送货");
        AddRepair("B1", "V2", "W1");
        AddRepair("B2", "V2", "W2");
        TCarForm* form = Open(Qt::Key_E);
        QVERIFY(form);
        TCarWorkPage* page = WorkPage(form);
        // V1 has two tasks, T1 and T2, before any find.
        QCOMPARE(Column(*page->Rows, "WORK_ID").size(), 2);
        // The find dialog is answered with the condition 工作任务 equals 运货. DownButton runs the
        // search and F3 accepts, while sort windows still get their first ordering.
        fixture_->DriveDialogs([](QDialog& dialog) {
            if (auto* sort = dynamic_cast<TSelectItemForm*>(&dialog)) {
                sort->SetItemIndex(0);
                sort->button_ok->click();
                return;
            }
            auto* find = dynamic_cast<TQXFindForm*>(&dialog);
            if (!find) {
                dialog.reject();
                return;
            }
            find->ComboBox1->setCurrentIndex(find->ComboBox1->findText("工作任务"));
            find->ComboBox2->setCurrentIndex(find->ComboBox2->findText("等于"));
            find->TextEdit->setText("运货");
            find->DownButton->click();
            QTest::keyClick(find->ComboBox1, Qt::Key_F3);
        });
        // F10 opens the find dialog on the work page.
        QTest::keyClick(form, Qt::Key_F10);
        DriveDialogs();
        // Of V1's tasks, only T1 has the content 运货.
        QCOMPARE(Column(*page->Rows, "WORK_ID"), QStringList({"T1"}));
        QVERIFY(form->FindBanner->text().startsWith("查找条件："));
        GoToVehicle(form, "京B22222");
        // The condition still applies after the vehicle changes: of V2's tasks, only T3 matches.
        QCOMPARE(Column(*page->Rows, "WORK_ID"), QStringList({"T3"}));
        QTest::keyClick(form, Qt::Key_F, Qt::ControlModifier);
        // The repair page shows both of V2's repairs, with an empty banner.
        QCOMPARE(Column(*RepairPage(form)->Rows, "REPAIR_ID"), QStringList({"W1", "W2"}));
        QCOMPARE(form->FindBanner->text(), QString());
    }

    // The list follows the current vehicle only while its page is shown.
    void listFollowsTheShownPage()
    {
        AddTask("C1", "V1", "T1", "运货");
        AddTask("C3", "V2", "T3", "送货");
        TCarForm* form = Open(Qt::Key_E);
        QVERIFY(form);
        // The reference to the page's query stays valid across page switches.
        const TQXQuery& tasks = *WorkPage(form)->Records();
        QCOMPARE(Column(tasks, "WORK_ID"), QStringList({"T1"}));
        // Ctrl+A shows another page, so the work page is hidden when the vehicle changes.
        QTest::keyClick(form, Qt::Key_A, Qt::ControlModifier);
        GoToVehicle(form, "京B22222");
        // The hidden page's list still shows V1's task.
        QCOMPARE(Column(tasks, "WORK_ID"), QStringList({"T1"}));
        QTest::keyClick(form, Qt::Key_E, Qt::ControlModifier);
        // Showing the page again makes the list catch up to V2.
        QCOMPARE(Column(tasks, "WORK_ID"), QStringList({"T3"}));
    }

    // The work and repair pages are built when first shown, after the
    // screen's first show coloured its controls: theirs look the same.
    void pagesShownLaterLookLikeTheScreen_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("page");
        // The keys and pages are stored as int, because QFETCH reads them back as int and they are
        // cast back before use.
        QTest::newRow("work") << int(Qt::Key_E) << int(TCarForm::WorkPage);
        QTest::newRow("repairs") << int(Qt::Key_F) << int(TCarForm::RepairPage);
    }
    void pagesShownLaterLookLikeTheScreen()
    {
        QFETCH(int, key);
        QFETCH(int, page);
        TCarForm* form = Open(Qt::Key(key), "京B22222");
        QVERIFY(form);
        TCarPage* shown = form->Page(TCarForm::TPage(page));
        QCOMPARE(form->PageControl1->currentWidget(), static_cast<QWidget*>(shown));
        // The plate edit in the page's strip is found by its object name.
        auto* plate = shown->findChild<TQXDBEdit*>("strip_CAR_ID");
        QVERIFY(plate);
        // The plate is coloured like the screen's labels, the grid base like the screen, and the
        // editors like its edit colour.
        QCOMPARE(plate->Color(), form->QXChild->LabelColor);
        auto* grid = shown->findChild<TQXNDBGrid*>();
        QVERIFY(grid);
        QCOMPARE(grid->palette().color(QPalette::Base), form->QXChild->Color);
        QCOMPARE(shown->Source()->EditColor, form->QXChild->EditColor);
    }

    // 收款资料 and 付款资料 open the editors of the current row; the page's
    // row shows the new balances when they close. An empty list refuses.
    void moneyItems()
    {
        // The task is owed 100 with nothing paid, which makes the new balances easy to check.
        AddTask("C1", "V1", "T1", "运货", "未完工", 100);
        AddRepair("B1", "V1", "W1");
        TCarForm* form = Open(Qt::Key_E);
        QVERIFY(form);
        TCarWorkPage* work = WorkPage(form);
        // An income of 40 gives paid 40 and owed 100 − 40 = 60.
        AddMoneyItem(work->MoneyButton, "收入", "40");
        QCOMPARE(fixture_->Messages.Texts(), QStringList());
        QCOMPARE(work->Rows->FieldText("WORK_PAY_MONEY"), QString("40"));
        QCOMPARE(work->Rows->FieldText("WORK_OWE_MONEY"), QString("60"));

        QTest::keyClick(form, Qt::Key_F, Qt::ControlModifier);
        TCarRepairPage* repair = RepairPage(form);
        // A payment of 50 gives paid 50 and owed 200 − 50 = 150.
        AddMoneyItem(repair->MoneyButton, "支出", "50");
        QCOMPARE(repair->Rows->FieldText("CAR_REPAIR_PAY_MONEY"), QString("50"));
        QCOMPARE(repair->Rows->FieldText("CAR_REPAIR_OWE_MONEY"), QString("150"));
        QCOMPARE(fixture_->Messages.Texts(), QStringList());

        // V2 has no tasks and no repairs, so both buttons refuse. The messages are listed in click
        // order, repairs first.
        GoToVehicle(form, "京B22222");
        repair->MoneyButton->click();
        QTest::keyClick(form, Qt::Key_E, Qt::ControlModifier);
        work->MoneyButton->click();
        QCOMPARE(fixture_->Messages.Texts(),
                 QStringList({"没有车辆维修保养纪录，不能有付款纪录", "没有车辆工作纪录，不能有收款纪录"}));
    }

    // The money editors of the pages follow the vehicle screen's rights,
    // not those of the work-task or repair screen.
    void moneyEditorsTakeTheVehicleScreensRights_data()
    {
        QTest::addColumn<Qt::Key>("page");
        QTest::addColumn<QString>("program");
        QTest::newRow("receipts of a task") << Qt::Key_E << "车辆工作任务管理";
        QTest::newRow("payments of a repair") << Qt::Key_F << "车辆维修资料管理";
    }

    void moneyEditorsTakeTheVehicleScreensRights()
    {
        QFETCH(Qt::Key, page);
        QFETCH(QString, program);
        // Sets the add, print and verify rights of the program with the given name to value.
        const auto setRights = [](const QString& name, const QString& value) {
            ExecSql(MainDatabaseName,
                    "UPDATE SYS_RIGHT_TABLE SET ADD_RIGHT = :V, PRINT_RIGHT = :V, VERIFY_RIGHT = :V WHERE PROGRAM_ID = "
                    "(SELECT PROGRAM_ID FROM SYS_PROGRAM_TABLE WHERE PROGRAM_NAME = :P)",
                    {{"V", value}, {"P", name}});
        };
        AddTask("C1", "V1", "T1", "运货", "未完工", 100);
        AddRepair("B1", "V1", "W1");
        QList<bool> enabled;
        const auto look = [&enabled](TMoneyItemEditForm& editor) {
            enabled << editor.button_add->isEnabled() << editor.Button_Print->isEnabled();
        };
        // The first pass grants the rights to the vehicle screen and withholds them from the other
        // program; the second pass swaps them.
        for (const QString& vehicleRights : {QString("是"), QString("否")}) {
            setRights("车辆资料录入编辑", vehicleRights);
            setRights(program, vehicleRights == "是" ? "否" : "是");
            TCarForm* form = Open(page);
            QVERIFY(form);
            TCarPage* shown = form->Page(page == Qt::Key_E ? TCarForm::WorkPage : TCarForm::RepairPage);
            // look records the add and print buttons of the editor that opens next; the handler's
            // F12 then closes it.
            DriveDialogs(look);
            (page == Qt::Key_E ? WorkPage(form)->MoneyButton : RepairPage(form)->MoneyButton)->click();
            DriveDialogs();
            // The page's records must still be open after the editor closes.
            QVERIFY(shown->Records()->IsOpen());
            form->close();
            TScreenFixture::Settle();
        }
        // The buttons follow the vehicle screen: enabled in the first pass and disabled in the
        // second.
        QCOMPARE(enabled, QList<bool>({true, true, false, false}));
    }

    // A repair entered on the page is listed by the repair screen.
    void repairAddedOnThePage()
    {
        // The default plate 京A11111 is V1 of department B1, which the repair screen must show.
        TCarForm* form = Open(Qt::Key_F);
        QVERIFY(form);
        TCarRepairPage* page = RepairPage(form);
        QTest::keyClick(form, Qt::Key_F5);
        TypeText(page->FieldControl("REPAIR_ID"), "W7");
        TypeText(page->FieldControl("CAR_REPAIR_PART"), "轮胎");
        TypeText(page->FieldControl("CAR_REPAIR_HARDWARE"), "米其林轮胎");
        page->Rows->SetFieldText("REPAIR_TYPE_ID", "R1");
        page->Rows->SetFieldText("REPAIR_TYPE_NAME", "发动机");
        QTest::keyClick(form, Qt::Key_F8);
        QCOMPARE(fixture_->Messages.Texts(), QStringList());
        form->close();
        TScreenFixture::Settle();
        DriveDialogs();
        auto* repairs = fixture_->Open<TCarRepairForm>("车辆维修资料管理");
        QVERIFY(repairs);
        TScreenFixture::Select(repairs->QXTreeView, TScreenFixture::Node(repairs->QXTreeView, {"发动机"}));
        QCOMPARE(Column(*repairs->Query, "CAR_ID"), QStringList({"京A11111"}));
        QCOMPARE(Column(*repairs->Query, "CAR_REPAIR_HARDWARE"), QStringList({"米其林轮胎"}));
        QCOMPARE(Column(*repairs->Query, "COMPANY_ID"), QStringList({"B1"}));
    }

    void pickers_data()
    {
        QTest::addColumn<bool>("work");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("idColumn");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("next");
        // next names the field that must get focus after the pick.
        QTest::newRow("work category") << true << "WORK_TYPE_NAME" << "WORK_TYPE_ID" << "A1" << "WORK_PLACE";
        QTest::newRow("task department") << true << "COMPANY_NAME" << "COMPANY_ID" << "B1" << "NOTE";
        QTest::newRow("repair category") << false << "REPAIR_TYPE_NAME" << "REPAIR_TYPE_ID" << "R1"
                                         << "CAR_REPAIR_PLACE";
        QTest::newRow("repair department") << false << "COMPANY_NAME" << "COMPANY_ID" << "B1"
                                           << "CAR_REPAIR_OWE_MONEY";
    }

    // A picker's choice goes into the new row and the cursor moves on.
    void pickers()
    {
        QFETCH(bool, work);
        QFETCH(QString, column);
        QFETCH(QString, idColumn);
        QFETCH(QString, id);
        QFETCH(QString, next);
        TCarForm* form = Open(work ? Qt::Key_E : Qt::Key_F, "京B22222");
        QVERIFY(form);
        TCarPage* page = form->Page(work ? TCarForm::WorkPage : TCarForm::RepairPage);
        QWidget* picked = work ? WorkPage(form)->FieldControl(column) : RepairPage(form)->FieldControl(column);
        QWidget* following = work ? WorkPage(form)->FieldControl(next) : RepairPage(form)->FieldControl(next);
        QTest::keyClick(form, Qt::Key_F5);
        QCOMPARE(page->Records()->State(), TQXQuery::Insert);
        // The button opens the tree picker. The default answers in Open take the root's first
        // child, because no 营业收入 node exists here, giving A1, B1 or R1.
        static_cast<TQXDBComboEdit*>(picked)->ClickButton();
        QCOMPARE(page->Records()->FieldText(idColumn), id);
        QVERIFY(!page->Records()->FieldText(column).isEmpty());
        // After a pick, focus must land on the next field in entry order.
        QCOMPARE(form->focusWidget(), following);
    }

    // With automatic repair numbers the number is the program's: not typed,
    // the next of the year for each new repair.
    void automaticRepairNumbers()
    {
        // Turning on the 维修编号 setting makes the program assign repair numbers itself.
        WriteSetting("维修编号", "是");
        TCarForm* form = Open(Qt::Key_F);
        QVERIFY(form);
        TCarRepairPage* page = RepairPage(form);
        QVERIFY(page->AutomaticNumbers());
        for (const QString part : {"发动机", "轮胎"}) {
            QTest::keyClick(form, Qt::Key_F5);
            // The number field is read-only for every new repair, so the number cannot be typed.
            QVERIFY(qobject_cast<QLineEdit*>(page->FieldControl("REPAIR_ID"))->isReadOnly());
            TypeText(page->FieldControl("CAR_REPAIR_PART"), part);
            QTest::keyClick(form, Qt::Key_F8);
        }
        QCOMPARE(fixture_->Messages.Texts(), QStringList());
        const QStringList numbers = Column(*page->Rows, "REPAIR_ID");
        QCOMPARE(numbers.size(), 2);
        // The first number begins with the year's digits, and the second is the first plus one.
        QVERIFY2(numbers[0].startsWith("2026"), qPrintable(numbers[0]));
        QCOMPARE(numbers[1].toLongLong(), numbers[0].toLongLong() + 1);
    }

    // Open tasks, and completed ones still owed, are marked.
    void rowColours()
    {
        // Three tasks are inserted: one open, one completed with 5 still owed, and one completed
        // and fully paid.
        AddTask("C1", "V1", "T1", "a");
        AddTask("C2", "V1", "T2", "b", "已完工", 5);
        AddTask("C3", "V1", "T3", "c", "已完工", 0);
        TCarForm* form = Open(Qt::Key_E);
        QVERIFY(form);
        TCarWorkPage* page = WorkPage(form);
        // Making row 2 current lets its cell show the selection style instead of a mark.
        page->Rows->MoveTo(2);
        QStringList backgrounds;
        for (int row = 0; row < 2; ++row) {
            QStyleOptionViewItem cell;
            page->Grid->OnApplyCellAttr("STATUS", cell, row);
            backgrounds << cell.backgroundBrush.color().name();
        }
        // Rows 0 and 1 get different backgrounds: one colour for an open task, another for a
        // completed one still owed.
        QCOMPARE(backgrounds, QStringList({QColor(152, 252, 224).name(), QColor(255, 221, 255).name()}));
        QStyleOptionViewItem selected;
        page->Grid->OnApplyCellAttr("STATUS", selected, 2);
        // The current row gets no background brush, even though it is completed.
        QCOMPARE(selected.backgroundBrush.style(), Qt::NoBrush);
    }

    // With VEKORA_SCREENSHOT_DIR set, both pages are saved.
    void screenshot()
    {
        const QString directory = qEnvironmentVariable("VEKORA_SCREENSHOT_DIR");
        // The screenshots are taken only when the variable names a directory.
        if (directory.isEmpty())
            QSKIP("VEKORA_SCREENSHOT_DIR is not set");
        AddTask("C1", "V1", "T1", "运货");
        AddTask("C2", "V1", "T2", "搬家", "已完工", 20);
        AddRepair("B1", "V1", "W1");
        AddRepair("B2", "V1", "W2", "已审核");
        TCarForm* form = Open(Qt::Key_E);
        QVERIFY(form);
        QVERIFY(QTest::qWaitForWindowExposed(form));
        QDir().mkpath(directory);
        form->grab().save(directory + "/carworkpage.png");
        // Ctrl+F switches to the repair page before the second grab.
        QTest::keyClick(form, Qt::Key_F, Qt::ControlModifier);
        form->grab().save(directory + "/carrepairpage.png");
    }
};

// The moc include is needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestCarPages)
#include "tst_carpages.moc"
