/*
 * Drives the money-item editor the way an operator does, for both kinds of owner: a vehicle work
 * task and a vehicle repair. Each test seeds one department, one vehicle, one task and one repair,
 * then opens the editor from its selection screen on an owner row. RunEditor registers a dialog
 * handler that answers pickers, runs the test body inside the shown editor, then closes it. Each
 * test then checks the stored item rows, the owner's paid and owed columns, the editor's summary
 * panel and the messages shown. Every test gets a fresh fixture and host widget from init, so the
 * seeded data never carries over.
 */
#include "CarWorkForm.h"
#include "MoneyAmountField.h"
#include "MoneyItemOwner.h"
#include "MoneyRoutines.h"
#include "PrevForm.h"
#include "QXComboBox.h"
#include "QXDBComboEdit.h"
#include "QXEdit.h"
#include "QXNDBGrid.h"
#include "QXQuery.h"
#include "QXTreeView.h"
#include "RepairCostEntry.h"
#include "Report.h"
#include "ScreenFixture.h"
#include "SelectDeptForm.h"
#include "SelectEditForm.h"
#include "SelectEmployeeForm.h"
#include "SelectItemForm.h"
#include "DateForm.h"
#include "SelectRepairMneyEditForm.h"
#include "SelectTreeForm.h"
#include "SelectWorkMneyEditForm.h"
#include "Session.h"
#include "SettingsStore.h"
#include "TestKeys.h"
#include "TestSql.h"

#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <memory>

namespace {

// Kind keys that pick the owner through OwnerOf; screenshot also puts them into its file names.
const QString Work = "work";
const QString Repair = "repair";

// 宏达运输 with 车队, one vehicle, the money category 营业收入, a task
// "C1" charging 100 and a repair "B1" costing 500, both of 车队.
void AddData(const QString& taskStatus = "未完工")
{
    // The session company name is set next so that print headers show the same name as the seeded
    // company row.
    ExecSql(MainDatabaseName, "INSERT INTO SYS_COMPANY_TABLE(COMPANY_ID,PRIOR_ID,COMPANY_NAME,ORDER_ID) VALUES"
                              "('G001','G002','宏达运输',1),('B1','G001','车队',1)");
    SessionCompanyName = "宏达运输";
    ExecSql(MainDatabaseName, "INSERT INTO QX_CAR_TABLE(CAR_TYPE_ID,CAR_RECORD_ID,COMPANY_ID,CAR_ID,CAR_NAME) "
                              "VALUES('1','V1','B1','京A11111','解放')");
    ExecSql(MainDatabaseName, "INSERT INTO QX_MONEY_INTO_OUT_TYPE_TABLE(MONEY_TYPE_ID,PRIOR_ID,MONEY_TYPE_NAME,"
                              "ORDER_ID) VALUES('A1','G001','营业收入',1)");
    ExecSql(MainDatabaseName, "INSERT INTO QX_WORK_TYPE_TABLE(WORK_TYPE_ID,PRIOR_ID,WORK_TYPE_NAME,ORDER_ID) "
                              "VALUES('A1','G001','运输',1)");
    // The task charges 100 (price 100 × number 1), with nothing paid and 100 owed; each balance
    // expectation starts from these numbers. The status is bound as a parameter so a test can seed
    // a completed task.
    ExecSql(MainDatabaseName,
            "INSERT INTO QX_CAR_WORK_TABLE(CAR_WORK_ID,WORK_TYPE_ID,CAR_RECORD_ID,WORK_ID,COMPANY_ID,"
            "WORK_START_DATE,WORK_CONTENT,WORK_PLACE,WORK_PRICE,WORK_NUMBER,WORK_MONEY,WORK_PAY_MONEY,"
            "WORK_OWE_MONEY,STATUS,EDIT_NAME,EDIT_DATE) VALUES('C1','A1','V1','T1','B1','2026-07-01','运货','北京',"
            "100,1,100,0,100,:S,'甲','2026-01-01')",
            {{"S", taskStatus}});
    // The repair costs 500, with nothing paid and 500 owed, so a payment of 200 leaves 200/300.
    ExecSql(MainDatabaseName,
            "INSERT INTO QX_CAR_REPAIR_TABLE(CAR_REPAIR_ID,CAR_RECORD_ID,REPAIR_ID,COMPANY_ID,CAR_REPAIR_DATE,"
            "CAR_REPAIR_PLACE,CAR_REPAIR_PART,CAR_REPAIR_MONEY,CAR_REPAIR_PAY_MONEY,CAR_REPAIR_OWE_MONEY,"
            "EMPLOYEE_NAME,STATUS,EDIT_NAME,EDIT_DATE) VALUES('B1','V1','R1','B1','2026-06-30','修理厂','发动机',"
            "500,0,500,'张三','未审核','甲','2026-01-01')");
}

// Any kind other than Work maps to the repair owner.
const TMoneyItemOwner& OwnerOf(const QString& kind)
{
    // The returned reference is to an object owned by TMoneyItemOwner, so callers keep it as a
    // const reference and do not copy it.
    return kind == Work ? TMoneyItemOwner::WorkTask() : TMoneyItemOwner::Repair();
}

// The owner row as its screen lists it: stored columns, plate, department.
TQXQuery* OwnerQuery(QObject* parent, const QString& kind)
{
    const TMoneyItemOwner& owner = OwnerOf(kind);
    // Parented to the caller's object, so destroying the host in cleanup also deletes this query.
    auto* query = new TQXQuery(parent);
    // Left joins keep the owner row listed even if its vehicle or company is missing; they add the
    // plate and department name that the owner's own screen shows.
    query->SetSqlText("SELECT A.*,B.CAR_ID,C.COMPANY_NAME FROM " + owner.Table
                      + " A LEFT JOIN QX_CAR_TABLE B ON B.CAR_RECORD_ID = A.CAR_RECORD_ID "
                        "LEFT JOIN SYS_COMPANY_TABLE C ON C.COMPANY_ID = A.COMPANY_ID");
    query->OpenData();
    return query;
}

// The stored owner's paid, owed and editor stamps, amounts with two decimals.
QString StoredOwner(const QString& kind, const QString& columns)
{
    const TMoneyItemOwner& owner = OwnerOf(kind);
    // The key is C1 for a task and B1 for a repair, matching AddData. `columns` is pasted in as
    // raw SQL, so callers may pass expressions such as concatenations.
    return QueryString(MainDatabaseName, "SELECT " + columns + " FROM " + owner.Table + " WHERE "
                                             + owner.KeyColumn + " = :ID",
                       {{"ID", kind == Work ? "C1" : "B1"}});
}

QString StoredBalance(const QString& kind)
{
    const TMoneyItemOwner& owner = OwnerOf(kind);
    // Both amounts are formatted with two decimals and joined by a slash; for example, paid 40 and
    // owed 60 give "40.00/60.00", which matches the summary panel's text.
    return StoredOwner(kind, "printf('%.2f', " + owner.PaidColumn + ") || '/' || printf('%.2f', " + owner.OweColumn
                                 + ")");
}

void Choose(QComboBox* box, const QString& text)
{
    // The box needs focus because the arrow keys are sent to it as key clicks.
    box->setFocus();
    // At most three arrow presses are sent: Down while the current index is below the wanted one,
    // otherwise Up. That is enough for the short direction list.
    for (int step = 0; step < 3 && box->currentText() != text; ++step)
        QTest::keyClick(box, box->currentIndex() < box->findText(text) ? Qt::Key_Down : Qt::Key_Up);
}

QComboBox* Direction(TMoneyItemEditForm& editor)
{
    // qobject_cast yields null if the direction control is not a combo box.
    return qobject_cast<QComboBox*>(editor.FieldControl("MONEY_TYPE"));
}

QLineEdit* Amount(TMoneyItemEditForm& editor)
{
    return editor.AmountField()->Edit();
}

// A new item typed as the operator does; the category comes from its
// picker, which the test's dialog driver answers.
void AddItem(TMoneyItemEditForm& editor, const QString& direction, const QString& amount)
{
    // F5 starts a new item, and F8 at the end saves it. If the save is refused or a question is
    // answered no, the editor stays in Insert state.
    QTest::keyClick(&editor, Qt::Key_F5);
    Choose(Direction(editor), direction);
    TypeText(editor.FieldControl("MONEY_NAME"), "运费");
    // The category picker opened here is answered by RunEditor's handler, which chooses the income
    // category node.
    static_cast<TQXDBComboEdit*>(editor.FieldControl("MONEY_TYPE_NAME"))->ClickButton();
    TypeText(Amount(editor), amount);
    QTest::keyClick(&editor, Qt::Key_F8);
}

} // namespace

