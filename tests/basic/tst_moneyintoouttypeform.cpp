/*
 * Tests the category tree form opened for money categories, together with the money-name dialog
 * for one category and the flat look-up lists for work tasks and repairs. Categories are added
 * through the form by key presses. Names and ledger rows are seeded straight into their tables by
 * category ID, which IdOf reads back by name. The dialogs run modally, so each test installs a
 * DriveDialogs callback before RunModal or before the key that opens them, and stops it
 * afterwards. The fixture's message recorder collects what the screens report and can be set to
 * answer the delete confirmation; init gives each test function a fresh fixture.
 */
#include "CategoryTreeForm.h"
#include "PrevForm.h"
#include "QXDBEdit.h"
#include "QXNDBGrid.h"
#include "QXQuery.h"
#include "QXTreeView.h"
#include "Report.h"
#include "ScreenFixture.h"
#include "SelectEditForm.h"
#include "SelectMoneyNameForm.h"
#include "SelectReportForm.h"
#include "Session.h"
#include "TestKeys.h"

#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <functional>
#include <memory>

namespace {

int Count(const QString& sql)
{
    return TScreenFixture::Count(sql);
}

void AddCategory(TCategoryTreeForm* form, const QString& name)
{
    // F5 starts a new record whose name field is typed into directly, and F8 saves it; with
    // nothing selected the category lands under the root, as treeOfMoneyCategories shows.
    QTest::keyClick(form, Qt::Key_F5);
    TypeText(form->NameEdit, name);
    QTest::keyClick(form, Qt::Key_F8);
}

void AddName(const QString& category, const QString& name)
{
    ExecSql(MainDatabaseName, "INSERT INTO QX_MONEY_NAME_TABLE(MONEY_TYPE_ID,MONEY_NAME) VALUES(:T,:N)",
            {{"T", category}, {"N", name}});
}

QString IdOf(const QString& name)
{
    // Returns the category ID for a name; these tests keep category names distinct, so a single
    // value comes back.
    return QueryString(MainDatabaseName, "SELECT MONEY_TYPE_ID FROM QX_MONEY_INTO_OUT_TYPE_TABLE WHERE "
                                         "MONEY_TYPE_NAME = :N",
                       {{"N", name}});
}

// Runs the money-name dialog of `category`, driven by `drive` once it shows.
int RunNames(TScreenFixture& fixture, const QString& category,
             const std::function<void(TSelectMoneyNameForm&)>& drive, QString* chosen = nullptr)
{
    // The callback runs once the dialog shows; a failing QVERIFY inside it returns from the lambda
    // only, not from the test.
    fixture.DriveDialogs([&drive](QDialog& dialog) {
        auto& form = dynamic_cast<TSelectMoneyNameForm&>(dialog);
        // Activation is forced so that the key clicks sent by drive reach the dialog.
        form.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        drive(form);
    });
    // The dialog is built and run here directly, limited by SetMoneyType to the names of one
    // category.
    TSelectMoneyNameForm form;
    form.SetMoneyType(category);
    const int result = form.RunModal();
    fixture.StopDrivingDialogs();
    // The chosen name is read from the same object after the modal run has returned.
    if (chosen)
        *chosen = form.MoneyName();
    return result;
}

void TypeName(TSelectMoneyNameForm& form, const QString& name)
{
    QTest::keyClick(&form, Qt::Key_F5);
    TypeText(form.MoneyNameEdit, name);
    QTest::keyClick(&form, Qt::Key_F8);
}

} // namespace

class TestMoneyIntoOutTypeForm : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TScreenFixture> fixture_;

    TCategoryTreeForm* Open() { return fixture_->Open<TCategoryTreeForm>("单位帐款类别录入编辑"); }

