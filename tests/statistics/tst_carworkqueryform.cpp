/*
 * Tests the work statistics screen TCarWorkQueryForm: groupings by category, department and
 * vehicle with their sort orders, narrowing by tree node, the find window, the report and its
 * workbook export, the bar chart, the print right, and an empty installation. Each test gets a new
 * TScreenFixture and TStatisticsDriver with the master data; only tests that call AddTasks or add
 * their own rows have tasks. Rows read as name, units, charged, received and owed, and a NULL
 * received or owed amount adds nothing to a total.
 */
#include "BarChartView.h"
#include "CarWorkQueryForm.h"
#include "FileRoutines.h"
#include "LedgerCells.h"
#include "PrevForm.h"
#include "QXNDBGrid.h"
#include "Report.h"
#include "Session.h"
#include "StatisticsDriver.h"
#include "XlsxReader.h"

#include <QDir>
#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <memory>

namespace {

const QString Menu = "车辆工作任务统计报表";

// 宏达运输 with 车队 (B1) and 客运部 (B2); the work categories 运输 with 长途
// below it, and 租赁; 京A11111 of 车队 and 京B22222 of 客运部.
void AddMasterData()
{
    ExecSql(MainDatabaseName, "INSERT INTO SYS_COMPANY_TABLE(COMPANY_ID,PRIOR_ID,COMPANY_NAME,ORDER_ID) VALUES"
                              "('G001','G002','宏达运输',1),('B1','G001','车队',1),('B2','G001','客运部',2)");
    SessionCompanyName = "宏达运输";
    ExecSql(MainDatabaseName, "INSERT INTO QX_WORK_TYPE_TABLE(WORK_TYPE_ID,PRIOR_ID,WORK_TYPE_NAME,ORDER_ID) VALUES"
                              "('W1','G001','运输',1),('W11','W1','长途',1),('W2','G001','租赁',2)");
    ExecSql(MainDatabaseName, "INSERT INTO QX_CAR_TABLE(CAR_TYPE_ID,CAR_RECORD_ID,COMPANY_ID,CAR_ID,CAR_NAME) VALUES"
                              "('1','V1','B1','京A11111','解放'),('1','V2','B2','京B22222','东风')");
}

// A task; `pay` and `owe` may be missing (NULL).
void AddTask(const QString& id, const QString& type, const QString& car, const QString& company, int number,
             double money, const QVariant& pay, const QVariant& owe)
{
    // WORK_ID takes the same value as CAR_WORK_ID; a default QVariant binds NULL for pay and owe.
    ExecSql(MainDatabaseName,
            "INSERT INTO QX_CAR_WORK_TABLE(CAR_WORK_ID,WORK_TYPE_ID,CAR_RECORD_ID,WORK_ID,COMPANY_ID,WORK_START_DATE,"
            "WORK_NUMBER,WORK_MONEY,WORK_PAY_MONEY,WORK_OWE_MONEY,STATUS) "
            "VALUES(:I,:T,:C,:I,:D,'2026-07-01',:N,:M,:P,:O,'未完工')",
            {{"I", id}, {"T", type}, {"C", car}, {"D", company}, {"N", number}, {"M", money}, {"P", pay},
             {"O", owe}});
}

// 长途: 2 units of 京A11111, 100 charged, 60 received; 运输: 3 units of
// 京B22222, 300 all received; 租赁: 5 units of 京A11111, 50 owed, and one
// unit of 京B22222 whose received and owed amounts are missing.
void AddTasks()
{
    AddTask("C1", "W11", "V1", "B1", 2, 100, 60, 40);
    AddTask("C2", "W1", "V2", "B2", 3, 300, 300, 0);
    AddTask("C3", "W2", "V1", "B1", 5, 50, 0, 50);
    AddTask("C4", "W2", "V2", "B2", 1, 20, QVariant(), QVariant());
}

// QString::number drops a zero fraction, so a bar of 300.0 reads "运输=300".
QStringList Bars(TStatisticsForm* form)
{
    QStringList bars;
    for (const TBarChartBar& bar : form->Chart->Chart().Bars)
        bars << bar.Label + "=" + QString::number(bar.Value);
    return bars;
}

} // namespace

