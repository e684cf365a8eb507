/*
 * Qt Test suite that drives the category-tree edit screens through keys and buttons, then checks
 * the tree, the query state, the recorded message texts and rows in the database tables. Before
 * each test function, init builds a new TScreenFixture. The fixture opens screens by caption,
 * records message boxes and answers dialogs for the test. The helpers in the anonymous namespace
 * forward to its static helpers. Tests either build categories with AddCategory or insert rows by
 * SQL before opening a screen. TTreePrintList, which lays out the printed list, is also tested
 * directly, without a form.
 */
#include "CarTypeForm.h"
#include "CarWorkTypeForm.h"
#include "TreePrintList.h"
#include "QXDBEdit.h"
#include "QXQuery.h"
#include "QXTreeView.h"
#include "PrevForm.h"
#include "RepairTypeForm.h"
#include "Report.h"
#include "ScreenFixture.h"
#include "SelectReportForm.h"
#include "Session.h"
#include "TestKeys.h"

#include <QDir>
#include <QTest>
#include <QPushButton>
#include <QToolButton>
#include <memory>

namespace {

// This and the next three wrappers only forward to TScreenFixture, so the tests read shorter. Node
// passes `expand` through, and the placeholder tests pass false so that a node with children stays
// collapsed.
int Count(const QString& sql, const TParams& params = {})
{
    return TScreenFixture::Count(sql, params);
}

QStringList Captions(const QTreeWidgetItem* node)
{
    return TScreenFixture::Captions(node);
}

QTreeWidgetItem* Node(TCategoryTreeForm* form, const QStringList& path, bool expand = true)
{
    return TScreenFixture::Node(form->QXTreeView, path, expand);
}

void Select(TCategoryTreeForm* form, QTreeWidgetItem* node)
{
    TScreenFixture::Select(form->QXTreeView, node);
}

// F5, the name typed, Enter to the next fields, F8: the keyboard only.
void AddCategory(TCategoryTreeForm* form, const QString& name, const QString& note = {})
{
    QTest::keyClick(form, Qt::Key_F5);
    TypeText(form->NameEdit, name);
    QTest::keyClick(form->NameEdit, Qt::Key_Return);
    // The note is typed only when one is given. Return from NameEdit has already moved the focus
    // to NoteEdit, as enterGoesRoundTheFields checks, so an empty note is just left blank before
    // F8 saves.
    if (!note.isEmpty())
        TypeText(form->NoteEdit, note);
    QTest::keyClick(form, Qt::Key_F8);
}

// Answers the print choice with option `index` and 确定.
void ChooseReport(QDialog& dialog, int index)
{
    // dynamic_cast to a reference throws std::bad_cast if the dialog that opened is not a
    // TSelectReportForm. A wrong dialog therefore fails the test instead of being clicked.
    auto& choose = dynamic_cast<TSelectReportForm&>(dialog);
    choose.SetItemIndex(index);
    choose.button_ok->click();
}

} // namespace

class TestCategoryTreeForm : public QObject
{
    Q_OBJECT

private:
    // Created in init and reset in cleanup, which Qt Test runs around every test function. The
    // exact row counts the tests expect assume that each test starts from empty category tables.
    std::unique_ptr<TScreenFixture> fixture_;

    // Three captions are opened this way: car types, work types and repair types, and all three
    // are used as TCategoryTreeForm.
    TCategoryTreeForm* Open(const QString& caption) { return fixture_->Open<TCategoryTreeForm>(caption); }
    TCategoryTreeForm* OpenCarTypes() { return Open("车辆类别资料录入编辑"); }
    void ChooseReportOption(int index)
    {
        // Set before F11 is pressed, so the print choice is answered when that dialog opens. Index
        // 0 picks the numbered names and 1 the number column, as printThroughThePreview_data
        // shows.
        fixture_->DriveDialogs([index](QDialog& dialog) { ChooseReport(dialog, index); });
    }

private Q_SLOTS:
    void init() { fixture_ = std::make_unique<TScreenFixture>(); }
    void cleanup() { fixture_.reset(); }

