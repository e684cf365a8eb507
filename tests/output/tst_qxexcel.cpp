/*
 * Exercises the workbook export of TQXExcel against a test installation. Each test inserts rows
 * into QX_CAR_WORK_TABLE through Task, opens a TQueryFixture query on them and calls Export with
 * the five Columns, plus element rows placed before or after the data. The written file is read
 * back with TXlsxReader to check cell values, text formatting, positions and the sheet name, while
 * TMessageRecorder captures the messages shown to the user. init fixes the clock so that file
 * names carry 2024-05-06 09.30.15, and it swaps the shell opener for one that only records paths.
 * cleanup undoes both and drops the installation.
 */
#include "Clock.h"
#include "FileRoutines.h"
#include "ExcelSheet.h"
#include "MessageRecorder.h"
#include "QXExcel.h"
#include "QXQuery.h"
#include "QueryFixture.h"
#include "QueryShortcuts.h"
#include "TestInstallation.h"
#include "XlsxReader.h"

#include <QDir>
#include <QSignalSpy>
#include <QTest>
#include <memory>

class TestQXExcel : public QObject
{
    Q_OBJECT

private:
    // A fresh installation per test, made in init and reset in cleanup, gives every test its own
    // export folder and data.
    std::unique_ptr<TTestInstallation> installation_;
    // Paths the recording shell opener was asked to open, in call order; init clears it so each
    // test starts empty.
    QStringList opened_;

    // Inserts one task row. The start date is the same fixed text for every row, so the date
    // column can be checked as text. Values bind by parameter name, so the price goes in as a
    // number.
    static void Task(const QString& id, const QString& workId, const QString& phone, const QString& place,
                     double price)
    {
        ExecSql(MainDatabaseName,
                "INSERT INTO QX_CAR_WORK_TABLE(CAR_WORK_ID,WORK_ID,WORK_RELATION_PHONE,WORK_PLACE,WORK_PRICE,"
                "WORK_START_DATE) VALUES(:ID,:WORK,:PHONE,:PLACE,:PRICE,'2026-07-03')",
                {{"ID", id}, {"WORK", workId}, {"PHONE", phone}, {"PLACE", place}, {"PRICE", price}});
    }

    static const TExcelFieldArray& Columns()
    {
        // Built once on first call and returned by reference, so callers that need changes, as
        // everyExportMakesANewWorkbook does, copy it first. Each entry pairs a field name with an
        // empty middle member and the caption written to the header row.
        static const TExcelFieldArray columns{{"WORK_ID", {}, "任务编号"},
                                              {"WORK_RELATION_PHONE", {}, "电话"},
                                              {"WORK_PLACE", {}, "工作地点"},
                                              {"WORK_PRICE", {}, "单价"},
                                              {"WORK_START_DATE", {}, "开始日期"}};
        return columns;
    }

private Q_SLOTS:
    void init()
    {
        TClock::Fix(QDateTime(QDate(2024, 5, 6), QTime(9, 30, 15)));
        installation_ = std::make_unique<TTestInstallation>();
        opened_.clear();
        // Stands in for opening the finished workbook. Returning true reports the open as
        // successful, so the export goes on to its success message.
        SetShellOpener([this](const QString& path) {
            opened_ << path;
            return true;
        });
    }

    void cleanup()
    {
        // Cleared before the installation goes, since the opener captures this and must not be
        // called after the test.
        SetShellOpener(nullptr);
        installation_.reset();
        TClock::Release();
    }