private Q_SLOTS:
    void init() { fixture_ = std::make_unique<TScreenFixture>(); }
    void cleanup() { fixture_.reset(); }

    void treeOfMoneyCategories()
    {
        TCategoryTreeForm* form = Open();
        QVERIFY(form);
        QCOMPARE(form->windowTitle(), QString("单位帐款类别资料录入编辑窗口"));
        QCOMPARE(form->QXTreeView->Root()->text(0), QString("帐款类别"));
        QVERIFY(!form->button_print->isVisibleTo(form));
        AddCategory(form, "运输收入");
        AddCategory(form, "车辆支出");
        QCOMPARE(TScreenFixture::Captions(form->QXTreeView->Root()), QStringList({"运输收入", "车辆支出"}));
        QCOMPARE(IdOf("运输收入"), QString("A260703090000"));
        QVERIFY(fixture_->Messages.Messages().isEmpty());

        // F11 prints although the button is hidden.
        fixture_->DriveDialogs([](QDialog& dialog) {
            auto& choose = dynamic_cast<TSelectReportForm&>(dialog);
            choose.SetItemIndex(1);
            choose.button_ok->click();
        });
        QTest::keyClick(form, Qt::Key_F11);
        auto* preview = form->findChild<TPrevForm*>();
        QVERIFY(preview);
        QCOMPARE(preview->MarginReport()->ReportTitle, QString("帐款类别"));
        QCOMPARE(preview->MarginReport()->CellText(0, 1, 1), QString("车辆支出"));
        preview->close();
    }

    void deleteTakesTheNamesAlong_data()
    {
        QTest::addColumn<QString>("refusal"); // a trigger that makes one statement fail; empty: none
        QTest::addColumn<bool>("ledgerRow");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<int>("namesLeft");
        // Three names exist at the start, two under 燃油费 and one under 过路费, so a successful delete
        // leaves 1 and any refusal leaves 3.
        QTest::newRow("deleted with its names") << "" << false << QStringList({"请确认是否删除"}) << 1;
        // The ledger check refuses before any confirmation, so its message is the only one.
        QTest::newRow("in use by the ledger")
            << "" << true << QStringList({"有该帐款类别的收支记录，该帐款类别不能删除"}) << 3;
        // The trigger on the names table lets the confirmation through but makes removing the
        // names fail, so the category stays.
        QTest::newRow("names cannot be deleted")
            << "BEFORE DELETE ON QX_MONEY_NAME_TABLE" << false
            << QStringList({"请确认是否删除", "该帐款类别的帐款名称删除过程发生错误"}) << 3;
        // The names go back when the category itself cannot go.
        QTest::newRow("category cannot be deleted")
            << "BEFORE DELETE ON QX_MONEY_INTO_OUT_TYPE_TABLE" << false
            << QStringList({"请确认是否删除", "数据删除过程发生错误"}) << 3;
    }

    void deleteTakesTheNamesAlong()
    {
        QFETCH(QString, refusal);
        QFETCH(bool, ledgerRow);
        QFETCH(QStringList, messages);
        QFETCH(int, namesLeft);
        TCategoryTreeForm* form = Open();
        AddCategory(form, "燃油费");
        AddCategory(form, "过路费");
        const QString fuel = IdOf("燃油费");
        AddName(fuel, "柴油");
        AddName(fuel, "汽油");
        AddName(IdOf("过路费"), "柴油"); // the same name under another category
        if (ledgerRow)
            ExecSql(MainDatabaseName, "INSERT INTO QX_INTO_OUT_MONEY_TABLE(MONEY_RECORD_ID,MONEY_TYPE_ID) "
                                      "VALUES('M1',:T)",
                    {{"T", fuel}});
        // A temporary trigger that aborts every delete on the given table makes the delete on that
        // one table fail.
        if (!refusal.isEmpty())
            QVERIFY(ExecSql(MainDatabaseName, "CREATE TEMP TRIGGER REFUSE " + refusal
                                                  + " BEGIN SELECT RAISE(ABORT, 'refused'); END"));
        fixture_->Messages.Clear();
        TScreenFixture::Select(form->QXTreeView, TScreenFixture::Node(form->QXTreeView, {"燃油费"}));
        // Answers yes to the confirmation.
        fixture_->Messages.Answer(true);
        QTest::keyClick(form, Qt::Key_F7);
        QCOMPARE(fixture_->Messages.Texts(), messages);
        QCOMPARE(Count("SELECT COUNT(*) FROM QX_MONEY_NAME_TABLE"), namesLeft);
        // A delete succeeded only when there is one message and no ledger row; the ledger case
        // also gives one message but is a refusal, hence the second condition.
        const bool deleted = messages.size() == 1 && !ledgerRow;
        QCOMPARE(Count("SELECT COUNT(*) FROM QX_MONEY_INTO_OUT_TYPE_TABLE"), deleted ? 1 : 2);
        // The tree drops the node only when the row is gone.
        QCOMPARE(TScreenFixture::Node(form->QXTreeView, {"燃油费"}) != nullptr, !deleted);
    }

    // Runs the money-name dialog for 燃油费 three times: an empty pick, then adding names with a
    // duplicate and a refused close, then a rename. 过路费 holds its own 柴油 from the start.
    void namesOfACategoryByKeyboard()
    {
        TCategoryTreeForm* form = Open();
        AddCategory(form, "燃油费");
        AddCategory(form, "过路费");
        const QString fuel = IdOf("燃油费");
        AddName(IdOf("过路费"), "柴油");
        TMessageRecorder& messages = fixture_->Messages;
        messages.Clear();

        // An empty list has nothing to choose.
        RunNames(*fixture_, fuel, [](TSelectMoneyNameForm& names) {
            QCOMPARE(names.windowTitle(), QString("帐款名称编辑选择窗口"));
            // F3 on an empty list asks for a record, and F12 then closes the dialog.
            QTest::keyClick(&names, Qt::Key_F3);
            QTest::keyClick(&names, Qt::Key_F12);
        });
        QCOMPARE(messages.Texts(), QStringList({"必须选择一个记录"}));

        // Names typed in; a second 柴油 is refused; closing during an edit is
        // refused (关闭 itself is off while editing); Enter chooses the current
        // name.
        messages.Clear();
        QString chosen;
        const int result = RunNames(
            *fixture_, fuel,
            [&messages](TSelectMoneyNameForm& names) {
                TypeName(names, "柴油");
                TypeName(names, "汽油");
                // A second 柴油 under the same category is refused, leaving the record in Insert
                // with the cursor in the name field.
                TypeName(names, "柴油");
                QCOMPARE(names.Query->State(), TQXQuery::Insert);
                QCOMPARE(names.focusWidget(), names.MoneyNameEdit);
                // close() during the insert is refused, the dialog stays visible, and the
                // save-or-cancel message is added.
                names.close(); // the close box
                QVERIFY(names.isVisible());
                // F9 ends the pending insert so that a record can be chosen.
                QTest::keyClick(&names, Qt::Key_F9);
                // First moves to 柴油, which Enter on the grid then takes as the choice.
                names.Query->First();
                QTest::keyClick(names.DBGrid, Qt::Key_Return);
            },
            &chosen);
        QCOMPARE(result, int(QDialog::Accepted));
        QCOMPARE(chosen, QString("柴油"));
        QCOMPARE(messages.Texts(), QStringList({"已有该帐款名称,帐款名称重复", "必须保存或取消新增、修改的数据"}));
        // Two 柴油 rows, the one added here and the one under 过路费; the duplicate was not stored.
        QCOMPARE(Count("SELECT COUNT(*) FROM QX_MONEY_NAME_TABLE WHERE MONEY_NAME = '柴油'"), 2);
        // The creator name and creation date are stamped on the row when it is saved.
        QCOMPARE(QueryString(MainDatabaseName,
                             "SELECT CREATE_NAME || CREATE_DATE FROM QX_MONEY_NAME_TABLE WHERE MONEY_NAME = '汽油'"),
                 QString("王经理2026-07-03"));

        // Renaming changes the name of this category only.
        RunNames(*fixture_, fuel, [](TSelectMoneyNameForm& names) {
            // F6 edits the current record, which the counts below show to be 柴油.
            QTest::keyClick(&names, Qt::Key_F6);
            names.MoneyNameEdit->clear();
            TypeText(names.MoneyNameEdit, "轻柴油");
            QTest::keyClick(&names, Qt::Key_F8);
            QTest::keyClick(&names, Qt::Key_F12);
        });
        // The 柴油 under 过路费 is untouched, leaving one.
        QCOMPARE(Count("SELECT COUNT(*) FROM QX_MONEY_NAME_TABLE WHERE MONEY_NAME = '柴油'"), 1);
        QCOMPARE(Count("SELECT COUNT(*) FROM QX_MONEY_NAME_TABLE WHERE MONEY_NAME = '轻柴油' AND MONEY_TYPE_ID = '"
                       + fuel + "'"),
                 1);
    }

    // The money names of work tasks and repairs are look-up lists of their own.
    void flatNameListsOfTasksAndRepairs_data()
    {
        QTest::addColumn<QString>("table");
        QTest::newRow("work tasks") << "QX_WORK_MONEY_NAME_TABLE";
        QTest::newRow("repairs") << "QX_REPAIR_MONEY_NAME_TABLE";
    }

    void flatNameListsOfTasksAndRepairs()
    {
        QFETCH(QString, table);
        // The driver adds 运费 and chooses it with F3 in a single pass.
        fixture_->DriveDialogs([](QDialog& dialog) {
            auto& editor = dynamic_cast<TSelectEditForm&>(dialog);
            QTest::keyClick(&editor, Qt::Key_F5);
            TypeText(editor.QXDBEdit1, "运费");
            QTest::keyClick(&editor, Qt::Key_F8);
            QTest::keyClick(&editor, Qt::Key_F3);
        });
        TSelectEditForm editor;
        // SetLookupTable points the generic editor at a column and table with a caption; each data
        // row supplies a different table.
        editor.SetLookupTable("MONEY_NAME", "帐款名称", table);
        QCOMPARE(editor.RunModal(), int(QDialog::Accepted));
        QCOMPARE(editor.Value(), QString("运费"));
        QCOMPARE(Count("SELECT COUNT(*) FROM " + table + " WHERE MONEY_NAME = '运费'"), 1);
        // Nothing reaches the names table tied to categories.
        QCOMPARE(Count("SELECT COUNT(*) FROM QX_MONEY_NAME_TABLE"), 0);
    }
};

QTEST_MAIN(TestMoneyIntoOutTypeForm)
#include "tst_moneyintoouttypeform.moc"