    // Builds five categories on three levels by keyboard alone, checks their positions and ids in
    // the table, then closes and reopens the screen to see the tree rebuilt from the stored rows.
    void threeLevelTreeByKeyboardSurvivesReopening()
    {
        TMessageRecorder& messages = fixture_->Messages;
        TCategoryTreeForm* form = OpenCarTypes();
        QVERIFY(form);
        QCOMPARE(form->windowTitle(), QString("车辆类别资料录入编辑窗口"));
        QCOMPARE(form->QXTreeView->Root()->text(0), QString("车辆类别"));
        QVERIFY(form->Query->IsEmpty()); // the root shows an empty panel

        AddCategory(form, "货车", "载货");
        AddCategory(form, "客车");
        QCOMPARE(Captions(form->QXTreeView->Root()), QStringList({"货车", "客车"}));
        QVERIFY(form->Query->IsEmpty()); // back on the root after saving
        Select(form, Node(form, {"货车"}));
        QCOMPARE(form->NameEdit->text(), QString("货车"));
        AddCategory(form, "重型货车");
        AddCategory(form, "轻型货车");
        Select(form, Node(form, {"货车", "重型货车"}));
        AddCategory(form, "自卸车");
        QVERIFY(messages.Messages().isEmpty());

        // Five rows: 货车, 客车, 重型货车, 轻型货车 and 自卸车.
        QCOMPARE(Count("SELECT COUNT(*) FROM QX_CAR_TYPE_TABLE"), 5);
        // These queries compare the ORDER_ID value itself. 客车 was added second under the root,
        // whose id G001 is its PRIOR_ID. 轻型货车 was added second under 货车, and 自卸车 first under 重型货车,
        // so positions count from 1 within each parent.
        QCOMPARE(Count("SELECT ORDER_ID FROM QX_CAR_TYPE_TABLE WHERE CAR_TYPE_NAME = '客车' AND PRIOR_ID = 'G001'"), 2);
        QCOMPARE(Count("SELECT ORDER_ID FROM QX_CAR_TYPE_TABLE WHERE CAR_TYPE_NAME = '轻型货车'"), 2);
        QCOMPARE(Count("SELECT ORDER_ID FROM QX_CAR_TYPE_TABLE WHERE CAR_TYPE_NAME = '自卸车'"), 1);
        // Every saved id is 12 characters long, and all five differ.
        QCOMPARE(Count("SELECT COUNT(DISTINCT CAR_TYPE_ID) FROM QX_CAR_TYPE_TABLE WHERE LENGTH(CAR_TYPE_ID) = 12"), 5);
        // The creator and creation-date stamps, joined, are compared with fixed expected values.
        QCOMPARE(QueryString(MainDatabaseName, "SELECT CREATE_NAME || CREATE_DATE FROM QX_CAR_TYPE_TABLE LIMIT 1"),
                 QString("王经理2026-07-03"));

        form->close();
        TScreenFixture::Settle();
        form = OpenCarTypes();
        QCOMPARE(Captions(form->QXTreeView->Root()), QStringList({"货车", "客车"}));
        QCOMPARE(Captions(Node(form, {"货车"})), QStringList({"重型货车", "轻型货车"}));
        QCOMPARE(Captions(Node(form, {"货车", "重型货车"})), QStringList({"自卸车"}));
        // 客车 never got a child, so it reports zero children after reopening.
        QVERIFY(TQXTreeView::ChildNodeCount(Node(form, {"客车"})) == 0);
    }

