/*
 * Qt Test suite that drives the income and expense ledger screen, TMoneyIntoOutForm, the way an
 * operator would, through a TScreenFixture. Each test gets a fresh fixture and master data from
 * init. Ledger rows are written straight into the database with AddEntry, and then the screen is
 * opened with Open, which answers the sort and find dialogs shown on opening. A category is chosen
 * in the tree, and function keys act on it: F5 starts an entry, F6 edits, F7 deletes, F8 saves, F9
 * leaves the pending change, F10 finds and F11 previews. Dialogs raised by an action are answered
 * by a callback registered with DriveDialogs before the action and removed with StopDrivingDialogs
 * after it. Message boxes are collected in fixture_->Messages, whose answers must be queued before
 * the action that asks.
 */
#include "FileRoutines.h"
#include "MoneyAmountField.h"
#include "MoneyIntoOutForm.h"
#include "PrevForm.h"
#include "QXComboBox.h"
#include "QXDBComboEdit.h"
#include "QXEdit.h"
#include "QXFindForm.h"
#include "QXNDBGrid.h"
#include "QXQuery.h"
#include "QXTreeView.h"
#include "Report.h"
#include "ScreenFixture.h"
#include "SelectCarForm.h"
#include "SelectCarShowForm.h"
#include "SelectDeptForm.h"
#include "SelectEmployeeForm.h"
#include "SelectForm.h"
#include "SelectItemForm.h"
#include "SelectMoneyNameForm.h"
#include "SelectMoneyTypeForm.h"
#include "Session.h"
#include "TestKeys.h"
#include "TestSql.h"
#include "XlsxReader.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyleOptionViewItem>
#include <QTest>
#include <QToolButton>
#include <memory>

namespace {

// 宏达运输 with 车队; the money categories 运输收入 (with 运费 below it) and
// 办公支出; two vehicles; a work task C1 and a repair B1 costing 500.
void AddMasterData()
{
    // Both the department B9 and the categories below hang from G001 through PRIOR_ID; B9 is the
    // department every entry written by AddEntry belongs to.
    ExecSql(MainDatabaseName, "INSERT INTO SYS_COMPANY_TABLE(COMPANY_ID,PRIOR_ID,COMPANY_NAME,ORDER_ID) VALUES"
                              "('G001','G002','宏达运输',1),('B9','G001','车队',1)");
    SessionCompanyName = "宏达运输";
    // A11 has A1 as its parent, so choosing 运输收入 in the tree covers entries of both A1 and A11,
    // while A2 stays a separate branch.
    ExecSql(MainDatabaseName,
            "INSERT INTO QX_MONEY_INTO_OUT_TYPE_TABLE(MONEY_TYPE_ID,PRIOR_ID,MONEY_TYPE_NAME,ORDER_ID) VALUES"
            "('A1','G001','运输收入',1),('A11','A1','运费',1),('A2','G001','办公支出',2)");
    // The two plates share no "B2" except in 京B22222, so typing "B2" in plate() and
    // plateOrderAndFind() matches V2 alone.
    ExecSql(MainDatabaseName, "INSERT INTO QX_CAR_TABLE(CAR_TYPE_ID,CAR_RECORD_ID,COMPANY_ID,CAR_ID,CAR_NAME) VALUES"
                              "('1','V1','B9','京A11111','解放'),('1','V2','B9','京B22222','东风')");
    // Task C1 exists, so entries whose CAR_WORK_ID is C1 belong to it; an owner such as C9 names
    // no task.
    ExecSql(MainDatabaseName, "INSERT INTO QX_CAR_WORK_TABLE(CAR_WORK_ID,WORK_TYPE_ID,CAR_RECORD_ID,WORK_ID,"
                              "COMPANY_ID,WORK_MONEY,WORK_PAY_MONEY,WORK_OWE_MONEY,STATUS) "
                              "VALUES('C1','A1','V1','T1','B9',100,0,100,'未完工')");
    // Repair B1 costs 500 with nothing paid; deletePaymentOfARepair overwrites paid and owed
    // before it starts.
    ExecSql(MainDatabaseName, "INSERT INTO QX_CAR_REPAIR_TABLE(CAR_REPAIR_ID,CAR_RECORD_ID,COMPANY_ID,"
                              "CAR_REPAIR_DATE,CAR_REPAIR_MONEY,CAR_REPAIR_PAY_MONEY,CAR_REPAIR_OWE_MONEY,STATUS) "
                              "VALUES('B1','V1','B9','2026-06-30',500,0,500,'未审核')");
}

// Defaults describe an unapproved income of 100 in 运费 (A11) dated 2026-07-01, with no task, repair
// or vehicle; tests set only the fields a case depends on, through designated initializers.
struct TEntry
{
    // Every caller sets it; it is the key Stored and GoTo look entries up by, and its prefix (B,
    // C, M) is part of what the guard cases vary.
    QString Id;
    QString Category = "A11";
    QString Direction = "收入";
    double Amount = 100;
    // Id of the task or repair the entry belongs to, written to CAR_WORK_ID; empty is stored as
    // NULL.
    QString Owner;
    QString Vehicle;
    QString Status = "未审核";
    // Plain ISO date text, so ordering by MONEY_DATE sorts chronologically.
    QString Date = "2026-07-01";
};

void AddEntry(const TEntry& entry)
{
    // Only the exact text 支出 counts as an expense; any other direction puts the amount in the
    // income column.
    const bool expense = entry.Direction == "支出";
    // The amount fills exactly one column: {Direction 支出, Amount 30.5} stores INTO = NULL and OUT
    // = 30.5, and the default income of 100 stores INTO = 100 and OUT = NULL. Company B9 and name
    // 款项 are fixed.
    ExecSql(MainDatabaseName,
            "INSERT INTO QX_INTO_OUT_MONEY_TABLE(MONEY_RECORD_ID,MONEY_TYPE_ID,COMPANY_ID,CAR_WORK_ID,MONEY_TYPE,"
            "MONEY_DATE,MONEY_NAME,MONEY_INTO_NUMBER,MONEY_OUT_NUMBER,CAR_RECORD_ID,STATUS) "
            "VALUES(:I,:T,'B9',:W,:D,:DATE,'款项',:INTO,:OUT,:V,:S)",
            {{"I", entry.Id},
             {"T", entry.Category},
             {"W", entry.Owner.isEmpty() ? QVariant() : QVariant(entry.Owner)},
             {"D", entry.Direction},
             {"DATE", entry.Date},
             {"INTO", expense ? QVariant() : QVariant(entry.Amount)},
             {"OUT", expense ? QVariant(entry.Amount) : QVariant()},
             {"V", entry.Vehicle.isEmpty() ? QVariant() : QVariant(entry.Vehicle)},
             {"S", entry.Status}});
}

// The expression is pasted into the SQL text, so callers pass SQL such as concatenations or
// IFNULL; only the id is bound. Returns the first column of the matching row as text.
QString Stored(const QString& expression, const QString& id)
{
    return QueryString(MainDatabaseName, "SELECT " + expression + " FROM QX_INTO_OUT_MONEY_TABLE WHERE "
                                         "MONEY_RECORD_ID = :I",
                       {{"I", id}});
}

// Counts every stored entry whatever category is shown, so it checks the database rather than the
// list on screen.
int Entries()
{
    return TScreenFixture::Count("SELECT COUNT(*) FROM QX_INTO_OUT_MONEY_TABLE");
}

// Reads the rows the screen currently lists, in their displayed order; a closed query yields an
// empty list rather than an error.
QStringList Column(TMoneyIntoOutForm* form, const QString& field)
{
    QStringList values;
    const int index = form->Query->Model()->FieldIndex(field);
    // IsOpen is checked before RecordCount each time, so an unopened query ends the loop at once.
    for (int row = 0; form->Query->IsOpen() && row < form->Query->RecordCount(); ++row)
        values << form->Query->Model()->Value(row, index).toString();
    return values;
}

// Moves a picker's list to the row whose `column` holds `value`.
void MoveToValue(TQXQuery& rows, const QString& column, const QString& value)
{
    // The loop does not stop at the first match: with duplicates the last matching row ends up
    // current, and with none the position is left unchanged.
    const int index = rows.Model()->FieldIndex(column);
    for (int row = 0; row < rows.RecordCount(); ++row)
        if (rows.Model()->Value(row, index).toString() == value)
            rows.MoveTo(row);
}

// Moves the list to the entry `id`.
void GoTo(TMoneyIntoOutForm* form, const QString& id)
{
    // indexOf gives -1 for an absent id; a failing QVERIFY2 records the failure and returns from
    // this helper only.
    const int row = static_cast<int>(Column(form, "MONEY_RECORD_ID").indexOf(id));
    QVERIFY2(row >= 0, qPrintable(id));
    form->Query->MoveTo(row);
}

} // namespace

