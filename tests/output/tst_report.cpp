/*
 * Checks how TReport lays records out on pages: detail lines per page, padding with empty lines up
 * to a minimum, the summary band and when it moves to a new page, header lines, wrapped cells,
 * footers, painting, and PDF export read back with pdftotext. Each test builds data and a report
 * through TReportFixture, calls Prepare, which returns the page count, and then queries the
 * prepared pages by page and line index. The helpers in the anonymous namespace count lines that
 * carry a record, since DetailLinesOnPage also counts padding lines. init fixes the clock so print
 * dates and footers are stable.
 */
#include "Clock.h"
#include "ReportFixture.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

// How many lines of a page carry a record.
int DataLines(const TReport& report, int page)
{
    // Only lines for which DetailLineHasData holds are counted; padding lines added to reach a
    // minimum are not.
    int count = 0;
    for (int line = 0; line < report.DetailLinesOnPage(page); ++line)
        count += report.DetailLineHasData(page, line) ? 1 : 0;
    return count;
}

// True when every line with data comes before every empty line of the page.
bool DataLinesFirst(const TReport& report, int page)
{
    // Once an empty line has been seen, any later data line fails the check. A page with no lines
    // passes.
    bool emptySeen = false;
    for (int line = 0; line < report.DetailLinesOnPage(page); ++line) {
        if (!report.DetailLineHasData(page, line))
            emptySeen = true;
        else if (emptySeen)
            return false;
    }
    return true;
}

int TotalDataLines(const TReport& report)
{
    // Sums data lines over every prepared page, so it equals the record count when each record is
    // placed exactly once.
    int count = 0;
    for (int page = 0; page < report.PageCount(); ++page)
        count += DataLines(report, page);
    return count;
}