    // After a save the tree has the focus again, so the arrow keys choose the
    // next category at once; the navigation buttons walk the tree too.
    void treeTakesTheFocusBackAndTheButtonsWalkIt()
    {
        TCategoryTreeForm* form = OpenCarTypes();
        QVERIFY(QTest::qWaitForWindowActive(form));
        AddCategory(form, "货车");
        // Right after the F8 save the tree holds the focus, so arrow keys act on it at once.
        QCOMPARE(form->focusWidget(), form->QXTreeView);
        AddCategory(form, "客车");
        for (QToolButton* button : {form->button_First, form->button_Prior, form->button_next, form->button_Last})
            QVERIFY(button->isVisibleTo(form));
        // Last selects 客车, and Prior steps back to 货车. First goes to the root itself, not to the
        // first category, so next then lands on 货车.
        form->button_Last->click();
        QCOMPARE(form->NameEdit->text(), QString("客车"));
        form->button_Prior->click();
        QCOMPARE(form->NameEdit->text(), QString("货车"));
        form->button_First->click();
        QCOMPARE(form->QXTreeView->currentItem(), form->QXTreeView->Root());
        form->button_next->click();
        QCOMPARE(form->NameEdit->text(), QString("货车"));
        QVERIFY(fixture_->Messages.Messages().isEmpty());
    }

    // Enter walks the fields and from the last goes round to the first,
    // never to the tool bar or the read-only stamps.
    void enterGoesRoundTheFields()
    {
        TCategoryTreeForm* form = OpenCarTypes();
        QVERIFY(QTest::qWaitForWindowActive(form));
        // F5 starts a new record with the focus in NameEdit. The three Returns then visit
        // NoteEdit, OrderEdit and NameEdit again.
        QTest::keyClick(form, Qt::Key_F5);
        QCOMPARE(form->focusWidget(), form->NameEdit);
        const QList<QWidget*> expected{form->NoteEdit, form->OrderEdit, form->NameEdit};
        for (QWidget* next : expected) {
            QTest::keyClick(form->focusWidget(), Qt::Key_Return);
            QCOMPARE(form->focusWidget(), next);
        }
        // F9 leaves the new record unsaved.
        QTest::keyClick(form, Qt::Key_F9);
    }

    void refusals()
    {
        // Each refusal is checked by its recorded text, and the messages are cleared between
        // steps, so Texts holds only the latest one.
        TMessageRecorder& messages = fixture_->Messages;
        TCategoryTreeForm* form = OpenCarTypes();
        // F6 on the root adds no message, which the single text after F7 proves. F7 on the root is
        // refused.
        QTest::keyClick(form, Qt::Key_F6); // the root: nothing
        QTest::keyClick(form, Qt::Key_F7);
        QCOMPARE(messages.Texts(), QStringList({"根节点不能删除"}));
        messages.Clear();

        // Builds a chain four levels deep. F5 under the fourth level is refused, and the query
        // stays in Browse rather than starting a record.
        AddCategory(form, "一级");
        Select(form, Node(form, {"一级"}));
        AddCategory(form, "二级");
        Select(form, Node(form, {"一级", "二级"}));
        AddCategory(form, "三级");
        Select(form, Node(form, {"一级", "二级", "三级"}));
        AddCategory(form, "四级");
        Select(form, Node(form, {"一级", "二级", "三级", "四级"}));
        QTest::keyClick(form, Qt::Key_F5);
        QCOMPARE(messages.Texts(), QStringList({"车辆类别只能有四级"}));
        QCOMPARE(form->Query->State(), TQXQuery::Browse);

        messages.Clear();
        Select(form, Node(form, {"一级", "二级", "三级"}));
        QTest::keyClick(form, Qt::Key_F7);
        // 三级 still has 四级 under it, so deleting it is refused.
        QCOMPARE(messages.Texts(), QStringList({"请先删除该车辆类别的下级车辆类别"}));

        messages.Clear();
        // A QX_CAR_TABLE row that points at 四级's id blocks its deletion. The row is deleted again
        // afterwards so that the next F7 can succeed.
        const QString used = QueryString(MainDatabaseName, "SELECT CAR_TYPE_ID FROM QX_CAR_TYPE_TABLE WHERE CAR_TYPE_NAME = '四级'");
        ExecSql(MainDatabaseName, "INSERT INTO QX_CAR_TABLE(CAR_TYPE_ID,CAR_RECORD_ID) VALUES(:T,'A1')", {{"T", used}});
        Select(form, Node(form, {"一级", "二级", "三级", "四级"}));
        QTest::keyClick(form, Qt::Key_F7);
        QCOMPARE(messages.Texts(), QStringList({"有该车辆类别的车辆资料，该车辆类别不能删除"}));
        ExecSql(MainDatabaseName, "DELETE FROM QX_CAR_TABLE");

        messages.Clear();
        // With the confirmation answered yes, the question is the only recorded text, and 四级
        // leaves both the tree and the table, so four rows become three.
        messages.Answer(true);
        QTest::keyClick(form, Qt::Key_F7);
        QCOMPARE(messages.Texts(), QStringList({"请确认是否删除"}));
        QVERIFY(!Node(form, {"一级", "二级", "三级", "四级"}));
        QCOMPARE(Count("SELECT COUNT(*) FROM QX_CAR_TYPE_TABLE"), 3);
        // With its only child gone, the category itself can go.
        Select(form, Node(form, {"一级", "二级", "三级"}));
        messages.Answer(true);
        QTest::keyClick(form, Qt::Key_F7);
        // Three rows become two, leaving 一级 and 二级.
        QCOMPARE(Count("SELECT COUNT(*) FROM QX_CAR_TYPE_TABLE"), 2);

        messages.Clear();
        // With no node selected, F5 is refused, because a new category needs a parent.
        form->QXTreeView->clearSelection();
        QTest::keyClick(form, Qt::Key_F5);
        QCOMPARE(messages.Texts(), QStringList({"必须选择一个节点"}));
    }

