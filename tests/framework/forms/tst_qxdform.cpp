/*
 * Tests the document form through a work-task screen with a grid, two tab pages and controls whose
 * behaviour is picked by a numeric Tag property. The tests drive it by function keys (F5 add, F6
 * edit, F7 delete, F8 save, F9 cancel, F12 close) and by tool-bar buttons. They then check query
 * state, button enabling, grid footers, control states and the operator messages that
 * TMessageRecorder captures. Rights come from rows that Grant writes before a form is created.
 * init gives every test a new installation, session user U1 and two work tasks, W1/N1 and W2/N2,
 * so each list starts with two records.
 */
#include "GuardedCall.h"
#include "MessageRecorder.h"
#include "QXChild.h"
#include "QXComboBox.h"
#include "QXDBComboEdit.h"
#include "QXDBEdit.h"
#include "QXDBLookupListBox.h"
#include "QXDForm.h"
#include "QXDataSource.h"
#include "QXNDBGrid.h"
#include "QXPageControl.h"
#include "QXQuery.h"
#include "QueryFixture.h"
#include "QueryShortcuts.h"
#include "Session.h"
#include "TestInstallation.h"
#include "TestKeys.h"

#include <QDir>
#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <memory>

namespace {

// A small work-task screen: one control of every kind the state reaction
// knows, on two pages.
class TTestWorkForm : public TQXDForm
{
public:
    // With named false no compose or program name is set; unnamedScreenGetsEditingButNotPrinting
    // expects the editing buttons enabled and print and check disabled then.
    explicit TTestWorkForm(bool named = true)
    {
        setWindowTitle("车辆工作任务管理");
        if (named) {
            ComposeName = "车辆管理";
            ProgramName = "车辆工作任务管理";
        }
        Query->SetTableName("QX_CAR_WORK_TABLE");
        // Saves go through update SQL built from the table's current column names, keyed on
        // CAR_WORK_ID.
        Query->UpdateSql = TUpdateSql::ForTable(
            "QX_CAR_WORK_TABLE", TDatabaseEngine::ColumnNames(MainDatabaseName, "QX_CAR_WORK_TABLE"), {"CAR_WORK_ID"});
        // A footer is literal text such as 合计, or @Count for the number of rows, or @Sum for the
        // column's total. With the two init rows, footersFollowSaveAndCancel expects 2 under
        // WORK_PLACE and 0 under WORK_PRICE.
        FieldsData = {{.FieldName = "WORK_ID", .Caption = "任务编号", .Width = 12, .Footer = "合计", .Required = true},
                      {.FieldName = "WORK_PLACE", .Caption = "工作地点", .Width = 16, .Footer = "@Count"},
                      {.FieldName = "WORK_PRICE", .Caption = "单价", .Width = 10, .Footer = "@Sum", .DataType = "N"},
                      {.FieldName = "WORK_MONEY", .Caption = "金额", .Width = 14, .Ledger = true, .LedgerDigits = 9,
                       .Footer = "@Sum", .DataType = "N"},
                      {.FieldName = "STATUS", .Caption = "状态", .Width = 8}};
        Query->SetFieldRules(FieldsData);
        DBGrid1 = new TQXNDBGrid(Panel1);
        DBGrid1->setObjectName("DBGrid1");
        DBGrid1->FormName = "CarWorkForm";
        DBGrid1->LayoutTable = "SYS_CAR_WORK_TABLE";
        // The grid takes the address of FieldsData, so these rules must live as long as the grid
        // does.
        DBGrid1->SetFieldRules(&FieldsData);
        DBGrid1->SetQuery(Query);

        Pages = new TQXPageControl(Panel1);
        // The page control is given the data source; pageGuard checks that it refuses page changes
        // during an edit.
        Pages->DataSource1 = DS;
        auto* first = new QWidget;
        auto* second = new QWidget;
        Pages->addTab(first, "基本资料");
        Pages->addTab(second, "其它");
        auto* layout = new QFormLayout(first);
        // Tags choose how the state reaction treats each control. With 0 a control is editable
        // only while editing, and with 2 it is always read-only. With 3 and 4 it is read-only and
        // out of the Tab order. On pickers, 6 and 7 give a button usable only while browsing.
        Number = Edit(first, "WORK_ID", 0);
        Money = Edit(first, "WORK_MONEY", 2);
        Creator = Edit(first, "CREATE_NAME", 4);
        Master = Edit(first, "CAR_RECORD_ID", 3);
        Picker = ComboEdit(first, "WORK_TYPE_ID", 0);
        PickerTag6 = ComboEdit(first, "WORK_PLACE", 6);
        PickerTag7 = ComboEdit(first, "WORK_COMPANY", 7);
        Filter = new TQXComboBox(first);
        Filter->addItems({"全部", "未完工"});
        layout->addRow("任务编号", Number);
        layout->addRow("金额", Money);
        layout->addRow("建档人", Creator);
        layout->addRow("车辆", Master);
        layout->addRow("任务类别", Picker);
        layout->addRow("工作地点", PickerTag6);
        layout->addRow("客户", PickerTag7);
        layout->addRow("范围", Filter);
        auto* other = new QVBoxLayout(second);
        Tag30 = new QPushButton("补充资料", second);
        // Buttons carry their Tag in the same dynamic "Tag" property that the Edit and ComboEdit
        // helpers set. The Tag 30 and Tag 5 buttons are enabled only while browsing, and the Tag
        // 100 edit is left untouched.
        Tag30->setProperty("Tag", 30);
        Tag5 = new QPushButton("选择车辆", second);
        Tag5->setProperty("Tag", 5);
        Tag100 = new TQXDBEdit(second);
        Tag100->setProperty("Tag", 100);
        Tag100->Bind(DS, "NOTE");
        other->addWidget(Tag30);
        other->addWidget(Tag5);
        other->addWidget(Tag100);
        auto* panel = new QVBoxLayout(Panel1);
        panel->addWidget(DBGrid1, 1);
        panel->addWidget(Pages);
    }