// Each test seeds data, opens one editor through RunEditor, and checks the database, the owner
// query and the recorded messages after the editor closes.
class TestMoneyItemEditForm : public QObject
{
    Q_OBJECT

private:
    // Supplies the dialog driver, the message recorder and helpers for selecting tree nodes and
    // counting rows.
    std::unique_ptr<TScreenFixture> fixture_;
    // Parent of the owner query and of the editor's opening call; it is destroyed before the
    // fixture in cleanup.
    std::unique_ptr<QWidget> host_;
    // Owned by host_ through its QObject parent. It is set by Start and then reread by the
    // editor's flow, which is why tests can read the new balance back from it.
    TQXQuery* owner_ = nullptr;

    // Opens the editor of `kind` on its owner row and runs `body` while it
    // is shown. Other dialogs go to `other` first; the category picker
    // chooses 营业收入, the department picker 车队.
    void RunEditor(const QString& kind, const std::function<void(TMoneyItemEditForm&)>& body,
                   const std::function<bool(QDialog&)>& other = {})
    {
        // The handler captures body and other by value because it runs later, from inside RunFor's
        // modal loop.
        fixture_->DriveDialogs([body, other](QDialog& dialog) {
            // A dialog that `other` reports as handled gets no default answer.
            if (other && other(dialog))
                return;
            if (auto* picker = qobject_cast<TSelectTreeForm*>(&dialog)) {
                // Both pickers derive from TSelectTreeForm, so the department picker is told apart
                // by a second cast, and every other tree picker gets the income category.
                const QString node = qobject_cast<TSelectDeptForm*>(picker) ? "车队" : "营业收入";
                TScreenFixture::Select(picker->QXTreeView, TScreenFixture::Node(picker->QXTreeView, {node}));
                picker->button_ok->click();
                return;
            }
            if (auto* editor = qobject_cast<TMoneyItemEditForm*>(&dialog)) {
                body(*editor);
                // A pending insert or edit is cancelled with F9 first, because the editor refuses
                // to close while one is open (see closeWhileEditing).
                if (editor->Query->IsEditing())
                    QTest::keyClick(editor, Qt::Key_F9);
                QTest::keyClick(editor, Qt::Key_F12);
                return;
            }
            // Any dialog the handler does not know is rejected, so an unexpected dialog cannot
            // block the test.
            dialog.reject();
        });
        // RunFor returns only after the editor and its nested dialogs have closed, so the checks
        // after it see the final state.
        if (kind == Work)
            TSelectWorkMneyEditForm::RunFor(host_.get(), *owner_, "京A11111");
        else
            TSelectRepairMneyEditForm::RunFor(host_.get(), *owner_, "京A11111");
        fixture_->StopDrivingDialogs();
        // A count above zero means some dialog was never closed by the handler.
        QCOMPARE(fixture_->DialogsLeftOpen, 0);
    }

