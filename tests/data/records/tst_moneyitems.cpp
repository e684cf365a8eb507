/*
 * Checks how money items in QX_INTO_OUT_MONEY_TABLE drive the paid and owed balances of their
 * owner, a work task or a repair, and how a repair's cost entry is kept in the same table. Tests
 * write items directly with SQL in the layout the item editor uses, then call TMoneyItemOwner or
 * TRepairCostEntry and read the stored columns back. For a task, 收入 items raise paid and 支出 items
 * lower it; for a repair it is the other way round. Owed is the charge minus paid and may go
 * negative. init gives each run a fresh installation with task C1 charging 100 and repair B1
 * costing 500.
 */
#include "MoneyItemOwner.h"
#include "MoneyRoutines.h"
#include "QueryShortcuts.h"
#include "RepairCostEntry.h"
#include "Session.h"
#include "TestInstallation.h"

#include <QTest>
#include <memory>

namespace {

// One step of an item sequence: add an item (id, type, amount), change an
// item's amount, switch its type, or delete it.
struct TStep
{
    // Steps other than Add only use Item and Value. Brace rows such as {S::Switch, "C01"} leave
    // Type empty and Value 0.
    enum { Add, Amount, Switch, Delete } Kind;
    QString Item;
    QString Type;
    double Value = 0;
};

void AddItem(const QString& owner, const QString& item, const QString& type, double value)
{
    // Only the type 支出 is treated as money out. Every other type stores the amount in the into
    // column.
    const bool out = type == "支出";
    // Exactly one of the two amount columns is filled; the other gets a null QVariant.
    ExecSql(MainDatabaseName,
            "INSERT INTO QX_INTO_OUT_MONEY_TABLE(MONEY_RECORD_ID,CAR_WORK_ID,MONEY_TYPE,MONEY_INTO_NUMBER,"
            "MONEY_OUT_NUMBER) VALUES(:ID,:OWNER,:TYPE,:INTO,:OUT)",
            {{"ID", item}, {"OWNER", owner}, {"TYPE", type},
             {"INTO", out ? QVariant() : QVariant(value)}, {"OUT", out ? QVariant(value) : QVariant()}});
}

// Applies a step as the item editor stores it: the amount in the column of
// its type, the other column empty.
void Apply(const QString& owner, const TStep& step)
{
    // Shared by Switch and Delete, which only need the item id.
    const TParams id{{"ID", step.Item}};
    switch (step.Kind) {
    case TStep::Add:
        AddItem(owner, step.Item, step.Type, step.Value);
        break;
    case TStep::Amount:
        // The CASE expressions move the new value into the column that matches the item's stored
        // type and null the other one, as AddItem does.
        ExecSql(MainDatabaseName,
                "UPDATE QX_INTO_OUT_MONEY_TABLE SET MONEY_INTO_NUMBER = CASE WHEN MONEY_TYPE = '支出' THEN NULL "
                "ELSE :V END,MONEY_OUT_NUMBER = CASE WHEN MONEY_TYPE = '支出' THEN :V ELSE NULL END "
                "WHERE MONEY_RECORD_ID = :ID",
                {{"ID", step.Item}, {"V", step.Value}});
        break;
    case TStep::Switch:
        // Flips the type between 支出 and 收入 and swaps the two amount columns in the same statement,
        // so the amount follows the item into the column of its new type.
        ExecSql(MainDatabaseName,
                "UPDATE QX_INTO_OUT_MONEY_TABLE SET MONEY_TYPE = CASE WHEN MONEY_TYPE = '支出' THEN '收入' "
                "ELSE '支出' END,MONEY_INTO_NUMBER = MONEY_OUT_NUMBER,MONEY_OUT_NUMBER = MONEY_INTO_NUMBER "
                "WHERE MONEY_RECORD_ID = :ID",
                id);
        break;
    case TStep::Delete:
        ExecSql(MainDatabaseName, "DELETE FROM QX_INTO_OUT_MONEY_TABLE WHERE MONEY_RECORD_ID = :ID", id);
        break;
    }
}

// Reads one column of the owner's own row. Table and key column come from the owner and are pasted
// into the text; only the id is bound.
QString Stored(const TMoneyItemOwner& owner, const QString& column, const QString& id)
{
    return QueryString(MainDatabaseName,
                       "SELECT " + column + " FROM " + owner.Table + " WHERE " + owner.KeyColumn + " = :ID",
                       {{"ID", id}});
}

// The cost entry is found by the repair's own id used as MONEY_RECORD_ID.
QString CostEntry(const QString& column, const QString& repairId)
{
    return QueryString(MainDatabaseName,
                       "SELECT " + column + " FROM QX_INTO_OUT_MONEY_TABLE WHERE MONEY_RECORD_ID = :ID",
                       {{"ID", repairId}});
}

// Inserts a repair already paid 0 and owing its whole cost, with status 已审核 unless given
// otherwise, on vehicle V1 with a fixed employee name.
void AddRepair(const QString& id, double cost, const QString& status = "已审核")
{
    ExecSql(MainDatabaseName,
            "INSERT INTO QX_CAR_REPAIR_TABLE(CAR_REPAIR_ID,CAR_RECORD_ID,COMPANY_ID,CAR_REPAIR_DATE,"
            "CAR_REPAIR_MONEY,CAR_REPAIR_PAY_MONEY,CAR_REPAIR_OWE_MONEY,STATUS,EMPLOYEE_NAME) "
            "VALUES(:ID,'V1','B1','2026-06-30',:COST,0,:COST,:STATUS,'李四')",
            {{"ID", id}, {"COST", cost}, {"STATUS", status}});
}

} // namespace

