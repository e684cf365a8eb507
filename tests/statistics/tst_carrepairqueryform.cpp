/*
 * Tests the repair statistics screen TCarRepairQueryForm, opened from its menu caption through
 * TStatisticsDriver, which answers the sort choice and the find window as they show. Each test
 * gets a new TScreenFixture, a driver bound to it, the company, repair-category and vehicle trees,
 * and three repairs, so every expected total follows from those three rows. Rows read as name,
 * then materials, labour, total, paid and owed.
 */
#include "CarRepairQueryForm.h"
#include <QDir>
#include "PrevForm.h"
#include "Report.h"
#include "Session.h"
#include "StatisticsDriver.h"

#include <memory>

namespace {

const QString Menu = "车辆维修数据统计报表";

// 车队 (B1), 客运部 (B2) and 保修部 (B3), one vehicle each; the repair
// categories 发动机 > 大修 > 缸体, and 轮胎.
void AddMasterData()
{
    ExecSql(MainDatabaseName, "INSERT INTO SYS_COMPANY_TABLE(COMPANY_ID,PRIOR_ID,COMPANY_NAME,ORDER_ID) VALUES"
                              "('G001','G002','宏达运输',1),('B3','G001','保修部',3),('B1','G001','车队',1),"
                              "('B2','G001','客运部',2)");
    SessionCompanyName = "宏达运输";
    ExecSql(MainDatabaseName, "INSERT INTO QX_REPAIR_TYPE_TABLE(REPAIR_TYPE_ID,PRIOR_ID,REPAIR_TYPE_NAME,ORDER_ID) "
                              "VALUES('R1','G001','发动机',1),('R11','R1','大修',1),('R111','R11','缸体',1),"
                              "('R2','G001','轮胎',2)");
    ExecSql(MainDatabaseName, "INSERT INTO QX_CAR_TABLE(CAR_TYPE_ID,CAR_RECORD_ID,COMPANY_ID,CAR_ID) VALUES"
                              "('1','V1','B1','京A11111'),('1','V2','B2','京B22222'),('1','V3','B3','京C33333')");
}

void AddRepair(const QString& id, const QString& type, const QString& car, const QString& company,
               double materials, double labour, double paid)
{
    // The total is materials plus labour and the owed amount is total less paid: for P2, 20 + 30 =
    // 50 and 50 − 50 = 0; the repair id also fills REPAIR_ID.
    ExecSql(MainDatabaseName,
            "INSERT INTO QX_CAR_REPAIR_TABLE(CAR_REPAIR_ID,REPAIR_TYPE_ID,CAR_RECORD_ID,REPAIR_ID,COMPANY_ID,"
            "CAR_REPAIR_DATE,CAR_HARDWARE_MONEY,CAR_SERVER_MONEY,CAR_REPAIR_MONEY,CAR_REPAIR_PAY_MONEY,"
            "CAR_REPAIR_OWE_MONEY,STATUS) VALUES(:I,:T,:C,:I,:D,'2026-07-01',:H,:S,:M,:P,:O,'未审核')",
            {{"I", id}, {"T", type}, {"C", car}, {"D", company}, {"H", materials}, {"S", labour},
             {"M", materials + labour}, {"P", paid}, {"O", materials + labour - paid}});
}

// 缸体 100 + 50 of 车队, unpaid; 大修 20 + 30 of 客运部, paid; 轮胎 120 + 30
// of 保修部, unpaid.
void AddRepairs()
{
    AddRepair("P1", "R111", "V1", "B1", 100, 50, 0);
    AddRepair("P2", "R11", "V2", "B2", 20, 30, 50);
    AddRepair("P3", "R2", "V3", "B3", 120, 30, 0);
}

} // namespace

class TestCarRepairQueryForm : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TScreenFixture> fixture_;
    std::unique_ptr<TStatisticsDriver> driver_;