    TQXNDBGrid* DBGrid1;
    TQXPageControl* Pages;
    TQXDBEdit* Number;
    TQXDBEdit* Money;
    TQXDBEdit* Creator;
    TQXDBEdit* Master;
    TQXDBComboEdit* Picker;
    TQXDBComboEdit* PickerTag6;
    TQXDBComboEdit* PickerTag7;
    TQXComboBox* Filter;
    QPushButton* Tag30;
    QPushButton* Tag5;
    TQXDBEdit* Tag100;

protected:
    // Insert and edit rules are set after the base FormShow and before OpenData. An insert gives
    // CAR_WORK_ID a kind T value with prefix C and writes the session user's name into
    // CREATE_NAME. An edit writes that name into EDIT_NAME; functionKeysFollowTheRights checks
    // both names.
    void FormShow() override
    {
        TQXDForm::FormShow();
        InsertData = {{.FieldName = "CAR_WORK_ID", .Kind = "T", .Prefix = "C"},
                      {.FieldName = "CREATE_NAME", .Value = SessionUserName, .Kind = "A"}};
        EditData = {{"EDIT_NAME", {}, SessionUserName}};
        Query->SetInsertRules(InsertData);
        Query->SetEditRules(EditData);
        Query->OpenData();
    }

private:
    TQXDBEdit* Edit(QWidget* parent, const QString& field, int tag)
    {
        auto* edit = new TQXDBEdit(parent);
        edit->setObjectName("edit_" + field);
        edit->setProperty("Tag", tag);
        edit->Bind(DS, field);
        return edit;
    }

    TQXDBComboEdit* ComboEdit(QWidget* parent, const QString& field, int tag)
    {
        auto* edit = new TQXDBComboEdit(parent);
        edit->setProperty("Tag", tag);
        edit->Bind(DS, field);
        return edit;
    }
};

// A screen whose 增加 fails the way a database error would.
class TFailingForm : public TQXDForm
{
public:
    TFailingForm()
    {
        ComposeName = "车辆管理";
        ProgramName = "车辆工作任务管理";
    }
    // Every add request, from F5 or from the add button, ends in this throw, which
    // handlerErrorsReachTheApplicationHandler counts.
    void AddClick() override { throw std::runtime_error("磁盘已满"); }
};

// Inserts one rights row for the user with COMPOSE_ID 1 and PROGRAM_ID 2, browse always '是' and
// verify always '否'. Add and print take the given values, which the tests pass as '是' or '否'.
void Grant(const QString& user, const QString& add, const QString& print)
{
    ExecSql(MainDatabaseName,
            "INSERT INTO SYS_RIGHT_TABLE(USE_ID,COMPOSE_ID,PROGRAM_ID,ADD_RIGHT,BROWSE_RIGHT,PRINT_RIGHT,VERIFY_RIGHT) "
            "VALUES(:U,1,2,:A,'是',:P,'否')",
            {{"U", user}, {"A", add}, {"P", print}});
}

} // namespace