    void Start(const QString& kind, const QString& taskStatus = "未完工")
    {
        // Seeding must come before OwnerQuery, because the query is opened at once and would
        // otherwise find no owner row.
        AddData(taskStatus);
        owner_ = OwnerQuery(host_.get(), kind);
    }

private Q_SLOTS:
    void init()
    {
        // A new fixture and host for each test function gives every test an empty record of
        // messages and a fresh owner query.
        fixture_ = std::make_unique<TScreenFixture>();
        host_ = std::make_unique<QWidget>();
    }
    void cleanup()
    {
        // The host goes first so the owner query it parents is deleted while the fixture still
        // exists.
        host_.reset();
        fixture_.reset();
    }

    // The owner's paid and owed amounts follow its items: written into the
    // stored row, read back into the opening screen's row and shown in the
    // summary panel. Steps: "+收入40" adds, "amount 0 25" retypes the
    // amount of row 0, "type 0 支出" switches its direction, "delete 0".
    void balance_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("costEntry");
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("balance");
        QTest::addColumn<QString>("taskStatus");
        // The task charge is 100, so a receipt of 40 leaves 40 paid and 60 owed.
        QTest::newRow("task receipt") << Work << false << QStringList{"+收入40"} << "40.00/60.00" << "未完工";
        // A refund counts against what was received: 40 − 10 = 30 paid, and 100 − 30 = 70 owed.
        QTest::newRow("task refund") << Work << false << QStringList{"+收入40", "+支出10"} << "30.00/70.00" << "未完工";
        QTest::newRow("task all deleted") << Work << false << QStringList{"+收入40", "+支出10", "delete 0", "delete 0"}
                                          << "0.00/100.00" << "未完工";
        QTest::newRow("task amount retyped") << Work << false << QStringList{"+收入40", "amount 0 25"}
                                             << "25.00/75.00" << "未完工";
        // Switching the receipt to an expenditure makes the paid amount −40 and the owed amount
        // 100 + 40 = 140.
        QTest::newRow("task direction switched") << Work << false << QStringList{"+收入40", "type 0 支出"}
                                                 << "-40.00/140.00" << "未完工";
        // A completed task still accepts items and follows the same balance rule.
        QTest::newRow("completed task") << Work << false << QStringList{"+收入40"} << "40.00/60.00" << "已完工";
        QTest::newRow("repair payment") << Repair << false << QStringList{"+支出200"} << "200.00/300.00" << "未完工";
        // On a repair, expenditure is what counts as paid: 200 − 50 = 150 paid, and 500 − 150 =
        // 350 owed.
        QTest::newRow("repair money returned") << Repair << false << QStringList{"+支出200", "+收入50"}
                                               << "150.00/350.00" << "未完工";
        QTest::newRow("repair payment deleted") << Repair << false << QStringList{"+支出200", "delete 0"}
                                                << "0.00/500.00" << "未完工";
        // Same expectation as the plain payment, so a cost entry written beforehand does not
        // change the repair's paid or owed amounts.
        QTest::newRow("repair with cost entry") << Repair << true << QStringList{"+支出200"} << "200.00/300.00" << "未完工";
    }
    void balance()
    {
        QFETCH(QString, kind);
        QFETCH(bool, costEntry);
        QFETCH(QStringList, steps);
        QFETCH(QString, balance);
        QFETCH(QString, taskStatus);
        Start(kind, taskStatus);
        if (costEntry)
            QVERIFY(TRepairCostEntry::Write(MainDatabaseName, "B1"));
        const TMoneyItemOwner& owner = OwnerOf(kind);
        QString summary;
        int listed = -1;
        RunEditor(kind, [&](TMoneyItemEditForm& editor) {
            for (const QString& step : steps) {
                const QStringList parts = step.split(' ');
                if (step.startsWith('+')) {
                    // For "+收入40", mid(1, 2) takes the two-character direction and mid(3) takes
                    // "40". This relies on every direction name having exactly two characters.
                    AddItem(editor, step.mid(1, 2), step.mid(3));
                    continue;
                }
                // Every other step names a row index in parts[1]; the cursor moves there before
                // the action.
                editor.Query->MoveTo(parts[1].toInt());
                if (parts[0] == "delete") {
                    // The answer is queued before F7 so the delete confirmation is accepted when
                    // it appears.
                    fixture_->Messages.Answer(true);
                    QTest::keyClick(&editor, Qt::Key_F7);
                    continue;
                }
                // F6 puts the current row into edit mode; the changed value is then saved with F8.
                QTest::keyClick(&editor, Qt::Key_F6);
                if (parts[0] == "amount")
                    ReplaceText(Amount(editor), parts[2]);
                else
                    Choose(Direction(editor), parts[2]);
                QTest::keyClick(&editor, Qt::Key_F8);
            }
            // Read inside the body because the editor's widgets no longer exist once RunEditor
            // returns.
            summary = editor.PaidValue->text() + "/" + editor.OweValue->text();
            listed = editor.Query->RecordCount();
        });
        // The only messages expected are one delete confirmation per delete step.
        QCOMPARE(fixture_->Messages.Texts(), QStringList(steps.filter("delete").size(), "请确认是否删除"));
        QCOMPARE(StoredBalance(kind), balance);
        QCOMPARE(summary, balance);
        // Compared as numbers because the owner query's text may lack the two decimals, for
        // example "40" against "40.00".
        QCOMPARE(MoneyToNumber(owner_->FieldText(owner.PaidColumn)), MoneyToNumber(balance.section('/', 0, 0)));
        QCOMPARE(MoneyToNumber(owner_->FieldText(owner.OweColumn)), MoneyToNumber(balance.section('/', 1, 1)));
        // Each balance update stamps the owner with the session user as its editor.
        QCOMPARE(owner_->FieldText("EDIT_NAME"), QString("王经理"));
        // The editor must list exactly the items the owner model counts for this owner.
        QCOMPARE(listed, owner.ItemCount(MainDatabaseName, kind == Work ? "C1" : "B1"));
        if (costEntry) // it books what is not yet paid, and is never listed
            QCOMPARE(QueryString(MainDatabaseName, "SELECT printf('%.2f', MONEY_OUT_NUMBER) FROM "
                                                   "QX_INTO_OUT_MONEY_TABLE WHERE MONEY_RECORD_ID = 'B1'"),
                     QString("300.00"));
    }
    // A missing amount is refused before any other check, with the cursor
    // in the amount; with an amount the field rules follow.
    void saveRefusals_data()
    {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("message");
        // Both an empty amount and zero are rejected with the same missing-amount message.
        QTest::newRow("no amount") << "" << "必须输入帐款金额";
        QTest::newRow("amount 0") << "0" << "必须输入帐款金额";
        // With a nonzero amount, the empty direction is reported next.
        QTest::newRow("amount, no direction") << "40" << "类别必须有一个值";
    }
    void saveRefusals()
    {
        QFETCH(QString, amount);
        QFETCH(QString, message);
        Start(Work);
        bool amountFocused = false;
        RunEditor(Work, [&](TMoneyItemEditForm& editor) {
            QTest::keyClick(&editor, Qt::Key_F5);
            TypeText(Amount(editor), amount);
            QTest::keyClick(&editor, Qt::Key_F8);
            // A refused save leaves the new item in Insert state.
            QCOMPARE(editor.Query->State(), TQXQuery::Insert);
            amountFocused = editor.focusWidget() == Amount(editor);
        });
        QCOMPARE(fixture_->Messages.Texts(), QStringList({message}));
        // The cursor is expected in the amount field only for the missing-amount refusal.
        QCOMPARE(amountFocused, message == "必须输入帐款金额");
        QCOMPARE(TScreenFixture::Count("SELECT COUNT(*) FROM QX_INTO_OUT_MONEY_TABLE"), 0);
        // The owner still has its seeded editor stamp, so a refused save wrote nothing to the
        // owner.
        QCOMPARE(StoredOwner(Work, "EDIT_NAME"), QString("甲"));
    }

    // More received than charged, or more paid than the repair costs, is
    // saved only after the operator saw the amounts; an item that leaves
    // something owed is saved without a question.
    void overpaymentAsksFirst_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("direction");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<bool>("answer");
        QTest::addColumn<QString>("question"); // empty: none
        QTest::addColumn<QString>("balance");
        // The expected question shows the result: 100 charged − 7,000 received = −6,900 owed.
        const QString overReceived = "保存后未收金额将是-6,900.00(应收金额100.00,已收金额7,000.00),是否保存该帐款";
        QTest::newRow("receipt beyond the charge, yes") << Work << "收入" << "7000" << true << overReceived
                                                        << "7000.00/-6900.00";
        // Answering no keeps the item unsaved in Insert state and leaves the seeded 0/100 balance.
        QTest::newRow("receipt beyond the charge, no") << Work << "收入" << "7000" << false << overReceived
                                                       << "0.00/100.00";
        // Receiving exactly the charge leaves 0 owed and asks nothing; only a negative remainder
        // triggers the question.
        QTest::newRow("receipt of the charge") << Work << "收入" << "100" << true << "" << "100.00/0.00";
        // A refund lowers what was received, so −7000 paid and 7100 owed raise no question.
        QTest::newRow("refund") << Work << "支出" << "7000" << true << "" << "-7000.00/7100.00";
        QTest::newRow("payment beyond the cost")
            << Repair << "支出" << "600" << true << "保存后未付金额将是-100.00(应付金额500.00,已付金额600.00),是否保存该帐款"
            << "600.00/-100.00";
    }
    void overpaymentAsksFirst()
    {
        QFETCH(QString, kind);
        QFETCH(QString, direction);
        QFETCH(QString, amount);
        QFETCH(bool, answer);
        QFETCH(QString, question);
        QFETCH(QString, balance);
        Start(kind);
        if (!question.isEmpty())
            fixture_->Messages.Answer(answer);
        TQXQuery::TState state = TQXQuery::Closed;
        RunEditor(kind, [&](TMoneyItemEditForm& editor) {
            AddItem(editor, direction, amount);
            state = editor.Query->State();
        });
        QCOMPARE(fixture_->Messages.Texts(), question.isEmpty() ? QStringList() : QStringList{question});
        // Answering yes saves the item and returns to Browse; answering no leaves it in Insert.
        QCOMPARE(state, answer ? TQXQuery::Browse : TQXQuery::Insert);
        QCOMPARE(StoredBalance(kind), balance);
        QCOMPARE(TScreenFixture::Count("SELECT COUNT(*) FROM QX_INTO_OUT_MONEY_TABLE"), answer ? 1 : 0);
    }

    // The item and its owner's balance are written together: when the
    // balance cannot be written, the item's save or delete is undone and the
    // operator is told.
    void balanceFailureUndoesTheItem_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("task") << Work;
        QTest::newRow("repair") << Repair;
    }
    void balanceFailureUndoesTheItem()
    {
        QFETCH(QString, kind);
        Start(kind);
        const TMoneyItemOwner& owner = OwnerOf(kind);
        const QString paid = kind == Work ? "已收金额和未收金额" : "已付金额和未付金额";
        QStringList texts;
        QString direction = kind == Work ? "收入" : "支出";
        RunEditor(kind, [&](TMoneyItemEditForm& editor) {
            AddItem(editor, direction, "40");
            QCOMPARE(editor.Query->State(), TQXQuery::Browse);
            // From this point updates to the owner table are refused, so the next save or delete
            // cannot write the balance.
            QVERIFY(TTestSql::RefuseChanges("OWNER_LOCKED", "UPDATE", owner.Table));
            AddItem(editor, direction, "10");
            // The failed save leaves the second item in Insert, and F9 then cancels it.
            QCOMPARE(editor.Query->State(), TQXQuery::Insert);
            QTest::keyClick(&editor, Qt::Key_F9);
            editor.Query->First();
            fixture_->Messages.Answer(true);
            // The delete of the first, stored item is confirmed and then undone because the
            // balance cannot be written; one item stays listed.
            QTest::keyClick(&editor, Qt::Key_F7);
            QCOMPARE(editor.Query->RecordCount(), 1);
            texts = fixture_->Messages.Texts();
            // The summary panel must still match the stored balance after both failures.
            QCOMPARE(editor.PaidValue->text() + "/" + editor.OweValue->text(), StoredBalance(kind));
        });
        QCOMPARE(texts, QStringList({"不能更新该帐款所属单据的" + paid + ",该帐款没有保存", "请确认是否删除",
                                     "不能更新该帐款所属单据的" + paid + ",该帐款没有删除"}));
        QCOMPARE(TScreenFixture::Count("SELECT COUNT(*) FROM QX_INTO_OUT_MONEY_TABLE"), 1);
        // Only the first item of 40 counts: the task keeps 40/60, the repair 40/460 out of its
        // 500.
        QCOMPARE(StoredBalance(kind), kind == Work ? QString("40.00/60.00") : QString("40.00/460.00"));
    }

    // At 1024 × 768 the editor fits the screen and shows both amount
    // columns of its list, the expenditure column included.
    void amountColumnsAreVisible()
    {
        Start(Work);
        RunEditor(Work, [&](TMoneyItemEditForm& editor) {
            // A ten-digit amount with decimals makes the amount columns as wide as they get.
            AddItem(editor, "支出", "1234567890.12");
            QVERIFY(QTest::qWaitForWindowExposed(&editor));
            QVERIFY(editor.frameGeometry().width() <= 1024);
            QVERIFY(editor.frameGeometry().height() <= 768);
            QTableView* grid = editor.DBGrid;
            // For each amount column, the right edge must fall inside the viewport, so no
            // horizontal scrolling is needed to see it.
            for (const QString field : {"MONEY_INTO_NUMBER", "MONEY_OUT_NUMBER"}) {
                const int column = editor.Query->Model()->FieldIndex(field);
                QVERIFY(!grid->isColumnHidden(column));
                QVERIFY2(grid->columnViewportPosition(column) + grid->columnWidth(column)
                             <= grid->viewport()->width(),
                         qPrintable(field));
            }
        });
        QCOMPARE(fixture_->Messages.Texts(), QStringList());
    }

    // A new item belongs to the owner and starts with its vehicle and
    // department; a changed remark is saved without rewriting the owner.
    void remarkLeavesTheOwnerAlone()
    {
        Start(Work);
        RunEditor(Work, [&](TMoneyItemEditForm& editor) {
            AddItem(editor, "收入", "40");
            // The owner's editor stamps are reset after the item is saved, so the check below
            // shows whether the remark edit wrote to the owner again.
            ExecSql(MainDatabaseName, "UPDATE QX_CAR_WORK_TABLE SET EDIT_NAME = '甲',EDIT_DATE = '2026-01-01'");
            QTest::keyClick(&editor, Qt::Key_F6);
            TypeText(editor.FieldControl("NOTE"), "abc");
            QTest::keyClick(&editor, Qt::Key_F8);
            QCOMPARE(editor.Query->State(), TQXQuery::Browse);
        });
        QCOMPARE(fixture_->Messages.Texts(), QStringList());
        // The concatenation checks in one string the task, vehicle and department copied from the
        // owner, the direction and category, 40 received, no expenditure shown as '-', the remark,
        // the unapproved status, the date, and a record ID that starts with 'C' and is 13
        // characters long.
        QCOMPARE(QueryString(MainDatabaseName,
                             "SELECT CAR_WORK_ID || CAR_RECORD_ID || COMPANY_ID || MONEY_TYPE || MONEY_TYPE_ID || "
                             "printf('%g', MONEY_INTO_NUMBER) || IFNULL(MONEY_OUT_NUMBER, '-') || NOTE || STATUS || "
                             "MONEY_DATE || substr(MONEY_RECORD_ID, 1, 1) || length(MONEY_RECORD_ID) "
                             "FROM QX_INTO_OUT_MONEY_TABLE"),
                 QString("C1V1B1收入A140-abc未审核2026-07-03C13"));
        QCOMPARE(StoredOwner(Work, "EDIT_NAME || EDIT_DATE"), QString("甲2026-01-01"));
        QCOMPARE(StoredBalance(Work), QString("40.00/60.00"));
    }

    // 审核 approves the current item and 重置 opens it again; an approved
    // item cannot be edited or deleted, and approval leaves the balance
    // and the owner alone. On an empty list the button does nothing.
    void approveAndReset()
    {
        Start(Repair);
        QStringList captions;
        QString approved;
        RunEditor(Repair, [&](TMoneyItemEditForm& editor) {
            // F3 on the empty list: the button caption is recorded before and after to show that
            // nothing happens.
            QTest::keyClick(&editor, Qt::Key_F3);
            captions << editor.button_Ok->text();
            AddItem(editor, "支出", "200");
            // The repair's editor stamp is reset, so the final check shows that approving and
            // resetting do not write to the owner.
            ExecSql(MainDatabaseName, "UPDATE QX_CAR_REPAIR_TABLE SET EDIT_NAME = '甲'");
            captions << editor.button_Ok->text();
            // F3 approves the item just added, and the caption turns to the reset label.
            QTest::keyClick(&editor, Qt::Key_F3);
            captions << editor.button_Ok->text();
            approved = QueryString(MainDatabaseName,
                                   "SELECT STATUS || VERIFY_NAME || VERIFY_DATE FROM QX_INTO_OUT_MONEY_TABLE");
            // The approved item refuses editing and stays in Browse.
            QTest::keyClick(&editor, Qt::Key_F6);
            QCOMPARE(editor.Query->State(), TQXQuery::Browse);
            fixture_->Messages.Answer(true);
            // The queued answer is not used: the delete is refused before any confirmation
            // appears, so only the two refusal messages are recorded.
            QTest::keyClick(&editor, Qt::Key_F7);
            QCOMPARE(editor.Query->RecordCount(), 1);
            // Pressed again, F3 resets the item to unapproved and restores the approve caption.
            QTest::keyClick(&editor, Qt::Key_F3);
            captions << editor.button_Ok->text();
        });
        QCOMPARE(captions, QStringList({"审核[F3]", "审核[F3]", "重置[F3]", "审核[F3]"}));
        // Approval stamps the status together with the session user and the date.
        QCOMPARE(approved, QString("已审核王经理2026-07-03"));
        QCOMPARE(fixture_->Messages.Texts(), QStringList({"状态为： “ 已审核 ”  的记录不能编辑",
                                                          "状态为： “ 已审核 ”   的记录不能删除"}));
        QCOMPARE(QueryString(MainDatabaseName, "SELECT STATUS FROM QX_INTO_OUT_MONEY_TABLE"), QString("未审核"));
        QCOMPARE(StoredOwner(Repair, "EDIT_NAME"), QString("甲"));
        QCOMPARE(StoredBalance(Repair), QString("200.00/300.00"));
    }

    // The editor stays open while an item is added or edited.
    void closeWhileEditing_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("F12") << int(Qt::Key_F12);
        QTest::newRow("Escape") << int(Qt::Key_Escape);
    }
    void closeWhileEditing()
    {
        QFETCH(int, key);
        Start(Work);
        bool open = false;
        RunEditor(Work, [&](TMoneyItemEditForm& editor) {
            QTest::keyClick(&editor, Qt::Key_F5);
            // The close key is pressed while the new item is still pending, and editor.close() is
            // tried next.
            QTest::keyClick(&editor, Qt::Key(key));
            editor.close();
            // The editor must still be visible after both close attempts.
            open = editor.isVisible();
        });
        QVERIFY(open);
        const QStringList refusal{"必须先保存或取消新增的数据或修改后的数据"};
        // The F12 case expects the refusal once, the Escape case twice.
        QCOMPARE(fixture_->Messages.Texts(), key == Qt::Key_F12 ? refusal : refusal + refusal);
    }

    // The pickers work only while an item is added or edited; each puts its
    // choice into the item and moves the cursor on. A wrong date is named
    // and the date picker opens.
    void pickers()
    {
        Start(Work);
        // One money name is seeded for the name list and one employee of the department for the
        // employee picker.
        ExecSql(MainDatabaseName, "INSERT INTO QX_WORK_MONEY_NAME_TABLE(MONEY_NAME) VALUES('运费')");
        ExecSql(MainDatabaseName, "INSERT INTO QX_EMPLOYEE_TABLE(COMPANY_ID,EMPLOYEE_ID,EMPLOYEE_NAME) "
                                  "VALUES('B1','E1','李四')");
        QStringList shown;
        QStringList focus;
        // The editor itself returns false so RunEditor runs the body. Every other dialog is
        // recorded by class name, and each picker takes its first entry or the set date.
        const auto other = [&shown](QDialog& dialog) {
            if (qobject_cast<TMoneyItemEditForm*>(&dialog))
                return false;
            shown << dialog.metaObject()->className();
            if (auto* date = qobject_cast<TDateForm*>(&dialog)) {
                date->SetDate(QDate(2026, 7, 9));
                QTest::keyClick(date, Qt::Key_F3);
                return true;
            }
            if (auto* names = qobject_cast<TSelectEditForm*>(&dialog)) {
                names->Query->First();
                QTest::keyClick(names, Qt::Key_F3);
                return true;
            }
            if (auto* people = qobject_cast<TSelectEmployeeForm*>(&dialog)) {
                people->Query->First();
                QTest::keyClick(people, Qt::Key_F3);
                return true;
            }
            // Tree pickers fall through to RunEditor's handler, which chooses the category or the
            // department.
            return false;
        };
        const auto button = [](TMoneyItemEditForm& editor, const QString& column) {
            static_cast<TQXDBComboEdit*>(editor.FieldControl(column))->ClickButton();
        };
        const auto focused = [](TMoneyItemEditForm& editor) {
            return editor.focusWidget() ? editor.focusWidget()->objectName() : QString();
        };
        RunEditor(Work, [&](TMoneyItemEditForm& editor) {
            // In Browse state none of the four pickers opens; the check below expects nothing
            // shown.
            for (const QString column : {"MONEY_DATE", "MONEY_TYPE_NAME", "COMPANY_NAME", "EMPLOYEE_NAME"})
                button(editor, column);
            QVERIFY(shown.isEmpty());
            QTest::keyClick(&editor, Qt::Key_F5);
            QWidget* date = editor.FieldControl("MONEY_DATE");
            // A date without zero padding is refused with the format message, and the date picker
            // then opens.
            ReplaceText(date, "2026-7-9");
            QTest::keyClick(date, Qt::Key_Return);
            focus << focused(editor);
            // Return in the name field opens the name list instead of just moving on.
            QTest::keyClick(editor.FieldControl("MONEY_NAME"), Qt::Key_Return);
            focus << focused(editor);
            button(editor, "MONEY_TYPE_NAME");
            focus << focused(editor);
            button(editor, "COMPANY_NAME");
            focus << focused(editor);
            button(editor, "EMPLOYEE_NAME");
            focus << focused(editor);
            Choose(Direction(editor), "收入");
            TypeText(Amount(editor), "15");
            QTest::keyClick(&editor, Qt::Key_F8);
        }, other);
        // The order of dialogs follows the order of the steps: date, name, category, department,
        // employee.
        QCOMPARE(shown, QStringList({"TDateForm", "TSelectEditForm", "TSelectMoneyTypeForm", "TSelectDeptForm",
                                     "TSelectEmployeeForm"}));
        // Each pick moves focus to the next field. After the category pick focus lands on the
        // amount, and after the department pick on the employee field.
        QCOMPARE(focus, QStringList({"edit_MONEY_NAME", "edit_MONEY_TYPE_NAME", "edit_MONEY_AMOUNT",
                                     "edit_EMPLOYEE_NAME", "edit_NOTE"}));
        QCOMPARE(fixture_->Messages.Texts(), QStringList({"错误的帐款日期,正确的帐款日期格式是:\"2000-09-18\" "}));
        // The stored item carries the picked date, the money name, the category, the department
        // and the employee.
        QCOMPARE(QueryString(MainDatabaseName, "SELECT MONEY_DATE || MONEY_NAME || MONEY_TYPE_ID || COMPANY_ID || "
                                               "EMPLOYEE_NAME FROM QX_INTO_OUT_MONEY_TABLE"),
                 QString("2026-07-09运费A1B1李四"));
    }

    // The print of the items on the stored paper: its size, the lines a page
    // is padded to (the summary takes the last), the header from the task.
    void printOnStoredPaper_data()
    {
        QTest::addColumn<QString>("choice");
        QTest::addColumn<QSizeF>("paper");
        QTest::addColumn<int>("lines");
        // The stored choice "2" selects the custom 210 × 140 mm paper; "1" selects A5 landscape;
        // an empty value falls to A4, since "".toInt() gives 0.
        QTest::newRow("210 × 140") << "2" << QSizeF(210, 140) << 12;
        QTest::newRow("A5 landscape") << "1" << QSizeF(210, 148) << 13;
        QTest::newRow("A4") << "" << QSizeF(210, 297) << 36;
    }
    void printOnStoredPaper()
    {
        QFETCH(QString, choice);
        QFETCH(QSizeF, paper);
        QFETCH(int, lines);
        Start(Work);
        // Written before the editor opens so the preview reads it when F11 is pressed.
        RegWriteString("RepWorkPay", choice);
        TReport* report = nullptr;
        TPrevForm* preview = nullptr;
        RunEditor(Work, [&](TMoneyItemEditForm& editor) {
            AddItem(editor, "收入", "40");
            // Receipt 40 and expenditure 10.5 give a paid amount of 29.5 and an owed amount of 100
            // − 29.5 = 70.5 in the header.
            AddItem(editor, "支出", "10.5");
            QTest::keyClick(&editor, Qt::Key_F11);
            preview = editor.findChild<TPrevForm*>();
            QVERIFY(preview);
            report = preview->MarginReport();
            QVERIFY(report);
            QCOMPARE(report->PreparedPage().fullRectPoints().size(), QPageSize(paper, QPageSize::Millimeter).sizePoints());
            // The detail lines plus the one summary line fill the page, for example 11 + 1 = 12 on
            // the custom paper.
            QCOMPARE(report->DetailLinesOnPage(0) + 1, lines);
            QCOMPARE(report->CellText(0, 0, 3), QString("运费"));
            QCOMPARE(report->SummaryText(0), QString("合计："));
            QCOMPARE(report->SummaryText(1), QString("40.00"));
            QCOMPARE(report->SummaryText(2), QString("10.50"));
            QCOMPARE(report->HeaderTextsOnPage(0),
                     QStringList({"车辆工作任务收款记录", "宏达运输",
                                  "单据编号:T1 车辆牌号:京A11111 起始日期:2026-07-01  收费金额:100  已收金额:29.5  "
                                  "未收金额:70.5",
                                  "工作任务:运货 工作地点:北京"}));
            QCOMPARE(preview->PaperChoices, QString("A4;A5横向打印;自定义:210 ×140"));
            QCOMPARE(preview->PaperChoiceIndex, choice.toInt());
            // The preview is closed here so RunEditor can cancel and close the editor afterwards.
            preview->close();
        });
    }

    // The repair's print names the repair and what was paid.
    void repairPrintHeader()
    {
        Start(Repair);
        QStringList header;
        RunEditor(Repair, [&](TMoneyItemEditForm& editor) {
            AddItem(editor, "支出", "200");
            QTest::keyClick(&editor, Qt::Key_F11);
            auto* preview = editor.findChild<TPrevForm*>();
            QVERIFY(preview);
            header = preview->MarginReport()->HeaderTextsOnPage(0);
            preview->close();
        });
        // The repair header lists its number, plate, cost 500, paid 200 and owed 300, the place
        // and part, and the person in charge.
        QCOMPARE(header, QStringList({"车辆维修保养付款记录", "宏达运输",
                                      "维修编号:R1 车辆牌号:京A11111 维修日期:2026-06-30  合计费用:500  "
                                      "已付金额:200  未付金额:300",
                                      "维修地点:修理厂 维修部位:发动机", "经办人员:张三"}));
    }

    // 收款资料 on the work-task screen opens the editor on the current task;
    // the screen's row shows the new balance when it closes.
    void fromTheWorkTaskScreen()
    {
        // Only AddData is used here: the screen opens its own query instead of the owner_ used by
        // RunEditor.
        AddData();
        QString caption;
        QString plate;
        fixture_->DriveDialogs([&](QDialog& dialog) {
            // The screen first shows an item-choice dialog; the first choice is taken.
            if (auto* sort = qobject_cast<TSelectItemForm*>(&dialog)) {
                sort->SetItemIndex(0);
                sort->button_ok->click();
                return;
            }
            if (auto* picker = qobject_cast<TSelectTreeForm*>(&dialog)) {
                TScreenFixture::Select(picker->QXTreeView, TScreenFixture::Node(picker->QXTreeView, {"营业收入"}));
                picker->button_ok->click();
                return;
            }
            if (auto* editor = qobject_cast<TMoneyItemEditForm*>(&dialog)) {
                caption = editor->windowTitle();
                plate = editor->PlateValue->text();
                AddItem(*editor, "收入", "40");
                // After AddItem there is no pending edit, so F12 closes the editor directly.
                QTest::keyClick(editor, Qt::Key_F12);
                return;
            }
            dialog.reject();
        });
        auto* screen = fixture_->Open<TCarWorkForm>("车辆工作任务管理");
        QVERIFY(screen);
        // Selecting the work-type node lists the seeded task, which becomes the current row for
        // the money button.
        TScreenFixture::Select(screen->QXTreeView, TScreenFixture::Node(screen->QXTreeView, {"运输"}));
        screen->MoneyButton->click();
        fixture_->StopDrivingDialogs();
        QCOMPARE(caption, QString("车辆工作任务收款数据录入编辑窗口"));
        QCOMPARE(plate, QString("京A11111"));
        // The screen's row shows the owner's new balance without being reopened: 40 received, 60
        // owed.
        QCOMPARE(screen->Query->FieldText("WORK_PAY_MONEY"), QString("40"));
        QCOMPARE(screen->Query->FieldText("WORK_OWE_MONEY"), QString("60"));
        // The totals under the list follow the new balance.
        const auto footer = [screen](const QString& field) {
            return screen->DBGrid1->Footer()->Cells().value(screen->Query->Model()->FieldIndex(field)).Text;
        };
        // QTRY_COMPARE polls until the footer total matches or the wait runs out.
        QTRY_COMPARE(footer("WORK_PAY_MONEY"), QString("40"));
        QCOMPARE(footer("WORK_OWE_MONEY"), QString("60"));
        QCOMPARE(screen->Query->State(), TQXQuery::Browse);
        QCOMPARE(fixture_->Messages.Texts(), QStringList());
    }

    // With VEKORA_SCREENSHOT_DIR set, both editors and the work editor's
    // print are saved.
    void screenshot()
    {
        const QString directory = qEnvironmentVariable("VEKORA_SCREENSHOT_DIR");
        // Skipped unless the directory is given, so normal runs write no files.
        if (directory.isEmpty())
            QSKIP("VEKORA_SCREENSHOT_DIR is not set");
        QDir().mkpath(directory);
        for (const QString& kind : {Work, Repair}) {
            // cleanup and init are called by hand so each kind starts from a fresh fixture and
            // host within this single test function.
            cleanup();
            init();
            Start(kind);
            RegWriteString("RepWorkPay", "2");
            RunEditor(kind, [&](TMoneyItemEditForm& editor) {
                AddItem(editor, "收入", "40");
                AddItem(editor, "支出", "10");
                // F3 approves the current row, the last item added, so the picture shows both
                // statuses.
                QTest::keyClick(&editor, Qt::Key_F3);
                editor.Query->First();
                QVERIFY(QTest::qWaitForWindowExposed(&editor));
                editor.grab().save(directory + "/money-items-" + kind + ".png");
                QTest::keyClick(&editor, Qt::Key_F11);
                auto* preview = editor.findChild<TPrevForm*>();
                QVERIFY(preview);
                QVERIFY(preview->MarginReport()->SaveAsPdf(directory + "/money-items-" + kind + ".pdf"));
                preview->close();
            });
        }
    }
};

// QTEST_MAIN builds the application object and runs every private slot in order; the moc include
// provides the meta-object code for Q_OBJECT.
QTEST_MAIN(TestMoneyItemEditForm)
#include "tst_moneyitemeditform.moc"
