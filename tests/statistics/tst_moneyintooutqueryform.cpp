#include "MoneyIntoOutQueryForm.h"
#include "BarChartPainter.h"
#include "BarChartView.h"
#include "PrevForm.h"
#include "Report.h"
#include "RepairCostEntry.h"
#include "Session.h"
#include "StatisticsDriver.h"

#include <memory>

namespace {

const QString Menu = "单位收支数据统计报表";

// 车队 (B1) and 客运部 (B2); the money categories 运费 with 长途运费 below
// it, and 油料; 京A11111 of 车队.
void AddMasterData()
{
    ExecSql(MainDatabaseName, "INSERT INTO SYS_COMPANY_TABLE(COMPANY_ID,PRIOR_ID,COMPANY_NAME,ORDER_ID) VALUES"
                              "('G001','G002','宏达运输',1),('B1','G001','车队',1),('B2','G001','客运部',2)");
    SessionCompanyName = "宏达运输";
    ExecSql(MainDatabaseName, "INSERT INTO QX_MONEY_INTO_OUT_TYPE_TABLE(MONEY_TYPE_ID,PRIOR_ID,MONEY_TYPE_NAME,"
                              "ORDER_ID) VALUES('M1','G001','运费',1),('M11','M1','长途运费',1),"
                              "('M2','G001','油料',2)");
    ExecSql(MainDatabaseName, "INSERT INTO QX_CAR_TABLE(CAR_TYPE_ID,CAR_RECORD_ID,COMPANY_ID,CAR_ID) VALUES"
                              "('1','V1','B1','京A11111')");
}

// An entry of income (`into`) or expenditure (`out`); the other column
// stays empty, as the ledger keeps it.
void AddEntry(const QString& id, const QString& type, const QString& company, const QString& car, double into,
              double out)
{
    ExecSql(MainDatabaseName,
            "INSERT INTO QX_INTO_OUT_MONEY_TABLE(MONEY_RECORD_ID,MONEY_TYPE_ID,COMPANY_ID,MONEY_TYPE,MONEY_DATE,"
            "MONEY_INTO_NUMBER,MONEY_OUT_NUMBER,CAR_RECORD_ID,STATUS) "
            "VALUES(:I,:T,:D,:K,'2026-07-01',:IN,:OUT,:C,'未审核')",
            {{"I", id}, {"T", type}, {"D", company}, {"K", into > 0 ? "收入" : "支出"},
             {"IN", into > 0 ? QVariant(into) : QVariant()}, {"OUT", out > 0 ? QVariant(out) : QVariant()},
             {"C", car}});
}

// 长途运费: income 500 of 京A11111, expenditure 200 without a vehicle;
// 油料: expenditure 80 of 客运部 only.
void AddEntries()
{
    AddEntry("E1", "M11", "B1", "V1", 500, 0);
    AddEntry("E2", "M11", "B1", "", 0, 200);
    AddEntry("E3", "M2", "B2", "", 0, 80);
}

} // namespace

class TestMoneyIntoOutQueryForm : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TScreenFixture> fixture_;
    std::unique_ptr<TStatisticsDriver> driver_;

    TMoneyIntoOutQueryForm* Open(int order = 0)
    {
        auto* form = driver_->Open<TMoneyIntoOutQueryForm>(Menu, order);
        TStatisticsDriver::Select(form, {});
        return form;
    }

