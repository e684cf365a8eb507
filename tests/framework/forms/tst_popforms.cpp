/*
 * Tests three pop-up form bases: the base picker, the application list editor and the read-only
 * show form. Each is tested through a small subclass that reads QX_WORK_PLACE_TABLE sorted by
 * WORK_PLACE. Every test function starts from a fresh TTestInstallation with session user U1, so
 * rows from AddPlace and rights from Grant exist only within that test. Modal runs are driven by
 * TDialogDriver, whose callback receives the frame dialog that RunModal shows; PickerIn finds the
 * picker inside that frame. TMessageRecorder collects the message texts the forms raise, and the
 * tests compare button states, key shortcuts, closing rules, RunModal results and navigation
 * against the rights and rows they set up.
 */
#include "DialogDriver.h"
#include "MessageRecorder.h"
#include "QXAppPopForm.h"
#include "QXAppPopShowForm.h"
#include "QXBasePopForm.h"
#include "QXDBEdit.h"
#include "QXDataSource.h"
#include "QXNDBGrid.h"
#include "QXQuery.h"
#include "QueryShortcuts.h"
#include "Session.h"
#include "TestInstallation.h"
#include "TestKeys.h"

#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <memory>

namespace {

const QString PlaceTable = "QX_WORK_PLACE_TABLE";

void AddPlace(const QString& place)
{
    // Only WORK_PLACE is given, so CREATE_NAME and any other column are not set by this helper.
    TDatabaseEngine::Run(MainDatabaseName, "INSERT INTO QX_WORK_PLACE_TABLE(WORK_PLACE) VALUES(:P)", {{"P", place}});
}

int CountPlaces()
{
    // COUNT(*) comes back as a number and is narrowed to int so it can be compared with literal
    // counts.
    return static_cast<int>(QueryNumber(MainDatabaseName, "SELECT COUNT(*) FROM QX_WORK_PLACE_TABLE"));
}

// Gives a form's query its table, its SQL sorted by WORK_PLACE, and update SQL built from the
// column names the table has at this moment, so that inserts and edits made through the form can
// be written back.
void ShowPlaces(TQXQuery& query)
{
    query.SetTableName(PlaceTable);
    query.SetSqlText("SELECT * FROM QX_WORK_PLACE_TABLE ORDER BY WORK_PLACE");
    query.UpdateSql =
        TUpdateSql::ForTable(PlaceTable, TDatabaseEngine::ColumnNames(MainDatabaseName, PlaceTable), {"WORK_PLACE"});
}

// The object name is edit_ followed by the field name. The tag defaults to 0; TTestShowForm passes
// 3 for the edit whose label colour must survive read-only mode, as showFormIsReadOnly checks.
TQXDBEdit* AddEdit(QWidget* parent, TQXDataSource* source, const QString& field, int tag = 0)
{
    auto* edit = new TQXDBEdit(parent);
    edit->setObjectName("edit_" + field);
    SetTag(edit, tag);
    edit->Bind(source, field);
    return edit;
}

// A picker of work places on the base pop-up form, with two fields.
class TTestPicker : public TQXBasePopForm
{
public:
    // The query gets its SQL before the edits are bound to DS, but the rows are not read until
    // FormShow.
    explicit TTestPicker(QWidget* owner = nullptr) : TQXBasePopForm(owner)
    {
        setWindowTitle("工作地点选择窗口");
        ShowPlaces(*Query);
        Place = AddEdit(Panel1, DS, "WORK_PLACE");
        Creator = AddEdit(Panel1, DS, "CREATE_NAME");
        ScreenLayout()->addWidget(Place);
        ScreenLayout()->addWidget(Creator);
        resize(420, 160);
    }

    TQXDBEdit* Place;
    TQXDBEdit* Creator;

protected:
    // The base FormShow runs first and the rows are read afterwards; TTestShowForm uses the
    // opposite order.
    void FormShow() override
    {
        TQXBasePopForm::FormShow();
        Query->OpenData();
    }
};

// A list editor of work places on the application pop-up form.
class TTestListForm : public TQXAppPopForm
{
public:
    // FieldsData holds the field names and captions, and SetFieldRules hands them to the query.
    // The edit goes into Panel3, while the grid DBGrid comes from the base form.
    TTestListForm()
    {
        setWindowTitle("工作地点编辑窗口");
        ShowPlaces(*Query);
        FieldsData = {{.FieldName = "WORK_PLACE", .Caption = "工作地点"},
                      {.FieldName = "CREATE_NAME", .Caption = "建档人员"}};
        Query->SetFieldRules(FieldsData);
        Place = AddEdit(Panel3, DS, "WORK_PLACE");
        EditLayout()->addWidget(Place);
    }