    void siblingPositionsAreUniqueWithinAParent()
    {
        TMessageRecorder& messages = fixture_->Messages;
        TCategoryTreeForm* form = OpenCarTypes();
        AddCategory(form, "甲");
        AddCategory(form, "乙");
        Select(form, Node(form, {"甲"}));
        AddCategory(form, "甲一");
        Select(form, Node(form, {"乙"}));
        // 乙 was added second and holds position 2, so typing 1 clashes with 甲. The refusal keeps
        // the query in Edit with the focus on OrderEdit for correction, and F9 then abandons the
        // edit.
        QTest::keyClick(form, Qt::Key_F6);
        form->OrderEdit->clear();
        TypeText(form->OrderEdit, "1");
        QTest::keyClick(form, Qt::Key_F8);
        QCOMPARE(messages.Texts(), QStringList({"序号重复"}));
        QCOMPARE(form->Query->State(), TQXQuery::Edit);
        QCOMPARE(form->focusWidget(), form->OrderEdit);
        QTest::keyClick(form, Qt::Key_F9);

        // The same position under another parent is accepted.
        Select(form, Node(form, {"甲", "甲一"}));
        // 甲一 is the only child of 甲, so position 2 is free there and the save returns to Browse.
        QTest::keyClick(form, Qt::Key_F6);
        form->OrderEdit->clear();
        TypeText(form->OrderEdit, "2");
        QTest::keyClick(form, Qt::Key_F8);
        QCOMPARE(form->Query->State(), TQXQuery::Browse);
        QCOMPARE(Count("SELECT ORDER_ID FROM QX_CAR_TYPE_TABLE WHERE CAR_TYPE_NAME = '甲一'"), 2);

        // Renaming shows at once in the tree.
        QTest::keyClick(form, Qt::Key_F6);
        form->NameEdit->clear();
        TypeText(form->NameEdit, "甲二");
        QTest::keyClick(form, Qt::Key_F8);
        QCOMPARE(Captions(Node(form, {"甲"})), QStringList({"甲二"}));

        // A sibling's name is refused; the same name under another parent is
        // not.
        messages.Clear();
        // 乙 already sits under the root, so adding it again is refused and the focus goes back to
        // NameEdit.
        Select(form, form->QXTreeView->Root());
        AddCategory(form, "乙");
        QCOMPARE(messages.Texts(), QStringList({"车辆类别重复"}));
        QCOMPARE(form->focusWidget(), form->NameEdit);
        QTest::keyClick(form, Qt::Key_F9);
        Select(form, Node(form, {"甲"}));
        AddCategory(form, "乙");
        // Texts still holds only the earlier refusal, so adding 乙 under 甲 raised no message. It
        // became 甲's second child, after 甲二.
        QCOMPARE(messages.Texts(), QStringList({"车辆类别重复"}));
        QCOMPARE(Captions(Node(form, {"甲"})), QStringList({"甲二", "乙"}));
    }

