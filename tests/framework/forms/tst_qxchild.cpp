/*
 * Tests TQXChild, a helper of which a form may hold only one. It covers reading and writing rights
 * rows in SYS_RIGHT_TABLE, moving the focus with Enter and the arrow keys, and refusing to close
 * while a data set with the helper's Tag is editing. It also covers the ScreenClosed and
 * ScreenShown signals and where ShowScreen places a screen over the main window. Each test has its
 * own TTestInstallation. Grant writes a full rights row from seven values in the order add, edit,
 * delete, browse, print, verify, currency.
 */
#include "Errors.h"
#include "MessageRecorder.h"
#include "QXChild.h"
#include "QXComboEdit.h"
#include <QPlainTextEdit>
#include "QXEdit.h"
#include "QXQuery.h"
#include "QueryFixture.h"
#include "WindowQueryFixture.h"
#include "QueryShortcuts.h"
#include "TestInstallation.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <memory>

class TestQXChild : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TTestInstallation> installation_;

    // rights must have at least seven entries; each index feeds the column at the same position in
    // the column list.
    static void Grant(const QString& user, int group, int program, const QStringList& rights)
    {
        ExecSql(MainDatabaseName,
                "INSERT INTO SYS_RIGHT_TABLE(USE_ID,COMPOSE_ID,PROGRAM_ID,ADD_RIGHT,EDIT_RIGHT,DELETE_RIGHT,"
                "BROWSE_RIGHT,PRINT_RIGHT,VERIFY_RIGHT,CURRENCY_RIGHT) VALUES(:U,:G,:P,:A,:E,:D,:B,:PR,:V,:C)",
                {{"U", user}, {"G", group}, {"P", program}, {"A", rights[0]}, {"E", rights[1]}, {"D", rights[2]},
                 {"B", rights[3]}, {"PR", rights[4]}, {"V", rights[5]}, {"C", rights[6]}});
    }

