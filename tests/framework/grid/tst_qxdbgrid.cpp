/*
 * Tests the older grid, TQXDBGrid, on a memo table that init creates for every test with two rows.
 * M1 has a two-line memo and a 4x4 red PNG, and M2 has a one-line memo and no picture. TListScreen
 * places the grid on a fixture window and hands the same field rules to grid and query. The tests
 * then open the query and check column setup, memo shortening, the memo window, picture drawing
 * and locking during an edit. cleanup fails any test that showed an operator message and lists the
 * texts.
 */
#include "DataControl.h"
#include "FieldDisplay.h"
#include "GridCellDelegate.h"
#include "MemoFieldWindow.h"
#include "MessageRecorder.h"
#include "QXDBGrid.h"
#include "QXQuery.h"
#include "QueryFixture.h"
#include "WindowQueryFixture.h"
#include "QueryShortcuts.h"
#include "TestInstallation.h"

#include <QBuffer>
#include <QImage>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTest>
#include <memory>

namespace {

const QString MemoTable = "QX_TEST_MEMO_TABLE";

// A table with a memo and a picture, as the vehicle archive's lists have.
void CreateMemoTable()
{
    // MEMO_EXTRA gets no rule in TListScreen, so columnsFollowTheRules can check that a field
    // without a rule stays hidden.
    TDatabaseEngine::Run(MainDatabaseName, "CREATE TABLE " + MemoTable
                                               + " (MEMO_ID VARCHAR(10) NOT NULL, MEMO_NAME VARCHAR(40), MEMO_NOTE TEXT,"
                                                 " MEMO_PICTURE BLOB, MEMO_EXTRA VARCHAR(10), PRIMARY KEY (MEMO_ID))");
}

// Encodes a 4x4 red image as PNG; clickingAPictureShowsIt compares that size and
// picturesAreDrawnStretched that colour.
QByteArray RedPicture()
{
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

void InsertMemo(const QString& id, const QString& note, const QByteArray& picture = {})
{
    // An empty picture is bound as an invalid QVariant, for a row without a picture.
    TDatabaseEngine::Run(MainDatabaseName,
                         "INSERT INTO " + MemoTable + "(MEMO_ID,MEMO_NAME,MEMO_NOTE,MEMO_PICTURE) VALUES(:ID,:NAME,:NOTE,:PICTURE)",
                         {{"ID", id}, {"NAME", "名称" + id}, {"NOTE", note}, {"PICTURE", picture.isEmpty() ? QVariant() : QVariant(picture)}});
}

// Every rule has data type C. A width of 0 asks for the grid's default, and -1 is treated by the
// grid's tag, as columnsFollowTheRules_data lists.
TFieldsData Rule(const QString& field, const QString& caption, int width = 0, bool shown = true)
{
    TFieldsData rule;
    rule.FieldName = field;
    rule.Caption = caption;
    rule.DataType = "C";
    rule.Width = width;
    rule.Shown = shown;
    return rule;
}

// A list screen over the memo table with the older grid.
struct TListScreen
{
    // The tag is set before the rules are handed over; the Tag 100 row of columnsFollowTheRules
    // expects a -1 width to come out as 200.
    explicit TListScreen(TFieldsData nameRule = Rule("MEMO_NAME", "名称"), int tag = 0)
        : Fixture(MemoTable, "MEMO_ID"),
          Rules{Rule("MEMO_ID", "编号", 80), nameRule, Rule("MEMO_NOTE", "备注", 160), Rule("MEMO_PICTURE", "图片", 60)}
    {
        Fixture.Form.resize(700, 300);
        Grid = new TQXDBGrid(&Fixture.Form);
        Grid->setGeometry(0, 0, 700, 300);
        SetTag(Grid, tag);
        Grid->SetFieldRules(&Rules);
        Fixture.Query->SetFieldRules(Rules);
        Grid->SetQuery(Fixture.Query);
    }

    TQXQuery* Query() const { return Fixture.Query; }
    int Column(const QString& field) const { return Fixture.Query->Model()->FieldIndex(field); }
    void Click(int row, const QString& field)
    {
        // The click lands at the centre of the cell's rectangle in viewport coordinates; tests
        // call Show first so the viewport is visible.
        const QModelIndex cell = Grid->model()->index(row, Column(field));
        QTest::mouseClick(Grid->viewport(), Qt::LeftButton, {}, Grid->visualRect(cell).center());
    }
    bool Show()
    {
        Fixture.Form.show();
        return QTest::qWaitForWindowExposed(&Fixture.Form);
    }

    TWindowQueryFixture Fixture;
    TFieldsDataArray Rules;
    TQXDBGrid* Grid;
};

} // namespace

class TestQXDBGrid : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TTestInstallation> installation_;
    std::unique_ptr<TMessageRecorder> messages_;

private Q_SLOTS:
    void init()
    {
        installation_ = std::make_unique<TTestInstallation>();
        messages_ = std::make_unique<TMessageRecorder>();
        CreateMemoTable();
        InsertMemo("M1", "第一行\n第二行", RedPicture());
        InsertMemo("M2", "另一条备注");
    }