// The text pdftotext reads out of a PDF, pages separated by form feeds.
QString PdfText(const QString& path)
{
    QProcess process;
    // -layout keeps lines roughly where they sit on the page, and "-" sends the text to standard
    // output, which is read after the process ends.
    process.start("pdftotext", {"-layout", path, "-"});
    // Waits up to 60 seconds. If pdftotext cannot start or has not finished, whatever output is
    // buffered is returned, possibly nothing.
    process.waitForFinished(60000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace

class TestReport : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Print dates and footers depend on the clock, so it is fixed for each test and released
    // afterwards.
    void init() { TClock::Fix(QDateTime(QDate(2024, 5, 6), QTime(9, 30))); }
    void cleanup() { TClock::Release(); }

    void minimumDetailLines_data()
    {
        QTest::addColumn<int>("records");
        QTest::addColumn<int>("minimum");
        QTest::addColumn<bool>("isSummany");
        QTest::addColumn<int>("lines");

        // With a summary, padding stops one line short so the summary band takes the 35th line.
        QTest::newRow("3 records padded to 35") << 3 << 35 << false << 35;
        QTest::newRow("3 records, summary keeps one line") << 3 << 35 << true << 34;
        // All 40 records stay on one page here, so the minimum only raises the line count and
        // never caps it.
        QTest::newRow("40 records: the minimum is a floor") << 40 << 35 << false << 40;
        QTest::newRow("35 records: nothing added") << 35 << 35 << false << 35;
        QTest::newRow("35 records with summary: nothing added") << 35 << 35 << true << 35;
        // 34 records plus the summary line already make 35, so no padding is added.
        QTest::newRow("34 records with summary: nothing added") << 34 << 35 << true << 34;
        QTest::newRow("no minimum") << 3 << 0 << false << 3;
        // An empty list gets no padding lines even with a minimum set.
        QTest::newRow("empty list, minimum 35") << 0 << 35 << false << 0;
        QTest::newRow("empty list with summary") << 0 << 35 << true << 0;
        QTest::newRow("one record, minimum 1 with summary") << 1 << 1 << true << 1;
    }

    void minimumDetailLines()
    {
        QFETCH(int, records);
        QFETCH(int, minimum);
        QFETCH(bool, isSummany);
        QFETCH(int, lines);
        TReportFixture fixture;
        fixture.AddTasks(records);
        // MakeReport takes the minimum and whether a summary band is shown.
        const auto report = fixture.MakeReport(minimum, isSummany);

        // Every row fits on one page.
        QCOMPARE(report->Prepare(), 1);
        QCOMPARE(report->DetailLinesOnPage(0), lines);
        QCOMPARE(DataLines(*report, 0), records);
        QVERIFY(DataLinesFirst(*report, 0));
    }

    void emptyLinesShowNoTexts()
    {
        TReportFixture fixture;
        fixture.AddTasks(2);
        const auto report = fixture.MakeReport(5);
        report->Prepare();
        // CellText takes a page, a line and a column. Column 0 is the running number and column 1
        // the record's code, so the second record reads "2" and "R2".
        QCOMPARE(report->CellText(0, 1, 0), QString("2"));
        QCOMPARE(report->CellText(0, 1, 1), QString("R2"));
        for (int line = 2; line < 5; ++line) {
            for (int column = 0; column < report->Columns.size(); ++column)
                QVERIFY2(report->CellText(0, line, column).isEmpty(), qPrintable(QString::number(line)));
        }
    }

    // Every page starts by asking the screen for its minimum, which also
    // restarts the page's line count, so the last page is padded as well.
    void everyPageAsksForItsMinimum()
    {
        TReportFixture fixture;
        fixture.AddTasks(100);
        const auto report = fixture.MakeReport(35);
        QList<int> asked;
        // The handler receives page numbers counted from 1, as the first and last entries checked
        // below show, and it sets the minimum again on each page.
        report->OnStartPage = [&asked](TReport& self, int page) {
            asked << page;
            self.SetMinDetailLines(35);
        };
        const int pages = report->Prepare();

        QVERIFY(pages >= 3);
        QCOMPARE(asked.size(), pages);
        QCOMPARE(asked.first(), 1);
        QCOMPARE(asked.last(), pages);
        // The first page holds more than 35 lines, so the minimum never limits a page that has
        // more records.
        QVERIFY(report->DetailLinesOnPage(0) > 35);
        int beforeLast = 0;
        // Every page but the last is filled with records only, with no padding.
        for (int page = 0; page + 1 < pages; ++page) {
            QCOMPARE(DataLines(*report, page), report->DetailLinesOnPage(page));
            beforeLast += report->DetailLinesOnPage(page);
        }
        const int rest = 100 - beforeLast;
        // The records left for the last page must be fewer than 35, or the padding there would not
        // be tested.
        QVERIFY(rest > 0 && rest < 35);
        QCOMPARE(DataLines(*report, pages - 1), rest);
        QCOMPARE(report->DetailLinesOnPage(pages - 1), 35);
        QCOMPARE(TotalDataLines(*report), 100);
    }

    // A minimum set once before preparing is not restarted by a new page:
    // the count of the first page carries on, so the last page gets no
    // empty lines.
    void minimumSetOnceCountsOnFromTheFirstPage()
    {
        TReportFixture fixture;
        fixture.AddTasks(50);
        const auto report = fixture.MakeReport();
        // Clears any start-page handler, so the single SetMinDetailLines call is the only minimum.
        report->OnStartPage = nullptr;
        report->SetMinDetailLines(35);
        const int pages = report->Prepare();
        QCOMPARE(pages, 2);
        // The second page holds only the records that remain, with no padding up to 35.
        QCOMPARE(report->DetailLinesOnPage(1), 50 - report->DetailLinesOnPage(0));
    }

    // A minimum the page cannot hold fills the page, leaving room for the
    // summary band, and goes no further.
    void emptyLinesStopWhereThePageIsFull_data()
    {
        QTest::addColumn<bool>("withSummary");
        QTest::newRow("with summary") << true;
        QTest::newRow("without summary") << false;
    }

    void emptyLinesStopWhereThePageIsFull()
    {
        QFETCH(bool, withSummary);
        TReportFixture fixture;
        fixture.AddTasks(3);
        // A minimum of 500 is far beyond what one page holds.
        const auto report = fixture.MakeReport(500);
        if (!withSummary)
            report->Summary.clear();
        QCOMPARE(report->Prepare(), 1);
        // The lines stop above 35 and below 500, at what the page can hold.
        QVERIFY(report->DetailLinesOnPage(0) > 35);
        QVERIFY(report->DetailLinesOnPage(0) < 500);
        QCOMPARE(report->HasSummaryOnPage(0), withSummary);

        // A report of 500 records without a summary measures the most lines the first page can
        // hold.
        TReportFixture full;
        full.AddTasks(500);
        const auto fullReport = full.MakeReport();
        fullReport->Summary.clear();
        fullReport->Prepare();
        const int room = fullReport->DetailLinesOnPage(0);
        // With a summary, the padding gives up one line to the summary band. Without one, it fills
        // the page to the same count as the full report.
        QCOMPARE(report->DetailLinesOnPage(0), withSummary ? room - 1 : room);
    }

    void paperDecidesHowManyLinesFit()
    {
        TReportFixture fixture;
        fixture.AddTasks(120);
        // The same report is prepared three times, and each change to Page takes effect at the
        // next Prepare. With 120 records the first page is full each time.
        const auto report = fixture.MakeReport();
        report->Prepare();
        const int portrait = report->DetailLinesOnPage(0);
        report->Page.setOrientation(QPageLayout::Landscape);
        report->Prepare();
        const int landscape = report->DetailLinesOnPage(0);
        // A custom size of 210 by 140 millimetres in portrait; the check below expects it to hold
        // fewer lines than either earlier layout.
        report->Page.setPageSize(QPageSize(QSizeF(210, 140), QPageSize::Millimeter, "自定义"));
        report->Page.setOrientation(QPageLayout::Portrait);
        report->Prepare();
        const int custom = report->DetailLinesOnPage(0);
        QVERIFY2(portrait > landscape && landscape > custom,
                 qPrintable(QString("%1 %2 %3").arg(portrait).arg(landscape).arg(custom)));
        QVERIFY(custom > 0);
    }

    // Header lines show in the order the report lists them; the title and
    // other first-page lines are left out of the later pages.
    void headerLinesOfEachPage_data()
    {
        QTest::addColumn<QList<TReportHeaderLine>>("lines");
        QTest::addColumn<QStringList>("firstPage");
        QTest::addColumn<QStringList>("laterPage");

        // A header line shows on every page by default. The copy flagged FirstPageOnly appears on
        // the first page only, even when it is listed above the title.
        const TReportHeaderLine company{"测试运输公司", Qt::AlignHCenter};
        TReportHeaderLine companyOnce = company;
        companyOnce.FirstPageOnly = true;
        const TReportHeaderLine condition{"查找条件：已完工"};
        // Title() alone gives the report's title on the first page and nothing on later pages, so
        // the title line is first-page-only by itself.
        QTest::newRow("the title alone")
            << QList<TReportHeaderLine>{TReportHeaderLine::Title()} << QStringList{"车辆工作任务资料"} << QStringList{};
        QTest::newRow("title, then a line on every page")
            << QList<TReportHeaderLine>{TReportHeaderLine::Title(), company}
            << QStringList{"车辆工作任务资料", "测试运输公司"} << QStringList{"测试运输公司"};
        QTest::newRow("company above the title, both on the first page, condition on every page")
            << QList<TReportHeaderLine>{companyOnce, TReportHeaderLine::Title(), condition}
            << QStringList{"测试运输公司", "车辆工作任务资料", "查找条件：已完工"} << QStringList{"查找条件：已完工"};
        QTest::newRow("no title") << QList<TReportHeaderLine>{condition} << QStringList{"查找条件：已完工"}
                                  << QStringList{"查找条件：已完工"};
    }

    void headerLinesOfEachPage()
    {
        QFETCH(QList<TReportHeaderLine>, lines);
        QFETCH(QStringList, firstPage);
        QFETCH(QStringList, laterPage);
        TReportFixture fixture;
        fixture.AddTasks(100);
        const auto report = fixture.MakeReport();
        report->HeaderLines = lines;
        // 100 records give at least three pages, so two later pages are both compared with the
        // same list.
        QVERIFY(report->Prepare() >= 3);
        QCOMPARE(report->HeaderTextsOnPage(0), firstPage);
        QCOMPARE(report->HeaderTextsOnPage(1), laterPage);
        QCOMPARE(report->HeaderTextsOnPage(2), laterPage);
    }

    // A report lists its title first unless the screen says otherwise.
    void theTitleHeadsANewReport()
    {
        TReport report;
        report.ReportTitle = "车辆类别资料";
        // A new report already has one header line, the title, before anything is added.
        QCOMPARE(report.HeaderLines.size(), 1);
        // The text is read through HeaderText after ReportTitle was set, so the title line shows
        // the current title.
        QCOMPARE(report.HeaderText(report.HeaderLines.first()), QString("车辆类别资料"));
        QVERIFY(report.HeaderLines.first().FirstPageOnly);
        QCOMPARE(report.HeaderFontSize(report.HeaderLines.first()), report.TitleFontSize);
    }

    // The room the title takes on the first page goes to detail lines on the
    // pages after it.
    void laterPagesUseTheTitlesRoom()
    {
        TReportFixture fixture;
        fixture.AddTasks(200);
        const auto report = fixture.MakeReport();
        QVERIFY(report->Prepare() >= 3);
        // The first page gives room to the title, so the second page holds more lines.
        QVERIFY2(report->DetailLinesOnPage(1) > report->DetailLinesOnPage(0),
                 qPrintable(QString("%1 %2").arg(report->DetailLinesOnPage(0)).arg(report->DetailLinesOnPage(1))));
        // The third page has the same header as the second, so it holds as many lines.
        QCOMPARE(report->DetailLinesOnPage(2), report->DetailLinesOnPage(1));
        QCOMPARE(TotalDataLines(*report), 200);
    }

    // A summary band of several lines: each cell on its line, the padding
    // leaves one line per summary line, and the band moves to a new page
    // whole.
    void summaryBandOfSeveralLines_data()
    {
        QTest::addColumn<int>("summaryLines");
        QTest::newRow("one line") << 1;
        QTest::newRow("two lines") << 2;
        QTest::newRow("three lines") << 3;
    }

    void summaryBandOfSeveralLines()
    {
        QFETCH(int, summaryLines);
        // The fixture's summary already fills row 0, so rows 1 to summaryLines-1 are added to make
        // a band of summaryLines rows.
        const auto withLines = [summaryLines](TReport& report) {
            for (int line = 1; line < summaryLines; ++line)
                report.Summary << TSummaryCell{.Row = line, .Column = 0, .Text = "第" + QString::number(line) + "行"};
        };
        TReportFixture fixture;
        fixture.AddTasks(3);
        const auto report = fixture.MakeReport(35, true);
        withLines(*report);
        QCOMPARE(report->Prepare(), 1);
        // Padding to 35 stops one line short for each summary row, leaving 35 - summaryLines
        // detail lines.
        QCOMPARE(report->DetailLinesOnPage(0), 35 - summaryLines);
        QCOMPARE(report->PreparedPageAt(0).SummaryLines, summaryLines);
        QCOMPARE(report->PreparedPageAt(0).SummaryHeight, summaryLines * report->LineHeight);
        // Summary cell 1 totals the money of three records: 10.5 + 21 + 31.5 = 63.00. Cell 2 is
        // the first added row's text.
        QCOMPARE(report->SummaryText(1), QString("63.00"));
        if (summaryLines > 1)
            QCOMPARE(report->SummaryText(2), QString("第1行"));

        // 200 records without a summary measure how many detail lines fill the first page.
        TReportFixture probe;
        probe.AddTasks(200);
        const auto probeReport = probe.MakeReport();
        probeReport->Summary.clear();
        probeReport->Prepare();
        const int room = probeReport->DetailLinesOnPage(0);

        // Records that leave room for all lines but one of the band.
        TReportFixture full;
        // For example, with room 40 and a band of 3, 38 records leave 2 lines. The band cannot
        // fit, so it moves whole to page 2.
        full.AddTasks(room - summaryLines + 1);
        const auto fullReport = full.MakeReport();
        withLines(*fullReport);
        QCOMPARE(fullReport->Prepare(), 2);
        QVERIFY(!fullReport->HasSummaryOnPage(0));
        QVERIFY(fullReport->HasSummaryOnPage(1));

        TReportFixture fitting;
        // One record fewer leaves exactly summaryLines lines, so the band stays on page 1.
        fitting.AddTasks(room - summaryLines);
        const auto fittingReport = fitting.MakeReport();
        withLines(*fittingReport);
        QCOMPARE(fittingReport->Prepare(), 1);
        QVERIFY(fittingReport->HasSummaryOnPage(0));
    }

    // Preparing reads the records without making each the current record in
    // turn: the grids and controls that follow the data set stay still, and
    // one move leaves the data set at its end.
    void preparingDoesNotWalkTheCurrentRecord()
    {
        TReportFixture fixture;
        fixture.AddTasks(50);
        // Record index 10 is made current, so a walk that started there or moved to it would show.
        fixture.Data->MoveTo(10);
        int scrolls = 0;
        fixture.Data->AfterScroll = [&scrolls] { ++scrolls; };
        const QSignalSpy moves(fixture.Data, &TQXQuery::CurrentChanged);
        const auto report = fixture.MakeReport();
        report->Prepare();
        QVERIFY2(moves.count() <= 1, qPrintable(QString::number(moves.count())));
        QVERIFY(scrolls <= 1);
        QCOMPARE(TotalDataLines(*report), 50);
        QCOMPARE(report->CellText(0, 10, 1), QString("R11"));
        // Record n has money 10.5 × n, so the total is 10.5 × (1 + ... + 50) = 10.5 × 1275 =
        // 13387.5.
        QCOMPARE(report->Total("WORK_MONEY"), 10.5 * 50 * 51 / 2);
        QVERIFY(fixture.Data->Eof());
        // RecNo is zero-based, so 49 is the fiftieth record.
        QCOMPARE(fixture.Data->RecNo(), 49);
    }

    void preparingLeavesTheDataSetAtItsEnd()
    {
        TReportFixture fixture;
        fixture.AddTasks(5);
        fixture.Data->MoveTo(2);
        const auto report = fixture.MakeReport(35);
        report->Prepare();
        QVERIFY(fixture.Data->Eof());
        QCOMPARE(fixture.Data->RecNo(), 4);
        // Although record index 2 was current, the first line holds the first record.
        QCOMPARE(report->CellText(0, 0, 1), QString("R1"));
    }

    void cellsOfARecord()
    {
        TReportFixture fixture;
        fixture.AddTasks(3);
        // The changed money of the third task is only seen after the data set is closed and opened
        // again.
        ExecSql(MainDatabaseName, "UPDATE QX_CAR_WORK_TABLE SET WORK_MONEY = :M WHERE CAR_WORK_ID = 'T0003'",
                {{"M", 5678.5}});
        fixture.Data->CloseData();
        fixture.Data->OpenData();
        const auto report = fixture.MakeReport();
        report->Prepare();
        QCOMPARE(report->CellText(0, 0, 0), QString("1"));
        QCOMPARE(report->CellText(0, 2, 0), QString("3"));
        QCOMPARE(report->CellText(0, 2, 1), QString("R3"));
        QCOMPARE(report->CellText(0, 2, 2), QString("运输任务3"));
        QCOMPARE(report->CellText(0, 0, 3), QString("10.50"));
        // Money shows two decimals and a thousands separator.
        QCOMPARE(report->CellText(0, 2, 3), QString("5,678.50"));
    }

    void wrappedTexts_data()
    {
        QTest::addColumn<QString>("content");
        QTest::addColumn<QString>("printed");
        QTest::addColumn<double>("fontSize");

        // As the rows expect, text of up to 20 bytes, with a Chinese character counted as two,
        // stays on one line at 9 points. Above 20 bytes the font drops to 8, where a line takes up
        // to 21 bytes, and longer text wraps. "ab" plus nine characters makes 20 bytes; adding the
        // tenth would make 22, so that character moves whole to the next line.
        QTest::newRow("10 characters, 20 bytes: one line") << "一二三四五六七八九十" << "一二三四五六七八九十" << 9.0;
        QTest::newRow("11 characters: wrapped, smaller")
            << "一二三四五六七八九十甲" << "一二三四五六七八九十\n甲" << 8.0;
        QTest::newRow("21 bytes: one line, smaller") << "a一二三四五六七八九十" << "a一二三四五六七八九十" << 8.0;
        QTest::newRow("latin text of 25 bytes") << "ABCDEFGHIJKLMNOPQRSTUVWXY" << "ABCDEFGHIJKLMNOPQRSTU\nVWXY"
                                                << 8.0;
        QTest::newRow("a double-byte character is not split")
            << "ab一二三四五六七八九十" << "ab一二三四五六七八九\n十" << 8.0;
    }

    void wrappedTexts()
    {
        QFETCH(QString, content);
        QFETCH(QString, printed);
        QFETCH(double, fontSize);
        TReportFixture fixture;
        fixture.AddTasks(1, content);
        const auto report = fixture.MakeReport();
        report->Prepare();
        QCOMPARE(report->CellText(0, 0, 2), printed);
        QCOMPARE(report->CellFontSize(0, 0, 2), fontSize);
        // Column 1, the short code, keeps 9 points, so the smaller font applies only to the cell
        // that needs it.
        QCOMPARE(report->CellFontSize(0, 0, 1), 9.0);
    }

    void wrappedLinesGrowToHoldTheirText()
    {
        TReportFixture fixture;
        // 25 Chinese characters, or 50 bytes, wrap over several lines in the text column.
        fixture.AddTasks(80, "一二三四五六七八九十一二三四五六七八九十一二三四五");
        const auto report = fixture.MakeReport();
        report->Prepare();
        const TPreparedLine& line = report->PreparedPageAt(0).Details.first();
        QVERIFY(line.Height > report->LineHeight);

        TReportFixture shortFixture;
        shortFixture.AddTasks(80);
        const auto shortReport = shortFixture.MakeReport();
        shortReport->Prepare();
        // Taller lines mean fewer of them fit on the first page than with short texts.
        QVERIFY(report->DetailLinesOnPage(0) < shortReport->DetailLinesOnPage(0));
    }

    void summaryTotals()
    {
        TReportFixture fixture;
        fixture.AddTasks(4); // 10.5 + 21 + 31.5 + 42 = 105
        const auto report = fixture.MakeReport(35);
        // Compute receives the report, so the cell text can be built from its totals. WORK_NUMBER
        // totals 4 over four tasks.
        report->Summary << TSummaryCell{.Column = 2, .Compute = [](const TReport& self) {
                                            return "共" + QString::number(self.Total("WORK_NUMBER")) + "次";
                                        }};
        report->Prepare();
        QVERIFY(report->HasSummaryOnPage(0));
        QCOMPARE(report->SummaryText(0), QString("合计："));
        QCOMPARE(report->SummaryText(1), QString("105.00"));
        QCOMPARE(report->SummaryText(2), QString("共4次"));
        QCOMPARE(report->Total("WORK_MONEY"), 105.0);
        // A field with nothing totalled reads 0.0.
        QCOMPARE(report->Total("NOTE"), 0.0);

        // Preparing again starts the totals afresh.
        report->Prepare();
        // The total is 105 again, not 210, so totals start afresh on each Prepare.
        QCOMPARE(report->SummaryText(1), QString("105.00"));
        QCOMPARE(report->Total("WORK_NUMBER"), 4.0);
    }

    void totalsOfAnEmptyList()
    {
        TReportFixture fixture;
        fixture.AddTasks(0);
        const auto report = fixture.MakeReport(35);
        // Even with no records there is one page, and it carries the summary with a zero total.
        QCOMPARE(report->Prepare(), 1);
        QVERIFY(report->HasSummaryOnPage(0));
        QCOMPARE(report->SummaryText(1), QString("0.00"));
    }

    void summaryMovesToANewPageWhenTheLastIsFull()
    {
        TReportFixture fixture;
        fixture.AddTasks(200);
        // This probe keeps its summary band. With 200 records its first page is full of detail
        // lines, which gives the count per page.
        const auto probe = fixture.MakeReport();
        probe->Prepare();
        const int perPage = probe->DetailLinesOnPage(0);

        TReportFixture full;
        full.AddTasks(perPage);
        const auto report = full.MakeReport();
        // perPage records fill the first page exactly, so the summary goes to a second page that
        // has no detail lines.
        QCOMPARE(report->Prepare(), 2);
        QVERIFY(!report->HasSummaryOnPage(0));
        QVERIFY(report->HasSummaryOnPage(1));
        QCOMPARE(report->DetailLinesOnPage(1), 0);

        TReportFixture oneLess;
        oneLess.AddTasks(perPage - 1);
        const auto fitting = oneLess.MakeReport();
        QCOMPARE(fitting->Prepare(), 1);
        QVERIFY(fitting->HasSummaryOnPage(0));
    }

    void footers_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("footer");
        // An empty pattern keeps the default footer. Page indexes count from 0, while the footer
        // text counts from 1.
        QTest::newRow("first page") << QString() << 0 << "共 3 页 第 1 页";
        QTest::newRow("last page") << QString() << 2 << "共 3 页 第 3 页";
        // {page} and {pages} are replaced by the page number and the page count.
        QTest::newRow("user list") << "第: {page} 页 共: {pages} 页" << 1 << "第: 2 页 共: 3 页";
    }

    void footers()
    {
        QFETCH(QString, pattern);
        QFETCH(int, page);
        QFETCH(QString, footer);
        TReportFixture fixture;
        fixture.AddTasks(100);
        const auto report = fixture.MakeReport();
        if (!pattern.isEmpty())
            report->PageFooter = pattern;
        // 100 records make exactly three pages with this fixture.
        QCOMPARE(report->Prepare(), 3);
        QCOMPARE(report->FooterText(page), footer);
        // The print date follows the clock fixed in init.
        QCOMPARE(report->PrintDateText(), QString("打印日期:2024-05-06"));
    }

    void paintingDrawsOnlyPreparedPages()
    {
        TReportFixture fixture;
        fixture.AddTasks(3);
        const auto report = fixture.MakeReport(35);
        report->Prepare();
        QImage image(420, 594, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        report->PaintPage(0, painter, QRectF(image.rect()));
        report->PaintPage(1, painter, QRectF(image.rect())); // no such page: nothing happens
        painter.end();
        QVERIFY(image != QImage(420, 594, QImage::Format_RGB32));
        int dark = 0;
        for (int y = 0; y < image.height(); ++y)
            dark += qGray(image.pixel(image.width() / 2, y)) < 240 ? 1 : 0;
        QVERIFY2(dark > 35, qPrintable(QString::number(dark))); // the rules of 35 lines cross the middle
    }

    // A picture goes under the summary band when it fits there, else on a
    // page of its own without the table; it is drawn into its place.
    void pictureAfterTheTable_data()
    {
        QTest::addColumn<double>("height");
        QTest::addColumn<int>("pages");
        QTest::newRow("fits under the summary") << 60.0 << 1;
        QTest::newRow("own page") << 250.0 << 2;
    }

    void pictureAfterTheTable()
    {
        QFETCH(double, height);
        QFETCH(int, pages);
        TReportFixture fixture;
        fixture.AddTasks(3);
        const auto report = fixture.MakeReport();
        QRectF drawn;
        // Picture pairs a height with a drawing callback. The callback records the area it was
        // given and fills it black.
        report->Picture = {height, [&drawn](QPainter& painter, const QRectF& area, double) {
                               drawn = area;
                               painter.fillRect(area, Qt::black);
                           }};
        QCOMPARE(report->Prepare(), pages);
        const int last = pages - 1;
        QVERIFY(report->HasPictureOnPage(last));
        // The table shows on the picture's page only when the picture fits under it; on a page of
        // its own the table is left out.
        QCOMPARE(report->ShowsTableOnPage(last), pages == 1);
        // The three records stay on page 0 without padding in both cases.
        QCOMPARE(report->DetailLinesOnPage(0), 3);
        QImage image(420, 594, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        report->PaintPage(last, painter, QRectF(image.rect()));
        painter.end();
        QVERIFY(drawn.height() > 0);
        // The centre of the recorded area is black on the image, so the picture was drawn where
        // its area says.
        QCOMPARE(qGray(image.pixel(drawn.center().toPoint())), 0);
    }

    // The pages as a reader of the PDF sees them: Chinese text that reads
    // back, the page count in every footer, the date, the summary.
    void savedPdfReadsBack()
    {
        // Skips rather than fails where pdftotext is missing.
        if (QStandardPaths::findExecutable("pdftotext").isEmpty())
            QSKIP("pdftotext is not installed");
        TReportFixture fixture;
        fixture.AddTasks(60, "长途运输水泥到建筑工地并返回车场，路上注意安全");
        const auto report = fixture.MakeReport(35, true);
        // A second summary row, spanning two columns from column 0 and aligned left, is built from
        // the WORK_NUMBER total.
        report->Summary << TSummaryCell{.Row = 1, .Column = 0, .Span = 2, .Align = Qt::AlignLeft,
                                        .Compute = [](const TReport& self) {
                                            return "工作次数：" + QString::number(self.Total("WORK_NUMBER"));
                                        }};
        // The temporary folder and the PDF are removed when the test ends, which is why the copy
        // below is made.
        const QTemporaryDir directory;
        const QString path = directory.filePath("report.pdf");
        QVERIFY(report->SaveAsPdf(path));
        // With VEKORA_SCREENSHOT_DIR set the PDF is kept there, to be looked at.
        const QString keep = qEnvironmentVariable("VEKORA_SCREENSHOT_DIR");
        // The old copy is removed first because QFile::copy does not overwrite an existing file.
        if (!keep.isEmpty()) {
            QDir().mkpath(keep);
            QFile::remove(keep + "/report.pdf");
            QFile::copy(path, keep + "/report.pdf");
        }
        const int pages = report->PageCount();
        QVERIFY(pages >= 2);

        // SkipEmptyParts drops the empty piece after the last form feed, leaving one text per
        // page.
        const QStringList pageTexts = PdfText(path).split('\f', Qt::SkipEmptyParts);
        QCOMPARE(pageTexts.size(), pages);
        for (int page = 0; page < pages; ++page) {
            const QString text = pageTexts[page];
            // The title heads the first page only; the company line every page.
            QVERIFY2(text.contains("车辆工作任务资料") == (page == 0), qPrintable(text));
            // Lines present on every page: the company line and the column caption 收费金额.
            QVERIFY(text.contains("测试运输公司"));
            QVERIFY(text.contains("收费金额"));
            // pdftotext leaves out the narrow blanks between Chinese words.
            QVERIFY2(QString(text).remove(' ').contains(QString("共%1页第%2页").arg(pages).arg(page + 1)),
                     qPrintable(text));
            // Every page shows the date of the fixed clock.
            QVERIFY(text.contains("打印日期:2024-05-06"));
        }
        QVERIFY(pageTexts.last().contains("19,215.00")); // 10.5 × (1 + ... + 60)
        // The summary's second line under its first.
        QVERIFY(pageTexts.last().indexOf("19,215.00") < pageTexts.last().indexOf("工作次数：60"));
        // The wrapped task text still reads back as Chinese on the first page.
        QVERIFY(pageTexts.first().contains("长途运输水泥到建筑"));
        // The title above the company line, as the report lists them.
        QVERIFY(pageTexts.first().indexOf("车辆工作任务资料") < pageTexts.first().indexOf("测试运输公司"));

    }

    void savingToAnUnwritablePlaceFails()
    {
        TReportFixture fixture;
        fixture.AddTasks(1);
        const auto report = fixture.MakeReport();
        // The folder does not exist, so writing fails and SaveAsPdf returns false.
        QVERIFY(!report->SaveAsPdf("/nonexistent-directory/report.pdf"));
    }
};

QTEST_MAIN(TestReport)
#include "tst_report.moc"