    void childOfAnUnexpandedNodeShowsWhenExpanded()
    {
        // The rows are inserted before the screen opens, so the tree is built from them with 甲
        // collapsed and marked by a placeholder.
        for (const auto& [id, name, prior, order] :
             QList<std::tuple<QString, QString, QString, int>>{{"T1", "甲", "G001", 1}, {"T2", "甲乙", "T1", 1}})
            ExecSql(MainDatabaseName,
                    "INSERT INTO QX_CAR_TYPE_TABLE(CAR_TYPE_ID,CAR_TYPE_NAME,PRIOR_ID,ORDER_ID) VALUES(:I,:N,:P,:O)",
                    {{"I", id}, {"N", name}, {"P", prior}, {"O", order}});
        TCategoryTreeForm* form = OpenCarTypes();
        QTreeWidgetItem* parent = Node(form, {"甲"}, false);
        QVERIFY(TQXTreeView::HasPlaceholder(parent));
        Select(form, parent);
        AddCategory(form, "甲丙");
        // A child saved under a collapsed node is not inserted into it. Expanding reads both
        // children from the table in position order.
        QVERIFY(TQXTreeView::HasPlaceholder(parent)); // not shown before the expansion
        parent->setExpanded(true);
        QCOMPARE(Captions(parent), QStringList({"甲乙", "甲丙"}));
    }

    void aCategoryNamedTempIsAnOrdinaryNode()
    {
        // A category whose name is temp loads like any other. It is collapsed with a placeholder,
        // shows its child on expansion, and fills the fields when selected.
        ExecSql(MainDatabaseName,
                "INSERT INTO QX_CAR_TYPE_TABLE(CAR_TYPE_ID,CAR_TYPE_NAME,PRIOR_ID,ORDER_ID) VALUES('T1','temp','G001',1),"
                "('T2','子','T1',1)");
        TCategoryTreeForm* form = OpenCarTypes();
        QTreeWidgetItem* temp = Node(form, {"temp"}, false);
        QVERIFY(temp);
        QVERIFY(TQXTreeView::HasPlaceholder(temp));
        temp->setExpanded(true);
        QCOMPARE(Captions(temp), QStringList({"子"}));
        Select(form, temp);
        QCOMPARE(form->NameEdit->text(), QString("temp"));
    }

    void twinScreensUseTheirOwnTableAndIds()
    {
        // The work-type screen has its own root caption and hides the print button.
        TCategoryTreeForm* work = Open("车辆工作任务类别录入编辑");
        QVERIFY(work);
        QCOMPARE(work->QXTreeView->Root()->text(0), QString("工作类别"));
        QVERIFY(!work->button_print->isVisibleTo(work));
        AddCategory(work, "运输");
        // Without a print button F11 still prints.
        ChooseReportOption(0);
        QTest::keyClick(work, Qt::Key_F11);
        // The handler is stopped once the print is done, so no later dialog is answered by it.
        fixture_->StopDrivingDialogs();
        auto* preview = work->findChild<TPrevForm*>();
        QVERIFY(preview);
        // A single sibling needs no padding, so the number reads "1." directly before the name.
        QCOMPARE(preview->MarginReport()->CellText(0, 0, 0), QString("1.运输"));
        preview->close();
        // The work-type id is compared with a fixed expected value, not only checked by length.
        QCOMPARE(QueryString(MainDatabaseName, "SELECT WORK_TYPE_ID FROM QX_WORK_TYPE_TABLE"), QString("A260703090000"));
        TCategoryTreeForm* repair = Open("车辆维修类别资料录入编辑");
        AddCategory(repair, "发动机");
        // The repair screen writes 12-character ids to its own table, and the car-type table stays
        // empty.
        QCOMPARE(Count("SELECT COUNT(*) FROM QX_REPAIR_TYPE_TABLE WHERE LENGTH(REPAIR_TYPE_ID) = 12"), 1);
        QCOMPARE(Count("SELECT COUNT(*) FROM QX_CAR_TYPE_TABLE"), 0);
    }