// Lets a step sequence be carried as a test-data column.
Q_DECLARE_METATYPE(QList<TStep>)

class TestMoneyItems : public QObject
{
    Q_OBJECT

private:
    // Recreated for every run and data row, so items and cost entries never carry over between
    // them.
    std::unique_ptr<TTestInstallation> installation_;

private Q_SLOTS:
    void init()
    {
        installation_ = std::make_unique<TTestInstallation>();
        // StoreBalance writes this name into EDIT_NAME, which balances checks.
        SessionUserName = "王经理";
        WorkDate = "2026-07-03";
        // Task C1 charges 100 with nothing paid, the base of every task row's expected balances.
        ExecSql(MainDatabaseName,
                "INSERT INTO QX_CAR_WORK_TABLE(CAR_WORK_ID,CAR_RECORD_ID,WORK_MONEY,WORK_PAY_MONEY,WORK_OWE_MONEY,"
                "STATUS) VALUES('C1','V1',100,0,100,'已完工')");
        // Repair B1 costs 500, the base of every repair row's expected balances.
        AddRepair("B1", 500);
    }
    void cleanup() { installation_.reset(); }

    void balances_data()
    {
        QTest::addColumn<bool>("repair");
        QTest::addColumn<QList<TStep>>("steps");
        QTest::addColumn<QString>("paid");
        QTest::addColumn<QString>("owed");
        using S = TStep;
        // Task: paid is into minus out. A 40 receipt gives 40.00 paid and 60.00 owed.
        QTest::newRow("task receipt") << false << QList<S>{{S::Add, "C01", "收入", 40}} << "40.00" << "60.00";
        QTest::newRow("task refund") << false << QList<S>{{S::Add, "C01", "收入", 40}, {S::Add, "C02", "支出", 10}}
                                     << "30.00" << "70.00";
        QTest::newRow("task amount changed")
            << false << QList<S>{{S::Add, "C01", "收入", 40}, {S::Amount, "C01", {}, 25.5}} << "25.50" << "74.50";
        // The 40 receipt switched to 支出 counts as money out, so paid is -40 and owed is 100 + 40 =
        // 140.
        QTest::newRow("task type switched")
            << false << QList<S>{{S::Add, "C01", "收入", 40}, {S::Switch, "C01"}} << "-40.00" << "140.00";
        QTest::newRow("task last item deleted")
            << false << QList<S>{{S::Add, "C01", "收入", 40}, {S::Delete, "C01"}} << "0.00" << "100.00";
        // Repair: paid is out minus into. 200 − 50 = 150 paid, 500 − 150 = 350 owed.
        QTest::newRow("repair payments")
            << true << QList<S>{{S::Add, "B01", "支出", 200}, {S::Add, "B02", "收入", 50}} << "150.00" << "350.00";
        // 收入 200 switched to 支出 200, then changed to 120, leaves 120 paid and 380 owed.
        QTest::newRow("repair switched and changed")
            << true << QList<S>{{S::Add, "B01", "收入", 200}, {S::Switch, "B01"}, {S::Amount, "B01", {}, 120}}
            << "120.00" << "380.00";
        // Paying 600 on a 500 repair leaves owed at -100; owed is not clamped.
        QTest::newRow("repair overpaid")
            << true << QList<S>{{S::Add, "B01", "支出", 600}} << "600.00" << "-100.00";
    }