    TQXDBEdit* Place;
    // Counts FindClick calls so that appPopKeysPressOnlyShownButtons can tell whether F10 reached
    // the find button.
    int Finds = 0;

    // Replaces the base find action completely with the counter.
    void FindClick() override { ++Finds; }

protected:
    void FormShow() override
    {
        TQXAppPopForm::FormShow();
        Query->OpenData();
    }
};

// A read-only view of the work places.
class TTestShowForm : public TQXAppPopShowForm
{
public:
    // The edits are parented to the form itself and placed in ClientLayout. Master gets tag 3.
    TTestShowForm()
    {
        ShowPlaces(*Query);
        Place = AddEdit(this, DS, "WORK_PLACE");
        Master = AddEdit(this, DS, "CREATE_NAME", 3);
        ClientLayout()->addWidget(Place);
        ClientLayout()->addWidget(Master);
    }

    TQXDBEdit* Place;
    TQXDBEdit* Master;

protected:
    // The rows are read before the base FormShow, so they are already loaded when the base sets up
    // the read-only edits. showFormIsReadOnly expects the first row's text in Place right after
    // show().
    void FormShow() override
    {
        Query->OpenData();
        TQXAppPopShowForm::FormShow();
    }
};

// Adds one rights row for the session user under group 1, program 2. Browse is always 是 and verify
// is 否; only the add and print rights vary. An empty add in a data row means the test never calls
// this, so no rights row exists.
void Grant(const QString& add, const QString& print)
{
    ExecSql(MainDatabaseName,
            "INSERT INTO SYS_RIGHT_TABLE(USE_ID,COMPOSE_ID,PROGRAM_ID,ADD_RIGHT,BROWSE_RIGHT,PRINT_RIGHT,VERIFY_RIGHT) "
            "VALUES(:U,1,2,:A,'是',:P,'否')",
            {{"U", SessionUserId}, {"A", add}, {"P", print}});
}

// These are the names the rights are looked up under. An unnamed picker is expected to get neither
// the edit right nor the print right.
void Name(TQXBasePopForm& form)
{
    form.ComposeName = "车辆管理";
    form.ProgramName = "车辆工作任务管理";
}

// RunModal shows the picker inside another dialog, so the callbacks reach it as a child of that
// frame.
TTestPicker& PickerIn(QDialog& frame)
{
    return *frame.findChild<TTestPicker*>();
}

} // namespace

class TestPopForms : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TTestInstallation> installation_;