private Q_SLOTS:
    void init() { installation_ = std::make_unique<TTestInstallation>(); }
    void cleanup() { installation_.reset(); }

    void readRights()
    {
        // 基本数据录入编辑 is group 3; 单位部门资料录入编辑 its fifth program.
        Grant("U1", 3, 5, {"是", "否", "", "是", "是", "否", "x"});
        QWidget form;
        TQXChild child(&form);
        child.DataBaseName = MainDatabaseName;
        const TRightsRecord rights = child.ReadRights("基本数据录入编辑", "单位部门资料录入编辑", "U1");
        QCOMPARE(QList<bool>({rights.Add, rights.Edit, rights.Delete, rights.Browse, rights.Print, rights.Verify,
                              rights.Currency}),
                 QList<bool>({true, false, false, true, true, false, false}));
        // A user with no row, or a group name that is not known, gets every checked right as
        // false.
        const TRightsRecord none = child.ReadRights("基本数据录入编辑", "单位部门资料录入编辑", "U2");
        QVERIFY(!none.Add && !none.Browse && !none.Print);
        const TRightsRecord unknown = child.ReadRights("不存在", "单位部门资料录入编辑", "U1");
        QVERIFY(!unknown.Add && !unknown.Browse);
        // ReadRight looks up the stored text by group and program number. The empty delete value
        // comes back as it is, while a user with no row gets 否.
        QCOMPARE(child.ReadRight("U1", 3, 5, TRights::AddRight), QString("是"));
        QCOMPARE(child.ReadRight("U1", 3, 5, TRights::DeleteRight), QString(""));
        QCOMPARE(child.ReadRight("U9", 3, 5, TRights::AddRight), QString("否"));
    }

    void writeRight()
    {
        QWidget form;
        TQXChild child(&form);
        TMessageRecorder messages;
        child.WriteRight("U1", 1, 2, "是", TRights::PrintRight);
        // Without DataBaseName the write only raises this message. With it, the first write
        // inserts a row that sets only PRINT_RIGHT and leaves ADD_RIGHT NULL.
        QCOMPARE(messages.Texts(), QStringList({"DataBaseName必须有一个值"}));
        child.DataBaseName = MainDatabaseName;
        child.WriteRight("U1", 1, 2, "是", TRights::PrintRight);
        QCOMPARE(QueryValues(MainDatabaseName, "SELECT COUNT(*), MIN(PRINT_RIGHT), MIN(ADD_RIGHT) IS NULL FROM SYS_RIGHT_TABLE")
                     .toList(),
                 QVariantList({1, "是", 1}));
        // A second write for the same user, group and program updates that row, so COUNT(*) stays
        // at 1.
        child.WriteRight("U1", 1, 2, "是", TRights::DeleteRight);
        QCOMPARE(QueryValues(MainDatabaseName, "SELECT COUNT(*), MIN(DELETE_RIGHT) FROM SYS_RIGHT_TABLE").toList(),
                 QVariantList({1, "是"}));
    }

    void onlyOnePerForm()
    {
        QWidget form;
        new TQXChild(&form);
        bool refused = false;
        try {
            // The second helper's constructor throws EComponentError, and the form is left with
            // only the first child.
            new TQXChild(&form);
        } catch (const EComponentError& error) {
            refused = error.Message() == "TQXChild控件只能有一个";
        }
        QVERIFY(refused);
        QCOMPARE(form.findChildren<TQXChild*>().size(), 1);
    }

    void enterAndArrowsMoveTheFocus()
    {
        QWidget form;
        TQXChild child(&form);
        // Init runs before the edits exist, and the focus moves below still apply to them.
        child.Init();
        auto* first = new TQXEdit(&form);
        auto* picker = new TQXComboEdit(&form);
        auto* memo = new QPlainTextEdit(&form);
        auto* last = new TQXEdit(&form);
        form.show();
        // The form is made the active window so the key clicks can move the focus.
        QApplication::setActiveWindow(&form);

        first->setFocus();
        // Enter and Down move to the next widget in creation order, and Up moves to the previous
        // one.
        QTest::keyClick(first, Qt::Key_Return);
        QCOMPARE(form.focusWidget(), picker);
        QTest::keyClick(picker, Qt::Key_Up);
        QCOMPARE(form.focusWidget(), first);
        QTest::keyClick(first, Qt::Key_Down);
        QCOMPARE(form.focusWidget(), picker);

        // A select handler that takes Enter keeps the focus (it opens a picker).
        int selects = 0;
        // Setting handled to true keeps the focus where it is. The next handler leaves handled
        // untouched, and Enter then moves on to memo.
        picker->OnSelect = [&selects](bool& handled) {
            ++selects;
            handled = true;
        };
        QTest::keyClick(picker, Qt::Key_Return);
        QCOMPARE(selects, 1);
        QCOMPARE(form.focusWidget(), picker);
        picker->OnSelect = [&selects](bool&) { ++selects; };
        QTest::keyClick(picker, Qt::Key_Return);
        QCOMPARE(selects, 2);
        QCOMPARE(form.focusWidget(), memo);

        // A memo keeps Enter and the arrows for itself.
        QTest::keyClick(memo, Qt::Key_Return);
        QTest::keyClick(memo, Qt::Key_Down);
        QCOMPARE(form.focusWidget(), memo);
        QCOMPARE(memo->toPlainText(), QString("\n"));

        // With EnterMove off, Enter leaves the focus on the edit.
        child.EnterMove = false;
        last->setFocus();
        QTest::keyClick(last, Qt::Key_Return);
        QCOMPARE(form.focusWidget(), last);
    }

    void closeRefusedWhileEditing()
    {
        TQueryFixture::InsertWorkTask("W1");
        TWindowQueryFixture fixture;
        TQXChild child(&fixture.Form);
        auto* other = new TQXQuery(&fixture.Form);
        // other has Tag 1, so its edit does not block closing. The edit of fixture.Query does
        // block it, until that edit is cancelled.
        other->Tag = 1;
        other->SetTableName("QX_CAR_WORK_TABLE");
        QVERIFY(fixture.Query->OpenData());
        QVERIFY(other->OpenData());
        TMessageRecorder messages;

        QVERIFY(other->EditRecord()); // a data set with another Tag does not block
        QVERIFY(child.CloseQuery());
        QVERIFY(fixture.Query->EditRecord());
        QVERIFY(!child.CloseQuery());
        QCOMPARE(messages.Texts(), QStringList({"必须先保存或取消新增的数据或修改后的数据"}));
        fixture.Query->CancelRecord();
        QVERIFY(child.CloseQuery());

        QSignalSpy closed(&child, &TQXChild::ScreenClosed);
        const int id = child.ScreenId();
        // Closed emits ScreenClosed with the screen id only on the first call, and afterwards
        // ScreenId is -1.
        child.Closed();
        child.Closed();
        QCOMPARE(closed.count(), 1);
        QCOMPARE(closed.first().first().toInt(), id);
        QCOMPARE(child.ScreenId(), -1);
    }

    void firstShowOnlyOnce()
    {
        QWidget form;
        TQXChild child(&form);
        // TakeFirstShow returns true once and false from then on.
        QVERIFY(child.TakeFirstShow());
        QVERIFY(!child.TakeFirstShow());
    }

    void showScreenPlacesTheForm_data()
    {
        QTest::addColumn<QSize>("form");
        QTest::addColumn<int>("tag");
        QTest::addColumn<QPoint>("expected"); // relative to the main window
        // Both 400-wide forms land at the same x, and only their y differs with height.
        QTest::newRow("small form") << QSize(400, 300) << 0 << QPoint(299, 90);
        QTest::newRow("tall form") << QSize(400, 620) << 0 << QPoint(299, 45);
        QTest::newRow("larger than the main window") << QSize(1200, 900) << 0 << QPoint(2, -95);
        // With Tag 10 the screen is placed just above and left of the main window's corner.
        QTest::newRow("Tag 10 covers the main window") << QSize(400, 300) << 10 << QPoint(-4, -4);
    }

    void showScreenPlacesTheForm()
    {
        QFETCH(QSize, form);
        QFETCH(int, tag);
        QFETCH(QPoint, expected);
        QWidget main;
        main.setGeometry(100, 50, 1000, 700);
        // The main window is set for all helpers at once, so the test clears it at the end.
        TQXChild::SetMainWindow(&main);
        QWidget screen(&main, Qt::Window);
        screen.resize(form);
        // Tag is read as a dynamic property of the screen widget.
        screen.setProperty("Tag", tag);
        TQXChild child(&screen);
        QSignalSpy shown(&child, &TQXChild::ScreenShown);
        const int id = child.ShowScreen(90);
        QCOMPARE(id, child.ScreenId());
        QVERIFY(screen.isVisible());
        QCOMPARE(screen.pos() - main.geometry().topLeft(), expected);
        QCOMPARE(shown.count(), 1);
        // By default ShowScreen makes the screen stay on top; notTopShowLeavesTheWindowOrdinary
        // checks that NotTopShow turns this off.
        QVERIFY(screen.windowFlags() & Qt::WindowStaysOnTopHint);
        TQXChild::SetMainWindow(nullptr);
    }

    void notTopShowLeavesTheWindowOrdinary()
    {
        QWidget screen(nullptr, Qt::Window);
        TQXChild child(&screen);
        child.NotTopShow = true;
        child.ShowScreen(90);
        QVERIFY(!(screen.windowFlags() & Qt::WindowStaysOnTopHint));
    }
};

QTEST_MAIN(TestQXChild)
#include "tst_qxchild.moc"