class TestQXDForm : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TTestInstallation> installation_;

private Q_SLOTS:
    void init()
    {
        installation_ = std::make_unique<TTestInstallation>();
        // The session globals are set before any form is built, so rights are looked up for U1 and
        // the insert and edit rules write this user name.
        SessionUserId = "U1";
        SessionUserName = "王调度";
        WorkDate = "2026-07-03";
        TQueryFixture::InsertWorkTask("W1", "N1");
        TQueryFixture::InsertWorkTask("W2", "N2");
    }

    void cleanup() { installation_.reset(); }

    // An error thrown by a tool-bar handler, started by a key or a click,
    // reaches the application's handler instead of unwinding through Qt.
    void handlerErrorsReachTheApplicationHandler()
    {
        Grant("U1", "是", "是");
        TMessageRecorder messages;
        auto* form = new TFailingForm;
        form->show();
        QStringList handled;
        TGuardedCall::SetHandler([&handled](const std::exception& error) { handled << error.what(); });
        // The F5 key and the add button both reach AddClick, so the handler collects the same
        // error text twice.
        QTest::keyClick(form, Qt::Key_F5);
        form->button_add->click();
        TGuardedCall::SetHandler({});
        QCOMPARE(handled, QStringList({"磁盘已满", "磁盘已满"}));

        // Without an application handler the error's text is shown.
        QTest::keyClick(form, Qt::Key_F5);
        QCOMPARE(messages.Messages(), QStringList({"error: 磁盘已满"}));
        // After three failed adds the form is still shown, so an error thrown by a handler does
        // not close the screen.
        QVERIFY(form->isVisible());
        form->close();
    }

    void footersFollowSaveAndCancel()
    {
        Grant("U1", "是", "是");
        auto* form = new TTestWorkForm;
        form->show();
        auto footer = [form](int column) { return form->DBGrid1->Footer()->Cells().value(column).Text; };
        const int place = form->Query->Model()->FieldIndex("WORK_PLACE");
        const int price = form->Query->Model()->FieldIndex("WORK_PRICE");
        const int number = form->Query->Model()->FieldIndex("WORK_ID");
        QCOMPARE(footer(number), QString("合计"));
        QCOMPARE(footer(place), QString("2"));
        QCOMPARE(footer(price), QString("0"));

        // F5, a typed WORK_ID and a price of 12.5, followed by F8, save a third row; the footers
        // are then recomputed to 3 places and a price sum of 12.5.
        QTest::keyClick(form, Qt::Key_F5);
        TypeText(form->Number, "N3");
        form->Query->SetFieldText("WORK_PRICE", "12.5");
        QTest::keyClick(form, Qt::Key_F8);
        QCOMPARE(footer(place), QString("3"));
        QCOMPARE(footer(price), QString("12.5"));

        // Editing the price to 100 and cancelling with F9 leaves the sum at 12.5, so the footers
        // follow only saved values, and the grid is enabled afterwards.
        QTest::keyClick(form, Qt::Key_F6);
        form->Query->SetFieldText("WORK_PRICE", "100");
        QTest::keyClick(form, Qt::Key_F9);
        QCOMPARE(footer(price), QString("12.5"));
        QVERIFY(form->DBGrid1->isEnabled());
        form->close();
    }

    void columnWidthsAreKeptPerOperator()
    {
        Grant("U1", "是", "是");
        const auto placeWidth = [](TTestWorkForm* form) {
            return form->DBGrid1->columnWidth(form->Query->Model()->FieldIndex("WORK_PLACE"));
        };
        QPointer<TTestWorkForm> form = new TTestWorkForm;
        form->show();
        const int standard = placeWidth(form);
        form->DBGrid1->setFocus();
        // Focus and SetColWidthChange are set before the resize, so the new width of 230 is
        // recorded for user U1.
        form->DBGrid1->SetColWidthChange = true;
        form->DBGrid1->horizontalHeader()->resizeSection(form->Query->Model()->FieldIndex("WORK_PLACE"), 230);
        form->close();
        // Waiting until the form is deleted makes sure the first form's close has finished before
        // the next form reads the widths.
        QTRY_VERIFY(!form);

        form = new TTestWorkForm;
        form->show();
        QCOMPARE(placeWidth(form), 230);
        form->close();
        QTRY_VERIFY(!form);

        // Under user U2 the same screen comes up with the width it had before any change.
        SessionUserId = "U2";
        form = new TTestWorkForm;
        form->show();
        QCOMPARE(placeWidth(form), standard);
        form->close();
    }

    // With VEKORA_SCREENSHOT_DIR set, the screen is saved as a picture in
    // browse and in edit state, to be looked at.
    void screenshots()
    {
        const QString directory = qEnvironmentVariable("VEKORA_SCREENSHOT_DIR");
        if (directory.isEmpty())
            QSKIP("VEKORA_SCREENSHOT_DIR is not set");
        Grant("U1", "是", "是");
        ExecSql(MainDatabaseName, "UPDATE QX_CAR_WORK_TABLE SET WORK_PLACE = '天津港三号码头', WORK_MONEY = 1234.5, "
                                  "WORK_PRICE = 88, STATUS = '未完工'");
        auto* form = new TTestWorkForm;
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form));
        QDir().mkpath(directory);
        form->grab().save(directory + "/document-browse.png");
        QTest::keyClick(form, Qt::Key_F6);
        // The short wait lets the edit state repaint before the second grab.
        QTest::qWait(50);
        form->grab().save(directory + "/document-edit.png");
        // F9 ends the edit first, since the form refuses to close during one.
        QTest::keyClick(form, Qt::Key_F9);
        form->close();
    }

    void functionKeysFollowTheRights_data()
    {
        QTest::addColumn<QString>("add");
        QTest::addColumn<QString>("print");
        QTest::addColumn<bool>("canEdit");
        QTest::newRow("full rights") << "是" << "是" << true;
        QTest::newRow("no add right") << "否" << "是" << false;
        // With add empty no Grant call is made, so the user has no rights row at all; print "" is
        // not "是", so printing is expected disabled as well.
        QTest::newRow("no row") << "" << "" << false;
    }

    void functionKeysFollowTheRights()
    {
        QFETCH(QString, add);
        QFETCH(QString, print);
        QFETCH(bool, canEdit);
        if (!add.isEmpty())
            Grant("U1", add, print);
        TMessageRecorder messages;
        auto* form = new TTestWorkForm;
        form->show();
        QCOMPARE(form->button_add->isEnabled(), canEdit);
        QCOMPARE(form->button_edit->isEnabled(), canEdit);
        QCOMPARE(form->button_delete->isEnabled(), canEdit);
        QCOMPARE(form->button_print->isEnabled(), print == "是");
        QVERIFY(form->button_find->isEnabled());
        QVERIFY(!form->button_save->isEnabled());
        QVERIFY(!form->button_cancel->isEnabled());

        QTest::keyClick(form, Qt::Key_F5);
        // F5 enters Insert only with the add right. Without that right, F5, F6 and F7 all leave
        // the query in Browse and show no message.
        QCOMPARE(form->Query->State(), canEdit ? TQXQuery::Insert : TQXQuery::Browse);
        if (!canEdit) {
            QTest::keyClick(form, Qt::Key_F6);
            QTest::keyClick(form, Qt::Key_F7);
            QCOMPARE(form->Query->State(), TQXQuery::Browse);
            QVERIFY(messages.Messages().isEmpty());
            form->close();
            return;
        }
        QVERIFY(form->IsAdding);
        QVERIFY(form->button_save->isEnabled() && form->button_cancel->isEnabled());
        QVERIFY(!form->button_add->isEnabled() && !form->button_delete->isEnabled());
        QTest::keyClick(form, Qt::Key_F7); // no delete during an insert
        QVERIFY(messages.Messages().isEmpty());
        TypeText(form->Number, "N3");
        QTest::keyClick(form, Qt::Key_F8);
        QCOMPARE(form->Query->State(), TQXQuery::Browse);
        // The saved row has the typed WORK_ID and a CREATE_NAME filled in by the insert rule set
        // in FormShow.
        QCOMPARE(TQueryFixture::CountRows("SELECT COUNT(*) FROM QX_CAR_WORK_TABLE WHERE WORK_ID = 'N3' AND "
                                          "CREATE_NAME = '王调度'"),
                 1);
        QVERIFY(form->button_add->isEnabled() && !form->button_save->isEnabled());

        QTest::keyClick(form, Qt::Key_F6);
        QCOMPARE(form->Query->State(), TQXQuery::Edit);
        QCOMPARE(form->Query->FieldText("EDIT_NAME"), QString("王调度"));
        QTest::keyClick(form, Qt::Key_F9);
        QCOMPARE(form->Query->State(), TQXQuery::Browse);

        // Answering yes to the confirmation deletes one row: the two init rows plus N3 make three,
        // and one fewer leaves 2.
        messages.Answer(true);
        QTest::keyClick(form, Qt::Key_F7);
        QCOMPARE(messages.Texts(), QStringList({"请确认是否删除"}));
        QCOMPARE(TQueryFixture::CountRows("SELECT COUNT(*) FROM QX_CAR_WORK_TABLE"), 2);
        form->close();
    }

    void unnamedScreenGetsEditingButNotPrinting()
    {
        auto* form = new TTestWorkForm(false);
        form->show();
        QVERIFY(form->button_add->isEnabled());
        QVERIFY(!form->button_print->isEnabled());
        QVERIFY(!form->button_check->isEnabled());
        form->close();
    }

    void editOnAnEmptyListDoesNothing()
    {
        ExecSql(MainDatabaseName, "DELETE FROM QX_CAR_WORK_TABLE");
        Grant("U1", "是", "是");
        TMessageRecorder messages;
        auto* form = new TTestWorkForm;
        form->show();
        // On an empty list, neither F6 nor the edit button leaves Browse, and no message is shown.
        QTest::keyClick(form, Qt::Key_F6);
        form->button_edit->click();
        QCOMPARE(form->Query->State(), TQXQuery::Browse);
        QVERIFY(messages.Messages().isEmpty());
        form->close();
    }

    void tagsInBrowseAndEdit()
    {
        Grant("U1", "是", "是");
        auto* form = new TTestWorkForm;
        form->show();
        auto check = [&](bool editing) {
            // Text controls: read-only while browsing, editable while editing.
            QCOMPARE(form->Number->isReadOnly(), !editing);
            QCOMPARE(form->Picker->isReadOnly(), !editing);
            // Tag 2 stays read-only; Tag 3 and 4 too, and out of the Tab order.
            QVERIFY(form->Money->isReadOnly());
            QVERIFY(form->Creator->isReadOnly() && form->Creator->focusPolicy() == Qt::NoFocus);
            QVERIFY(form->Master->isReadOnly() && form->Master->focusPolicy() == Qt::NoFocus);
            // Picker buttons: usable only while editing; Tag 6 and 7 the other way round.
            QCOMPARE(form->Picker->ButtonEnabled(), editing);
            QCOMPARE(form->PickerTag6->ButtonEnabled(), !editing);
            QCOMPARE(form->PickerTag7->ButtonEnabled(), !editing);
            QVERIFY(form->PickerTag7->isReadOnly());
            // A filter drop-down, Tag 30 and Tag 5 only while browsing.
            QCOMPARE(form->Filter->isEnabled(), !editing);
            QCOMPARE(form->Tag30->isEnabled(), !editing);
            QCOMPARE(form->Tag5->isEnabled(), !editing);
            // Colours of browse and edit state.
            QCOMPARE(form->Number->Color(), editing ? DefaultEditColor : DefaultBrowseColor);
            QCOMPARE(form->Number->ColorOnFocus(), editing ? DefaultFocusColor : DefaultBrowseColor);
        };
        check(false);
        // Tag 100 is exempt from the state reaction, so its read-only state is recorded while
        // browsing and compared after F6.
        const bool tag100ReadOnly = form->Tag100->isReadOnly();
        QTest::keyClick(form, Qt::Key_F6);
        check(true);
        QCOMPARE(form->Tag100->isReadOnly(), tag100ReadOnly); // Tag 100 is left alone
        QTest::keyClick(form, Qt::Key_F9);
        check(false);
        form->close();
    }

    void navigationMessages()
    {
        TMessageRecorder messages;
        auto* form = new TTestWorkForm;
        form->show();
        // The list opens on N1, and next moves to N2 without a message.
        form->button_next->click();
        QVERIFY(messages.Messages().isEmpty());
        QCOMPARE(form->Query->FieldText("WORK_ID"), QString("N2"));
        // From the last record, next shows the last-record message. First then moves silently,
        // Prior on the first record shows the first-record message, and Last returns to N2, giving
        // exactly two messages.
        form->button_next->click();
        form->button_First->click();
        form->button_Prior->click();
        form->button_Last->click();
        QCOMPARE(messages.Texts(), QStringList({"已到最后一个纪录", "已到第一个纪录"}));
        QCOMPARE(form->Query->FieldText("WORK_ID"), QString("N2"));
        ExecSql(MainDatabaseName, "DELETE FROM QX_CAR_WORK_TABLE");
        // The query is closed and reopened so it sees the deleted rows; next on the empty list
        // then reports that there are no records.
        form->Query->CloseData();
        form->Query->OpenData();
        messages.Clear();
        form->button_next->click();
        QCOMPARE(messages.Texts(), QStringList({"没有数据记录"}));
        form->close();
    }

    void closeIsRefusedDuringAnEdit()
    {
        Grant("U1", "是", "是");
        TMessageRecorder messages;
        QPointer<TTestWorkForm> form = new TTestWorkForm;
        form->show();
        QTest::keyClick(form, Qt::Key_F6);
        // F12 during an edit is refused with the save-or-cancel message and the form stays shown;
        // after F9 the same key closes it.
        QTest::keyClick(form, Qt::Key_F12);
        QVERIFY(form && form->isVisible());
        QCOMPARE(messages.Texts(), QStringList({"必须先保存或取消新增的数据或修改后的数据"}));
        QTest::keyClick(form, Qt::Key_F9);
        QTest::keyClick(form, Qt::Key_F12);
        QTRY_VERIFY(!form); // freed after the close
    }

    void pageGuard()
    {
        Grant("U1", "是", "是");
        TMessageRecorder messages;
        auto* form = new TTestWorkForm;
        form->show();
        // While browsing, moving to page 1 and back is allowed.
        QVERIFY(form->Pages->RequestPage(1));
        QVERIFY(form->Pages->RequestPage(0));
        QTest::keyClick(form, Qt::Key_F6);
        // During an edit the request fails, the current page stays 0 and the save-or-cancel
        // message is shown.
        QVERIFY(!form->Pages->RequestPage(1));
        QCOMPARE(form->Pages->currentIndex(), 0);
        QCOMPARE(messages.Texts(), QStringList({"必须先保存或取消新增的数据或修改后的数据"}));
        QTest::keyClick(form, Qt::Key_F9);

        // An empty master keeps the first page.
        TQueryFixture master("QX_CAR_TABLE", "CAR_RECORD_ID");
        QVERIFY(master.Query->OpenData());
        form->Pages->QyMaster = master.Query;
        messages.Clear();
        // With an empty master set, leaving page 0 is refused with a message; with no master the
        // same request succeeds.
        QVERIFY(!form->Pages->RequestPage(1));
        QCOMPARE(messages.Texts(), QStringList({"没有主档数据记录，不能改变页面"}));
        form->Pages->QyMaster = nullptr;
        QVERIFY(form->Pages->RequestPage(1));
        form->Pages->QyMaster = master.Query;
        QVERIFY(form->Pages->RequestPage(0)); // away from another page: allowed
        form->close();
    }
};

QTEST_MAIN(TestQXDForm)
#include "tst_qxdform.moc"