    void printLists()
    {
        // Twelve top-level categories, the first with two children.
        for (int i = 1; i <= 12; ++i)
            ExecSql(MainDatabaseName,
                    "INSERT INTO QX_CAR_TYPE_TABLE(CAR_TYPE_ID,CAR_TYPE_NAME,PRIOR_ID,ORDER_ID,NOTE) VALUES(:I,:N,'G001',:O,:R)",
                    {{"I", "T" + QString::number(i)}, {"N", "类别" + QString::number(i)}, {"O", i}, {"R", "备注" + QString::number(i)}});
        ExecSql(MainDatabaseName, "INSERT INTO QX_CAR_TYPE_TABLE(CAR_TYPE_ID,CAR_TYPE_NAME,PRIOR_ID,ORDER_ID) VALUES"
                                  "('S1','子一','T1',1),('S2','子二','T1',2),('S3','孙','S1',1)");
        // Build starts from the given id. From G001, which no inserted row has as its own id, it
        // lists all 15 rows. From T1 it begins with T1 itself, and from the childless S3 it holds
        // only S3.
        const TCategoryTree& tree = TCategoryTree::CarTypes();
        QList<TTreePrintLine> numbered = TTreePrintList::Build(tree.Table(), "G001", true);
        QCOMPARE(numbered.size(), 15);
        // Lines run depth first: 类别1, 子一, 孙, 子二, then 类别2, so 类别10 falls at index 12. Each level
        // indents by two spaces. Among 12 siblings, position 1 gets one space after "1." so that
        // its name lines up with "10.".
        QCOMPARE(numbered[0].Name, QString("1. 类别1"));
        QCOMPARE(numbered[0].Note, QString("备注1"));
        QCOMPARE(numbered[1].Name, QString("  1.子一"));
        QCOMPARE(numbered[2].Name, QString("    1.孙"));
        QCOMPARE(numbered[3].Name, QString("  2.子二"));
        QCOMPARE(numbered[12].Name, QString("10.类别10"));

        const QList<TTreePrintLine> plain = TTreePrintList::Build(tree.Table(), "T1", false);
        QStringList names;
        for (const TTreePrintLine& line : plain)
            names << line.Name;
        // Without numbering, the indentation stays but the number and its padding go.
        QCOMPARE(names, QStringList({"类别1", "  子一", "    孙", "  子二"}));
        QVERIFY(TTreePrintList::Build(tree.Table(), "S3", false).size() == 1);
    }

    void printThroughThePreview_data()
    {
        // Each row runs printThroughThePreview once, with a report choice and the expected first
        // column of the first three detail lines.
        QTest::addColumn<int>("choice");
        QTest::addColumn<QStringList>("firstColumn");
        QTest::newRow("names numbered") << 0 << QStringList({"1.货车", "  1.重型货车", "2.客车"});
        QTest::newRow("number column") << 1 << QStringList({"1", "2", "3"});
    }

    void printThroughThePreview()
    {
        QFETCH(int, choice);
        QFETCH(QStringList, firstColumn);
        TCategoryTreeForm* form = OpenCarTypes();
        AddCategory(form, "货车", "载货");
        AddCategory(form, "客车");
        Select(form, Node(form, {"货车"}));
        AddCategory(form, "重型货车");
        // The root is selected before printing, and both reports cover all three categories.
        Select(form, form->QXTreeView->Root());
        ChooseReportOption(choice);
        QTest::keyClick(form, Qt::Key_F11);
        auto* preview = form->findChild<TPrevForm*>();
        QVERIFY(preview && preview->isVisible());
        TReport* report = preview->MarginReport();
        QCOMPARE(report->ReportTitle, QString("车辆类别资料"));
        // Choice 0 prints the numbered, indented names, and choice 1 a plain running number 1 to 3
        // in the first column.
        QCOMPARE(report->Name, QString(choice == 0 ? "RepRegion" : "RepRegionOrder"));
        QCOMPARE(report->DetailLinesOnPage(0), 35); // three categories, padded to 35 ruled lines
        QStringList printed;
        for (int line = 0; line < 3; ++line)
            printed << report->CellText(0, line, 0);
        QCOMPARE(printed, firstColumn);
        // Index 3, the fourth ruled line, exists but holds no data.
        QVERIFY(!report->DetailLineHasData(0, 3));
        QCOMPARE(Count("SELECT COUNT(*) FROM QX_CAR_TYPE_TABLE"), 3); // printing changes nothing
        preview->close();
    }

