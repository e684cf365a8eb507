/*
 * Tests the data grid bound to a query: how field rules set its columns, how footers total the
 * rows, how ledger amounts are split into digit cells, and how each operator's column widths are
 * saved to and restored from a layout table. Each test builds a TGridScreen, which hands the same
 * rules to the grid and the query and then links them. It then inserts rows into the task table
 * and opens the query; assertions read the grid, its footer cells, the query and the layout table.
 * The order matters: rules are set before the query is linked, and columns, widths and footers are
 * checked right after OpenData. init gives each test a fresh installation and message recorder,
 * and cleanup fails the test if the recorder saw a question it was not told to answer.
 */
#include "DataControl.h"
#include "FieldDisplay.h"
#include "GridFooter.h"
#include "LedgerCells.h"
#include "MessageRecorder.h"
#include "MoneyRoutines.h"
#include "NumberPattern.h"
#include "QXNDBGrid.h"
#include "QXQuery.h"
#include "QueryFixture.h"
#include "WindowQueryFixture.h"
#include "QueryShortcuts.h"
#include "TestInstallation.h"

#include <QFocusEvent>
#include <QHeaderView>
#include <QImage>
#include <QScrollBar>
#include <QTest>
#include <memory>

namespace {

TFieldsData Rule(const QString& field, const QString& caption, const QString& type, int width = 0,
                 const QString& footer = {})
{
    // Width 0 and an empty footer are the defaults; every other rule field keeps the value
    // TFieldsData starts with.
    TFieldsData rule;
    rule.FieldName = field;
    rule.Caption = caption;
    rule.DataType = type;
    rule.Width = width;
    rule.Footer = footer;
    return rule;
}

// Field rules in the manner of the work-task screen, one of each kind.
TFieldsDataArray WorkRules()
{
    // The count footer formats its number through the pattern 共0条, so three rows show 共3条;
    // FooterDecimals below rounds WORK_NUMBER's sum to one decimal.
    TFieldsData count = Rule("WORK_ID", "工作编号", "C", 0, "@Count");
    count.FooterFormat = "共0条";
    TFieldsData rounded = Rule("WORK_NUMBER", "工作次数", "N", 0, "@Sum");
    rounded.FooterDecimals = "1";
    // The ledger column starts at 16 characters with 9 ledger digits; the ledger tests show it
    // widening when amounts need more cells.
    TFieldsData ledger = Rule("WORK_MONEY", "收费金额", "N", 16, "@Sum");
    ledger.Ledger = true;
    ledger.LedgerDigits = 9;
    TFieldsData otherField = Rule("WORK_PAY_MONEY", "已收金额", "N", 0, "@Sum");
    // FooterField makes this column's footer the sum of WORK_PRICE, so with the three tasks it
    // shows 27.75 rather than a total of its own values.
    otherField.FooterField = "WORK_PRICE";
    TFieldsData notShown = Rule("NOTE", "备注", "C", 20);
    notShown.Shown = false;
    return {Rule("CAR_WORK_ID", "任务标识", "C", -1),
            count,
            Rule("WORK_PLACE", "工作地点", "C", 10, "合计"),
            Rule("WORK_START_DATE", "起始日期", "D"),
            Rule("WORK_PRICE", "单价", "N", 0, "@Sum"),
            rounded,
            ledger,
            otherField,
            Rule("WORK_OWE_MONEY", "未收金额", "N", 0, "元"),
            Rule("WORK_CONTENT", "工作内容", "C", -2),
            notShown};
}

void InsertTask(const QString& id, const QString& place, const QVariant& price, const QVariant& number,
                const QVariant& money)
{
    // The one id fills both CAR_WORK_ID and WORK_ID, so counts over WORK_ID and lookups by
    // CAR_WORK_ID see the same values; null QVariants are stored as NULLs.
    TDatabaseEngine::Run(MainDatabaseName,
                         "INSERT INTO QX_CAR_WORK_TABLE(CAR_WORK_ID,WORK_ID,WORK_PLACE,WORK_PRICE,WORK_NUMBER,WORK_MONEY) "
                         "VALUES(:ID,:ID,:PLACE,:PRICE,:NUMBER,:MONEY)",
                         {{"ID", id}, {"PLACE", place}, {"PRICE", price}, {"NUMBER", number}, {"MONEY", money}});
}

void InsertThreeTasks()
{
    // Totals these rows give: price 10.5 + 20.25 − 3.0 = 27.75, number 1.25 + 2.5 = 3.75 and money
    // 100 − 30.5 = 69.5, with the third row's NULLs left out.
    InsertTask("T1", "北京市朝阳区", 10.5, 1.25, 100.0);
    InsertTask("T2", "上海", 20.25, 2.5, -30.5);
    InsertTask("T3", "广州", -3.0, QVariant(), QVariant());
}

int LayoutRows(const QString& user, const QString& field = {})
{
    // With an empty field, :ANY_FIELD = '' is true and every layout row of the user on this form
    // and grid is counted; otherwise only that field's row is counted.
    return static_cast<int>(QueryNumber(MainDatabaseName,
                                        "SELECT COUNT(*) FROM SYS_CAR_WORK_TABLE WHERE USE_ID = :USER "
                                        "AND FORM_NAME = 'CarWorkForm' AND DBGRID_NAME = 'DBGrid1' "
                                        "AND (:ANY_FIELD = '' OR FIELD_NAME = :FIELD)",
                                        {{"USER", user}, {"ANY_FIELD", field}, {"FIELD", field}}));
}

// A work-task screen: its data set and grid, with the screen's own rules.
struct TGridScreen
{
    // The grid receives a pointer to the Rules member, so the rules must stay in this object for
    // as long as the grid uses them.
    explicit TGridScreen(const QString& user = "U01", TFieldsDataArray rules = WorkRules()) : Rules(std::move(rules))
    {
        Fixture.Form.resize(900, 320);
        // The grid is a child of the fixture's form; its object name and FormName select the
        // layout rows by DBGRID_NAME and FORM_NAME, the same columns LayoutRows queries.
        Grid = new TQXNDBGrid(&Fixture.Form);
        Grid->setObjectName("DBGrid1");
        Grid->setGeometry(0, 0, 900, 320);
        Grid->FormName = "CarWorkForm";
        Grid->LayoutTable = "SYS_CAR_WORK_TABLE";
        Grid->UseID = user;
        // Rules are set on both sides before SetQuery, so the first OpenData already applies them.
        Grid->SetFieldRules(&Rules);
        Fixture.Query->SetFieldRules(Rules);
        Grid->SetQuery(Fixture.Query);
    }

    TQXQuery* Query() const { return Fixture.Query; }
    // Column numbers come from the query model's field order, which the grid's columns share.
    int Column(const QString& field) const { return Fixture.Query->Model()->FieldIndex(field); }
    // value() gives an empty footer cell for a column that has none.
    TFooterCell Footer(const QString& field) const { return Grid->Footer()->Cells().value(Column(field)); }
    // Drags a column as the operator would: with the focus in the grid.
    void Drag(const QString& field, int width)
    {
        // Width changes count as the operator's only while the grid has the focus (see
        // widthsAreRecordedOnlyWhileTheGridHasTheFocus), so the focus event is sent first.
        QFocusEvent focusIn(QEvent::FocusIn, Qt::MouseFocusReason);
        QApplication::sendEvent(Grid, &focusIn);
        Grid->setColumnWidth(Column(field), width);
    }

    TWindowQueryFixture Fixture;
    TFieldsDataArray Rules;
    TQXNDBGrid* Grid;
};

bool IsReddish(QRgb pixel)
{
    // The thresholds count only strongly red pixels, so black text and grey or green lines are not
    // taken for red digits.
    return qRed(pixel) > 150 && qGreen(pixel) < 110 && qBlue(pixel) < 110;
}

} // namespace