class TestMoneyIntoOutForm : public QObject
{
    Q_OBJECT

private:
    // Created in init and destroyed in cleanup, so no screen, database state or queued answer
    // carries over from one test to the next.
    std::unique_ptr<TScreenFixture> fixture_;

    // Opens the screen through the menu with sort choice `order` (-1 closes
    // the sort dialog); the find dialog asks for all data unless
    // `closeFind`.
    TMoneyIntoOutForm* Open(int order = 0, bool closeFind = false)
    {
        // The sort dialog is recognised by both its type and its title; the find dialog gets "all
        // data" unless closeFind; every other dialog, and the find dialog when closeFind is set,
        // is rejected. Open(1) sorts by plate, as plateOrderAndFind relies on.
        fixture_->DriveDialogs([order, closeFind](QDialog& dialog) {
            if (auto* sort = dynamic_cast<TSelectItemForm*>(&dialog); sort && dialog.windowTitle() == "排序选择窗口") {
                if (order < 0) {
                    dialog.reject();
                    return;
                }
                sort->SetItemIndex(order);
                sort->button_ok->click();
                return;
            }
            if (auto* find = dynamic_cast<TQXFindForm*>(&dialog); find && !closeFind) {
                find->AllDataButton->click();
                return;
            }
            dialog.reject();
        });
        // Opened by its menu caption; driving stops right after, so dialogs raised later are not
        // answered by this callback.
        auto* form = fixture_->Open<TMoneyIntoOutForm>("单位收支资料管理");
        fixture_->StopDrivingDialogs();
        return form;
    }

    // The path runs from the top category down, e.g. {"运输收入", "运费"} selects A11; choosing a node
    // reloads the list for that category.
    static void Select(TMoneyIntoOutForm* form, const QStringList& path)
    {
        TScreenFixture::Select(form->QXTreeView, TScreenFixture::Node(form->QXTreeView, path));
    }

    // The direction chosen from the drop-down list, as a click does.
    static void ChooseDirection(TMoneyIntoOutForm* form, const QString& direction)
    {
        // Assumes the MONEY_TYPE control is a QComboBox.
        auto* box = qobject_cast<QComboBox*>(form->FieldControl("MONEY_TYPE"));
        // setCurrentIndex alone does not emit textActivated, which Qt emits only for a user's
        // choice; emitting it by hand runs the screen's handler as a click would.
        box->setCurrentIndex(box->findText(direction));
        Q_EMIT box->textActivated(direction);
    }

    void PickDepartment(TMoneyIntoOutForm* form)
    {
        // Chooses 车队 (B9) in the department tree and accepts it with F3.
        fixture_->DriveDialogs([](QDialog& dialog) {
            auto& picker = dynamic_cast<TSelectDeptForm&>(dialog);
            TScreenFixture::Select(picker.QXTreeView, TScreenFixture::Node(picker.QXTreeView, {"车队"}));
            QTest::keyClick(&picker, Qt::Key_F3);
        });
        // The COMPANY_NAME control is assumed to be a TQXDBComboEdit; its button opens the
        // department picker driven above.
        static_cast<TQXDBComboEdit*>(form->FieldControl("COMPANY_NAME"))->ClickButton();
        fixture_->StopDrivingDialogs();
    }

    // A new entry of the chosen category typed and saved.
    void TypeEntry(TMoneyIntoOutForm* form, const QString& direction, const QString& amount)
    {
        // The category comes from the tree node selected beforehand; the name is fixed to 油费. Any
        // question raised by F8 must already have its answer queued.
        QTest::keyClick(form, Qt::Key_F5);
        TypeText(form->FieldControl("MONEY_NAME"), "油费");
        ChooseDirection(form, direction);
        TypeText(form->AmountField()->Edit(), amount);
        PickDepartment(form);
        QTest::keyClick(form, Qt::Key_F8);
    }

private Q_SLOTS:
    void init()
    {
        fixture_ = std::make_unique<TScreenFixture>();
        // Runs after the fixture exists, so the rows land in that test's database.
        AddMasterData();
    }
    void cleanup() { fixture_.reset(); }