private Q_SLOTS:
    // Each test function gets its own installation, and the session user is U1, the user Grant
    // writes rights for.
    void init()
    {
        installation_ = std::make_unique<TTestInstallation>();
        SessionUserId = "U1";
        SessionUserName = "王调度";
    }

    void cleanup() { installation_.reset(); }

    // ---------------------------------------------------------------- TQXBasePopForm

    void basePopButtonsFollowTheRights_data()
    {
        QTest::addColumn<bool>("named");
        QTest::addColumn<QString>("add");
        QTest::addColumn<QString>("print");
        QTest::addColumn<bool>("canEdit");
        QTest::addColumn<bool>("canPrint");
        QTest::newRow("no names: no rights") << false << "" << "" << false << false;
        QTest::newRow("names, all rights") << true << "是" << "是" << true << true;
        QTest::newRow("names, print only") << true << "否" << "是" << false << true;
        // Named, but Grant is skipped because add is empty, so there is no row to find.
        QTest::newRow("names, no rights row") << true << "" << "" << false << false;
    }

    void basePopButtonsFollowTheRights()
    {
        QFETCH(bool, named);
        QFETCH(QString, add);
        QFETCH(QString, print);
        QFETCH(bool, canEdit);
        QFETCH(bool, canPrint);
        // Grant runs only for a non-empty add, so the first and last rows have no rights row at
        // all.
        if (!add.isEmpty())
            Grant(add, print);
        TTestPicker picker;
        if (named)
            Name(picker);
        // Button states are read after show(), because the picker sets them in FormShow.
        picker.show();
        QCOMPARE(picker.Button_add->isEnabled(), canEdit);
        QCOMPARE(picker.button_edit->isEnabled(), canEdit);
        QCOMPARE(picker.button_delete->isEnabled(), canEdit);
        QCOMPARE(picker.Button_Print->isEnabled(), canPrint);
        // Save and cancel are off while browsing, and OK and close are on whatever the rights are.
        QVERIFY(!picker.button_save->isEnabled() && !picker.button_cancel->isEnabled());
        QVERIFY(picker.button_Ok->isEnabled() && picker.button_close->isEnabled());
        // F5 is the add key. With the edit right it starts an insert, sets RowAdded and makes
        // Place writable. Without it, the query stays in Browse and Place stays read-only.
        QTest::keyClick(picker.Place, Qt::Key_F5);
        QCOMPARE(picker.Query->State(), canEdit ? TQXQuery::Insert : TQXQuery::Browse);
        QCOMPARE(picker.RowAdded, canEdit);
        QCOMPARE(picker.Place->IsReadOnly(), !canEdit);
    }

    void basePopRunEndsWithItsResult_data()
    {
        QTest::addColumn<bool>("rows");
        QTest::addColumn<QString>("action");
        QTest::addColumn<int>("result");
        QTest::addColumn<QString>("message");
        QTest::newRow("F3 with rows") << true << "F3" << int(QDialog::Accepted) << "";
        QTest::newRow("确定 with rows") << true << "ok" << int(QDialog::Accepted) << "";
        // A result of -1 is expected when F3 is refused; it is neither Accepted nor Rejected.
        QTest::newRow("F3 on an empty list") << false << "F3" << -1 << "必须选择一个记录";
        QTest::newRow("F12") << true << "F12" << int(QDialog::Rejected) << "";
        QTest::newRow("Escape") << true << "escape" << int(QDialog::Rejected) << "";
        QTest::newRow("close box") << true << "close" << int(QDialog::Rejected) << "";
    }

    void basePopRunEndsWithItsResult()
    {
        QFETCH(bool, rows);
        QFETCH(QString, action);
        QFETCH(int, result);
        QFETCH(QString, message);
        // Without a row, F3 has nothing to choose, and the picker raises the message named in the
        // data row instead of accepting.
        if (rows)
            AddPlace("北京");
        TMessageRecorder messages;
        // The picker gets an owner so the test can check afterwards that the run hands it back
        // still parented to that owner.
        QWidget owner;
        TTestPicker picker(&owner);
        // Runs while the modal frame is up. The frame carries the picker's window title, which is
        // checked before the action.
        TDialogDriver driver([action](QDialog& frame) {
            TTestPicker& shown = PickerIn(frame);
            QCOMPARE(frame.windowTitle(), QString("工作地点选择窗口"));
            if (action == "ok")
                QTest::mouseClick(shown.button_Ok, Qt::LeftButton);
            else if (action == "close")
                frame.close();
            else if (action == "escape")
                QTest::keyClick(shown.Place, Qt::Key_Escape);
            else
                QTest::keyClick(shown.Place, action == "F3" ? Qt::Key_F3 : Qt::Key_F12);
        });
        QCOMPARE(picker.RunModal(), result);
        QCOMPARE(messages.Texts(), message.isEmpty() ? QStringList{} : QStringList{message});
        // Back as a hidden window of its owner, for the caller to read and free.
        QVERIFY(picker.isWindow());
        QCOMPARE(picker.parentWidget(), &owner);
        QVERIFY(!picker.isVisible());
        // The current row is checked only after acceptance; the one row added is 北京.
        if (result == QDialog::Accepted)
            QCOMPARE(picker.Query->FieldText("WORK_PLACE"), QString("北京"));
    }

    void basePopAddsInItsFrame()
    {
        // Add right only, so F5 may start an insert inside the frame.
        Grant("是", "否");
        TMessageRecorder messages;
        TTestPicker picker;
        Name(picker);
        // The recorder is captured by reference so that the refusal text can be checked while the
        // frame is still open.
        TDialogDriver driver([&messages](QDialog& frame) {
            TTestPicker& shown = PickerIn(frame);
            QTest::keyClick(shown.Place, Qt::Key_F5);
            QVERIFY(shown.RowAdded);
            // Enter moves on in the frame as in any screen.
            shown.Place->setFocus();
            QTest::keyClick(shown.Place, Qt::Key_Return);
            QCOMPARE(shown.focusWidget(), shown.Creator);
            // Closing is off during the insert: F12 presses nothing, Escape is refused.
            QTest::keyClick(shown.Place, Qt::Key_F12);
            QTest::keyClick(shown.Place, Qt::Key_Escape);
            QVERIFY(frame.isVisible());
            QCOMPARE(messages.Texts(), QStringList{"必须先保存或取消新增的数据或修改后的数据"});
            // F8 saves the typed row, then F3 accepts it. After the frame closes, the table holds
            // exactly that one row and it is the current record.
            TypeText(shown.Place, "杭州");
            QTest::keyClick(shown.Place, Qt::Key_F8);
            QTest::keyClick(shown.Place, Qt::Key_F3);
        });
        QCOMPARE(picker.RunModal(), int(QDialog::Accepted));
        QVERIFY(!driver.LeftOpen);
        QCOMPARE(CountPlaces(), 1);
        QCOMPARE(picker.Query->FieldText("WORK_PLACE"), QString("杭州"));
    }

    void basePopRunsAgain()
    {
        AddPlace("北京");
        TTestPicker picker;
        // The same picker is run twice, first rejected with F12 and then accepted with F3, to show
        // that a finished run leaves the picker able to run again.
        for (const Qt::Key key : {Qt::Key_F12, Qt::Key_F3}) {
            TDialogDriver driver([key](QDialog& frame) { QTest::keyClick(PickerIn(frame).Place, key); });
            QCOMPARE(picker.RunModal(), key == Qt::Key_F3 ? int(QDialog::Accepted) : int(QDialog::Rejected));
            QVERIFY(!driver.LeftOpen);
        }
    }

    // ---------------------------------------------------------------- TQXAppPopForm

    void appPopShowsWithTheEditRight()
    {
        // No rights row and no names are set, yet the list form enables add, edit and delete; only
        // print stays off.
        TTestListForm form;
        QCOMPARE(form.button_add->text(), QString("新增[F5]"));
        form.show();
        QVERIFY(form.button_add->isEnabled() && form.button_edit->isEnabled() && form.button_delete->isEnabled());
        QVERIFY(!form.Button_Print->isEnabled());
        QVERIFY(!form.button_save->isEnabled() && !form.button_cancel->isEnabled());
        // After show the focus is on the grid, the height is fixed at 360, and the width may fall
        // anywhere in the checked range.
        QCOMPARE(form.focusWidget(), form.DBGrid);
        QCOMPARE(form.height(), 360);
        QVERIFY(form.width() >= 553 && form.width() <= 598);
        // The query is tied to the form's grid through DBNGride.
        QCOMPARE(form.Query->DBNGride, form.DBGrid);
    }

    void appPopClosingDuringAnEditIsRefused_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QStringList>("messages");
        QTest::newRow("close box") << "close" << QStringList{"必须先保存或取消新增的数据或修改后的数据"};
        QTest::newRow("Escape") << "escape" << QStringList{"必须先保存或取消新增的数据或修改后的数据"};
        QTest::newRow("确定[F3]") << "F3" << QStringList{"必须先保存或取消新增的数据或修改后的数据"};
        QTest::newRow("F12 (button off)") << "F12" << QStringList{};
    }

    void appPopClosingDuringAnEditIsRefused()
    {
        QFETCH(QString, how);
        QFETCH(QStringList, messages);
        AddPlace("北京");
        TMessageRecorder recorder;
        TTestListForm form;
        form.show();
        // F6 on the grid starts editing the single row, and while editing the close button is off.
        QTest::keyClick(form.DBGrid, Qt::Key_F6);
        QCOMPARE(form.Query->State(), TQXQuery::Edit);
        QVERIFY(!form.button_close->isEnabled());
        if (how == "close")
            form.close();
        else
            QTest::keyClick(form.Place, how == "escape" ? Qt::Key_Escape : how == "F3" ? Qt::Key_F3 : Qt::Key_F12);
        // Every way of closing leaves the form shown. The F12 row expects no message because its
        // button is off, so nothing is pressed.
        QVERIFY(form.isVisible());
        QCOMPARE(recorder.Texts(), messages);

        // F9 cancels the edit, which turns close back on. F12 then hides the form with a Rejected
        // result.
        QTest::keyClick(form.Place, Qt::Key_F9);
        QVERIFY(form.button_close->isEnabled());
        QTest::keyClick(form.DBGrid, Qt::Key_F12);
        QVERIFY(!form.isVisible());
        QCOMPARE(form.result(), int(QDialog::Rejected));
    }

    void appPopOkNeedsARow_data()
    {
        QTest::addColumn<bool>("rows");
        QTest::addColumn<int>("result");
        QTest::addColumn<QStringList>("messages");
        QTest::newRow("a row") << true << int(QDialog::Accepted) << QStringList{};
        QTest::newRow("no row") << false << -1 << QStringList{"必须选择一个记录"};
    }

    void appPopOkNeedsARow()
    {
        QFETCH(bool, rows);
        QFETCH(int, result);
        QFETCH(QStringList, messages);
        if (rows)
            AddPlace("北京");
        TMessageRecorder recorder;
        TTestListForm form;
        // The key is sent to the dialog itself rather than to an edit.
        TDialogDriver driver([](QDialog& dialog) { QTest::keyClick(&dialog, Qt::Key_F3); });
        QCOMPARE(form.RunModal(), result);
        QCOMPARE(recorder.Texts(), messages);
    }

    void appPopKeysPressOnlyShownButtons()
    {
        TTestListForm form;
        form.show();
        // F10 presses find only while the find button is shown. After it is hidden, the second F10
        // does nothing and Finds stays at 1.
        QTest::keyClick(form.DBGrid, Qt::Key_F10);
        QCOMPARE(form.Finds, 1);
        form.button_find->hide();
        QTest::keyClick(form.DBGrid, Qt::Key_F10);
        QCOMPARE(form.Finds, 1);
    }

    // ---------------------------------------------------------------- TQXAppPopShowForm

    void showFormNavigates_data()
    {
        // from and to are zero-based record numbers as MoveTo and RecNo use them; -1 is the
        // position in an empty result.
        QTest::addColumn<int>("places");
        QTest::addColumn<int>("from");
        QTest::addColumn<QString>("move");
        QTest::addColumn<int>("to");
        QTest::addColumn<QStringList>("messages");
        QTest::newRow("next inside") << 3 << 1 << "next" << 2 << QStringList{};
        // Moving past the last row keeps RecNo at 2 and raises the last-record message.
        QTest::newRow("next at the end") << 3 << 2 << "next" << 2 << QStringList{"已到最后一个纪录"};
        QTest::newRow("prior inside") << 3 << 1 << "prior" << 0 << QStringList{};
        QTest::newRow("prior at the start") << 3 << 0 << "prior" << 0 << QStringList{"已到第一个纪录"};
        QTest::newRow("first") << 3 << 2 << "first" << 0 << QStringList{};
        QTest::newRow("last") << 3 << 0 << "last" << 2 << QStringList{};
        // With no rows the position stays at -1 and no message is raised.
        QTest::newRow("next on nothing") << 0 << -1 << "next" << -1 << QStringList{};
        QTest::newRow("prior on nothing") << 0 << -1 << "prior" << -1 << QStringList{};
    }

    void showFormNavigates()
    {
        QFETCH(int, places);
        QFETCH(int, from);
        QFETCH(QString, move);
        QFETCH(int, to);
        QFETCH(QStringList, messages);
        // The names 地点0, 地点1 and 地点2 sort by WORK_PLACE in insert order, so record number i holds
        // place i.
        for (int i = 0; i < places; ++i)
            AddPlace("地点" + QString::number(i));
        TMessageRecorder recorder;
        TTestShowForm form;
        form.show();
        form.Query->MoveTo(from);
        if (move == "next")
            form.NextClick();
        else if (move == "prior")
            form.PriorClick();
        else if (move == "first")
            form.FirstClick();
        else
            form.LastClick();
        QCOMPARE(form.Query->RecNo(), to);
        QCOMPARE(recorder.Texts(), messages);
    }

    void showFormIsReadOnly()
    {
        AddPlace("北京");
        TTestShowForm form;
        form.show();
        QVERIFY(form.Place->IsReadOnly());
        // A plain bound edit takes the browse colour in the read-only form.
        QCOMPARE(form.Place->Color(), DefaultBrowseColor);
        // Tag 3 keeps the label colour it was given.
        QVERIFY(form.Master->IsReadOnly());
        QCOMPARE(form.Master->Color(), DefaultLabelColor);
        QCOMPARE(form.Place->text(), QString("北京"));
    }

    void showFormOkOnlyWhenShown_data()
    {
        // Button_ok starts hidden on the show form. F3 accepts only when the data row shows it,
        // and otherwise the run ends with -1.
        QTest::addColumn<bool>("okShown");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("result");
        QTest::newRow("F3, 确定 hidden") << false << int(Qt::Key_F3) << -1;
        QTest::newRow("F3, 确定 shown") << true << int(Qt::Key_F3) << int(QDialog::Accepted);
        QTest::newRow("F12") << false << int(Qt::Key_F12) << int(QDialog::Rejected);
    }

    void showFormOkOnlyWhenShown()
    {
        QFETCH(bool, okShown);
        QFETCH(int, key);
        QFETCH(int, result);
        TTestShowForm form;
        QVERIFY(!form.Button_ok->isVisibleTo(&form));
        form.Button_ok->setVisible(okShown);
        // The key is stored as an int in the data table and is cast back to Qt::Key here.
        TDialogDriver driver([key](QDialog& dialog) { QTest::keyClick(&dialog, static_cast<Qt::Key>(key)); });
        QCOMPARE(form.RunModal(), result);
    }
};

QTEST_MAIN(TestPopForms)
#include "tst_popforms.moc"