class TestQXNDBGrid : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TTestInstallation> installation_;
    std::unique_ptr<TMessageRecorder> messages_;

private Q_SLOTS:
    void init()
    {
        // Each test gets its own installation and message recorder, created before the test body
        // and destroyed in cleanup.
        installation_ = std::make_unique<TTestInstallation>();
        messages_ = std::make_unique<TMessageRecorder>();
    }

    void cleanup()
    {
        // Fails the test when the recorder saw a question nobody answered, listing the recorded
        // messages; the recorder is released before the installation, the reverse of the order
        // they were created in.
        QVERIFY2(!messages_->HadUnexpectedQuestion(), qPrintable(messages_->Messages().join("; ")));
        messages_.reset();
        installation_.reset();
    }

    // ------------------------------------------------------------ rules

    void columnsFollowTheRules_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("hidden");
        QTest::addColumn<int>("width");

        // Width −1 or −2, or Shown false, hides the column, and a field with no rule is hidden
        // with its own name as title; a hidden column reports width 0.
        QTest::newRow("width -1 hides") << "CAR_WORK_ID" << "任务标识" << true << 0;
        QTest::newRow("width -2 hides") << "WORK_CONTENT" << "工作内容" << true << 0;
        QTest::newRow("not shown") << "NOTE" << "备注" << true << 0;
        QTest::newRow("no rule") << "STATUS" << "STATUS" << true << 0;
        // Positive widths are in characters and PixelsFromChars turns them into pixels; a number
        // rule with width 0 gets 13 characters.
        QTest::newRow("width in characters") << "WORK_PLACE" << "工作地点" << false << TFieldDisplay::PixelsFromChars(10);
        QTest::newRow("ledger width") << "WORK_MONEY" << "收费金额" << false << TFieldDisplay::PixelsFromChars(16);
        QTest::newRow("default number width") << "WORK_PRICE" << "单价" << false << TFieldDisplay::PixelsFromChars(13);
    }

    void columnsFollowTheRules()
    {
        QFETCH(QString, field);
        QFETCH(QString, title);
        QFETCH(bool, hidden);
        QFETCH(int, width);
        TGridScreen screen;
        // LayoutApplied and DBNGride then confirm that the rules were used and that the query
        // points back at this grid.
        QVERIFY(screen.Query()->OpenData());
        const int column = screen.Column(field);
        QCOMPARE(screen.Grid->model()->headerData(column, Qt::Horizontal).toString(), title);
        QCOMPARE(screen.Grid->isColumnHidden(column), hidden);
        QCOMPARE(screen.Grid->columnWidth(column), width);
        QVERIFY(screen.Grid->LayoutApplied());
        QCOMPARE(screen.Query()->DBNGride, static_cast<TLinkedGrid*>(screen.Grid));
    }

    void displayPreparation_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("label");
        QTest::addColumn<int>("displayWidth");
        QTest::addColumn<bool>("visible");
        QTest::addColumn<QString>("format");

        // The query's side of the rules: numbers get the format 0.########; DisplayWidth keeps the
        // rule's characters, 0 meaning default; a field not shown keeps width 20 but is invisible;
        // width −1 stays visible in the model, since only the grid hides that column; a field with
        // no rule is invisible under its own name.
        QTest::newRow("number with width") << "WORK_MONEY" << "收费金额" << 16 << true << "0.########";
        QTest::newRow("number at default width") << "WORK_PRICE" << "单价" << 0 << true << "0.########";
        QTest::newRow("date") << "WORK_START_DATE" << "起始日期" << 0 << true << "";
        QTest::newRow("not shown keeps its width") << "NOTE" << "备注" << 20 << false << "";
        QTest::newRow("width -1 stays a visible field") << "CAR_WORK_ID" << "任务标识" << 0 << true << "";
        QTest::newRow("no rule") << "STATUS" << "STATUS" << 0 << false << "";
    }

    void displayPreparation()
    {
        QFETCH(QString, field);
        QFETCH(QString, label);
        QFETCH(int, displayWidth);
        QFETCH(bool, visible);
        QFETCH(QString, format);
        TGridScreen screen;
        QVERIFY(screen.Query()->OpenData());
        // Reads the field info the query prepared from the rules, through the same column index
        // the grid uses.
        const TFieldInfo& info = screen.Query()->Model()->Fields()[screen.Column(field)];
        QCOMPARE(info.DisplayLabel, label);
        QCOMPARE(info.DisplayWidth, displayWidth);
        QCOMPARE(info.Visible, visible);
        QCOMPARE(info.DisplayFormat, format);
    }

    void behavesAsAListOfRecords()
    {
        TGridScreen screen;
        QVERIFY(screen.Query()->OpenData());
        // The grid is read-only and selects one whole row at a time. Its headers are not
        // clickable, so it cannot sort, but columns can still be resized by hand.
        QCOMPARE(screen.Grid->selectionBehavior(), QAbstractItemView::SelectRows);
        QCOMPARE(screen.Grid->selectionMode(), QAbstractItemView::SingleSelection);
        QCOMPARE(screen.Grid->editTriggers(), QAbstractItemView::NoEditTriggers);
        QVERIFY(!screen.Grid->isSortingEnabled());
        QVERIFY(!screen.Grid->horizontalHeader()->sectionsClickable());
        QCOMPARE(screen.Grid->horizontalHeader()->sectionResizeMode(screen.Column("WORK_PLACE")), QHeaderView::Interactive);
        QVERIFY(!screen.Grid->verticalHeader()->isHidden());
        QCOMPARE(screen.Grid->viewport()->cursor().shape(), Qt::PointingHandCursor);
    }

    void singleColumnIgnoresTheRules()
    {
        TGridScreen screen;
        // With a single column the rules are not applied at all: the header keeps the field name
        // and LayoutApplied stays false.
        screen.Query()->SetSqlText("SELECT WORK_PLACE FROM QX_CAR_WORK_TABLE");
        QVERIFY(screen.Query()->OpenData());
        QCOMPARE(screen.Grid->model()->headerData(0, Qt::Horizontal).toString(), QString("WORK_PLACE"));
        QVERIFY(!screen.Grid->isColumnHidden(0));
        QVERIFY(!screen.Grid->LayoutApplied());
    }

    void numbersShowInTheirDisplayFormat()
    {
        // 1/3 has more digits than the format keeps, so the cell text shows where the display
        // format cuts it off: at eight decimals.
        InsertTask("T1", "甲", 1.0 / 3.0, 2.0, 100.0);
        TGridScreen screen;
        screen.Fixture.Form.show();
        QVERIFY(screen.Query()->OpenData());
        QString shown;
        // The hook sees each cell's option before it is drawn; grab paints the grid, which calls
        // the hook, and the last WORK_PRICE text seen is kept.
        screen.Grid->OnApplyCellAttr = [&shown](const QString& field, QStyleOptionViewItem& option, int) {
            if (field == "WORK_PRICE")
                shown = option.text;
        };
        screen.Grid->grab();
        QCOMPARE(shown, QString("0.33333333"));
    }

    // ------------------------------------------------------------ footers

    void footersShowTotals_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("rounding");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("alignment");

        // Alignment follows the column: right on number columns and on the count, left on text
        // columns and where there is no footer.
        const int right = Qt::AlignRight;
        const int left = Qt::AlignLeft;
        QTest::newRow("count with format") << "WORK_ID" << "" << "共3条" << right;
        QTest::newRow("fixed text on text column") << "WORK_PLACE" << "" << "合计" << left;
        QTest::newRow("fixed text on number column") << "WORK_OWE_MONEY" << "" << "元" << right;
        // Sum 10.5 + 20.25 − 3.0 = 27.75; WORK_MONEY sums 100 − 30.5 and skips the NULL;
        // WORK_PAY_MONEY shows WORK_PRICE's sum.
        QTest::newRow("sum") << "WORK_PRICE" << "" << "27.75" << right;
        QTest::newRow("sum skips nulls") << "WORK_MONEY" << "" << "69.5" << right;
        QTest::newRow("sum of another field") << "WORK_PAY_MONEY" << "" << "27.75" << right;
        // WORK_NUMBER totals 3.75 and is rounded to one decimal: 3.8 by default, 3.7 with the
        // rounding mode named in this row.
        QTest::newRow("sum rounded") << "WORK_NUMBER" << "" << "3.8" << right;
        QTest::newRow("sum rounded with a mode") << "WORK_NUMBER" << "五舍六入" << "3.7" << right;
        QTest::newRow("no footer") << "WORK_START_DATE" << "" << "" << left;
    }

    void footersShowTotals()
    {
        QFETCH(QString, field);
        QFETCH(QString, rounding);
        QFETCH(QString, text);
        QFETCH(int, alignment);
        InsertThreeTasks();
        TFieldsDataArray rules = WorkRules();
        // Only WORK_NUMBER's rounding mode changes between rows, and it is set before the screen
        // hands the rules to the grid and the query.
        TFieldDisplay::RuleOf(rules, "WORK_NUMBER")->FooterRounding = rounding;
        TGridScreen screen("U01", rules);
        QVERIFY(screen.Query()->OpenData());
        QCOMPARE(screen.Footer(field).Text, text);
        QCOMPARE(static_cast<int>(screen.Footer(field).Alignment), alignment);
    }

    void numberPatterns_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        // In a pattern, a '#' decimal drops trailing zeros, a '0' keeps them, ',' groups
        // thousands, and text around the digits stays, so 3 in 共0条 gives 共3条.
        QTest::newRow("up to eight decimals") << "0.########" << 1.0 / 3.0 << "0.33333333";
        QTest::newRow("whole number") << "0.########" << 1500.0 << "1500";
        // 0.1 + 0.2 is 0.30000000000000004 in binary floating point, and eight decimals cut it
        // back to 0.3.
        QTest::newRow("sum without binary noise") << "0.########" << 0.1 + 0.2 << "0.3";
        QTest::newRow("fixed decimals") << "0.00" << 2.5 << "2.50";
        QTest::newRow("thousands") << "#,##0.00" << -1234567.891 << "-1,234,567.89";
        QTest::newRow("text around the digits") << "共0条" << 3.0 << "共3条";
        // A '#' before the point forces no integer digit, so 0.5 shows as .5; −0.004 rounds to
        // zero at two decimals and shows without a minus sign.
        QTest::newRow("no forced integer digit") << "#.##" << 0.5 << ".5";
        QTest::newRow("negative zero") << "0.##" << -0.004 << "0";
    }

    void numberPatterns()
    {
        QFETCH(QString, pattern);
        QFETCH(double, value);
        QFETCH(QString, text);
        QCOMPARE(TNumberPattern::Apply(pattern, value), text);
    }

    // A list read on demand shows the totals of its whole result, counted
    // and summed by the database, without reading every row; a new
    // condition drops the last result's totals.
    void footersOfAResultReadOnDemand()
    {
        // 30 tasks, T01 to T30, each priced 1.5; money is 2 for the first 20 and −1 for the last
        // 10, so the totals are 45 and 40 − 10 = 30.
        for (int i = 1; i <= 30; ++i)
            InsertTask(QString("T%1").arg(i, 2, 10, QChar('0')), "甲", 1.5, 1.0, i <= 20 ? 2.0 : -1.0);
        // With these batches the first read returns 10 of the 30 rows, as RecordCount shows, so
        // the footers must come from the database and not from the rows already read.
        const TSmallFetchBatches batches(10, 7);
        TGridScreen screen;
        screen.Query()->SetSqlText("SELECT * FROM QX_CAR_WORK_TABLE WHERE CAR_WORK_ID >= :FROM ORDER BY CAR_WORK_ID");
        screen.Query()->Params = {{"FROM", "T01"}};
        screen.Query()->FetchOnDemand = true;
        QVERIFY(screen.Query()->OpenData());
        QCOMPARE(screen.Query()->RecordCount(), 10);
        // Right after opening, the count is not known yet; QTRY_COMPARE lets the event loop run
        // until it arrives.
        QCOMPARE(screen.Footer("WORK_ID").Text, QString()); // still being counted
        QTRY_COMPARE(screen.Footer("WORK_ID").Text, QString("共30条"));
        // The sums are in by the time the count is, and the fixed text needs no query at all.
        QCOMPARE(screen.Footer("WORK_PRICE").Text, QString("45"));
        QCOMPARE(screen.Footer("WORK_MONEY").Text, QString("30"));
        QCOMPARE(screen.Footer("WORK_PAY_MONEY").Text, QString("45"));
        QCOMPARE(screen.Footer("WORK_PLACE").Text, QString("合计"));
        // The totals arrived without every row being read.
        QVERIFY(!screen.Query()->Model()->AllFetched());

        screen.Query()->CloseData();
        // T26 to T30 are five rows with money −1 each, so the count is 5 and the sum −5; they fit
        // in one batch, so all rows are fetched, and the earlier totals of 30 are gone.
        screen.Query()->Params = {{"FROM", "T26"}};
        QVERIFY(screen.Query()->OpenData());
        QVERIFY(screen.Query()->Model()->AllFetched());
        QCOMPARE(screen.Footer("WORK_ID").Text, QString("共5条"));
        QCOMPARE(screen.Footer("WORK_MONEY").Text, QString("-5"));
    }

    // Rows read later may hold larger amounts than the first ones and the
    // total: the column widens when they are read.
    void ledgerColumnsFollowRowsReadOnDemand()
    {
        // Only rows 26 and 27 hold ten-digit amounts, beyond the first batch of 10 rows; the two
        // cancel out in the total.
        for (int i = 1; i <= 30; ++i)
            InsertTask(QString("T%1").arg(i, 2, 10, QChar('0')), "甲", 1.0, 1.0,
                       i == 26 ? -9876543210.0 : i == 27 ? 9876543210.0 : 1.0);
        const TSmallFetchBatches batches(10, 7);
        TGridScreen screen;
        screen.Query()->SetSqlText("SELECT * FROM QX_CAR_WORK_TABLE ORDER BY CAR_WORK_ID");
        screen.Query()->FetchOnDemand = true;
        QVERIFY(screen.Query()->OpenData());
        const int column = screen.Column("WORK_MONEY");
        // The amounts of 1.0 in the first batch need few cells, so the column keeps its rule width
        // of 16 characters.
        QCOMPARE(screen.Grid->columnWidth(column), TFieldDisplay::PixelsFromChars(16));
        screen.Query()->FetchAll();
        QCOMPARE(screen.Query()->RecordCount(), 30);
        // Once all rows are read, ±9,876,543,210.00 has 12 digits, 10 whole and 2 decimal, so the
        // column widens to fit 12 cells.
        QCOMPARE(screen.Grid->columnWidth(column), TLedgerCells::ColumnWidthFor(12, screen.Grid->fontMetrics()));
    }

    void footersFollowSaveCancelAndDelete()
    {
        // Two rows, priced 10.5 + 20.25 = 30.75.
        InsertTask("T1", "甲", 10.5, 1.0, 1.0);
        InsertTask("T2", "乙", 20.25, 1.0, 1.0);
        TGridScreen screen;
        QVERIFY(screen.Query()->OpenData());
        QCOMPARE(screen.Footer("WORK_ID").Text, QString("共2条"));
        QCOMPARE(screen.Footer("WORK_PRICE").Text, QString("30.75"));

        QVERIFY(screen.Query()->AppendRecord());
        screen.Query()->SetFieldText("CAR_WORK_ID", "T9");
        screen.Query()->SetFieldText("WORK_PRICE", "100");
        // Saving the appended T9 priced 100 recounts to 3 rows and 130.75; the new record is
        // current at index 2.
        QVERIFY(screen.Query()->SaveRecord());
        QCOMPARE(screen.Footer("WORK_ID").Text, QString("共3条"));
        QCOMPARE(screen.Footer("WORK_PRICE").Text, QString("130.75"));
        QCOMPARE(screen.Query()->RecNo(), 2);

        QVERIFY(screen.Query()->EditRecord());
        screen.Query()->SetFieldText("WORK_PRICE", "1");
        // RecalculateFooters picks up the edited, unsaved price: 10.5 + 20.25 + 1 = 31.75;
        // CancelRecord then brings back 130.75 and keeps record 2 current.
        screen.Grid->RecalculateFooters();
        QCOMPARE(screen.Footer("WORK_PRICE").Text, QString("31.75"));
        screen.Query()->CancelRecord();
        QCOMPARE(screen.Footer("WORK_PRICE").Text, QString("130.75"));
        QCOMPARE(screen.Query()->RecNo(), 2);

        // The recorder answers yes to the delete question; removing T9 brings back 2 rows and
        // 30.75.
        messages_->Answer(true);
        QVERIFY(screen.Query()->DeleteRecord());
        QCOMPARE(screen.Footer("WORK_ID").Text, QString("共2条"));
        QCOMPARE(screen.Footer("WORK_PRICE").Text, QString("30.75"));

        screen.Query()->CloseData();
        // Closing the data empties the footer cells.
        QVERIFY(screen.Grid->Footer()->Cells().isEmpty());
    }

    void footerLiesUnderTheRows()
    {
        InsertThreeTasks();
        TGridScreen screen;
        screen.Fixture.Form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&screen.Fixture.Form));
        QVERIFY(screen.Query()->OpenData());
        // In the grid's own coordinates, the footer starts just below the rows area, ends at its
        // right edge, reaches left under the row headers and fits inside the grid; the row headers
        // stop where the rows do.
        const QRect rows = screen.Grid->viewport()->geometry();
        const QRect footer = screen.Grid->Footer()->geometry();
        QCOMPARE(footer.top(), rows.bottom() + 1);
        QCOMPARE(footer.right(), rows.right());
        QVERIFY(footer.left() < rows.left()); // under the indicator column too
        QVERIFY(footer.bottom() < screen.Grid->height());
        QCOMPARE(screen.Grid->verticalHeader()->geometry().bottom(), rows.bottom());
    }

    void footerScrollsSidewaysWithItsColumns()
    {
        InsertThreeTasks();
        TGridScreen screen;
        // 420 pixels is narrower than the columns, so a horizontal scroll bar appears and the
        // footer has to scroll along with it.
        screen.Grid->resize(420, 240);
        screen.Fixture.Form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&screen.Fixture.Form));
        QVERIFY(screen.Query()->OpenData());
        QCoreApplication::processEvents();
        const int column = screen.Column("WORK_MONEY");
        // The colour at the right edge of the column's footer cell: the green
        // line after fen when the footer cell lies under its column.
        auto footerEdge = [&] {
            // Renders the grid and takes the pixel two inside the money column's right edge, at
            // the footer's middle height.
            const QImage image = screen.Grid->grab().toImage();
            const int x = screen.Grid->viewport()->geometry().left() + screen.Grid->columnViewportPosition(column)
                          + screen.Grid->columnWidth(column) - 2;
            return QColor(image.pixel(x, screen.Grid->Footer()->geometry().center().y()));
        };
        const QColor green(0, 128, 0);
        // After scrolling a further 60 pixels the column moves 60 to the left, and the footer's
        // fen line still lines up with it.
        screen.Grid->horizontalScrollBar()->setValue(200);
        QCoreApplication::processEvents();
        QCOMPARE(footerEdge(), green);
        const int before = screen.Grid->columnViewportPosition(column);
        screen.Grid->horizontalScrollBar()->setValue(260);
        QCoreApplication::processEvents();
        QCOMPARE(screen.Grid->columnViewportPosition(column), before - 60);
        QCOMPARE(footerEdge(), green);
    }

    void lastRecordScrollsIntoViewAboveTheFooter()
    {
        // 40 rows overflow the 320-pixel grid, so it scrolls vertically.
        for (int i = 1; i <= 40; ++i)
            InsertTask(QString("T%1").arg(i, 2, 10, QChar('0')), "第" + QString::number(i) + "号工地", i * 10.0, 1.0, -i * 1.5);
        TGridScreen screen;
        screen.Fixture.Form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&screen.Fixture.Form));
        QVERIFY(screen.Query()->OpenData());
        QCoreApplication::processEvents();
        const int rowsArea = screen.Grid->viewport()->height();
        // The scroll range ends with the rows area, which stops above the footer, so the last row
        // can be scrolled fully into view.
        QCOMPARE(screen.Grid->verticalScrollBar()->maximum(), screen.Grid->verticalHeader()->length() - rowsArea);
        // Moving the query to its last record scrolls the grid to row 39, which must lie wholly
        // inside the rows area.
        screen.Query()->Last();
        const QRect last = screen.Grid->visualRect(screen.Grid->model()->index(39, screen.Column("WORK_ID")));
        QVERIFY(last.top() >= 0);
        QVERIFY(last.bottom() < rowsArea);
        // A picture of the grid is saved only when the environment variable names a file.
        if (!qEnvironmentVariableIsEmpty("VEKORA_GRID_PNG"))
            screen.Grid->grab().save(qEnvironmentVariable("VEKORA_GRID_PNG") + ".last.png");
    }

    // ------------------------------------------------------------ the data set

    void gridIsLockedWhileEditing_data()
    {
        QTest::addColumn<int>("tag");
        QTest::addColumn<bool>("enabledWhileEditing");
        // Tag 0 disables the grid while a record is edited or appended; Tag 1 keeps it enabled.
        // After cancel or save, the grid is enabled either way.
        QTest::newRow("ordinary grid") << 0 << false;
        QTest::newRow("grid with Tag 1") << 1 << true;
    }

    void gridIsLockedWhileEditing()
    {
        QFETCH(int, tag);
        QFETCH(bool, enabledWhileEditing);
        InsertThreeTasks();
        TGridScreen screen;
        SetTag(screen.Grid, tag);
        QVERIFY(screen.Query()->OpenData());
        QVERIFY(screen.Query()->EditRecord());
        QCOMPARE(screen.Grid->isEnabled(), enabledWhileEditing);
        screen.Query()->CancelRecord();
        QVERIFY(screen.Grid->isEnabled());
        QVERIFY(screen.Query()->AppendRecord());
        QCOMPARE(screen.Grid->isEnabled(), enabledWhileEditing);
        screen.Query()->SetFieldText("CAR_WORK_ID", "T9");
        QVERIFY(screen.Query()->SaveRecord());
        QVERIFY(screen.Grid->isEnabled());
    }

    void followsTheCurrentRecordBothWays()
    {
        InsertThreeTasks();
        TGridScreen screen;
        screen.Fixture.Form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&screen.Fixture.Form));
        QVERIFY(screen.Query()->OpenData());
        // Opening makes record 0 the grid's current row.
        QCOMPARE(screen.Grid->currentIndex().row(), 0);

        // From the data set to the grid: moving to record 2 makes row 2 current and selected, on a
        // column that is shown.
        screen.Query()->MoveTo(2);
        QCOMPARE(screen.Grid->currentIndex().row(), 2);
        QVERIFY(screen.Grid->selectionModel()->isRowSelected(2, {}));
        QVERIFY(!screen.Grid->isColumnHidden(screen.Grid->currentIndex().column()));

        const QModelIndex first = screen.Grid->model()->index(0, screen.Column("WORK_PLACE"));
        // From the grid to the data set: a click on row 0 and then the Down arrow move the query
        // to record 0 and then to record 1, T2.
        QTest::mouseClick(screen.Grid->viewport(), Qt::LeftButton, {}, screen.Grid->visualRect(first).center());
        QCOMPARE(screen.Query()->RecNo(), 0);

        QTest::keyClick(screen.Grid, Qt::Key_Down);
        QCOMPARE(screen.Query()->RecNo(), 1);
        QCOMPARE(screen.Query()->FieldText("CAR_WORK_ID"), QString("T2"));
    }

    void editedRecordIsNotLeftThroughTheGrid()
    {
        InsertThreeTasks();
        TGridScreen screen;
        // Tag 1 leaves the grid enabled while editing, so the click reaches it; the record stays
        // at 0 in Edit state, and so does the grid's current row.
        SetTag(screen.Grid, 1);
        screen.Fixture.Form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&screen.Fixture.Form));
        QVERIFY(screen.Query()->OpenData());
        QVERIFY(screen.Query()->EditRecord());
        const QModelIndex other = screen.Grid->model()->index(2, screen.Column("WORK_PLACE"));
        QTest::mouseClick(screen.Grid->viewport(), Qt::LeftButton, {}, screen.Grid->visualRect(other).center());
        QCOMPARE(screen.Query()->RecNo(), 0);
        QCOMPARE(screen.Query()->State(), TQXQuery::Edit);
        QCOMPARE(screen.Grid->currentIndex().row(), 0);
    }

    void deletingKeepsGridAndDataSetTogether()
    {
        InsertThreeTasks();
        TGridScreen screen;
        QVERIFY(screen.Query()->OpenData());
        // Deleting the middle record T2 leaves T3 current, and the grid's current row follows the
        // query's RecNo.
        screen.Query()->MoveTo(1);
        messages_->Answer(true);
        QVERIFY(screen.Query()->DeleteRecord());
        QCOMPARE(screen.Query()->FieldText("CAR_WORK_ID"), QString("T3"));
        QCOMPARE(screen.Grid->currentIndex().row(), screen.Query()->RecNo());
    }

    // ------------------------------------------------------------ column widths

    void widthsAreRememberedPerOperator()
    {
        InsertThreeTasks();
        {
            // Widths are saved for U01 after the data is closed, and the block destroys the screen
            // before the layout is read. The 8 rows are the 11 rules less CAR_WORK_ID,
            // WORK_CONTENT and NOTE, and the dragged width is stored in pixels.
            TGridScreen screen("U01");
            QVERIFY(screen.Query()->OpenData());
            screen.Drag("WORK_PLACE", 150);
            screen.Query()->CloseData();
            screen.Grid->SaveColumnWidths();
        }
        // Every column shown has a row, the dragged one with its new width.
        QCOMPARE(LayoutRows("U01"), 8);
        QCOMPARE(QueryNumber(MainDatabaseName,
                             "SELECT FIELD_WIDTH FROM SYS_CAR_WORK_TABLE WHERE USE_ID = 'U01' AND FIELD_NAME = 'WORK_PLACE'"),
                 150.0);

        TGridScreen again("U01");
        QVERIFY(again.Query()->OpenData());
        // Widths go through characters on the way back: 150 pixels is 21 characters (see
        // widthConversion), shown as PixelsFromChars(21).
        const int expected = TFieldDisplay::PixelsFromChars(TFieldDisplay::CharsFromPixels(150));
        QCOMPARE(again.Grid->columnWidth(again.Column("WORK_PLACE")), expected);
        // The saved rows keep the rules' choice of shown and hidden columns.
        QVERIFY(!again.Grid->isColumnHidden(again.Column("WORK_MONEY")));
        QVERIFY(again.Grid->isColumnHidden(again.Column("NOTE")));

        // Another operator still gets the rule width of 10 characters.
        TGridScreen other("U02");
        QVERIFY(other.Query()->OpenData());
        QCOMPARE(other.Grid->columnWidth(other.Column("WORK_PLACE")), TFieldDisplay::PixelsFromChars(10));
    }

    void unchangedWidthsAreNotWrittenAgain()
    {
        InsertThreeTasks();
        {
            TGridScreen screen("U01");
            QVERIFY(screen.Query()->OpenData());
            screen.Drag("WORK_PLACE", 150);
            screen.Grid->SaveColumnWidths();
        }
        // A width loaded and shown unchanged is not written again: a change
        // made meanwhile by another window survives.
        const TParams kept{{"WIDTH", TFieldDisplay::PixelsFromChars(13)}};
        // The WORK_ID row is set to a width in whole characters before the second screen loads it.
        ExecSql(MainDatabaseName, "UPDATE SYS_CAR_WORK_TABLE SET FIELD_WIDTH = :WIDTH WHERE FIELD_NAME = 'WORK_ID'", kept);
        TGridScreen again("U01");
        QVERIFY(again.Query()->OpenData());
        again.Drag("WORK_PLACE", 160);
        // This update comes after the grid has loaded, and it must survive the save; only the
        // dragged WORK_PLACE is written, as 160.
        ExecSql(MainDatabaseName, "UPDATE SYS_CAR_WORK_TABLE SET FIELD_WIDTH = 91 WHERE FIELD_NAME = 'WORK_ID'");
        again.Grid->SaveColumnWidths();
        QCOMPARE(QueryNumber(MainDatabaseName, "SELECT FIELD_WIDTH FROM SYS_CAR_WORK_TABLE WHERE FIELD_NAME = 'WORK_ID'"),
                 91.0);
        QCOMPARE(QueryNumber(MainDatabaseName,
                             "SELECT FIELD_WIDTH FROM SYS_CAR_WORK_TABLE WHERE FIELD_NAME = 'WORK_PLACE'"),
                 160.0);
    }

    void widthsAreRecordedOnlyWhileTheGridHasTheFocus()
    {
        InsertThreeTasks();
        TGridScreen screen("U01");
        QVERIFY(screen.Query()->OpenData());
        // Recording is off after opening without the focus, so a width set by code is not
        // recorded; RecordedWidth −1 means no recorded width.
        QVERIFY(!screen.Grid->SetColWidthChange);
        screen.Grid->setColumnWidth(screen.Column("WORK_PLACE"), 150);
        QCOMPARE(screen.Grid->RecordedWidth("WORK_PLACE"), -1);

        QFocusEvent focusIn(QEvent::FocusIn, Qt::MouseFocusReason);
        QApplication::sendEvent(screen.Grid, &focusIn);
        // Focus in turns recording on and 140 is recorded; focus out turns it off, so 130 is
        // ignored and 140 stays.
        QVERIFY(screen.Grid->SetColWidthChange);
        screen.Grid->setColumnWidth(screen.Column("WORK_PLACE"), 140);
        QCOMPARE(screen.Grid->RecordedWidth("WORK_PLACE"), 140);

        QFocusEvent focusOut(QEvent::FocusOut, Qt::MouseFocusReason);
        QApplication::sendEvent(screen.Grid, &focusOut);
        QVERIFY(!screen.Grid->SetColWidthChange);
        screen.Grid->setColumnWidth(screen.Column("WORK_PLACE"), 130);
        QCOMPARE(screen.Grid->RecordedWidth("WORK_PLACE"), 140);

        // Closing the data turns recording off even with the focus, and neither a focus-in while
        // closed nor reopening turns it on again.
        QApplication::sendEvent(screen.Grid, &focusIn);
        screen.Query()->CloseData();
        QVERIFY(!screen.Grid->SetColWidthChange);
        QApplication::sendEvent(screen.Grid, &focusIn);
        QVERIFY(screen.Query()->OpenData());
        QVERIFY(!screen.Grid->SetColWidthChange);
    }

    void operatorDefaultsToTheSessionUser()
    {
        InsertThreeTasks();
        // An empty user falls back to SessionUserId, which is set here before the screen is built.
        SessionUserId = "U07";
        {
            TGridScreen screen("");
            QVERIFY(screen.Query()->OpenData());
            QCOMPARE(screen.Grid->UseID, QString("U07"));
            screen.Drag("WORK_PLACE", 150);
            screen.Grid->SaveColumnWidths();
        }
        // The saved row is stored under U07.
        QCOMPARE(LayoutRows("U07", "WORK_PLACE"), 1);
    }

    void focusColourOnlyWhenSwitchedOn_data()
    {
        QTest::addColumn<bool>("switchedOn");
        QTest::newRow("switched on") << true;
        QTest::newRow("switched off") << false;
    }

    void focusColourOnlyWhenSwitchedOn()
    {
        QFETCH(bool, switchedOn);
        TGridScreen screen;
        // The check reads the palette's Base colour: focus in changes it only when
        // FocusColorChange is on, and focus out always restores the normal colour.
        const QColor normal = screen.Grid->palette().color(QPalette::Base);
        const QColor focused(199, 247, 248);
        screen.Grid->ColorOnFocus = focused;
        screen.Grid->FocusColorChange = switchedOn;
        QFocusEvent focusIn(QEvent::FocusIn, Qt::TabFocusReason);
        QApplication::sendEvent(screen.Grid, &focusIn);
        QCOMPARE(screen.Grid->palette().color(QPalette::Base), switchedOn ? focused : normal);
        QFocusEvent focusOut(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(screen.Grid, &focusOut);
        QCOMPARE(screen.Grid->palette().color(QPalette::Base), normal);
    }

    void narrowColumnsDisappearUnlessTheyCarryATotal_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("dragged");
        QTest::addColumn<bool>("hidden");
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("rowKept");

        // A width of 10 pixels or less hides the column and drops its layout row at the next
        // opening, while 11 pixels is 2 characters and stays. Columns with a sum or count footer
        // dragged to 8 pixels stay shown at their default widths: 13 characters for numbers and 16
        // for WORK_ID.
        QTest::newRow("10 pixels hide") << "WORK_PLACE" << 10 << true << 0 << false;
        QTest::newRow("11 pixels stay") << "WORK_PLACE" << 11 << false << TFieldDisplay::PixelsFromChars(2) << true;
        QTest::newRow("a sum stays at its default width")
            << "WORK_PRICE" << 8 << false << TFieldDisplay::PixelsFromChars(13) << true;
        QTest::newRow("a count stays at its default width")
            << "WORK_ID" << 8 << false << TFieldDisplay::PixelsFromChars(16) << true;
    }

    void narrowColumnsDisappearUnlessTheyCarryATotal()
    {
        QFETCH(QString, field);
        QFETCH(int, dragged);
        QFETCH(bool, hidden);
        QFETCH(int, width);
        QFETCH(bool, rowKept);
        InsertThreeTasks();
        {
            TGridScreen screen("U01");
            QVERIFY(screen.Query()->OpenData());
            screen.Drag(field, dragged);
            screen.Grid->SaveColumnWidths();
        }
        // The narrow width is first saved as a row.
        QCOMPARE(LayoutRows("U01", field), 1);

        TGridScreen again("U01");
        QVERIFY(again.Query()->OpenData());
        QCOMPARE(again.Grid->isColumnHidden(again.Column(field)), hidden);
        QCOMPARE(again.Grid->columnWidth(again.Column(field)), width);
        // Loading hides the column and removes its row in the 10-pixel case, without showing any
        // message.
        QCOMPARE(LayoutRows("U01", field), rowKept ? 1 : 0);
        QVERIFY(messages_->Messages().isEmpty());

        // Hidden for good: the next opening still hides it.
        again.Grid->SaveColumnWidths();
        TGridScreen third("U01");
        QVERIFY(third.Query()->OpenData());
        QCOMPARE(third.Grid->isColumnHidden(third.Column(field)), hidden);
    }

    void restoreDefaultLayout_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<bool>("yes");
        QTest::addColumn<int>("rowsLeft");
        QTest::addColumn<QStringList>("messages");

        // Yes deletes all 8 rows of U01 and asks for the window to be reopened; no keeps them; an
        // unknown table fails after the yes and the rows stay. Messages are recorded as ask: or
        // info: followed by their text.
        QTest::newRow("yes") << "SYS_CAR_WORK_TABLE" << true << 0
                             << QStringList{"ask: 是否恢复默认显示设置", "info: 请关闭窗口后再重新打开"};
        QTest::newRow("no") << "SYS_CAR_WORK_TABLE" << false << 8 << QStringList{"ask: 是否恢复默认显示设置"};
        QTest::newRow("failure") << "NO_SUCH_TABLE" << true << 8
                                 << QStringList{"ask: 是否恢复默认显示设置", "info: 恢复默认显示设置过程发生错误"};
    }

    void restoreDefaultLayout()
    {
        QFETCH(QString, table);
        QFETCH(bool, yes);
        QFETCH(int, rowsLeft);
        QFETCH(QStringList, messages);
        InsertThreeTasks();
        {
            TGridScreen screen("U01");
            QVERIFY(screen.Query()->OpenData());
            screen.Drag("WORK_PLACE", 150);
            screen.Grid->SaveColumnWidths();
        }
        TGridScreen screen("U01");
        QVERIFY(screen.Query()->OpenData());
        // The drag to 200 happens before the reset, so after a successful reset it must not be
        // saved.
        screen.Drag("WORK_PLACE", 200);
        screen.Grid->LayoutTable = table;
        messages_->Answer(yes);
        screen.Grid->RestoreDefaultLayout();
        QCOMPARE(messages_->Messages(), messages);
        QCOMPARE(LayoutRows("U01"), rowsLeft);

        // After a successful reset the widths dragged before closing are not saved.
        screen.Grid->LayoutTable = "SYS_CAR_WORK_TABLE";
        screen.Grid->SaveColumnWidths();
        QCOMPARE(LayoutRows("U01"), rowsLeft);

        TGridScreen next("U01");
        QVERIFY(next.Query()->OpenData());
        // After a reset the next opening shows the rule width of 10 characters; otherwise the 200
        // dragged earlier was saved and reads back as 201.
        const int expected = rowsLeft == 0 ? TFieldDisplay::PixelsFromChars(10) : 201;
        QCOMPARE(next.Grid->columnWidth(next.Column("WORK_PLACE")), expected);
    }

    void rightButtonAsksToRestoreTheDefault()
    {
        InsertThreeTasks();
        TGridScreen screen("U01");
        screen.Fixture.Form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&screen.Fixture.Form));
        QVERIFY(screen.Query()->OpenData());
        messages_->Answer(false);
        // A right click in the rows area asks the restore question; answered no, nothing else
        // happens.
        QTest::mouseClick(screen.Grid->viewport(), Qt::RightButton, {}, QPoint(60, 10));
        QCOMPARE(messages_->Messages(), QStringList{"ask: 是否恢复默认显示设置"});

        // A grid that keeps no layout asks nothing.
        messages_->Clear();
        // Without a FormName the grid has no layout to restore, and a right click asks nothing.
        screen.Grid->FormName.clear();
        QTest::mouseClick(screen.Grid->viewport(), Qt::RightButton, {}, QPoint(60, 10));
        QVERIFY(messages_->Messages().isEmpty());
    }

    void widthConversion_data()
    {
        QTest::addColumn<int>("pixels");
        QTest::addColumn<int>("chars");
        // Pixels to characters: 10 gives 1, 11 gives 2, 100 gives 14 and 150 gives 21; turning a
        // character count into pixels and back gives the same count.
        QTest::newRow("10 pixels") << 10 << 1;
        QTest::newRow("11 pixels") << 11 << 2;
        QTest::newRow("100 pixels") << 100 << 14;
        QTest::newRow("150 pixels") << 150 << 21;
    }

    void widthConversion()
    {
        QFETCH(int, pixels);
        QFETCH(int, chars);
        QCOMPARE(TFieldDisplay::CharsFromPixels(pixels), chars);
        QCOMPARE(TFieldDisplay::CharsFromPixels(TFieldDisplay::PixelsFromChars(chars)), chars);
    }

    // ------------------------------------------------------------ ledger cells

    // Cells of 11 pixels: as many cells as the amount's digits or the rule
    // asks, as far as they fit; an amount whose digits do not all fit is
    // shown whole as text, never with digits dropped.
    void ledgerLayout_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<int>("ledgerDigits");
        QTest::addColumn<int>("columnWidth");
        QTest::addColumn<QStringList>("cells"); // cell 1 (fen) first; the text when the digits do not fit
        QTest::addColumn<bool>("red");

        const QString none;
        // −12.5 has the digits 1250, shown fen first in cells 1 to 4; the rule asks for 9 cells
        // and 150 pixels hold 13, so 9 cells are used with the rest blank; a negative amount is
        // red.
        QTest::newRow("negative") << QVariant(-12.5) << 9 << 150
                                  << QStringList{"0", "5", "2", "1", none, none, none, none, none} << true;
        // Zero still fills fen, jiao and yuan, while a null fills no cell.
        QTest::newRow("zero") << QVariant(0.0) << 9 << 150
                              << QStringList{"0", "0", "0", none, none, none, none, none, none} << false;
        QTest::newRow("null") << QVariant() << 9 << 150 << QStringList(9, none) << false;
        // 54 pixels hold 4 cells of 11, fewer than the 9 asked for, and 1.5 needs only 3 of them.
        QTest::newRow("fewer cells fit than the rule asks") << QVariant(1.5) << 9 << 54
                                                            << QStringList{"0", "5", "1", none} << false;
        // 123456789.12 has 11 digits but 88 pixels hold 8 cells, so it is shown as grouped text.
        QTest::newRow("more digits than fit") << QVariant(123456789.12) << 9 << 88
                                              << QStringList{"123,456,789.12"} << false;
        // 2,082,327,700.00 has 12 digits: 131 pixels hold 11 cells, one short, so it is text, red
        // for the minus; 132 pixels hold 12, and every digit gets a cell.
        QTest::newRow("one digit too many") << QVariant(-2082327700.0) << 9 << 131
                                            << QStringList{"-2,082,327,700.00"} << true;
        QTest::newRow("every digit fits") << QVariant(2082327700.0) << 9 << 132
                                          << QStringList{"0", "0", "0", "0", "7", "7", "2", "3", "2", "8", "0", "2"}
                                          << false;
        // 1234567.5 has 9 digits, more than the 5 ledger digits, so 9 cells are used.
        QTest::newRow("more digits than ledger digits") << QVariant(1234567.5) << 5 << 150
                                                        << QStringList{"0", "5", "7", "6", "5", "4", "3", "2", "1"} << false;
        // 0.005 rounds up to one fen in a rule of 3 cells; 42 as an integer gives 4200, which
        // fills just its 4 digits with 0 ledger digits; text with thousands separators is read as
        // a number.
        QTest::newRow("rounded to fen") << QVariant(0.005) << 3 << 150 << QStringList{"1", "0", "0"} << false;
        QTest::newRow("integer") << QVariant(qlonglong(42)) << 0 << 150 << QStringList{"0", "0", "2", "4"} << false;
        QTest::newRow("number stored as text") << QVariant("1,234.5") << 0 << 150
                                               << QStringList{"0", "5", "4", "3", "2", "1"} << false;
    }

    void ledgerLayout()
    {
        QFETCH(QVariant, value);
        QFETCH(int, ledgerDigits);
        QFETCH(int, columnWidth);
        QFETCH(QStringList, cells);
        QFETCH(bool, red);
        // AmountText turns the value into its digits, and Layout splits them into cells for the
        // given column width and 11-pixel cells.
        const TLedgerLayout layout =
            TLedgerCells::Layout(TLedgerCells::AmountText(value), ledgerDigits, columnWidth, 11);
        QStringList shown;
        // The result is either the whole text, when the digits do not fit, or each cell's digit,
        // fen first.
        if (!layout.Fits)
            shown << layout.PlainText();
        for (int cell = 1; layout.Fits && cell <= layout.Cells; ++cell)
            shown << layout.DigitOfCell(cell);
        QCOMPARE(shown, cells);
        QCOMPARE(layout.Red, red);
    }

    // A ledger column takes the width its largest amount needs, in the rows
    // and in the footer, so that amounts of 100,000,000.00 and more keep
    // every digit; the width the grid gives is not taken for the operator's.
    // Narrowed by the operator, the column shows the amounts as text.
    void ledgerColumnsShowEveryDigit_data()
    {
        QTest::addColumn<QList<double>>("amounts");
        QTest::addColumn<QString>("largest"); // the text of the largest amount, rows and footer
        // 151,388,220 + 1,930,939,480 = 2,082,327,700 makes the footer the largest amount. In the
        // second set the amounts nearly cancel (total −9.5), so a row is the largest. Small
        // amounts fit within the 16-character rule width.
        QTest::newRow("footer the largest") << QList<double>{151388220.0, 1930939480.0} << "2,082,327,700.00";
        QTest::newRow("row the largest") << QList<double>{-98765432109.5, 98765432100.0} << "-98,765,432,109.50";
        QTest::newRow("small amounts") << QList<double>{12.5, 30.0} << "42.50";
    }
    void ledgerColumnsShowEveryDigit()
    {
        QFETCH(QList<double>, amounts);
        QFETCH(QString, largest);
        for (int i = 0; i < amounts.size(); ++i)
            InsertTask(QString("T%1").arg(i), "甲", 1.0, 1.0, amounts[i]);
        TGridScreen screen;
        QVERIFY(screen.Query()->OpenData());
        const int column = screen.Column("WORK_MONEY");
        const QFontMetrics metrics = screen.Grid->fontMetrics();
        const int cellWidth = TLedgerCells::CellWidth(metrics);
        const auto layoutOf = [&](const QString& amountText) {
            // Lays out an amount with 9 ledger digits, at the column's width less one pixel and
            // the font's cell width.
            return TLedgerCells::Layout(amountText, 9, screen.Grid->columnWidth(column) - 1, cellWidth);
        };
        // FooterAmountText turns the footer text into digits; the largest amount's text must be
        // among those laid out, and every row as well as the footer, row −1, must fit.
        QStringList texts{layoutOf(TLedgerCells::FooterAmountText(screen.Footer("WORK_MONEY").Text)).PlainText()};
        for (int row = 0; row < screen.Query()->RecordCount(); ++row)
            texts << layoutOf(TLedgerCells::AmountText(screen.Query()->Model()->Value(row, column))).PlainText();
        QVERIFY(texts.contains(largest));
        for (int row = -1; row < screen.Query()->RecordCount(); ++row) {
            const QString amount = row < 0 ? TLedgerCells::FooterAmountText(screen.Footer("WORK_MONEY").Text)
                                           : TLedgerCells::AmountText(screen.Query()->Model()->Value(row, column));
            QVERIFY2(layoutOf(amount).Fits, qPrintable(layoutOf(amount).PlainText()));
        }
        // The column is the wider of the rule's 16 characters and the cells the largest amount's
        // digits need.
        QCOMPARE(screen.Grid->columnWidth(column),
                 qMax(TFieldDisplay::PixelsFromChars(16),
                      TLedgerCells::ColumnWidthFor(TLedgerCells::DigitCount(TLedgerCells::AmountText(
                                                       MoneyToNumber(largest))),
                                                   metrics)));

        // A larger amount saved while the grid records the operator's widths.
        QFocusEvent focusIn(QEvent::FocusIn, Qt::MouseFocusReason);
        // With the focus in, width changes would be recorded. Saving 12,345,678,901,234.50 widens
        // the column until its 16 digits fit, but that widening is not recorded as the operator's
        // width.
        QApplication::sendEvent(screen.Grid, &focusIn);
        QVERIFY(screen.Query()->EditRecord());
        screen.Query()->SetFieldValue("WORK_MONEY", 12345678901234.5);
        QVERIFY(screen.Query()->SaveRecord());
        QVERIFY(layoutOf(TLedgerCells::AmountText(12345678901234.5)).Fits);
        QCOMPARE(screen.Grid->RecordedWidth("WORK_MONEY"), -1);

        // The operator's drag to 40 pixels is kept, and the largest amount then shows as plain
        // text.
        screen.Drag("WORK_MONEY", 40);
        QCOMPARE(layoutOf(TLedgerCells::AmountText(MoneyToNumber(largest))).Fits, false);
        QCOMPARE(layoutOf(TLedgerCells::AmountText(MoneyToNumber(largest))).PlainText(), largest);
    }

    void footerAmountText_data()
    {
        QTest::addColumn<QString>("footer");
        QTest::addColumn<QString>("digits");
        // The sign is kept, the currency mark and separators are dropped and two decimals are
        // always given: 1,234.50 gives 123450, 69.5 gives 6950, −5 gives −500, and a text with no
        // number gives 000.
        QTest::newRow("money with sign") << "￥1,234.50" << "123450";
        QTest::newRow("plain sum") << "69.5" << "6950";
        QTest::newRow("negative") << "-5" << "-500";
        QTest::newRow("no number") << "合计" << "000";
    }

    void footerAmountText()
    {
        QFETCH(QString, footer);
        QFETCH(QString, digits);
        QCOMPARE(TLedgerCells::FooterAmountText(footer), digits);
    }

    void ledgerLineColours_data()
    {
        QTest::addColumn<int>("cell");
        QTest::addColumn<QColor>("colour");
        const QColor green(0, 128, 0);
        const QColor grey(Qt::gray);
        // Line colours by cell, fen first: green for cell 1 and for every third cell from 6 to 18,
        // red for cell 3 (yuan), and the grey passed in everywhere else, including cell 21.
        QTest::newRow("fen") << 1 << green;
        QTest::newRow("jiao") << 2 << grey;
        QTest::newRow("yuan") << 3 << QColor(Qt::red);
        QTest::newRow("hundreds") << 5 << grey;
        for (int cell : {6, 9, 12, 15, 18})
            QTest::newRow(qPrintable(QString("thousands %1").arg(cell))) << cell << green;
        QTest::newRow("between groups") << 7 << grey;
        QTest::newRow("beyond the groups") << 21 << grey;
    }

    void ledgerLineColours()
    {
        QFETCH(int, cell);
        QFETCH(QColor, colour);
        QCOMPARE(TLedgerCells::LineColor(cell, Qt::gray), colour);
    }

    // ------------------------------------------------------------ drawing

    void ledgerCellsAreDrawn()
    {
        // Row 1 holds −30.5, drawn with red digits; row 2 holds 45.0, drawn without red.
        InsertTask("T1", "北京市朝阳区", 10.5, 1.25, 100.0);
        InsertTask("T2", "上海", 20.25, 2.5, -30.5);
        InsertTask("T3", "广州", -3.0, QVariant(), 45.0);
        TGridScreen screen;
        screen.Fixture.Form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&screen.Fixture.Form));
        QVERIFY(screen.Query()->OpenData());
        QCoreApplication::processEvents();
        const QImage image = screen.Grid->grab().toImage();
        if (!qEnvironmentVariableIsEmpty("VEKORA_GRID_PNG"))
            image.save(qEnvironmentVariable("VEKORA_GRID_PNG"));

        const int column = screen.Column("WORK_MONEY");
        const QPoint origin = screen.Grid->viewport()->geometry().topLeft();
        const int cellWidth = TLedgerCells::CellWidth(screen.Grid->fontMetrics());
        // The fen line lies two pixels inside the column's right edge; the red yuan line lies two
        // cells to its left.
        const int right = origin.x() + screen.Grid->columnViewportPosition(column) + screen.Grid->columnWidth(column) - 2;
        // Red digits other than the red line between yuan and jiao.
        auto redDigits = [&](int row) {
            const QRect cell = screen.Grid->visualRect(screen.Grid->model()->index(row, column)).translated(origin);
            int count = 0;
            for (int x = cell.left(); x <= cell.right(); ++x) {
                // That red column line is skipped, so only red digits are counted.
                if (x == right - 2 * cellWidth)
                    continue;
                for (int y = cell.top() + 2; y < cell.bottom() - 1; ++y)
                    count += IsReddish(image.pixel(x, y)) ? 1 : 0;
            }
            return count;
        };
        QVERIFY(redDigits(1) > 0);
        QCOMPARE(redDigits(2), 0);

        // The lines go on below the last record.
        const int below = origin.y() + screen.Grid->rowViewportPosition(2) + screen.Grid->rowHeight(2) + 10;
        // 10 pixels below the last row, still inside the rows area, the green fen line and the red
        // yuan line are still drawn.
        QVERIFY(below < origin.y() + screen.Grid->viewport()->height());
        QCOMPARE(QColor(image.pixel(right, below)), QColor(0, 128, 0));
        QCOMPARE(QColor(image.pixel(right - 2 * cellWidth, below)), QColor(Qt::red));
    }

    void cellAttributesColourTheCells()
    {
        InsertThreeTasks();
        TGridScreen screen;
        screen.Fixture.Form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&screen.Fixture.Form));
        QVERIFY(screen.Query()->OpenData());
        QStringList asked;
        const QColor marked(255, 0, 255);
        // The hook is called for each drawn cell with its field and row, and row 2 gets a magenta
        // background.
        screen.Grid->OnApplyCellAttr = [&](const QString& field, QStyleOptionViewItem& cell, int row) {
            asked << field + "/" + QString::number(row);
            if (row == 2)
                cell.backgroundBrush = marked;
        };
        const QImage image = screen.Grid->grab().toImage();
        QVERIFY(asked.contains("WORK_PLACE/0"));
        QVERIFY(asked.contains("WORK_MONEY/2"));
        QVERIFY(!asked.contains("NOTE/0")); // hidden columns are not drawn
        const QPoint origin = screen.Grid->viewport()->geometry().topLeft();
        const QRect marked2 =
            screen.Grid->visualRect(screen.Grid->model()->index(2, screen.Column("WORK_START_DATE"))).translated(origin);
        const QRect plain1 =
            screen.Grid->visualRect(screen.Grid->model()->index(1, screen.Column("WORK_START_DATE"))).translated(origin);
        // Row 2's date cell is magenta at its centre and row 1's is not; row 2's ledger cell takes
        // the background too, checked at a corner away from its digits and lines.
        QCOMPARE(QColor(image.pixel(marked2.center())), marked);
        QVERIFY(QColor(image.pixel(plain1.center())) != marked);
        const QRect ledger2 =
            screen.Grid->visualRect(screen.Grid->model()->index(2, screen.Column("WORK_MONEY"))).translated(origin);
        QCOMPARE(QColor(image.pixel(ledger2.left() + 1, ledger2.top() + 1)), marked);
    }
};

// QTEST_MAIN creates the application and runs every private slot as a test function, with init and
// cleanup around each one.
QTEST_MAIN(TestQXNDBGrid)
#include "tst_qxndbgrid.moc"