class TestCarWorkQueryForm : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TScreenFixture> fixture_;
    std::unique_ptr<TStatisticsDriver> driver_;

    // Forwards to the driver, which answers the sort choice with order and the find window with
    // find before the screen opens.
    TCarWorkQueryForm* Open(int order = 0, const TStatisticsDriver::TFind& find = {})
    {
        return driver_->Open<TCarWorkQueryForm>(Menu, order, find);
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

    // Each grouping under the root with one of its sort orders; missing
    // amounts count 0.
    void groupings_data()
    {
        QTest::addColumn<int>("grouping");
        QTest::addColumn<int>("order");
        QTest::addColumn<QStringList>("rows");
        // Order 0 lists categories by key: W1 运输, W11 长途, W2 租赁; 租赁 adds C3 and C4, 5 + 1 = 6
        // units and 50 + 20 = 70, with C4's NULL amounts adding nothing.
        QTest::newRow("category by key") << 0 << 0
                                         << QStringList{"运输:3.00:300.00:300.00:0.00", "长途:2.00:100.00:60.00:40.00",
                                                        "租赁:6.00:70.00:0.00:50.00"};
        // Order 1 is by units, most first: 6, 3, 2.
        QTest::newRow("category by units") << 0 << 1
                                           << QStringList{"租赁:6.00:70.00:0.00:50.00", "运输:3.00:300.00:300.00:0.00",
                                                          "长途:2.00:100.00:60.00:40.00"};
        // 客运部 has C2 and C4, 3 + 1 = 4 units and 300 + 20 = 320; 车队 has C1 and C3, 7 units, 150
        // charged and 40 + 50 = 90 owed.
        QTest::newRow("department by charge") << 1 << 2
                                              << QStringList{"客运部:4.00:320.00:300.00:0.00",
                                                             "车队:7.00:150.00:60.00:90.00"};
        // By owed, most first, 京A11111 with 90 leads.
        QTest::newRow("vehicle by owed") << 2 << 4
                                         << QStringList{"京A11111:7.00:150.00:60.00:90.00",
                                                        "京B22222:4.00:320.00:300.00:0.00"};
    }

    void groupings()
    {
        QFETCH(int, grouping);
        QFETCH(int, order);
        QFETCH(QStringList, rows);
        AddTasks();
        TCarWorkQueryForm* form = Open(order);
        TStatisticsDriver::Select(form, {});
        TStatisticsDriver::Choose(form, grouping);
        QCOMPARE(form->ShownGrouping(), grouping);
        QCOMPARE(TStatisticsDriver::Rows(form), rows);
        QVERIFY(fixture_->Messages.Texts().isEmpty());
    }

    // Totals of 100,000,000.00 and more keep every digit, in the rows and in
    // the footer, in each grouping chosen with its radio button.
    void largeAmountsShowEveryDigit()
    {
        // The two charges add to 2,082,327,700.00, whose twelve digits the footer must show.
        AddTask("C1", "W11", "V1", "B1", 2, 151388220, 151388220, 0);
        AddTask("C2", "W2", "V2", "B2", 3, 1930939480, 0, 1930939480);
        TCarWorkQueryForm* form = Open();
        TStatisticsDriver::Select(form, {});
        for (int grouping = 0; grouping < TStatisticsForm::GroupingCount; ++grouping) {
            TStatisticsDriver::Choose(form, grouping);
            TQXNDBGrid* grid = form->Grids[grouping];
            const TQXQuery* query = form->Queries[grouping];
            const int cellWidth = TLedgerCells::CellWidth(grid->fontMetrics());
            for (const QString field : {"WORK_MONEY", "WORK_PAY_MONEY", "WORK_OWE_MONEY"}) {
                const int column = query->Model()->FieldIndex(field);
                // The footer amount first, then each row's amount, as the texts the ledger cells
                // receive.
                QStringList amounts{TLedgerCells::FooterAmountText(grid->Footer()->Cells().value(column).Text)};
                for (int row = 0; row < query->RecordCount(); ++row)
                    amounts << TLedgerCells::AmountText(query->Model()->Value(row, column));
                // The digits in their cells, leftmost first, as they are drawn.
                QStringList drawn;
                for (const QString& amount : amounts) {
                    // Layout fits the amount into the column from x 0 to its last pixel; when it
                    // does not fit, Fits is false, the loop adds nothing and the comparison fails.
                    const TLedgerLayout layout =
                        TLedgerCells::Layout(amount, 0, grid->columnWidth(column) - 1, cellWidth);
                    QString digits;
                    // Counting down from Cells to 1 yields the digits leftmost first, so cell
                    // Cells is the leftmost one.
                    for (int cell = layout.Cells; layout.Fits && cell >= 1; --cell)
                        digits += layout.DigitOfCell(cell);
                    drawn << digits;
                }
                QCOMPARE(drawn, amounts);
            }
            // Every grouping's footer carries the same charged total, 151388220 + 1930939480 =
            // 2082327700, shown with two decimals and no separator.
            QCOMPARE(TLedgerCells::FooterAmountText(
                         grid->Footer()->Cells().value(query->Model()->FieldIndex("WORK_MONEY")).Text),
                     QString("208232770000"));
        }
        QVERIFY(fixture_->Messages.Texts().isEmpty());
    }

    // A category node totals its own tasks and those below it.
    void treeNodeNarrows()
    {
        AddTasks();
        TCarWorkQueryForm* form = Open();
        // Under 运输 only it and its child 长途 have rows; 租赁 drops out.
        TStatisticsDriver::Select(form, {"运输"});
        QCOMPARE(TStatisticsDriver::Rows(form),
                 QStringList({"运输:3.00:300.00:300.00:0.00", "长途:2.00:100.00:60.00:40.00"}));
        // Vehicles under 运输: 京A11111 has C1 under 长途 and 京B22222 has C2; the 租赁 tasks are gone.
        TStatisticsDriver::Choose(form, 2);
        QCOMPARE(TStatisticsDriver::Rows(form),
                 QStringList({"京A11111:2.00:100.00:60.00:40.00", "京B22222:3.00:300.00:300.00:0.00"}));
        // 长途 alone leaves only C1.
        TStatisticsDriver::Select(form, {"运输", "长途"});
        QCOMPARE(TStatisticsDriver::Rows(form), QStringList({"京A11111:2.00:100.00:60.00:40.00"}));
    }

    // Closing the find window at the start asks the sort order and shows
    // nothing, under any node, until a find is made.
    void closedFindShowsNothing()
    {
        AddTasks();
        // Only Close is set, so the find window is closed as the screen opens.
        TCarWorkQueryForm* form = Open(0, {.Close = true});
        QCOMPARE(driver_->SortDialogs, 1);
        QCOMPARE(form->FindLabel->text(), QString("查找条件：不显示数据"));
        // The query stays open but empty, and selecting another node does not fill it.
        QVERIFY(form->Query->IsOpen());
        QCOMPARE(form->Query->RecordCount(), 0);
        TStatisticsDriver::Select(form, {"租赁"});
        QCOMPARE(form->Query->RecordCount(), 0);
    }

    // A grouping chosen again for the same node is not reloaded nor asked
    // its order; after a find every grouping shows the find when chosen,
    // and only the shown one asks its order again.
    void findReachesEveryGrouping()
    {
        AddTasks();
        TCarWorkQueryForm* form = Open(0);
        TStatisticsDriver::Select(form, {});
        TStatisticsDriver::Choose(form, 1);
        TStatisticsDriver::Choose(form, 0);
        // One choice at opening and one for the first load of grouping 1; going back to grouping 0
        // asks nothing.
        QCOMPARE(driver_->SortDialogs, 2);
        QCOMPARE(form->Queries[1]->RecordCount(), 2);

        // From here every sort choice takes order 0, and the find window filters vehicles equal to
        // 京A11111.
        driver_->Answer(0, {"车辆牌号", "等于", "京A11111"});
        QTest::keyClick(form, Qt::Key_F10);
        // After F10 only the shown grouping 0 reloads and asks its order.
        QCOMPARE(driver_->SortDialogs, 3);
        QVERIFY(form->FindLabel->text().startsWith("查找条件："));
        // 京A11111 has C1 under 长途 and C3 under 租赁.
        QCOMPARE(TStatisticsDriver::Rows(form),
                 QStringList({"长途:2.00:100.00:60.00:40.00", "租赁:5.00:50.00:0.00:50.00"}));
        TStatisticsDriver::Choose(form, 1);
        // Grouping 1, loaded before the find, shows the find without a sort choice: 车队 with 2 + 5
        // = 7 units.
        QCOMPARE(TStatisticsDriver::Rows(form), QStringList({"车队:7.00:150.00:60.00:90.00"}));
        TStatisticsDriver::Choose(form, 2);
        QCOMPARE(TStatisticsDriver::Rows(form), QStringList({"京A11111:7.00:150.00:60.00:90.00"}));
        QCOMPARE(driver_->SortDialogs, 4); // the vehicles' first load
        fixture_->StopDrivingDialogs();
    }

    void findNeedsANode()
    {
        TCarWorkQueryForm* form = Open();
        // Clearing both the selection and the current item leaves no node, so F10 only raises the
        // message.
        form->QXTreeView->clearSelection();
        form->QXTreeView->setCurrentItem(nullptr);
        QTest::keyClick(form, Qt::Key_F10);
        QCOMPARE(fixture_->Messages.Texts(), QStringList({"必须选择一个任务类别(节点)"}));
    }

    // The report: the find under the title, the totals under their columns,
    // at least 34 lines, and the chart on a page of its own; the export ends
    // with the totals row.
    void printAndExport()
    {
        AddTasks();
        TCarWorkQueryForm* form = Open(0, {"工作编号", "相似", "C"});
        TStatisticsDriver::Select(form, {});
        QTest::keyClick(form, Qt::Key_F11);
        TPrevForm* preview = form->Preview();
        QVERIFY(preview);
        TReport* report = preview->MarginReport();
        QCOMPARE(report->ReportTitle, QString("车辆工作数据统计报表"));
        QCOMPARE(report->Page.orientation(), QPageLayout::Portrait);
        QCOMPARE(report->HeaderTextsOnPage(0),
                 QStringList({"宏达运输", "车辆工作数据统计报表", form->FindLabel->text()}));
        QCOMPARE(report->CellText(0, 2, 1), QString("租赁"));
        QCOMPARE(report->DetailLinesOnPage(0), 34);
        // The find keeps all four tasks: 2 + 3 + 5 + 1 = 11 units, 100 + 300 + 50 + 20 = 470
        // charged, 60 + 300 = 360 received, 40 + 50 = 90 owed.
        QCOMPARE(QStringList({report->SummaryText(0), report->SummaryText(1), report->SummaryText(2),
                              report->SummaryText(3), report->SummaryText(4)}),
                 QStringList({"合计：", "11.00", "470.00", "360.00", "90.00"}));
        const int last = report->PageCount() - 1;
        // Two pages: the table on the first, the chart alone on the last.
        QCOMPARE(report->PageCount(), 2);
        QVERIFY(report->HasPictureOnPage(last));
        QVERIFY(!report->ShowsTableOnPage(last));
        QVERIFY(!report->HasPictureOnPage(0));

        const QStringList files = fixture_->ExportWorkbooks(*preview);
        QCOMPARE(files.size(), 1);
        const TXlsxReader sheet(files.front());
        QStringList cells;
        // Row 1 holds the headers, rows 2 to 4 the three categories, row 5 the totals.
        for (const QString cell : {"A1", "B1", "A2", "A5", "B5", "C5", "E5"})
            cells << sheet.Cell(cell).Value;
        QCOMPARE(cells, QStringList({"工作类别", "工作次数", "运输", "合计", "11", "470", "90"}));
        // The totals must be stored as numbers, not as text.
        for (const QString cell : {"B5", "C5", "D5", "E5"})
            QVERIFY2(!sheet.Cell(cell).IsText, qPrintable(cell));
        preview->close();
    }

    // The bars follow the grouping, its order, the find and the amount chosen.
    void chartFollows()
    {
        AddTasks();
        // Order 2 sorts by charge, most first: 运输 300, 长途 100, 租赁 70.
        TCarWorkQueryForm* form = Open(2);
        TStatisticsDriver::Select(form, {});
        QCOMPARE(Bars(form), QStringList({"运输=300", "长途=100", "租赁=70"}));
        TStatisticsDriver::Choose(form, 2);
        QCOMPARE(Bars(form), QStringList({"京B22222=320", "京A11111=150"}));
        form->ChartAmount->setCurrentIndex(form->ChartAmount->findText("未收金额"));
        // Switching to the owed amount changes the values but keeps the order by charge, so
        // 京B22222 with 0 still leads.
        QCOMPARE(Bars(form), QStringList({"京B22222=0", "京A11111=90"}));
        driver_->Answer(0, {"车辆牌号", "等于", "京B22222"});
        QTest::keyClick(form, Qt::Key_F10);
        fixture_->StopDrivingDialogs();
        // After the find only 京B22222 is left, with its owed 0; there is no note because nothing
        // is cut.
        QCOMPARE(Bars(form), QStringList({"京B22222=0"}));
        QVERIFY(form->Chart->Chart().Note().isEmpty());
    }

    // The chart is drawn (bars in their colour) and saved where the operator
    // says.
    void chartPaintsAndSaves()
    {
        AddTasks();
        TCarWorkQueryForm* form = Open();
        TStatisticsDriver::Select(form, {});
        const QImage picture = form->Chart->Picture();
        int barPixels = 0;
        // Every second pixel in both directions is compared with the bar colour; more than 100
        // hits means bars were drawn.
        for (int y = 0; y < picture.height(); y += 2) {
            for (int x = 0; x < picture.width(); x += 2)
                barPixels += picture.pixelColor(x, y) == QColor(70, 130, 180) ? 1 : 0;
        }
        QVERIFY(barPixels > 100);
        QVERIFY(!form->Chart->grab().isNull());

        const QString path = fixture_->Installation.ExportDir() + "/chart.png";
        QDir().mkpath(fixture_->Installation.ExportDir());
        // The callback checks the dialog title, selects the path and accepts; the saved image must
        // then match the picture's size.
        fixture_->DriveDialogs([path](QDialog& dialog) {
            auto& files = dynamic_cast<QFileDialog&>(dialog);
            QCOMPARE(files.windowTitle(), QString("保存图表"));
            files.selectFile(path);
            static_cast<QDialog&>(files).accept();
        });
        form->SaveChartButton->click();
        fixture_->StopDrivingDialogs();
        QCOMPARE(QImage(path).size(), picture.size());
    }

    // Without the print right nothing leaves the screen: 打印 and 保存图表
    // are off, and a click on 保存图表 opens no file dialog.
    void withoutThePrintRightNothingLeavesTheScreen()
    {
        AddTasks();
        // PRINT_RIGHT is set to 否 for user A1 on this program before the screen opens.
        ExecSql(MainDatabaseName,
                "UPDATE SYS_RIGHT_TABLE SET PRINT_RIGHT = '否' WHERE USE_ID = 'A1' AND COMPOSE_ID = "
                "(SELECT COMPOSE_ID FROM SYS_COMPOSE_TABLE WHERE COMPOSE_NAME = '数据统计报表') AND PROGRAM_ID = "
                "(SELECT PROGRAM_ID FROM SYS_PROGRAM_TABLE WHERE PROGRAM_NAME = :P)",
                {{"P", Menu}});
        TCarWorkQueryForm* form = Open();
        TStatisticsDriver::Select(form, {});
        QVERIFY(!form->button_print->isEnabled());
        QVERIFY(!form->SaveChartButton->isEnabled());
        int dialogs = 0;
        fixture_->DriveDialogs([&dialogs](QDialog& dialog) {
            ++dialogs;
            dialog.reject();
        });
        // A disabled button gets no mouse click, so no file dialog opens and the counter stays 0.
        QTest::mouseClick(form->SaveChartButton, Qt::LeftButton);
        fixture_->StopDrivingDialogs();
        QCOMPARE(dialogs, 0);
    }

    // Many groups: the first 30 by the current order, with a note.
    void manyGroupsAreCut()
    {
        // Forty vehicles, 京C10 to 京C49, all of 车队, each with one 租赁 task charged 10 + i, from 10
        // to 49, all of it owed.
        for (int i = 0; i < 40; ++i) {
            const QString car = QString("V%1").arg(i + 10);
            ExecSql(MainDatabaseName, "INSERT INTO QX_CAR_TABLE(CAR_TYPE_ID,CAR_RECORD_ID,COMPANY_ID,CAR_ID) "
                                      "VALUES('1',:C,'B1',:P)",
                    {{"C", car}, {"P", QString("京C%1").arg(i + 10)}});
            AddTask(QString("T%1").arg(i), "W2", car, "B1", 1, 10 + i, 0, 10 + i);
        }
        // By charge, 京C49 with 49 is the first bar, and only MaxBars of the 40 groups are drawn.
        TCarWorkQueryForm* form = Open(2);
        TStatisticsDriver::Select(form, {});
        TStatisticsDriver::Choose(form, 2);
        const TBarChart chart = form->Chart->Chart();
        QCOMPARE(chart.Bars.size(), TBarChart::MaxBars);
        QCOMPARE(chart.Bars.front().Label, QString("京C49"));
        QCOMPARE(chart.Note(), QString("前 30 组（按当前排序），共 40 组"));
    }

    // A new installation: every grouping opens empty without a message, and
    // printing does nothing.
    void emptyInstallation()
    {
        // Only the master data exists, with no tasks.
        TCarWorkQueryForm* form = Open();
        TStatisticsDriver::Select(form, {});
        for (int grouping = 0; grouping < TStatisticsForm::GroupingCount; ++grouping) {
            TStatisticsDriver::Choose(form, grouping);
            QVERIFY(form->Queries[grouping]->IsOpen());
            QCOMPARE(form->Queries[grouping]->RecordCount(), 0);
        }
        QTest::keyClick(form, Qt::Key_F11);
        // With no rows F11 opens no preview, yet the chart still paints a picture.
        QVERIFY(!form->Preview());
        QVERIFY(form->Chart->Chart().IsEmpty());
        QVERIFY(!form->Chart->Picture().isNull());
        QVERIFY(fixture_->Messages.Texts().isEmpty());
    }

    // With VEKORA_SCREENSHOT_DIR set, the screen and its report are saved.
    void screenshot()
    {
        const QString directory = qEnvironmentVariable("VEKORA_SCREENSHOT_DIR");
        if (directory.isEmpty())
            QSKIP("VEKORA_SCREENSHOT_DIR is not set");
        AddTasks();
        TCarWorkQueryForm* form = Open(2);
        TStatisticsDriver::Select(form, {});
        QVERIFY(QTest::qWaitForWindowExposed(form));
        QDir().mkpath(directory);
        form->grab().save(directory + "/work-statistics.png");
        QTest::keyClick(form, Qt::Key_F11);
        QVERIFY(form->Preview());
        QVERIFY(form->Preview()->MarginReport()->SaveAsPdf(directory + "/work-statistics.pdf"));
    }
};

QTEST_MAIN(TestCarWorkQueryForm)
#include "tst_carworkqueryform.moc"