    // The amount goes into the column of the direction, the other column
    // stays empty; switching the direction moves it; a negative amount is
    // kept as typed once the operator confirmed it.
    void amountRule_data()
    {
        QTest::addColumn<QString>("direction");
        QTest::addColumn<QString>("amount");
        // Income and expense column as text, an empty side meaning NULL: "|250" is an expense of
        // 250.
        QTest::addColumn<QString>("stored");   // income|expense
        QTest::addColumn<QString>("switched"); // after switching the direction
        QTest::addColumn<QString>("question");
        QTest::newRow("expense 250") << "支出" << "250" << "|250" << "250|" << "";
        QTest::newRow("income 100") << "收入" << "100" << "100|" << "|100" << "";
        // The question shows the amount with two decimals, -50 becoming -50.00; the switch that
        // follows saves without asking again.
        QTest::newRow("negative income") << "收入" << "-50" << "-50|" << "|-50" << "帐款金额-50.00是负数,是否保存";
    }
    void amountRule()
    {
        QFETCH(QString, direction);
        QFETCH(QString, amount);
        QFETCH(QString, stored);
        QFETCH(QString, switched);
        QFETCH(QString, question);
        TMoneyIntoOutForm* form = Open();
        Select(form, {"运输收入", "运费"});
        // Queued before typing because the question pops up during the save inside TypeEntry.
        if (!question.isEmpty())
            fixture_->Messages.Answer(true);
        TypeEntry(form, direction, amount);
        QCOMPARE(fixture_->Messages.Texts(), question.isEmpty() ? QStringList() : QStringList{question});
        fixture_->Messages.Clear();
        // Back in browse means the save went through.
        QCOMPARE(form->Query->State(), TQXQuery::Browse);
        const QString id = form->Query->FieldText("MONEY_RECORD_ID");
        // A new entry's id is M followed by twelve digits.
        QVERIFY2(QRegularExpression("^M\\d{12}$").match(id).hasMatch(), qPrintable(id));
        // An empty amount column holds NULL.
        const QString amounts = "CASE WHEN MONEY_INTO_NUMBER IS NULL THEN '' ELSE "
                                + TTestSql::General("MONEY_INTO_NUMBER") + " END || '|' || "
                                  "CASE WHEN MONEY_OUT_NUMBER IS NULL THEN '' ELSE "
                                + TTestSql::General("MONEY_OUT_NUMBER") + " END";
        // NULL renders as empty through the CASE expressions, so the test can tell an empty column
        // from a stored zero.
        QCOMPARE(Stored(amounts, id), stored);
        // Category, department, status, today's date and creator are stamped by the screen; none
        // of them is typed in TypeEntry.
        QCOMPARE(Stored("MONEY_TYPE_ID || COMPANY_ID || STATUS || MONEY_DATE || CREATE_NAME", id),
                 QString("A11B9未审核2026-07-03王经理"));
        // The edit keeps the text as typed, "-50" rather than a formatted amount.
        QCOMPARE(form->AmountField()->Edit()->text(), amount);

        // Editing with the opposite direction moves the same amount into the other column and
        // empties the first.
        QTest::keyClick(form, Qt::Key_F6);
        ChooseDirection(form, direction == "支出" ? "收入" : "支出");
        QTest::keyClick(form, Qt::Key_F8);
        QCOMPARE(fixture_->Messages.Texts(), QStringList());
        QCOMPARE(Stored(amounts, id), switched);
    }

    // A negative amount answered No is not saved: the entry stays being
    // added, with the cursor in the amount.
    void negativeAmountNotConfirmed()
    {
        TMoneyIntoOutForm* form = Open();
        Select(form, {"运输收入", "运费"});
        // No is queued, so the save is abandoned at the question.
        fixture_->Messages.Answer(false);
        TypeEntry(form, "支出", "-1234567.5");
        // Large amounts are shown with thousands separators and two decimals: -1234567.5 becomes
        // -1,234,567.50.
        QCOMPARE(fixture_->Messages.Texts(), QStringList({"帐款金额-1,234,567.50是负数,是否保存"}));
        QCOMPARE(form->Query->State(), TQXQuery::Insert);
        QCOMPARE(form->focusWidget(), form->AmountField()->Edit());
        QCOMPARE(Entries(), 0);
        // Leaves the pending insert so the screen is not left half-edited.
        QTest::keyClick(form, Qt::Key_F9);
    }

    // The money-name picker shows the names of the category of the entry it
    // is opened for, every time it is opened.
    void moneyNamesFollowTheCategory()
    {
        // A11 has two names and A2 one, so the lists shown for the two categories differ.
        ExecSql(MainDatabaseName, "INSERT INTO QX_MONEY_NAME_TABLE(MONEY_TYPE_ID,MONEY_NAME) VALUES"
                                  "('A11','款项'),('A11','差旅费'),('A2','办公用品')");
        TMoneyIntoOutForm* form = Open();
        QStringList listed;
        fixture_->DriveDialogs([&listed](QDialog& dialog) {
            auto& names = dynamic_cast<TSelectMoneyNameForm&>(dialog);
            QStringList shown;
            for (int row = 0; row < names.Query->RecordCount(); ++row)
                shown << names.Query->Model()->Value(row, names.Query->Model()->FieldIndex("MONEY_NAME")).toString();
            // Sorted before joining so the comparison does not depend on the order the picker
            // uses.
            shown.sort();
            listed << shown.join(',');
            // Return on the grid accepts the current name and closes the picker.
            QTest::keyClick(names.DBGrid, Qt::Key_Return);
        });
        // The third pass returns to 运费 after 办公支出, showing that the picker reloads each time
        // instead of keeping the last list.
        for (const QStringList& category : {QStringList{"运输收入", "运费"}, QStringList{"办公支出"},
                                            QStringList{"运输收入", "运费"}}) {
            Select(form, category);
            QTest::keyClick(form, Qt::Key_F5);
            // Return in the name field opens the money-name picker for the current entry's
            // category; F9 then drops the unsaved entry.
            QTest::keyClick(form->FieldControl("MONEY_NAME"), Qt::Key_Return);
            QTest::keyClick(form, Qt::Key_F9);
        }
        fixture_->StopDrivingDialogs();
        QCOMPARE(listed, QStringList({"差旅费,款项", "办公用品", "差旅费,款项"}));
        QCOMPARE(fixture_->Messages.Texts(), QStringList());
    }