    void cleanup()
    {
        QVERIFY2(messages_->Messages().isEmpty(), qPrintable(messages_->Messages().join("; ")));
        messages_.reset();
        installation_.reset();
    }

    void columnsFollowTheRules_data()
    {
        QTest::addColumn<int>("ruleWidth");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<int>("tag");
        QTest::addColumn<bool>("hidden");
        QTest::addColumn<int>("width");

        // Width 0, and -1 on a grid without Tag 100, give 16 characters converted to pixels; a
        // hidden column reports width 0.
        const int defaultWidth = TFieldDisplay::PixelsFromChars(16);
        QTest::newRow("width in pixels") << 150 << true << 0 << false << 150;
        QTest::newRow("default width") << 0 << true << 0 << false << defaultWidth;
        QTest::newRow("-1 on an ordinary grid") << -1 << true << 0 << false << defaultWidth;
        QTest::newRow("-1 on a grid with Tag 100") << -1 << true << 100 << false << 200;
        QTest::newRow("not shown") << 150 << false << 0 << true << 0;
    }

    void columnsFollowTheRules()
    {
        QFETCH(int, ruleWidth);
        QFETCH(bool, shown);
        QFETCH(int, tag);
        QFETCH(bool, hidden);
        QFETCH(int, width);
        TListScreen screen(Rule("MEMO_NAME", "名称", ruleWidth, shown), tag);
        QVERIFY(screen.Query()->OpenData());
        const int column = screen.Column("MEMO_NAME");
        QCOMPARE(screen.Grid->model()->headerData(column, Qt::Horizontal).toString(), QString("名称"));
        QCOMPARE(screen.Grid->isColumnHidden(column), hidden);
        QCOMPARE(screen.Grid->columnWidth(column), width);
        // A field without a rule has no column to show.
        QVERIFY(screen.Grid->isColumnHidden(screen.Column("MEMO_EXTRA")));
        // Setting the query on the grid also links the grid back into the query's DBGride.
        QCOMPARE(screen.Query()->DBGride, static_cast<TLinkedGrid*>(screen.Grid));
    }

    void memoTextIsCutToFit_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("room"); // the text whose width the cell has
        QTest::addColumn<QString>("shown");