    // The rows pin the edges of the text rule. A number with a point stays a number at ten
    // characters and turns to text at eleven. Five Chinese characters are text where four are not.
    // Leading zeros force text. The padded "88" judges the same as "88".
    void textRule_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("text");
        QTest::newRow("eleven digits") << "13800138000" << true;
        QTest::newRow("date") << "2026-07-03" << true;
        QTest::newRow("nine digits") << "123456789" << true;
        QTest::newRow("amount of 8 bytes") << "12345.67" << false;
        QTest::newRow("10 bytes with a point") << "1234567.89" << false;
        QTest::newRow("11 bytes with a point") << "12345678.90" << true;
        QTest::newRow("short number") << "88" << false;
        QTest::newRow("leading zeros") << "00012" << true;
        QTest::newRow("zero amount") << "0.5" << false;
        QTest::newRow("four Chinese characters") << "天津港码" << false;
        QTest::newRow("five Chinese characters") << "天津港码头" << true;
        QTest::newRow("six Chinese characters") << "天津港三号码" << true;
        QTest::newRow("blanks trimmed") << "   88   " << false;
    }

    void textRule()
    {
        QFETCH(QString, value);
        QFETCH(bool, text);
        QCOMPARE(TExcelSheet::IsTextCell(value), text);
    }

    // Each of the four calls must add exactly one message, in this order: no data set, a closed
    // data set (reported the same as none), a name of blanks only, and an open but empty data set.
    // None of them may write or open a file.
    void preconditions()
    {
        TMessageRecorder messages;
        TQXExcel excel;
        excel.ReportName = "车辆工作任务";
        excel.Export(Columns(), {}, {});
        TQueryFixture fixture;
        excel.DataSet = fixture.Query;
        excel.Export(Columns(), {}, {}); // closed
        QVERIFY(fixture.Query->OpenData());
        excel.ReportName = "  ";
        excel.Export(Columns(), {}, {});
        excel.ReportName = "车辆工作任务";
        excel.Export(Columns(), {}, {}); // open but empty
        QCOMPARE(messages.Texts(), QStringList({"没有数据源", "没有数据源", "没有报表名称", "没有数据"}));
        QVERIFY(opened_.isEmpty());
        QVERIFY(excel.LastFile().isEmpty());
    }

    void cellsReadBack()
    {
        // The two rows test both sides of the text rule: the ten-digit ID and the eleven-digit
        // phone must become text, while the four-digit phone and the price stay numbers.
        Task("W1", "2026000001", "13800138000", "天津港三号码头", 88);
        Task("W2", "2026000002", "6111", "石家庄", 12345.67);
        TMessageRecorder messages;
        TQueryFixture fixture;
        QVERIFY(fixture.Query->OpenData());
        TQXExcel excel;
        // Numbering is on, so column A holds the row number and the five fields fall in B to F.
        // The after-rows put one element per column starting at B, and the empty elements leave D
        // to F blank, so the date lands in G. 12433.67 is 88 plus 12345.67, the sum of the two
        // prices.
        excel.Export(fixture.Query, "车辆工作任务统计", true, Columns(), {},
                     {{"合计", {}, ""}, {"12433.67", {}, "金额"}, {}, {}, {}, {"2026-07-03", {}, ""}});
        // The file name is the report name, a blank, and the fixed clock time with dots in place
        // of colons.
        QCOMPARE(excel.LastFile(), installation_->ExportDir() + "/车辆工作任务统计 2024-05-06 09.30.15.xlsx");
        QCOMPARE(opened_, QStringList({excel.LastFile()}));
        QCOMPARE(messages.Texts(), QStringList{"数据已经导出到文件：" + excel.LastFile()});

        const TXlsxReader sheet(excel.LastFile());
        QVERIFY(sheet.IsValid());
        QCOMPARE(sheet.SheetName(), QString("车辆工作任务统计"));
        QCOMPARE(sheet.Cell("A1").Value, QString("序号"));
        QCOMPARE(sheet.Cell("B1").Value, QString("任务编号"));
        QCOMPARE(sheet.Cell("F1").Value, QString("开始日期"));
        QCOMPARE(sheet.Cell("A2").Value, QString("1"));
        QVERIFY(!sheet.Cell("A2").IsText);
        QCOMPARE(sheet.Cell("A3").Value, QString("2"));
        // Ten-digit number and eleven-digit telephone stay text, as does the date.
        QVERIFY(sheet.Cell("B2").IsText && sheet.Cell("B2").TextFormat);
        QVERIFY(sheet.Cell("C2").IsText && sheet.Cell("C2").TextFormat);
        QCOMPARE(sheet.Cell("C2").Value, QString("13800138000"));
        QVERIFY(sheet.Cell("F2").IsText && sheet.Cell("F2").TextFormat);
        QCOMPARE(sheet.Cell("C3").Value, QString("6111"));
        QVERIFY(!sheet.Cell("C3").IsText);
        QCOMPARE(sheet.Cell("D2").Value, QString("天津港三号码头"));
        QVERIFY(sheet.Cell("D2").TextFormat);
        QVERIFY(!sheet.Cell("E3").IsText);
        QCOMPARE(sheet.Cell("E3").Value.toDouble(), 12345.67);

        // Rows after the data start in the second column, numbering or not,
        // and an element with a caption puts it above its value.
        QCOMPARE(sheet.Cell("B4").Value, QString("合计"));
        QCOMPARE(sheet.Cell("C4").Value, QString("金额"));
        QCOMPARE(sheet.Cell("C5").Value, QString("12433.67"));
        QVERIFY(!sheet.Cell("C5").IsText);
        QCOMPARE(sheet.Cell("G4").Value, QString("2026-07-03"));
        QVERIFY(sheet.Cell("G4").TextFormat);
        // After the export the query sits at its end: past the last record, or on it.
        QVERIFY(fixture.Query->Eof() || fixture.Query->RecNo() == fixture.Query->RecordCount() - 1);
    }

    // A totals row holds numbers in money format, whatever their size, and
    // reads "合计" in its first cell.
    void totalsAreNumbers()
    {
        // An empty phone is enough here, since only the totals row is checked.
        Task("W1", "N1", "", "码头", 1);
        const TMessageRecorder messages;
        TQueryFixture fixture;
        QVERIFY(fixture.Query->OpenData());
        TQXExcel excel;
        // Without numbering, the fields fill A to E and the header takes row 1, so the totals row
        // is row 3. Its two leading empty elements leave B and C blank, and the totals land in D
        // and E.
        excel.Export(fixture.Query, "清单", false, Columns(), {},
                     {{}, {}, TExcelSheet::Total(2082327700.004), TExcelSheet::Total(-3500.5, true)});
        const TXlsxReader sheet(excel.LastFile());
        QCOMPARE(sheet.Cell("A3").Value, QString("合计"));
        // The cell must compare equal to 2082327700.0, so the .004 of the value passed in does not
        // reach the cell.
        QCOMPARE(sheet.Cell("D3").Value.toDouble(), 2082327700.0);
        QCOMPARE(sheet.Cell("E3").Value.toDouble(), -3500.5);
        for (const QString cell : {"D3", "E3"})
            QVERIFY2(!sheet.Cell(cell).IsText && !sheet.Cell(cell).TextFormat, qPrintable(cell));
        // The first empty element stays empty: "合计" goes in column A, left of where the elements
        // start.
        QCOMPARE(sheet.Cell("B3").Value, QString());
    }

    void withoutNumberingAndRowsBefore()
    {
        Task("W1", "N1", "", "码头", 1);
        const TMessageRecorder messages;
        TQueryFixture fixture;
        QVERIFY(fixture.Query->OpenData());
        TQXExcel excel;
        // Rows before the data start in column A, unlike rows after. The captioned element takes
        // A1 for its caption and A2 for its value, the empty one skips B, and the plain one sits
        // in C1. The block is two rows high, so the header row moves down to row 3.
        excel.Export(fixture.Query, "清单", false, Columns(), {{"远航物流", {}, "单位"}, {}, {"2026年", {}, ""}}, {});
        const TXlsxReader sheet(excel.LastFile());
        QCOMPARE(sheet.Cell("A1").Value, QString("单位"));
        QCOMPARE(sheet.Cell("A2").Value, QString("远航物流"));
        QCOMPARE(sheet.Cell("C1").Value, QString("2026年"));
        QCOMPARE(sheet.Cell("A3").Value, QString("任务编号"));
        QCOMPARE(sheet.Cell("A4").Value, QString("N1"));
    }

    // The export reads the records where they lie: the current record does
    // not run through them (the screen's grid would follow it), and one move
    // leaves the data set at its end.
    void exportReadsTheRecordsInPlace()
    {
        // Zero-padded ids run from W01 to W30. Each price equals its number, so a cell's value
        // tells which record it came from.
        for (int number = 1; number <= 30; ++number)
            Task(QString("W%1").arg(number, 2, 10, QChar('0')), "N" + QString::number(number), "", "码头", number);
        const TMessageRecorder messages;
        TQueryFixture fixture;
        QVERIFY(fixture.Query->OpenData());
        // Record index 5 is made current first, so the test can show that the export does not
        // begin there.
        fixture.Query->MoveTo(5);
        int scrolls = 0;
        // Both counters watch for moves of the current record; a walk through 30 records would
        // push them far past one.
        fixture.Query->AfterScroll = [&scrolls] { ++scrolls; };
        const QSignalSpy moves(fixture.Query, &TQXQuery::CurrentChanged);
        TQXExcel excel;
        excel.Export(fixture.Query, "清单", true, Columns(), {}, {});
        QVERIFY2(moves.count() <= 1, qPrintable(QString::number(moves.count())));
        QVERIFY(scrolls <= 1);
        QVERIFY(fixture.Query->Eof());
        // RecNo is zero-based, so 29 is the thirtieth record.
        QCOMPARE(fixture.Query->RecNo(), 29);
        const TXlsxReader sheet(excel.LastFile());
        // With numbering and one header row, record n lands in row n+1. The last record is in row
        // 31, and the sixth, whose price is 6, is in row 7, column E.
        QCOMPARE(sheet.Cell("A31").Value, QString("30"));
        QCOMPARE(sheet.Cell("B31").Value, QString("N30"));
        QCOMPARE(sheet.Cell("E7").Value, QString("6"));
    }

    // Every export makes a workbook of its own in the documents folder,
    // which is made when missing; an earlier workbook is never replaced.
    void everyExportMakesANewWorkbook()
    {
        Task("W1", "N1", "", "码头", 1);
        TQueryFixture fixture;
        QVERIFY(fixture.Query->OpenData());
        const QString folder = installation_->ExportDir();
        // The export folder must not exist before the first export, so the export is the one that
        // makes it.
        QVERIFY(!QDir(folder).exists());
        TMessageRecorder messages;
        TQXExcel excel;
        QStringList files;
        // Each export changes the first caption, which sits in A1 since numbering is off, so every
        // file can be told apart by its content.
        const auto exportAs = [&](const QString& caption) {
            TExcelFieldArray columns = Columns();
            columns[0].Caption = caption;
            excel.Export(fixture.Query, "车辆工作任务", false, columns, {}, {});
            files << excel.LastFile();
        };
        exportAs("第一次");
        exportAs("第二次");
        exportAs("第三次");
        // Moving the clock on one minute gives a name that is free again, so no suffix is added.
        TClock::Fix(QDateTime(QDate(2024, 5, 6), QTime(9, 31, 0)));
        exportAs("第四次");

        const QString base = folder + "/车辆工作任务 2024-05-06 ";
        QCOMPARE(files, QStringList({base + "09.30.15.xlsx", base + "09.30.15 (2).xlsx", base + "09.30.15 (3).xlsx",
                                     base + "09.31.00.xlsx"}));
        const QStringList captions{"第一次", "第二次", "第三次", "第四次"};
        for (int i = 0; i < files.size(); ++i) {
            QCOMPARE(TXlsxReader(files[i]).Cell("A1").Value, captions[i]);
            QCOMPARE(messages.Texts()[i], "数据已经导出到文件：" + files[i]);
        }
        // Exactly four files exist, so no export overwrote another.
        QCOMPARE(QDir(folder).entryList(QDir::Files).size(), 4);
        QCOMPARE(opened_, files);
    }

    // A folder that cannot be made: the failure message names it and no
    // workbook is written or opened.
    void anUnusableFolderIsToldWithItsPath()
    {
        Task("W1", "N1", "", "码头", 1);
        // A plain file stands where a folder is needed. The export folder is set below it, so
        // making the folder has to fail.
        QFile blocker(installation_->Root() + "/not-a-folder");
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        const QString folder = blocker.fileName() + "/documents";
        // The export takes its folder from this variable, as the expected message below shows.
        qputenv("VEKORA_EXPORT_DIR", folder.toLocal8Bit());
        TMessageRecorder messages;
        TQueryFixture fixture;
        QVERIFY(fixture.Query->OpenData());
        TQXExcel excel;
        excel.Export(fixture.Query, "车辆工作任务", false, Columns(), {}, {});
        // The message is the error text, a line break and the folder's full path.
        QCOMPARE(messages.Texts(), QStringList{"Excel打开过程发生错误\n" + folder});
        QVERIFY(excel.LastFile().isEmpty());
        QVERIFY(opened_.isEmpty());
    }

    void unopenableFileIsToldWithItsPath()
    {
        Task("W1", "N1", "", "码头", 1);
        // This opener reports failure. The workbook is still written and kept, and the single
        // message names its path.
        SetShellOpener([](const QString&) { return false; });
        TMessageRecorder messages;
        TQueryFixture fixture;
        QVERIFY(fixture.Query->OpenData());
        TQXExcel excel;
        // The slash and colon in the report name cannot stay in a sheet name; the check below
        // expects each to be replaced by an underscore.
        excel.Export(fixture.Query, "车辆/任务:清单", false, Columns(), {}, {});
        QCOMPARE(messages.Texts().size(), 1);
        QVERIFY(messages.Texts().first().contains(excel.LastFile()));
        QVERIFY(QFile::exists(excel.LastFile()));
        QCOMPARE(TXlsxReader(excel.LastFile()).SheetName(), QString("车辆_任务_清单"));
    }
};

QTEST_MAIN(TestQXExcel)
#include "tst_qxexcel.moc"