    // Whatever the sequence, paid and owed follow the items that are left.
    void balances()
    {
        QFETCH(bool, repair);
        QFETCH(QList<TStep>, steps);
        QFETCH(QString, paid);
        QFETCH(QString, owed);
        // Picks the owner object and the id of the row init created for it.
        const TMoneyItemOwner& owner = repair ? TMoneyItemOwner::Repair() : TMoneyItemOwner::WorkTask();
        const QString id = repair ? "B1" : "C1";
        for (const TStep& step : steps) {
            Apply(id, step);
            // StoreBalance runs after every step, as the editor would after each save, and reports
            // false on failure.
            QVERIFY(owner.StoreBalance(MainDatabaseName, id));
        }
        // Paid returns text with two decimals, compared as text.
        QCOMPARE(owner.Paid(MainDatabaseName, id), paid);
        // Stored columns are compared through MoneyToNumber, so only the value matters, not its
        // formatting.
        QCOMPARE(MoneyToNumber(Stored(owner, owner.PaidColumn, id)), MoneyToNumber(paid));
        QCOMPARE(MoneyToNumber(Stored(owner, owner.OweColumn, id)), MoneyToNumber(owed));
        QCOMPARE(Stored(owner, "EDIT_NAME", id), QString("王经理"));
    }

    // The cost entry books what is not yet paid, under its category; it is
    // not a payment and is written once however often it is approved.
    void costEntryCountsTheCostOnce()
    {
        // The cost drops to 200 before the entry is written, so the entry and the owed amount
        // start from 200.
        ExecSql(MainDatabaseName, "UPDATE QX_CAR_REPAIR_TABLE SET CAR_REPAIR_MONEY = 200 WHERE CAR_REPAIR_ID = 'B1'");
        QVERIFY(TRepairCostEntry::Write(MainDatabaseName, "B1"));
        // The second Write must update the one entry rather than add a second row, which the
        // COUNT(*) check below confirms.
        QVERIFY(TRepairCostEntry::Write(MainDatabaseName, "B1"));
        const TMoneyItemOwner& repair = TMoneyItemOwner::Repair();
        QVERIFY(repair.StoreBalance(MainDatabaseName, "B1"));
        // Only the cost entry is in the item table at this point.
        QCOMPARE(QueryNumber(MainDatabaseName, "SELECT COUNT(*) FROM QX_INTO_OUT_MONEY_TABLE"), 1.0);
        QCOMPARE(MoneyToNumber(Stored(repair, "CAR_REPAIR_OWE_MONEY", "B1")), 200.0);
        // The cost entry is not counted among the repair's items.
        QCOMPARE(repair.ItemCount(MainDatabaseName, "B1"), 0);
        QCOMPARE(CostEntry("MONEY_NAME", "B1"), QString("维修费用"));
        QCOMPARE(CostEntry("STATUS", "B1"), QString("已审核"));
        QCOMPARE(CostEntry("EMPLOYEE_NAME", "B1"), QString("李四"));
        // The category the entry was filed under. The following lookup confirms its name, and B2
        // must reuse it later.
        const QString category = CostEntry("MONEY_TYPE_ID", "B1");
        QCOMPARE(QueryString(MainDatabaseName,
                             "SELECT MONEY_TYPE_NAME FROM QX_MONEY_INTO_OUT_TYPE_TABLE WHERE MONEY_TYPE_ID = :ID",
                             {{"ID", category}}),
                 QString("维修费用"));

        // Net money out over the whole item table, cost entry included.
        const auto ledgerOut = [] {
            return QueryNumber(MainDatabaseName, "SELECT SUM(MONEY_OUT_NUMBER) - IFNULL(SUM(MONEY_INTO_NUMBER),0) "
                                                 "FROM QX_INTO_OUT_MONEY_TABLE");
        };
        // Each 50 payment lowers the cost entry's out amount by 50 when StoreBalance runs, so the
        // total out stays at the cost of 200.
        for (const QString& payment : {"B01", "B02", "B03"}) {
            AddItem("B1", payment, "支出", 50);
            QVERIFY(repair.StoreBalance(MainDatabaseName, "B1"));
            QCOMPARE(ledgerOut(), 200.0);
        }
        // After three payments: 200 − 150 = 50 still owed, and the cost entry books the same 50.
        QCOMPARE(MoneyToNumber(Stored(repair, "CAR_REPAIR_OWE_MONEY", "B1")), 50.0);
        QCOMPARE(MoneyToNumber(CostEntry("MONEY_OUT_NUMBER", "B1")), 50.0);
        AddItem("B1", "B04", "支出", 80); // paid beyond the cost: nothing is owed
        QVERIFY(repair.StoreBalance(MainDatabaseName, "B1"));
        // The entry books what is still owed but stops at 0. The 30 overpaid does not become a
        // negative entry.
        QCOMPARE(MoneyToNumber(CostEntry("MONEY_OUT_NUMBER", "B1")), 0.0);

        // A category the operator moved the entry to stays; a second repair
        // reuses the category made for the first.
        ExecSql(MainDatabaseName, "UPDATE QX_INTO_OUT_MONEY_TABLE SET MONEY_TYPE_ID = 'X' WHERE MONEY_RECORD_ID = 'B1'");
        // Rewriting does not reset a category changed by hand.
        QVERIFY(TRepairCostEntry::Write(MainDatabaseName, "B1"));
        QCOMPARE(CostEntry("MONEY_TYPE_ID", "B1"), QString("X"));
        AddRepair("B2", 10);
        // B2 costs 10 and gets its own entry, filed under the category made for B1 rather than a
        // new one.
        QVERIFY(TRepairCostEntry::Write(MainDatabaseName, "B2"));
        QCOMPARE(CostEntry("MONEY_TYPE_ID", "B2"), category);
    }