    void nothingToPrintWithTheNumberColumn()
    {
        // On an empty tree, the number-column report is refused and no preview opens.
        TMessageRecorder& messages = fixture_->Messages;
        TCategoryTreeForm* form = OpenCarTypes();
        ChooseReportOption(1);
        QTest::keyClick(form, Qt::Key_F11);
        QCOMPARE(messages.Texts(), QStringList({"没有数据，不能打印"}));
        QVERIFY(!form->findChild<TPrevForm*>());
        // Without the number column an empty list still prints.
        ChooseReportOption(0);
        QTest::keyClick(form, Qt::Key_F11);
        QVERIFY(form->findChild<TPrevForm*>());
        // The name report opens a preview with zero detail lines rather than refusing.
        QCOMPARE(form->findChild<TPrevForm*>()->MarginReport()->DetailLinesOnPage(0), 0);
    }

    // With VEKORA_SCREENSHOT_DIR set, the screen is saved as a picture.
    void screenshot()
    {
        // Without the directory, the test is skipped instead of failing. mkpath creates it when it
        // is missing.
        const QString directory = qEnvironmentVariable("VEKORA_SCREENSHOT_DIR");
        if (directory.isEmpty())
            QSKIP("VEKORA_SCREENSHOT_DIR is not set");
        TCategoryTreeForm* form = OpenCarTypes();
        AddCategory(form, "货车", "载货汽车");
        AddCategory(form, "客车", "载客汽车");
        Select(form, Node(form, {"货车"}));
        AddCategory(form, "重型货车");
        AddCategory(form, "轻型货车");
        Select(form, Node(form, {"货车", "重型货车"}));
        QVERIFY(QTest::qWaitForWindowExposed(form));
        QDir().mkpath(directory);
        form->grab().save(directory + "/category-tree.png");

        Select(form, form->QXTreeView->Root());
        ChooseReportOption(0);
        QTest::keyClick(form, Qt::Key_F11);
        auto* preview = form->findChild<TPrevForm*>();
        QVERIFY(QTest::qWaitForWindowExposed(preview));
        preview->grab().save(directory + "/category-preview.png");
        // A PDF of the same report is saved next to the two pictures.
        QVERIFY(preview->MarginReport()->SaveAsPdf(directory + "/category-report.pdf"));
    }

    void alignmentSpaces_data()
    {
        // Each row gives a sibling position, the sibling count and the expected padding.
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("siblings");
        QTest::addColumn<QString>("spaces");
        // Padding fills the position out to the digit width of the sibling count. Position 1 of 12
        // gets one space, 5 of 150 gets two and 50 of 150 one. A position already that wide gets
        // none, and the 1000-sibling row expects no spaces.
        QTest::newRow("small group") << 3 << 9 << "";
        QTest::newRow("12 siblings, first") << 1 << 12 << " ";
        QTest::newRow("12 siblings, tenth") << 10 << 12 << "";
        QTest::newRow("150 siblings, 5") << 5 << 150 << "  ";
        QTest::newRow("150 siblings, 50") << 50 << 150 << " ";
        QTest::newRow("150 siblings, 120") << 120 << 150 << "";
        QTest::newRow("1000 siblings") << 1 << 1000 << "";
    }

    void alignmentSpaces()
    {
        QFETCH(int, position);
        QFETCH(int, siblings);
        QFETCH(QString, spaces);
        QCOMPARE(TTreePrintList::AlignmentSpaces(position, siblings), spaces);
    }
};

// QTEST_MAIN supplies main(). The moc include is needed because a Q_OBJECT class is declared in
// this .cpp file.
QTEST_MAIN(TestCategoryTreeForm)
#include "tst_categorytreeform.moc"