private slots:
    void init()
    {
        fixture_ = std::make_unique<TScreenFixture>();
        // The driver keeps a reference to the fixture, so it is created after it, and cleanup
        // resets it first.
        driver_ = std::make_unique<TStatisticsDriver>(*fixture_);
        AddMasterData();
        AddRepairs();
    }

    void cleanup()
    {
        driver_.reset();
        fixture_.reset();
    }

    // A node totals its own repairs and those below it at every depth.
    void treeNodeNarrows_data()
    {
        QTest::addColumn<QStringList>("path");
        QTest::addColumn<QStringList>("rows");
        // At the root only categories with repairs appear; 发动机, which has none of its own, is not
        // a row.
        QTest::newRow("root") << QStringList{}
                              << QStringList{"大修:20.00:30.00:50.00:50.00:0.00", "缸体:100.00:50.00:150.00:0.00:150.00",
                                             "轮胎:120.00:30.00:150.00:0.00:150.00"};
        // 发动机 brings in its child 大修 and its grandchild 缸体, but not 轮胎.
        QTest::newRow("two levels down") << QStringList{"发动机"}
                                         << QStringList{"大修:20.00:30.00:50.00:50.00:0.00",
                                                        "缸体:100.00:50.00:150.00:0.00:150.00"};
        QTest::newRow("leaf") << QStringList{"发动机", "大修", "缸体"}
                              << QStringList{"缸体:100.00:50.00:150.00:0.00:150.00"};
    }

    void treeNodeNarrows()
    {
        QFETCH(QStringList, path);
        QFETCH(QStringList, rows);
        auto* form = driver_->Open<TCarRepairQueryForm>(Menu);
        TStatisticsDriver::Select(form, path);
        QCOMPARE(TStatisticsDriver::Rows(form), rows);
    }

    // 按未付金额排序 by department: the most owed first, equal amounts by
    // department id (车队 B1 before 保修部 B3, though 保修部 sorts first by name).
    void owedFirstThenById()
    {
        // Order 5 answers every sort choice; one is asked at opening and one when the department
        // grouping first loads, hence two.
        auto* form = driver_->Open<TCarRepairQueryForm>(Menu, 5);
        TStatisticsDriver::Select(form, {});
        TStatisticsDriver::Choose(form, 1);
        QCOMPARE(driver_->SortDialogs, 2);
        QCOMPARE(TStatisticsDriver::Rows(form),
                 QStringList({"车队:100.00:50.00:150.00:0.00:150.00", "保修部:120.00:30.00:150.00:0.00:150.00",
                              "客运部:20.00:30.00:50.00:50.00:0.00"}));
    }

    // The printed totals equal the grid's footer sums.
    void reportTotalsMatchTheGrid()
    {
        auto* form = driver_->Open<TCarRepairQueryForm>(Menu);
        TStatisticsDriver::Select(form, {});
        // Grouping 2 lists vehicles; F11 then opens the print preview.
        TStatisticsDriver::Choose(form, 2);
        QTest::keyClick(form, Qt::Key_F11);
        QVERIFY(form->Preview());
        const TReport* report = form->Preview()->MarginReport();
        QCOMPARE(report->ReportTitle, QString("车辆维修数据统计报表"));
        QCOMPARE(report->CellText(0, 0, 1), QString("京A11111"));
        QStringList totals;
        for (int cell = 1; cell <= 5; ++cell)
            totals << report->SummaryText(cell);
        // The totals add the three repairs: materials 100 + 20 + 120 = 240, labour 50 + 30 + 30 =
        // 110, total 350, paid 50, owed 150 + 0 + 150 = 300.
        QCOMPARE(totals, QStringList({"240.00", "110.00", "350.00", "50.00", "300.00"}));
        QVERIFY(report->HasPictureOnPage(report->PageCount() - 1));
        form->Preview()->close();
    }

    // With VEKORA_SCREENSHOT_DIR set, the screen is saved.
    void screenshot()
    {
        // Skipped unless the variable names a directory; mkpath creates it when missing.
        const QString directory = qEnvironmentVariable("VEKORA_SCREENSHOT_DIR");
        if (directory.isEmpty())
            QSKIP("VEKORA_SCREENSHOT_DIR is not set");
        auto* form = driver_->Open<TCarRepairQueryForm>(Menu, 3);
        TStatisticsDriver::Select(form, {});
        TStatisticsDriver::Choose(form, 1);
        QVERIFY(QTest::qWaitForWindowExposed(form));
        QDir().mkpath(directory);
        form->grab().save(directory + "/repair-statistics.png");
    }
};

QTEST_MAIN(TestCarRepairQueryForm)
#include "tst_carrepairqueryform.moc"