        // The pixel width of room becomes the cell width. Text that fits is kept; otherwise a
        // prefix followed by "..." that fits is shown, as in 备注... for the cut row. At width 0 no
        // prefix fits and only "..." remains.
        QTest::newRow("fits") << "备注内容" << "备注内容" << "备注内容";
        QTest::newRow("cut") << "备注内容很长很长" << "备注..." << "备注...";
        QTest::newRow("nothing fits") << "备注内容" << "" << "...";
    }

    void memoTextIsCutToFit()
    {
        QFETCH(QString, text);
        QFETCH(QString, room);
        QFETCH(QString, shown);
        const QFontMetrics metrics(QApplication::font());
        QCOMPARE(TGridCellDelegate::CutToFit(text, metrics, metrics.horizontalAdvance(room)), shown);
    }

    void memoShowsOnOneLine_data()
    {
        QTest::addColumn<QString>("memo");
        QTest::addColumn<QString>("line");
        // Each line break, whether \n, \r\n or a Unicode line separator, becomes one space, so a
        // trailing break leaves a trailing space.
        QTest::newRow("one line") << "备注" << "备注";
        QTest::newRow("unix line breaks") << "第一行\n第二行\n" << "第一行 第二行 ";
        QTest::newRow("windows line breaks") << "第一行\r\n第二行" << "第一行 第二行";
        QTest::newRow("line separator") << QString("甲") + QChar(QChar::LineSeparator) + "乙" << "甲 乙";
    }

    void memoShowsOnOneLine()
    {
        QFETCH(QString, memo);
        QFETCH(QString, line);
        QCOMPARE(TGridCellDelegate::MemoLine(memo), line);
    }

    void clickingAMemoShowsItInTheMemoWindow()
    {
        TListScreen screen;
        QVERIFY(screen.Show());
        QVERIFY(screen.Query()->OpenData());
        // A click on an ordinary column opens no memo window.
        screen.Click(0, "MEMO_ID");
        QVERIFY(!screen.Grid->MemoWindow());

        // Clicking row 1's memo both moves the current record to 1 and opens the window,
        // read-only, with that row's note.
        screen.Click(1, "MEMO_NOTE");
        TMemoFieldWindow* window = screen.Grid->MemoWindow();
        QVERIFY(window);
        QVERIFY(window->isVisible());
        QCOMPARE(window->windowTitle(), QString("Memofield"));
        QVERIFY(window->windowFlags() & Qt::WindowStaysOnTopHint);
        QCOMPARE(screen.Query()->RecNo(), 1);
        QCOMPARE(window->Memo()->toPlainText(), QString("另一条备注"));
        QVERIFY(window->Memo()->isReadOnly());

        // The window follows the current record.
        screen.Query()->MoveTo(0);
        QCOMPARE(window->Memo()->toPlainText(), QString("第一行\n第二行"));

        screen.Query()->CloseData();
        QVERIFY(!window->isVisible());
    }

    void editedMemoGoesIntoTheRecord_data()
    {
        QTest::addColumn<bool>("memoEditable");
        QTest::addColumn<bool>("edit");
        QTest::addColumn<QString>("stored");
        // The edited text is stored only when MemoEditable is set and the query is editing; in the
        // other two rows M1 keeps its two-line note.
        QTest::newRow("while editing") << true << true << "改过的备注";
        QTest::newRow("while browsing") << true << false << "第一行\n第二行";
        QTest::newRow("memo not editable") << false << true << "第一行\n第二行";
    }

    void editedMemoGoesIntoTheRecord()
    {
        QFETCH(bool, memoEditable);
        QFETCH(bool, edit);
        QFETCH(QString, stored);
        TListScreen screen;
        SetTag(screen.Grid, 1); // usable during the edit
        screen.Grid->MemoEditable = memoEditable;
        QVERIFY(screen.Show());
        QVERIFY(screen.Query()->OpenData());
        screen.Click(0, "MEMO_NOTE");
        TMemoFieldWindow* window = screen.Grid->MemoWindow();
        QVERIFY(window);
        if (edit)
            QVERIFY(screen.Query()->EditRecord());
        // The memo is writable only with both MemoEditable and an edit in progress; typing into a
        // read-only memo changes nothing.
        QCOMPARE(window->Memo()->isReadOnly(), !(memoEditable && edit));
        window->Memo()->selectAll();
        QTest::keyClick(window->Memo(), Qt::Key_Delete);
        // Each character is sent as a key press that carries only its text and no key code.
        for (const QChar c : QString("改过的备注")) {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(window->Memo(), &press);
        }
        if (edit)
            QVERIFY(screen.Query()->SaveRecord());
        QCOMPARE(screen.Query()->FieldText("MEMO_NOTE"), stored);
        // Both the query's field and the table row are checked, so the typed memo reached the
        // database through SaveRecord.
        QCOMPARE(QueryString(MainDatabaseName, "SELECT MEMO_NOTE FROM " + MemoTable + " WHERE MEMO_ID = 'M1'"), stored);
    }

    void clickingAPictureShowsIt()
    {
        TListScreen screen;
        QVERIFY(screen.Show());
        QVERIFY(screen.Query()->OpenData());
        screen.Click(0, "MEMO_PICTURE");
        TMemoFieldWindow* window = screen.Grid->MemoWindow();
        QVERIFY(window);
        // A picture cell switches the window to picture mode, showing the stored image at its 4x4
        // size.
        QVERIFY(window->ShowsPicture());
        QCOMPARE(window->Picture()->pixmap().size(), QSize(4, 4));

        // The same window shows a memo clicked afterwards.
        screen.Click(0, "MEMO_NOTE");
        // A later memo click reuses the same window and switches it back to text.
        QCOMPARE(screen.Grid->MemoWindow(), window);
        QVERIFY(!window->ShowsPicture());
    }

    void picturesAreDrawnStretched()
    {
        TListScreen screen;
        QVERIFY(screen.Show());
        QVERIFY(screen.Query()->OpenData());
        screen.Query()->MoveTo(1); // the picture's row is not selected
        QCoreApplication::processEvents();
        // The grab can be saved to a file named by an environment variable, for inspection.
        const QImage image = screen.Grid->grab().toImage();
        if (!qEnvironmentVariableIsEmpty("VEKORA_GRID_PNG"))
            image.save(qEnvironmentVariable("VEKORA_GRID_PNG"));
        // The grab includes the grid's frame, so the cell rectangle, given in viewport
        // coordinates, is shifted by the viewport's offset.
        const QPoint origin = screen.Grid->viewport()->geometry().topLeft();
        const QRect cell = screen.Grid->visualRect(screen.Grid->model()->index(0, screen.Column("MEMO_PICTURE")));
        const QRect drawn = cell.translated(origin);
        // Red one pixel inside both opposite corners shows the 4x4 picture is stretched over the
        // whole cell.
        QCOMPARE(QColor(image.pixel(drawn.topLeft() + QPoint(1, 1))), QColor(Qt::red));
        QCOMPARE(QColor(image.pixel(drawn.bottomRight() - QPoint(1, 1))), QColor(Qt::red));
    }

    void gridIsLockedWhileEditing()
    {
        TListScreen screen;
        QVERIFY(screen.Query()->OpenData());
        QVERIFY(screen.Query()->EditRecord());
        QVERIFY(!screen.Grid->isEnabled());
        screen.Query()->CancelRecord();
        QVERIFY(screen.Grid->isEnabled());
    }
};

QTEST_MAIN(TestQXDBGrid)
#include "tst_qxdbgrid.moc"