    // The entries' category is the one made for them, found by its id, so an
    // operator may rename it; an installation that had a category of that
    // name before books under that one, and makes its own once it is renamed.
    void costEntryCategory_data()
    {
        // When set, a category of that name is inserted before any entry is written.
        QTest::addColumn<QString>("existing"); // a category named 维修费用 before the first entry
        QTest::addColumn<QString>("renameBefore"); // which category is renamed before the second entry
        QTest::addColumn<QString>("firstCategory");
        QTest::addColumn<QString>("secondCategory");
        QTest::addColumn<int>("categories");
        // Id of the category Write creates when it does not use an existing one.
        const QString made = TRepairCostEntry::MadeCategoryId;
        QTest::newRow("made, kept") << "" << "" << made << made << 1;
        QTest::newRow("made, renamed") << "" << made << made << made << 1;
        // A category that already carried the name is used for both entries, and no new one is
        // made.
        QTest::newRow("named before") << "X1" << "" << "X1" << "X1" << 1;
        // Once X1 is renamed it no longer matches by name, so B2's entry gets the made category,
        // giving two categories.
        QTest::newRow("named before, renamed") << "X1" << "X1" << "X1" << made << 2;
    }
    void costEntryCategory()
    {
        QFETCH(QString, existing);
        QFETCH(QString, renameBefore);
        QFETCH(QString, firstCategory);
        QFETCH(QString, secondCategory);
        QFETCH(int, categories);
        if (!existing.isEmpty())
            ExecSql(MainDatabaseName, "INSERT INTO QX_MONEY_INTO_OUT_TYPE_TABLE(MONEY_TYPE_ID,PRIOR_ID,MONEY_TYPE_NAME,"
                                      "ORDER_ID) VALUES(:ID,'P1','维修费用',1)",
                    {{"ID", existing}});
        QVERIFY(TRepairCostEntry::Write(MainDatabaseName, "B1"));
        QCOMPARE(CostEntry("MONEY_TYPE_ID", "B1"), firstCategory);
        // The id is bound, so the rename touches at most the row with that id.
        ExecSql(MainDatabaseName, "UPDATE QX_MONEY_INTO_OUT_TYPE_TABLE SET MONEY_TYPE_NAME = '修理费用' "
                                  "WHERE MONEY_TYPE_ID = :ID",
                {{"ID", renameBefore}});
        AddRepair("B2", 10);
        // B2 costs 10 and is the second repair to get an entry.
        QVERIFY(TRepairCostEntry::Write(MainDatabaseName, "B2"));
        QCOMPARE(CostEntry("MONEY_TYPE_ID", "B2"), secondCategory);
        QVERIFY(TRepairCostEntry::Write(MainDatabaseName, "B1")); // rewriting keeps the category
        QCOMPARE(CostEntry("MONEY_TYPE_ID", "B1"), firstCategory);
        // Counts every category in the table to show whether Write created a new one.
        QCOMPARE(QueryNumber(MainDatabaseName, "SELECT COUNT(*) FROM QX_MONEY_INTO_OUT_TYPE_TABLE"),
                 double(categories));
    }