    // A missing amount is refused before the other checks, with the cursor
    // in the amount.
    void missingAmount_data()
    {
        QTest::addColumn<QString>("amount");
        QTest::newRow("empty") << "";
        QTest::newRow("zero") << "0";
    }
    void missingAmount()
    {
        QFETCH(QString, amount);
        TMoneyIntoOutForm* form = Open();
        Select(form, {"运输收入"});
        // QApplication::focusWidget only reports focus in the active window, so the form must be
        // active before it is compared.
        QVERIFY(QTest::qWaitForWindowActive(form));
        QTest::keyClick(form, Qt::Key_F5);
        // Name and department are left empty, so if any other check ran first its message would
        // show instead.
        TypeText(form->AmountField()->Edit(), amount);
        QTest::keyClick(form, Qt::Key_F8);
        QCOMPARE(fixture_->Messages.Texts(), QStringList({"必须输入帐款金额"}));
        QCOMPARE(form->Query->State(), TQXQuery::Insert);
        QCOMPARE(QApplication::focusWidget(), form->AmountField()->Edit());
        QCOMPARE(Entries(), 0);
        QTest::keyClick(form, Qt::Key_F9);
    }

    // Entries of tasks and repairs are edited where they belong; they are
    // deleted here only when their task or repair is gone, or when they are
    // a repair's payment.
    void guards_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("owner");
        QTest::addColumn<int>("key");
        // The eight cases vary the entry id and its owner (a task or repair id, existing or not)
        // against edit (F6) and delete (F7).
        QTest::addColumn<QString>("message"); // empty: the entry goes
        const QString repairEdit = "该帐款是车辆维修保养费用,不能在这里修改,请到车辆维修保养管理窗口修改该项费用";
        const QString taskEdit = "该帐款是车辆工作任务的费用,不能在这里修改,请到车辆工作任务管理窗口修改该项费用";
        QTest::newRow("edit repair payment") << "B2607010001" << "B1" << int(Qt::Key_F6) << repairEdit;
        QTest::newRow("edit repair cost entry") << "B1" << "B1" << int(Qt::Key_F6) << repairEdit;
        QTest::newRow("edit task item") << "C2607010001" << "C1" << int(Qt::Key_F6) << taskEdit;
        QTest::newRow("delete cost entry of a repair")
            << "B1" << "B1" << int(Qt::Key_F7)
            << "该帐款是车辆维修费用,要删除该记录,请到车辆维修管理窗口删除车辆维修记录";
        QTest::newRow("delete item of a task")
            << "C2607010001" << "C1" << int(Qt::Key_F7)
            << "该帐款是车辆工作任务的费用,要删除该记录,请到车辆工作任务管理窗口删除该收费记录";
        // C9 and B9 name no task or repair, so the entry is no longer held by one and can go.
        QTest::newRow("delete item of a deleted task") << "C2607010001" << "C9" << int(Qt::Key_F7) << "";
        QTest::newRow("delete cost entry of a deleted repair") << "B9" << "B9" << int(Qt::Key_F7) << "";
        // A payment of a repair gone since, whose id is that of another repair.
        QTest::newRow("delete payment with a repair's id") << "B1" << "B9" << int(Qt::Key_F7) << "";
    }
    void guards()
    {
        QFETCH(QString, id);
        QFETCH(QString, owner);
        QFETCH(int, key);
        QFETCH(QString, message);
        // Each case stores one income in A11 dated 2026-07-01, so it is listed under 运输收入 and is
        // the current row.
        AddEntry({.Id = id, .Owner = owner});
        TMoneyIntoOutForm* form = Open();
        Select(form, {"运输收入"});
        // Only the deletion cases ask for a confirmation, answered Yes; refused actions just show
        // their message.
        if (message.isEmpty())
            fixture_->Messages.Answer(true);
        QTest::keyClick(form, Qt::Key(key));
        // A refused edit never enters edit mode, and a finished delete returns to browse.
        QCOMPARE(form->Query->State(), TQXQuery::Browse);
        if (message.isEmpty()) {
            QCOMPARE(fixture_->Messages.Texts(), QStringList({"请确认是否删除"}));
            QCOMPARE(Entries(), 0);
            // The entry disappears from the screen's list as well as from the table.
            QCOMPARE(form->Query->RecordCount(), 0);
            return;
        }
        QCOMPARE(fixture_->Messages.Texts(), QStringList({message}));
        QCOMPARE(Entries(), 1);
    }

    // A repair's payment deleted here no longer counts as paid: the repair's
    // paid and owed amounts and its cost entry follow. When they cannot be
    // written, the payment stays.
    void deletePaymentOfARepair_data()
    {
        QTest::addColumn<bool>("balanceFails");
        QTest::newRow("balance written") << false;
        QTest::newRow("balance fails") << true;
    }
    void deletePaymentOfARepair()
    {
        QFETCH(bool, balanceFails);
        // Two payments of repair B1, 200 and 50, both expenses.
        AddEntry({.Id = "B2607010001", .Direction = "支出", .Amount = 200, .Owner = "B1"});
        AddEntry({.Id = "B2607010002", .Direction = "支出", .Amount = 50, .Owner = "B1"});
        // Makes the repair consistent with the two payments: paid 200 + 50 = 250, owed 500 - 250 =
        // 250.
        ExecSql(MainDatabaseName, "UPDATE QX_CAR_REPAIR_TABLE SET CAR_REPAIR_PAY_MONEY = 250, "
                                  "CAR_REPAIR_OWE_MONEY = 250");
        if (balanceFails)
            QVERIFY(TTestSql::RefuseChanges("NO_REPAIR_UPDATE", "UPDATE", "QX_CAR_REPAIR_TABLE"));
        TMoneyIntoOutForm* form = Open();
        Select(form, {"运输收入"});
        // Picks the 200 payment by id, since the list order is not part of this test.
        GoTo(form, "B2607010001");
        fixture_->Messages.Answer(true);
        QTest::keyClick(form, Qt::Key_F7);
        // Repair balance read back as "paid|owed".
        const QString repair = QueryString(MainDatabaseName,
                                           "SELECT " + TTestSql::General("CAR_REPAIR_PAY_MONEY") + " || '|' || "
                                               + TTestSql::General("CAR_REPAIR_OWE_MONEY")
                                               + " "
                                           "FROM QX_CAR_REPAIR_TABLE WHERE CAR_REPAIR_ID = 'B1'");
        if (!balanceFails) {
            QCOMPARE(fixture_->Messages.Texts(), QStringList({"请确认是否删除"}));
            // Deleting the 200 payment gives paid 250 - 200 = 50 and owed 250 + 200 = 450; only
            // the 50 payment remains listed.
            QCOMPARE(repair, QString("50|450"));
            QCOMPARE(Column(form, "MONEY_RECORD_ID"), QStringList({"B2607010002"}));
            return;
        }
        // Confirmation plus a second message whose text is not checked; the balance, both stored
        // entries and both listed rows are unchanged.
        QCOMPARE(fixture_->Messages.Texts().size(), 2);
        QCOMPARE(repair, QString("250|250"));
        QCOMPARE(Entries(), 2);
        QCOMPARE(form->Query->RecordCount(), 2);
    }

    // A category lists its own entries and its subcategories', of every
    // kind; another category's are not listed.
    void categoryListsItsSubtree()
    {
        // M1 is in A1 itself; the task item, the repair payment and the repair cost entry are in
        // A11 by default; M2 is in A2.
        AddEntry({.Id = "M1", .Category = "A1"});
        AddEntry({.Id = "C2607010001", .Owner = "C1"});
        AddEntry({.Id = "B2607010001", .Direction = "支出", .Owner = "B1"});
        AddEntry({.Id = "B1", .Direction = "支出", .Owner = "B1"});
        AddEntry({.Id = "M2", .Category = "A2", .Direction = "支出"});
        TMoneyIntoOutForm* form = Open();
        Select(form, {"运输收入"});
        QStringList listed = Column(form, "MONEY_RECORD_ID");
        listed.sort();
        // Sorted first because only membership is asserted: everything except M2.
        QCOMPARE(listed, QStringList({"B1", "B2607010001", "C2607010001", "M1"}));
        Select(form, {"运输收入", "运费"});
        // A11 alone lists the three A11 entries; M1 of the parent A1 drops out.
        QCOMPARE(Column(form, "MONEY_RECORD_ID").size(), 3);
        Select(form, {"办公支出"});
        QCOMPARE(Column(form, "MONEY_RECORD_ID"), QStringList({"M2"}));
    }

    // A find dialog closed at the start lists nothing, under any category,
    // until a find is made.
    void closedFindListsNothing()
    {
        AddEntry({.Id = "M1"});
        // The sort dialog is answered with choice 0, and the find dialog is rejected.
        TMoneyIntoOutForm* form = Open(0, true);
        QCOMPARE(form->FindBanner->text(), QString("查找条件：不显示数据"));
        Select(form, {"运输收入"});
        QCOMPARE(form->Query->RecordCount(), 0);
        fixture_->DriveDialogs([](QDialog& dialog) {
            if (auto* find = dynamic_cast<TQXFindForm*>(&dialog)) {
                find->AllDataButton->click();
                return;
            }
            // F10 brings up both the sort dialog and the find dialog.
            dialog.reject(); // the sort dialog keeps the order
        });
        QTest::keyClick(form, Qt::Key_F10);
        fixture_->StopDrivingDialogs();
        QCOMPARE(Column(form, "MONEY_RECORD_ID"), QStringList({"M1"}));
    }

    // An approved entry, of any kind, can be neither moved, edited nor
    // deleted; after 重置 it can.
    void approvedEntryIsLocked()
    {
        AddEntry({.Id = "M1"});
        TMoneyIntoOutForm* form = Open();
        Select(form, {"运输收入"});
        // The same button approves and resets; its caption shows which one it does next.
        QCOMPARE(form->button_check->text(), QString("审核"));
        form->button_check->click();
        // Approval stamps the status, the approver and today's date on the entry.
        QCOMPARE(Stored("STATUS || VERIFY_NAME || VERIFY_DATE", "M1"), QString("已审核王经理2026-07-03"));
        QCOMPARE(form->button_check->text(), QString("重置"));

        // Button_Other moves the entry to another category; for an approved entry it refuses with
        // a message.
        form->Button_Other->click();
        QCOMPARE(fixture_->Messages.Texts(), QStringList({"状态是\"已审核\"的记录不能移动"}));
        QTest::keyClick(form, Qt::Key_F6);
        QCOMPARE(form->Query->State(), TQXQuery::Browse);
        QTest::keyClick(form, Qt::Key_F7);
        // Three messages by now: the refused move first, then one each for the edit and the
        // delete, while the entry stays stored.
        QCOMPARE(fixture_->Messages.Texts().size(), 3);
        QCOMPARE(Entries(), 1);
        fixture_->Messages.Clear();

        // 重置 returns the entry to 未审核, which unlocks moving, editing and deleting.
        form->button_check->click();
        QCOMPARE(Stored("STATUS", "M1"), QString("未审核"));
        fixture_->DriveDialogs([](QDialog& dialog) {
            auto& picker = dynamic_cast<TSelectMoneyTypeForm&>(dialog);
            QCOMPARE(picker.windowTitle(), QString("资金帐款类别选择窗口"));
            TScreenFixture::Select(picker.QXTreeView, TScreenFixture::Node(picker.QXTreeView, {"办公支出"}));
            QTest::keyClick(&picker, Qt::Key_F3);
        });
        // The move now opens the category picker; choosing 办公支出 stores A2 and stamps the editor.
        form->Button_Other->click();
        fixture_->StopDrivingDialogs();
        QCOMPARE(Stored("MONEY_TYPE_ID || EDIT_NAME", "M1"), QString("A2王经理"));
        QTest::keyClick(form, Qt::Key_F6);
        QCOMPARE(form->Query->State(), TQXQuery::Edit);
        QTest::keyClick(form, Qt::Key_F9);
        fixture_->Messages.Answer(true);
        QTest::keyClick(form, Qt::Key_F7);
        QCOMPARE(Entries(), 0);
        QCOMPARE(fixture_->Messages.Texts(), QStringList({"请确认是否删除"}));
        // With the list now empty, a move is refused with its own message, read as the last one
        // collected.
        form->Button_Other->click();
        QCOMPARE(fixture_->Messages.Texts().last(), QString("没有资金收支记录"));
    }

    // The money-name picker lists the names of the entry's category; the
    // handler comes from the employee picker; each moves the cursor on.
    void panelPickers()
    {
        // One employee only, in B9, so the employee picker has a single row to accept.
        ExecSql(MainDatabaseName, "INSERT INTO QX_EMPLOYEE_TABLE(COMPANY_ID,EMPLOYEE_ID,EMPLOYEE_NAME) VALUES"
                                  "('B9','E1','张三')");
        ExecSql(MainDatabaseName, "INSERT INTO QX_MONEY_NAME_TABLE(MONEY_TYPE_ID,MONEY_NAME) VALUES"
                                  "('A11','款项'),('A11','差旅费'),('A2','办公用品')");
        TMoneyIntoOutForm* form = Open();
        Select(form, {"运输收入", "运费"});
        QVERIFY(QTest::qWaitForWindowActive(form));
        QTest::keyClick(form, Qt::Key_F5);
        int listed = 0;
        fixture_->DriveDialogs([&listed](QDialog& dialog) {
            if (auto* names = dynamic_cast<TSelectMoneyNameForm*>(&dialog)) {
                listed = names->Query->RecordCount();
                // Moves to 差旅费 instead of keeping the first row, so the stored name proves the
                // chosen row is the one taken.
                MoveToValue(*names->Query, "MONEY_NAME", "差旅费");
                QTest::keyClick(names->DBGrid, Qt::Key_Return);
            } else if (auto* employees = dynamic_cast<TSelectEmployeeForm*>(&dialog)) {
                // F3 accepts the only row, 张三.
                QTest::keyClick(employees->DBGrid1, Qt::Key_F3);
            }
        });
        QTest::keyClick(form->FieldControl("MONEY_NAME"), Qt::Key_Return);
        // The picker's window may still be the active one: the screen's own
        // focus is the one that counts.
        QCOMPARE(form->focusWidget(), form->FieldControl("MONEY_ID"));
        static_cast<TQXDBComboEdit*>(form->FieldControl("EMPLOYEE_NAME"))->ClickButton();
        fixture_->StopDrivingDialogs();
        QCOMPARE(form->focusWidget(), form->FieldControl("NOTE"));
        QCOMPARE(listed, 2);
        QCOMPARE(form->Query->FieldText("MONEY_NAME") + form->Query->FieldText("EMPLOYEE_NAME"), QString("差旅费张三"));
        // Drops the unsaved entry.
        QTest::keyClick(form, Qt::Key_F9);
    }

    // Open entries, and approved ones by direction, have their own
    // background; the selected row keeps its background and changes its
    // text colour.
    void rowColours_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("direction");
        QTest::addColumn<QColor>("background");
        QTest::addColumn<QColor>("selectedText");
        // Per row: status, direction, the unselected row's background, and the current row's text
        // colour.
        QTest::newRow("open") << "未审核" << "支出" << QColor(152, 252, 224) << QColor(0, 219, 219);
        QTest::newRow("approved income") << "已审核" << "收入" << QColor(255, 223, 208) << QColor(255, 152, 102);
        QTest::newRow("approved expense") << "已审核" << "支出" << QColor(255, 208, 255) << QColor(255, 111, 255);
    }
    void rowColours()
    {
        QFETCH(QString, status);
        QFETCH(QString, direction);
        QFETCH(QColor, background);
        QFETCH(QColor, selectedText);
        // Two entries with the same status and direction, so one row is current and the other is
        // not.
        AddEntry({.Id = "M1", .Direction = direction, .Status = status});
        AddEntry({.Id = "M2", .Direction = direction, .Status = status});
        TMoneyIntoOutForm* form = Open();
        Select(form, {"运输收入"});
        // Row 0 becomes current; the last argument of OnApplyCellAttr is the row index, so row 1
        // is drawn as an ordinary row.
        form->Query->MoveTo(0);
        QStyleOptionViewItem other;
        form->DBGrid1->OnApplyCellAttr("MONEY_NAME", other, 1);
        QStyleOptionViewItem selected;
        form->DBGrid1->OnApplyCellAttr("MONEY_NAME", selected, 0);
        QCOMPARE(other.backgroundBrush.color(), background);
        // The current row gets no brush of its own and shows its state through the text colour.
        QCOMPARE(selected.backgroundBrush.style(), Qt::NoBrush);
        QCOMPARE(selected.palette.color(QPalette::Text), selectedText);
    }

    // While editing, the plate's picker shows every vehicle containing the
    // typed text, a single one too; a cleared plate no longer names a
    // vehicle. In browse the plate shows its vehicle.
    void plate()
    {
        AddEntry({.Id = "M1"});
        TMoneyIntoOutForm* form = Open();
        Select(form, {"运输收入"});
        auto* plate = static_cast<TQXDBComboEdit*>(form->FieldControl("CAR_ID"));
        // In browse, Return on an entry with no vehicle reports it instead of opening anything.
        QTest::keyClick(plate, Qt::Key_Return);
        QCOMPARE(fixture_->Messages.Texts(), QStringList({"没有车辆牌号"}));

        QTest::keyClick(form, Qt::Key_F6);
        int listed = 0;
        fixture_->DriveDialogs([&listed](QDialog& dialog) {
            // The vehicle picker sits inside the driven dialog and is found as its child; the
            // callback assumes it is there.
            auto& picker = *dialog.findChild<TSelectCarForm*>();
            listed = picker.Query->RecordCount();
            QTest::keyClick(&picker, Qt::Key_F3);
        });
        // "B2" matches only 京B22222, and the picker still opens for that single match; F3 takes
        // it.
        TypeText(plate, "B2");
        QTest::keyClick(plate, Qt::Key_Return);
        fixture_->StopDrivingDialogs();
        QCOMPARE(listed, 1);
        QCOMPARE(plate->text(), QString("京B22222"));
        QTest::keyClick(form, Qt::Key_F8);
        // The plate is saved as the vehicle's record id, V2, not as its text.
        QCOMPARE(Stored("CAR_RECORD_ID", "M1"), QString("V2"));

        QStringList shown;
        fixture_->DriveDialogs([&shown](QDialog& dialog) {
            // In browse, Return on a plate opens the vehicle view for the entry's vehicle.
            if (auto* view = dynamic_cast<TSelectCarShowForm*>(&dialog))
                shown << view->Query->FieldText("CAR_RECORD_ID");
            dialog.reject();
        });
        QTest::keyClick(plate, Qt::Key_Return);
        fixture_->StopDrivingDialogs();
        QCOMPARE(shown, QStringList({"V2"}));

        QTest::keyClick(form, Qt::Key_F6);
        plate->setFocus();
        // Ctrl+A then Backspace clears the plate as a user would.
        QTest::keyClick(plate, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(plate, Qt::Key_Backspace);
        QTest::keyClick(form, Qt::Key_F8);
        QCOMPARE(fixture_->Messages.Texts(), QStringList({"没有车辆牌号"}));
        // The cleared plate is stored as NULL; IFNULL turns it into an empty string for the
        // comparison.
        QCOMPARE(Stored("IFNULL(CAR_RECORD_ID, '')", "M1"), QString());
    }

    // The footer counts the listed entries and sums both amount columns of
    // them only.
    void footer()
    {
        // M1 to M3 are in A11 and listed under 运输收入; M4 is in A2 and stays out of the totals.
        AddEntry({.Id = "M1", .Amount = 100});
        AddEntry({.Id = "M2", .Direction = "支出", .Amount = 30.5});
        AddEntry({.Id = "M3", .Amount = 20});
        AddEntry({.Id = "M4", .Category = "A2", .Amount = 1000});
        TMoneyIntoOutForm* form = Open();
        Select(form, {"运输收入"});
        const QList<TFooterCell>& cells = form->DBGrid1->Footer()->Cells();
        QStringList texts;
        for (const TFooterCell& cell : cells)
            if (!cell.Text.isEmpty())
                texts << cell.Text;
        // Empty footer cells are skipped, leaving the label, the row count 3, the income 100 + 20
        // = 120 and the expense 30.5.
        QCOMPARE(texts, QStringList({"合计", "3", "120", "30.5"}));
        QStringList titles;
        // Checks the titles of the first nine listed columns, in screen order.
        for (int column = 0; column < 9; ++column)
            titles << form->Query->Model()->headerData(column, Qt::Horizontal).toString();
        QCOMPARE(titles, QStringList({"状态", "帐款日期", "类别", "车辆牌号", "帐款类别", "帐款名称", "进帐金额",
                                      "支出金额", "票据编号"}));
    }

    // Sorting and finding by plate go through the vehicle of each entry.
    void plateOrderAndFind()
    {
        AddEntry({.Id = "M1", .Vehicle = "V2", .Date = "2026-07-01"});
        AddEntry({.Id = "M2", .Vehicle = "V1", .Date = "2026-07-02"});
        AddEntry({.Id = "M3", .Date = "2026-06-30"});
        // Sort choice 1 orders by plate. By date the order would be M3, M1, M2, so M3, M2, M1 can
        // only come from the plates: none, 京A11111, then 京B22222.
        TMoneyIntoOutForm* form = Open(1);
        Select(form, {"运输收入"});
        QCOMPARE(Column(form, "MONEY_RECORD_ID"), QStringList({"M3", "M2", "M1"}));
        QCOMPARE(Column(form, "CAR_ID"), QStringList({"", "京A11111", "京B22222"}));

        fixture_->DriveDialogs([](QDialog& dialog) {
            if (auto* sort = dynamic_cast<TSelectItemForm*>(&dialog)) {
                sort->SetItemIndex(0);
                sort->button_ok->click();
                return;
            }
            auto& find = dynamic_cast<TQXFindForm&>(dialog);
            // Plate, 相似 and "B2" find only M1, whose vehicle is V2; the sort dialog shown first is
            // answered with choice 0.
            find.ComboBox1->setCurrentIndex(find.ComboBox1->findText("车辆牌号"));
            find.ComboBox2->setCurrentIndex(find.ComboBox2->findText("相似"));
            find.TextEdit->setText("B2");
            find.DownButton->click();
            // F3 inside the find dialog runs the find with the chosen condition.
            QTest::keyClick(find.ComboBox1, Qt::Key_F3);
        });
        QTest::keyClick(form, Qt::Key_F10);
        fixture_->StopDrivingDialogs();
        QCOMPARE(Column(form, "MONEY_RECORD_ID"), QStringList({"M1"}));
    }

    // The sort dialog closed keeps the ledger's first order: by date, the
    // larger income first.
    void initialOrder()
    {
        AddEntry({.Id = "M1", .Amount = 10});
        AddEntry({.Id = "M2", .Amount = 30});
        AddEntry({.Id = "M3", .Amount = 20, .Date = "2026-06-01"});
        // Rejecting the sort dialog keeps the ledger's first order.
        TMoneyIntoOutForm* form = Open(-1);
        Select(form, {"运输收入"});
        // M3 is dated 2026-06-01 and comes first; M1 and M2 share 2026-07-01, and M2 (30) comes
        // before M1 (10).
        QCOMPARE(Column(form, "MONEY_RECORD_ID"), QStringList({"M3", "M2", "M1"}));
    }

    // The find dialog's department, handler and name fields are answered
    // with their pickers; the choice narrows the list.
    void findWithPickers_data()
    {
        QTest::addColumn<QString>("field");
        QTest::newRow("department picker") << "部门名称";
        QTest::newRow("employee picker") << "经办人员";
        QTest::newRow("money names") << "帐款名称";
    }
    void findWithPickers()
    {
        QFETCH(QString, field);
        // A second department B8 with its own employee, so every field tells M1 from M2.
        ExecSql(MainDatabaseName, "INSERT INTO SYS_COMPANY_TABLE(COMPANY_ID,PRIOR_ID,COMPANY_NAME,ORDER_ID) VALUES"
                                  "('B8','G001','修理厂',2)");
        ExecSql(MainDatabaseName, "INSERT INTO QX_EMPLOYEE_TABLE(COMPANY_ID,EMPLOYEE_ID,EMPLOYEE_NAME) VALUES"
                                  "('B9','E1','张三'),('B8','E2','李四')");
        ExecSql(MainDatabaseName, "INSERT INTO QX_MONEY_NAME_TABLE(MONEY_TYPE_ID,MONEY_NAME) VALUES"
                                  "('A11','款项'),('A11','差旅费')");
        AddEntry({.Id = "M1"});
        AddEntry({.Id = "M2"});
        // M1 keeps B9, 张三 and 款项, while M2 gets B8, 李四 and 差旅费.
        ExecSql(MainDatabaseName, "UPDATE QX_INTO_OUT_MONEY_TABLE SET EMPLOYEE_NAME = '张三'");
        ExecSql(MainDatabaseName, "UPDATE QX_INTO_OUT_MONEY_TABLE SET COMPANY_ID = 'B8', EMPLOYEE_NAME = '李四', "
                                  "MONEY_NAME = '差旅费' WHERE MONEY_RECORD_ID = 'M2'");
        TMoneyIntoOutForm* form = Open();
        Select(form, {"运输收入"});
        // Each picker takes what M2 holds.
        fixture_->DriveDialogs([field](QDialog& dialog) {
            if (auto* picker = dynamic_cast<TSelectDeptForm*>(&dialog)) {
                TScreenFixture::Select(picker->QXTreeView, TScreenFixture::Node(picker->QXTreeView, {"修理厂"}));
                QTest::keyClick(picker, Qt::Key_F3);
            } else if (auto* employees = dynamic_cast<TSelectEmployeeForm*>(&dialog)) {
                MoveToValue(*employees->Query, "EMPLOYEE_NAME", "李四");
                QTest::keyClick(employees->DBGrid1, Qt::Key_F3);
            } else if (auto* names = dynamic_cast<TSelectForm*>(&dialog)) {
                MoveToValue(*names->Query_Select, "MONEY_NAME", "差旅费");
                QTest::keyClick(names, Qt::Key_F3);
            } else if (auto* sort = dynamic_cast<TSelectItemForm*>(&dialog)) {
                sort->button_ok->click();
            } else if (auto* find = dynamic_cast<TQXFindForm*>(&dialog)) {
                find->ComboBox1->setCurrentIndex(find->ComboBox1->findText(field));
                find->ComboBox2->setCurrentIndex(find->ComboBox2->findText("等于"));
                // Clicking the DateEdit button brings up the picker for the chosen field, which is
                // answered by the branches above; with 等于 only M2 matches.
                find->DateEdit->ClickButton();
                find->DownButton->click();
                QTest::keyClick(find->ComboBox1, Qt::Key_F3);
            }
        });
        QTest::keyClick(form, Qt::Key_F10);
        fixture_->StopDrivingDialogs();
        // Besides narrowing the list, the find reports how many records it found.
        QCOMPARE(fixture_->Messages.Texts(), QStringList({"共找到 1 个符合条件的纪录"}));
        QCOMPARE(Column(form, "MONEY_RECORD_ID"), QStringList({"M2"}));
    }

    // One income of 100 and one expenditure of 30: the balance 70.00 after
    // "资金收支合计：", the totals under their columns, at least 23 lines;
    // the export ends with the totals row.
    void printAndExport()
    {
        // M1 is dated 2026-07-01 and M2 2026-07-02, so M1 is detail row 0 and M2 is row 1.
        AddEntry({.Id = "M1", .Amount = 100, .Vehicle = "V1"});
        AddEntry({.Id = "M2", .Direction = "支出", .Amount = 30, .Date = "2026-07-02"});
        TMoneyIntoOutForm* form = Open();
        Select(form, {"运输收入"});
        QTest::keyClick(form, Qt::Key_F11);
        // The preview opens as a child of the form, which is why findChild reaches it.
        auto* preview = form->findChild<TPrevForm*>();
        QVERIFY(preview);
        TReport* report = preview->MarginReport();
        QCOMPARE(report->ReportTitle, QString("单位资金收支资料报表"));
        QCOMPARE(report->Page.orientation(), QPageLayout::Landscape);
        QCOMPARE(report->Page.pageSize().id(), QPageSize::A4);
        // Column 3 is the plate, 7 is income and 8 is expense; the side an entry does not use is
        // printed empty.
        QCOMPARE(QStringList({report->CellText(0, 0, 3), report->CellText(0, 0, 7), report->CellText(0, 0, 8),
                              report->CellText(0, 1, 7), report->CellText(0, 1, 8)}),
                 QStringList({"京A11111", "100.00", "", "", "30.00"}));
        QStringList summary;
        for (int cell = 0; cell < 5; ++cell)
            summary << report->SummaryText(cell);
        // The balance is 100 - 30 = 70.00, followed by the income and expense totals.
        QCOMPARE(summary, QStringList({"资金收支合计：", "70.00", "合计：", "100.00", "30.00"}));
        QVERIFY(report->DetailLinesOnPage(0) >= 23);

        const QStringList files = fixture_->ExportWorkbooks(*preview);
        QCOMPARE(files.size(), 1);
        // Row 1 holds the headers and rows 2 and 3 the entries; row 4 holds the totals, written as
        // plain numbers without decimals.
        const TXlsxReader sheet(files.front());
        QStringList cells;
        for (const QString cell : {"A1", "G1", "H1", "L1", "G2", "H3", "G4", "H4"})
            cells << sheet.Cell(cell).Value;
        QCOMPARE(cells, QStringList({"状态", "进帐金额", "支出金额", "备注", "100", "30", "100", "30"}));
        // Closed so the preview does not outlive the test.
        preview->close();
    }

    // With VEKORA_SCREENSHOT_DIR set, the screen and its report are saved.
    void screenshot()
    {
        const QString directory = qEnvironmentVariable("VEKORA_SCREENSHOT_DIR");
        // Skipped instead of failing, so normal runs do not need a directory.
        if (directory.isEmpty())
            QSKIP("VEKORA_SCREENSHOT_DIR is not set");
        AddEntry({.Id = "M1", .Amount = 100, .Vehicle = "V1"});
        // A mix of open and approved, income and expense, and a task item, so the capture shows
        // every row colour.
        AddEntry({.Id = "M2", .Direction = "支出", .Amount = 30, .Status = "已审核"});
        AddEntry({.Id = "M3", .Amount = 80, .Status = "已审核"});
        AddEntry({.Id = "C2607010001", .Amount = 40, .Owner = "C1"});
        TMoneyIntoOutForm* form = Open();
        Select(form, {"运输收入"});
        QVERIFY(QTest::qWaitForWindowExposed(form));
        // mkpath creates any missing parent directories and does nothing if the directory already
        // exists.
        QDir().mkpath(directory);
        form->grab().save(directory + "/ledger.png");
        QTest::keyClick(form, Qt::Key_F11);
        auto* preview = form->findChild<TPrevForm*>();
        QVERIFY(preview);
        QVERIFY(preview->MarginReport()->SaveAsPdf(directory + "/ledger.pdf"));
    }
};

// QTEST_MAIN builds the application and runs every private slot as a test; the moc include is
// needed because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(TestMoneyIntoOutForm)
#include "tst_moneyintoutform.moc"