private slots:
    void init()
    {
        fixture_ = std::make_unique<TScreenFixture>();
        driver_ = std::make_unique<TStatisticsDriver>(*fixture_);
        AddMasterData();
    }

    void cleanup()
    {
        driver_.reset();
        fixture_.reset();
    }

    // A group with one side only still shows its balance; entries without a
    // vehicle count by category and department, not by vehicle.
    void groupings_data()
    {
        QTest::addColumn<int>("grouping");
        QTest::addColumn<int>("order");
        QTest::addColumn<QStringList>("rows");
        QTest::newRow("category by key") << 0 << 0
                                         << QStringList{"长途运费:500.00:200.00:300.00", "油料:0.00:80.00:-80.00"};
        QTest::newRow("department by expenditure")
            << 1 << 2 << QStringList{"车队:500.00:200.00:300.00", "客运部:0.00:80.00:-80.00"};
        QTest::newRow("vehicle") << 2 << 0 << QStringList{"京A11111:500.00:0.00:500.00"};
    }

    void groupings()
    {
        QFETCH(int, grouping);
        QFETCH(int, order);
        QFETCH(QStringList, rows);
        AddEntries();
        TMoneyIntoOutQueryForm* form = Open(order);
        TStatisticsDriver::Choose(form, grouping);
        QCOMPARE(TStatisticsDriver::Rows(form), rows);
    }

    // A repair of 200 paid 50: the payment and the cost entry (the unpaid
    // 150) together count the cost once.
    void repairCostCountedOnce()
    {
        ExecSql(MainDatabaseName,
                "INSERT INTO QX_CAR_REPAIR_TABLE(CAR_REPAIR_ID,REPAIR_TYPE_ID,CAR_RECORD_ID,REPAIR_ID,COMPANY_ID,"
                "CAR_REPAIR_DATE,CAR_HARDWARE_MONEY,CAR_SERVER_MONEY,CAR_REPAIR_MONEY,CAR_REPAIR_PAY_MONEY,"
                "CAR_REPAIR_OWE_MONEY,STATUS) VALUES('P1','R1','V1','P1','B1','2026-07-01',120,80,200,50,150,'已审核')");
        ExecSql(MainDatabaseName,
                "INSERT INTO QX_INTO_OUT_MONEY_TABLE(MONEY_RECORD_ID,MONEY_TYPE_ID,COMPANY_ID,CAR_WORK_ID,MONEY_TYPE,"
                "MONEY_DATE,MONEY_OUT_NUMBER,CAR_RECORD_ID,STATUS) "
                "VALUES('Y1','M2','B1','P1','支出','2026-07-02',50,'V1','未审核')");
        QVERIFY(TRepairCostEntry::Write(MainDatabaseName, "P1"));
        TMoneyIntoOutQueryForm* form = Open();
        TStatisticsDriver::Choose(form, 2);
        QCOMPARE(TStatisticsDriver::Rows(form), QStringList({"京A11111:0.00:200.00:-200.00"}));
        TStatisticsDriver::Choose(form, 0);
        QCOMPARE(TStatisticsDriver::Rows(form).size(), 2); // 油料 and 维修费用
    }

    // The category node narrows every grouping to its subtree.
    void treeNodeNarrows()
    {
        AddEntries();
        TMoneyIntoOutQueryForm* form = Open();
        TStatisticsDriver::Select(form, {"运费"});
        TStatisticsDriver::Choose(form, 1);
        QCOMPARE(TStatisticsDriver::Rows(form), QStringList({"车队:500.00:200.00:300.00"}));
    }

    // The chart of the balance draws the negative group below the line.
    void chartOfTheBalance()
    {
        AddEntries();
        TMoneyIntoOutQueryForm* form = Open();
        QCOMPARE(form->ChartAmount->currentText(), QString("收支合计"));
        const TBarChart chart = form->Chart->Chart();
        QCOMPARE(chart.Bars.size(), 2);
        QCOMPARE(chart.Bars[1].Value, -80.0);
        QVERIFY(TBarChartPainter::AxisSteps(chart).first() <= -80.0);
        QVERIFY(!form->Chart->Picture().isNull());
    }

    // With VEKORA_SCREENSHOT_DIR set, the screen and its report are saved.
    void screenshot()
    {
        const QString directory = qEnvironmentVariable("VEKORA_SCREENSHOT_DIR");
        if (directory.isEmpty())
            QSKIP("VEKORA_SCREENSHOT_DIR is not set");
        AddEntries();
        TMoneyIntoOutQueryForm* form = Open();
        QVERIFY(QTest::qWaitForWindowExposed(form));
        QDir().mkpath(directory);
        form->grab().save(directory + "/money-statistics.png");
        QTest::keyClick(form, Qt::Key_F11);
        QVERIFY(form->Preview());
        QVERIFY(form->Preview()->MarginReport()->SaveAsPdf(directory + "/money-statistics.pdf"));
    }
};

QTEST_MAIN(TestMoneyIntoOutQueryForm)
#include "tst_moneyintooutqueryform.moc"