    // What an item about to be saved does to its owner's balance: the other
    // stored items with the new amount in place of the item's stored one.
    void balanceWithAnItem_data()
    {
        QTest::addColumn<bool>("repair");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("type");
        QTest::addColumn<double>("amount");
        QTest::addColumn<double>("paid");
        QTest::addColumn<double>("owed");
        // The task charges 100 with a receipt C01 of 40; the repair costs
        // 500 with a payment B01 of 200 and its cost entry.
        QTest::newRow("new receipt") << false << "C02" << "收入" << 7000.0 << 7040.0 << -6940.0;
        // C01 is already stored, so its new amount 70 replaces 40 instead of adding to it.
        QTest::newRow("stored receipt changed") << false << "C01" << "收入" << 70.0 << 70.0 << 30.0;
        // A 10 refund on the task: 40 − 10 = 30 paid, 70 owed.
        QTest::newRow("refund") << false << "C02" << "支出" << 10.0 << 30.0 << 70.0;
        // Repair with B01 200: a new 600 payment gives 800 paid and −300 owed. The cost entry in
        // the same table is not counted as a payment.
        QTest::newRow("new payment") << true << "B02" << "支出" << 600.0 << 800.0 << -300.0;
        // B01 retyped to 收入 50 replaces its 200 out, so paid is −50 and owed is 500 + 50 = 550.
        QTest::newRow("money returned") << true << "B01" << "收入" << 50.0 << -50.0 << 550.0;
    }
    void balanceWithAnItem()
    {
        QFETCH(bool, repair);
        QFETCH(QString, item);
        QFETCH(QString, type);
        QFETCH(double, amount);
        QFETCH(double, paid);
        QFETCH(double, owed);
        // Stored items for both owners, so each row can pick either one.
        AddItem("C1", "C01", "收入", 40);
        AddItem("B1", "B01", "支出", 200);
        // The cost entry exists while BalanceWith runs, which checks that it is kept out of the
        // sums.
        QVERIFY(TRepairCostEntry::Write(MainDatabaseName, "B1"));
        const TMoneyItemOwner& owner = repair ? TMoneyItemOwner::Repair() : TMoneyItemOwner::WorkTask();
        // Returns the balance as if the item were saved; the stored rows are not changed.
        const TMoneyItemOwner::TBalance balance =
            owner.BalanceWith(MainDatabaseName, repair ? "B1" : "C1", item, type, amount);
        // Money is the owner's charge as stored: 100 for the task, 500 for the repair.
        QCOMPARE(balance.Money, repair ? 500.0 : 100.0);
        QCOMPARE(balance.Paid, paid);
        QCOMPARE(balance.Owe, owed);
    }

    // An id that is another owner's item is never overwritten; a missing
    // repair writes nothing.
    void costEntryRefusals()
    {
        // An item of owner B9 already uses the id B1, the id B1's cost entry would take.
        AddItem("B9", "B1", "支出", 7);
        // Write refuses rather than take over another owner's row, and the checks below find that
        // row unchanged.
        QVERIFY(!TRepairCostEntry::Write(MainDatabaseName, "B1"));
        QCOMPARE(CostEntry("CAR_WORK_ID", "B1"), QString("B9"));
        QCOMPARE(CostEntry("MONEY_OUT_NUMBER", "B1"), QString("7"));
        // No repair B404 exists, so both calls report false.
        QVERIFY(!TRepairCostEntry::Write(MainDatabaseName, "B404"));
        QVERIFY(!TMoneyItemOwner::Repair().StoreBalance(MainDatabaseName, "B404"));
        // Refresh reports success when the repair has no entry of its own to update.
        QVERIFY(TRepairCostEntry::Refresh(MainDatabaseName, "B1")); // no entry of its own: nothing to do
    }

    void ownerOfItem()
    {
        // OfItem maps an item id and its owner id to the owner object.
        QCOMPARE(TMoneyItemOwner::OfItem("C260701000000", "C1"), &TMoneyItemOwner::WorkTask());
        QCOMPARE(TMoneyItemOwner::OfItem("B260701000000", "B1"), &TMoneyItemOwner::Repair());
        // An item whose id equals its owner's id, as a cost entry's does, belongs to no owner
        // object.
        QCOMPARE(TMoneyItemOwner::OfItem("B1", "B1"), nullptr);
        // An id like this one, with an empty owner id, maps to no owner.
        QCOMPARE(TMoneyItemOwner::OfItem("M260701000000", ""), nullptr);
    }
};

QTEST_GUILESS_MAIN(TestMoneyItems)
#include "tst_moneyitems.moc"
