/*
 * Qt Test system tests that drive the user-administration screen with keys and clicks, as an
 * operator would, and then check both the screen and the rows in SYS_USER_TABLE, SYS_RIGHT_TABLE
 * and the grid-layout tables named by TUserForm::PurgedTables. Each test gets a new TScreenFixture
 * in init and loses it in cleanup. The fixture opens screens, records every message box in
 * Messages and answers confirmations as told beforehand through Messages.Answer. The UserSteps
 * helpers (AddUser, SelectUser, ChooseProgram, Toggle, LogIn, StoredRight) perform the multi-step
 * gestures. Function keys act as tool-bar commands: F5 adds, F6 edits, F7 deletes, F8 saves, F9
 * abandons an edit, F10 finds, F11 prints and F12 closes the screen.
 */
#include "DeptForm.h"
#include "PrevForm.h"
#include "QXFindForm.h"
#include "Report.h"
#include "PasswordHash.h"
#include "QXDBComboBox.h"
#include "QXDBEdit.h"
#include "QXNDBGrid.h"
#include "QXMain.h"
#include "QXPageControl.h"
#include "Session.h"
#include "UserAccounts.h"
#include "UserSteps.h"

#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QHeaderView>
#include <QPushButton>
#include <QToolButton>
#include <memory>

using namespace UserSteps;

// Test class run by QTEST_MAIN; the private slots are the test cases, and the *_data slots feed
// rows to the test of the same name.
class TestUserForm : public QObject
{
    Q_OBJECT

private:
    // Created anew before every test and released after it, so no test sees screens, messages or
    // answers left by another.
    std::unique_ptr<TScreenFixture> fixture_;

    // Opens the screen by its menu caption and returns the typed form; tests that need it check
    // the pointer before use.
    TUserForm* Open() { return fixture_->Open<TUserForm>("用户管理"); }

    // Picks a status with the arrow keys, as the drop-down is used while editing.
    static void ChooseStatus(TUserForm* form, const QString& status)
    {
        // The key click only reaches the drop-down once it has focus; Down is sent for the stopped
        // status and Up for any other, so the box must already be past its first entry for Up to
        // move.
        form->StatusBox->setFocus();
        QTest::keyClick(form->StatusBox, status == "停用" ? Qt::Key_Down : Qt::Key_Up);
        // A failing QCOMPARE here returns from this helper only, so the calling test goes on after
        // the failure is recorded.
        QCOMPARE(form->StatusBox->currentText(), status);
    }

    // Forwards to the fixture's static Count, with bound parameters when the SQL has placeholders.
    static int Count(const QString& sql, const TParams& params = {}) { return TScreenFixture::Count(sql, params); }

private Q_SLOTS:
    void init() { fixture_ = std::make_unique<TScreenFixture>(); }
    void cleanup() { fixture_.reset(); }

    // Checks that a new user gets the default password, stored only as a verifiable hash, and that
    // neither the password nor the hash appears in the list grid.
    void newUserGetsTheDefaultPasswordHashedAndNeverShown()
    {
        TUserForm* form = Open();
        QVERIFY(form);
        // Tab 0 must be the user list, since the later grid checks read DBGrid1 on that page.
        QCOMPARE(form->PageControl1->tabText(0), QString("用户列表"));
        AddUser(form, "c1", "张三");
        // The completion message is compared in full, trailing blank included.
        QCOMPARE(fixture_->Messages.Last(), QString("done: 新用户的口令是: 247 "));
        // A successful save must leave the edit state.
        QVERIFY(!form->Query->IsEditing());

        const auto row = OpenQuery(MainDatabaseName, "SELECT * FROM SYS_USER_TABLE WHERE USE_ID = 'C1'");
        // The number was typed as lower-case c1, so finding the row under C1 shows that the save
        // upper-cases it.
        QVERIFY(row->next()); // typed in lower case, kept in upper case
        QCOMPARE(row->value("USE_NAME").toString(), QString("张三"));
        QCOMPARE(row->value("SYS_USER").toString(), QString("否"));
        QCOMPARE(row->value("STOP_RIGHT").toString(), QString("有效"));
        // The creator's name comes from the session the fixture logged in, not from anything
        // typed.
        QCOMPARE(row->value("CREATE_NAME").toString(), QString("王经理"));
        QCOMPARE(row->value("CREATE_DATE").toString(), QString("2026-07-03"));
        const QString stored = row->value("USE_PASSWORD").toString();
        // Verify, and a login with the default password, must both succeed on a value that differs
        // from the plain password.
        QVERIFY(stored != "247");
        QVERIFY(TPasswordHash::Verify("247", stored));
        QVERIFY(TUserAccounts::CheckLogin("C1", "247"));

        // Two new users do not share one hash. Blanks never reach a number.
        AddUser(form, " c2", "李四");
        // The leading blank in " c2" must be dropped before upper-casing, or the count under C2
        // would be zero.
        QCOMPARE(Count("SELECT COUNT(*) FROM SYS_USER_TABLE WHERE USE_ID = 'C2'"), 1);
        // The same default password hashed twice must give different stored text, so the hash
        // cannot depend on the password alone.
        QVERIFY(QueryString(MainDatabaseName, "SELECT USE_PASSWORD FROM SYS_USER_TABLE WHERE USE_ID = 'C2'") != stored);

        // No column and no cell of the list shows a password or a hash.
        QHeaderView* header = form->DBGrid1->horizontalHeader();
        // Hidden or zero-width columns are skipped because the user cannot see them; every column
        // still shown is checked both for its field and for every cell.
        for (int column = 0; column < form->DBGrid1->model()->columnCount(); ++column) {
            if (form->DBGrid1->isColumnHidden(column) || header->sectionSize(column) == 0)
                continue;
            QVERIFY(form->DBGrid1->FieldOfColumn(column) != "USE_PASSWORD");
            for (int gridRow = 0; gridRow < form->DBGrid1->model()->rowCount(); ++gridRow) {
                const QString cell = form->DBGrid1->model()->index(gridRow, column).data().toString();
                // The marker text "pbkdf2" catches a hash, and the comparison with the plain
                // default catches the password itself; the cell text is printed on failure.
                QVERIFY2(!cell.contains("pbkdf2") && cell != "247", qPrintable(cell));
            }
        }
    }

    // A second user under a number that already exists is refused, and the existing row stays as
    // it was.
    void duplicateNumberIsRefused()
    {
        // The user is written through the installation, not through the screen, so only the second
        // add goes through the form.
        fixture_->Installation.AddUser("C1", "张三", "x1", false);
        TUserForm* form = Open();
        AddUser(form, "C1", "重名");
        QCOMPARE(fixture_->Messages.Last(), QString("info: 用户编号重复"));
        // After a refused save the form stays in edit state, so F9 is needed to leave it.
        QVERIFY(form->Query->IsEditing());
        QTest::keyClick(form, Qt::Key_F9);
        QCOMPARE(Count("SELECT COUNT(*) FROM SYS_USER_TABLE WHERE USE_ID = 'C1'"), 1);
        QCOMPARE(QueryString(MainDatabaseName, "SELECT USE_NAME FROM SYS_USER_TABLE WHERE USE_ID = 'C1'"), QString("张三"));
    }

    // Checks that an edit keeps the number read-only, stamps the editor and leaves the password
    // column as it is now in the database.
    void editingKeepsNumberAndPassword()
    {
        fixture_->Installation.AddUser("C1", "张三", "x1", false);
        TUserForm* form = Open();
        QVERIFY(SelectUser(form, "C1"));
        // The password changes after the list was read: an edit must not put
        // the old hash back.
        QVERIFY(TUserAccounts::SetPassword("C1", "neu123"));
        QTest::keyClick(form, Qt::Key_F6);
        QVERIFY(form->Query->IsEditing());
        // The number is the row's key and must not be typed over while editing.
        QVERIFY(form->NumberEdit->IsReadOnly());
        ReplaceText(form->NameEdit, "张三丰");
        QTest::keyClick(form, Qt::Key_F8);
        QVERIFY(!form->Query->IsEditing());
        QCOMPARE(QueryString(MainDatabaseName, "SELECT USE_NAME FROM SYS_USER_TABLE WHERE USE_ID = 'C1'"), QString("张三丰"));
        // The editor's name is stamped from the session user on save.
        QCOMPARE(QueryString(MainDatabaseName, "SELECT EDIT_NAME FROM SYS_USER_TABLE WHERE USE_ID = 'C1'"), QString("王经理"));
        QVERIFY(TUserAccounts::PasswordMatches("C1", "neu123"));
    }

    // The administrator A1 exists in every new fixture; neither a stop nor a delete may reach it.
    void administratorCannotBeStoppedOrDeleted()
    {
        TUserForm* form = Open();
        QVERIFY(SelectUser(form, "A1"));
        QTest::keyClick(form, Qt::Key_F6);
        ChooseStatus(form, "停用");
        QTest::keyClick(form, Qt::Key_F8);
        // This message has an ASCII comma while the delete message below has a full-width one;
        // both comparisons are exact, so each text must match character for character.
        QCOMPARE(fixture_->Messages.Last(), QString("info: 该用户是系统管理员,不能被停用"));
        // The refused status is put back on screen to the valid one, while the form stays in edit
        // state until F9.
        QCOMPARE(form->StatusBox->currentText(), QString("有效"));
        QVERIFY(form->Query->IsEditing());
        QTest::keyClick(form, Qt::Key_F9);
        QCOMPARE(QueryString(MainDatabaseName, "SELECT STOP_RIGHT FROM SYS_USER_TABLE WHERE USE_ID = 'A1'"), QString("有效"));

        // Cleared so that Texts afterwards holds only what the delete produces.
        fixture_->Messages.Clear();
        QTest::keyClick(form, Qt::Key_F7);
        // Exactly one message and no confirmation question: the delete is refused before anything
        // is asked.
        QCOMPARE(fixture_->Messages.Texts(), QStringList({"该用户是系统管理员，不能被删除"}));
        QCOMPARE(Count("SELECT COUNT(*) FROM SYS_USER_TABLE WHERE USE_ID = 'A1'"), 1);
    }

    // Stopping an operator must block his next login as if the password were wrong, and must drop
    // him from the logon list.
    void stoppedOperatorCannotLogIn()
    {
        fixture_->Installation.AddUser("C1", "张三", "x1", false);
        // The login works before the stop, which shows that the later refusal comes from the
        // status alone.
        QVERIFY(LogIn(*fixture_, "C1", "x1"));
        QCOMPARE(SessionUserId, QString("C1"));
        // The screen is opened by the administrator, since operators are refused 用户管理 (see
        // twoOperatorsSeeOnlyWhatTheyMayUse).
        QVERIFY(LogIn(*fixture_, "A1", "pw"));

        TUserForm* form = Open();
        QVERIFY(SelectUser(form, "C1"));
        QTest::keyClick(form, Qt::Key_F6);
        ChooseStatus(form, "停用");
        QTest::keyClick(form, Qt::Key_F8);
        QVERIFY(!form->Query->IsEditing());
        QCOMPARE(QueryString(MainDatabaseName, "SELECT STOP_RIGHT FROM SYS_USER_TABLE WHERE USE_ID = 'C1'"), QString("停用"));

        fixture_->Messages.Clear();
        QVERIFY(!LogIn(*fixture_, "C1", "x1"));
        // The refusal gives no hint that the account exists but is stopped.
        QCOMPARE(fixture_->Messages.Texts(), QStringList({"错误的用户编号或错误的口令"}));
        // A failed login keeps the session of the user who was logged in before.
        QCOMPARE(SessionUserId, QString("A1"));
        TLogonForm logon;
        // findText returns -1, so the stopped user is not offered on a new logon form.
        QCOMPARE(logon.UserIDBox->findText("C1"), -1);
    }

    // Deleting a user removes his rights at once; his grid layouts, and those of users long gone,
    // are only removed when the screen closes.
    void deletingUserTakesHisRightsAndClosingPurges()
    {
        fixture_->Installation.AddUser("C1", "张三", "x1", false);
        fixture_->Installation.AddUser("C2", "李四", "x2", false);
        for (const QString& user : {"C1", "C2"})
            ExecSql(MainDatabaseName, "INSERT INTO SYS_RIGHT_TABLE(USE_ID,COMPOSE_ID,PROGRAM_ID,BROWSE_RIGHT) VALUES(:U,1,1,'是')",
                    {{"U", user}});
        // Grid layouts of C1, of C2, and of a user removed long ago.
        for (const QString& table : TUserForm::PurgedTables()) {
            if (table == "SYS_RIGHT_TABLE")
                continue;
            for (const QString& user : {"C1", "C2", "X9"})
                QVERIFY(ExecSql(MainDatabaseName, "INSERT INTO " + table + "(USE_ID,FORM_NAME,DBGRID_NAME,FIELD_NAME,FIELD_WIDTH) "
                                "VALUES(:U,'F','G','NOTE',80)", {{"U", user}}));
        }
        TUserForm* form = Open();
        QVERIFY(SelectUser(form, "C1"));
        // Set before F7 so the confirmation is answered No; Last then shows the question was
        // asked.
        fixture_->Messages.Answer(false);
        QTest::keyClick(form, Qt::Key_F7);
        QCOMPARE(fixture_->Messages.Last(), QString("ask: 请确认是否删除"));
        QCOMPARE(Count("SELECT COUNT(*) FROM SYS_USER_TABLE WHERE USE_ID = 'C1'"), 1);
        QCOMPARE(Count("SELECT COUNT(*) FROM SYS_RIGHT_TABLE WHERE USE_ID = 'C1'"), 1);

        // The user is selected again before the second attempt, so the delete works on C1 whatever
        // the cancelled delete left highlighted.
        QVERIFY(SelectUser(form, "C1"));
        fixture_->Messages.Answer(true);
        QTest::keyClick(form, Qt::Key_F7);
        QCOMPARE(Count("SELECT COUNT(*) FROM SYS_USER_TABLE WHERE USE_ID = 'C1'"), 0);
        QCOMPARE(Count("SELECT COUNT(*) FROM SYS_RIGHT_TABLE WHERE USE_ID = 'C1'"), 0);
        QCOMPARE(Count("SELECT COUNT(*) FROM SYS_CAR1_TABLE WHERE USE_ID = 'C1'"), 1); // until the screen closes

        // F12 closes the screen; Settle lets the deferred close and its clean-up run before the
        // tables are read.
        QTest::keyClick(form, Qt::Key_F12);
        TScreenFixture::Settle();
        QVERIFY(!fixture_->Main().QXMain->IsScreenOpen("UserForm"));
        // Rows of C1 (deleted) and X9 (never a user) are gone from every purged table, while C2
        // keeps one row in each.
        for (const QString& table : TUserForm::PurgedTables()) {
            QCOMPARE(Count("SELECT COUNT(*) FROM " + table + " WHERE USE_ID IN ('C1','X9')"), 0);
            QCOMPARE(Count("SELECT COUNT(*) FROM " + table + " WHERE USE_ID = 'C2'"), 1);
        }
    }

    // Reset asks first: a No keeps the user's own password, and a Yes restores the default
    // password and tells which user it was.
    void resetGivesTheDefaultPasswordBack()
    {
        fixture_->Installation.AddUser("C1", "张三", "own1", false);
        TUserForm* form = Open();
        QVERIFY(SelectUser(form, "C1"));
        QVERIFY(form->button_reset->isVisible() && form->button_reset->isEnabled());
        fixture_->Messages.Answer(false);
        form->button_reset->click();
        QVERIFY(TUserAccounts::PasswordMatches("C1", "own1"));

        fixture_->Messages.Answer(true);
        form->button_reset->click();
        // Only the start of the message is compared, so the text may go on after the password.
        QVERIFY(fixture_->Messages.Last().startsWith("done: 用户\"张三\"的口令已重设为: 247"));
        QVERIFY(TUserAccounts::HasDefaultPassword("C1"));
        QVERIFY(!TUserAccounts::PasswordMatches("C1", "own1"));
    }

    // Finds by status through the find window, then lifts the find with 全部数据.
    void findByStatusAndAllData()
    {
        // C2 is added before C1 so that the order listed later shows that the list sorts by
        // number, not by insertion.
        fixture_->Installation.AddUser("C2", "李四", "x", false, "停用");
        fixture_->Installation.AddUser("C1", "张三", "x", false);
        TUserForm* form = Open();
        // Installs a dialog handler, presses F10 and stops the handler; an empty status means
        // pressing 全部数据 instead of building a condition.
        auto find = [this, form](const QString& status) {
            fixture_->DriveDialogs([status](QDialog& dialog) {
                auto& window = dynamic_cast<TQXFindForm&>(dialog);
                QCOMPARE(window.windowTitle().contains("用户"), true);
                if (status.isEmpty()) {
                    window.AllDataButton->click();
                    return;
                }
                window.ComboBox1->setFocus();
                // Steps down until the field is found or the list ends; the QCOMPARE after it
                // turns a missing entry into a failure instead of an endless loop.
                while (window.ComboBox1->currentText() != "用户状态" && window.ComboBox1->currentIndex() + 1 < window.ComboBox1->count())
                    QTest::keyClick(window.ComboBox1, Qt::Key_Down);
                QCOMPARE(window.ComboBox1->currentText(), QString("用户状态"));
                window.ComboBox2->setFocus();
                while (window.ComboBox2->currentText() != "等于" && window.ComboBox2->currentIndex() + 1 < window.ComboBox2->count())
                    QTest::keyClick(window.ComboBox2, Qt::Key_Down);
                window.ComboBox3->setFocus();
                while (window.ComboBox3->currentText() != status && window.ComboBox3->currentIndex() + 1 < window.ComboBox3->count())
                    QTest::keyClick(window.ComboBox3, Qt::Key_Down);
                // Return on DownButton takes the chosen field, operator and value, and F3 then
                // runs the find.
                QTest::keyClick(window.DownButton, Qt::Key_Return);
                QTest::keyClick(window.ComboBox1, Qt::Key_F3);
            });
            // Cleared before F10 so the count message is the only text afterwards.
            fixture_->Messages.Clear();
            QTest::keyClick(form, Qt::Key_F10);
            // Stopped so that later dialogs in the test are not answered by this handler.
            fixture_->StopDrivingDialogs();
        };
        // Reads USE_ID of every loaded row, in the query's order, from the model.
        auto listed = [form] {
            QStringList ids;
            for (int row = 0; row < form->Query->RecordCount(); ++row)
                ids << form->Query->Model()->Value(row, form->Query->Model()->FieldIndex("USE_ID")).toString();
            return ids;
        };
        find("停用");
        QCOMPARE(listed(), QStringList({"C2"}));
        QCOMPARE(fixture_->Messages.Texts(), QStringList({"共找到 1 个符合条件的纪录"}));
        find(QString());
        QCOMPARE(listed(), QStringList({"A1", "C1", "C2"}));
        // Every find window opened by the two finds must have closed.
        QCOMPARE(fixture_->DialogsLeftOpen, 0);
    }

    // The print preview must title the list, offer exactly these columns (none for the password)
    // and put 38 detail lines on the first page.
    void printsTheUserList()
    {
        fixture_->Installation.AddUser("C1", "张三", "x", false);
        TUserForm* form = Open();
        QTest::keyClick(form, Qt::Key_F11);
        // The preview is looked up among the form's children, so it must be created with the form
        // as parent.
        auto* preview = form->findChild<TPrevForm*>();
        QVERIFY(preview);
        TReport* report = preview->MarginReport();
        QCOMPARE(report->ReportTitle, QString("用户列表"));
        QStringList captions;
        for (const TReportColumn& column : report->Columns)
            captions << column.Caption;
        QCOMPARE(captions, QStringList({"用户编号", "用户姓名", "用户状态", "注册日期", "备注"}));
        QCOMPARE(report->CellText(0, 1, 1), QString("张三"));
        QCOMPARE(report->DetailLinesOnPage(0), 38);
        preview->close();
    }

    // The tool bar only works on the user list: on the rights page every button is off and F5 does
    // nothing, and while a user is being added the rights tab cannot be opened.
    void toolBarServesTheUserListOnly()
    {
        TUserForm* form = Open();
        QList<QToolButton*> buttons{form->button_add, form->button_edit, form->button_delete, form->button_find,
                                   form->button_print};
        for (QToolButton* button : buttons)
            QVERIFY2(button->isEnabled(), qPrintable(button->objectName()));
        // Save and cancel are off while browsing and come on only with an edit.
        QVERIFY(!form->button_save->isEnabled() && !form->button_cancel->isEnabled());
        ClickTab(form, 1);
        QCOMPARE(form->PageControl1->currentIndex(), 1);
        for (QToolButton* button : buttons + QList<QToolButton*>{form->button_save, form->button_cancel})
            QVERIFY2(!button->isEnabled(), qPrintable(button->objectName()));
        fixture_->Messages.Clear();
        QTest::keyClick(form, Qt::Key_F5);
        QVERIFY(!form->Query->IsEditing());
        ClickTab(form, 0);
        QVERIFY(form->button_add->isEnabled());
        // While a user is being entered the rights page stays shut.
        QTest::keyClick(form, Qt::Key_F5);
        ClickTab(form, 1);
        QCOMPARE(form->PageControl1->currentIndex(), 0);
        QTest::keyClick(form, Qt::Key_F9);
    }

    // Each row names a group and program by id, the clicks on the rights page, and the four values
    // expected afterwards in SYS_RIGHT_TABLE.
    void rightsPageWritesBoxes_data()
    {
        QTest::addColumn<int>("group");
        QTest::addColumn<int>("program");
        QTest::addColumn<QStringList>("clicks");
        // ADD_RIGHT, BROWSE_RIGHT, PRINT_RIGHT, VERIFY_RIGHT as stored ("" never written).
        QTest::addColumn<QStringList>("stored");
        // Granting 审核 also grants 浏览; 编辑 and 打印 stay unwritten.
        QTest::newRow("审核 brings 浏览") << 1 << 2 << QStringList{"审核"} << QStringList{"", "是", "", "是"};
        QTest::newRow("浏览 stays while 编辑") << 1 << 2 << QStringList{"编辑", "浏览"} << QStringList{"是", "是", "", ""};
        QTest::newRow("浏览 stays while 打印") << 1 << 2 << QStringList{"打印", "浏览"} << QStringList{"", "是", "是", ""};
        // 浏览 clicked on and off again is stored as 否, not removed, because the row now exists.
        QTest::newRow("浏览 alone goes") << 1 << 2 << QStringList{"浏览", "浏览"} << QStringList{"", "否", "", ""};
        QTest::newRow("编辑 taken back") << 1 << 2 << QStringList{"编辑", "编辑"} << QStringList{"否", "是", "", ""};
        // Group 3, program 1 has PRINT_RIGHT set to 否 by the test, so 全选 leaves 打印 unwritten; 审核
        // is not written either.
        QTest::newRow("全选 skips what does not apply") << 3 << 1 << QStringList{"全选"} << QStringList{"是", "是", "", ""};
        QTest::newRow("反选 from nothing") << 1 << 1 << QStringList{"反选"} << QStringList{"是", "是", "是", "是"};
        // 反选 after 全选 turns all four off and stores 否 in each.
        QTest::newRow("反选 after 全选") << 1 << 1 << QStringList{"全选", "反选"} << QStringList{"否", "否", "否", "否"};
    }

    void rightsPageWritesBoxes()
    {
        QFETCH(int, group);
        QFETCH(int, program);
        QFETCH(QStringList, clicks);
        QFETCH(QStringList, stored);
        // 车辆类别资料录入编辑 prints nothing here, and checks nothing anyway.
        ExecSql(MainDatabaseName, "UPDATE SYS_PROGRAM_TABLE SET PRINT_RIGHT = '否' WHERE COMPOSE_ID = 3 AND PROGRAM_ID = 1");
        fixture_->Installation.AddUser("C1", "张三", "x1", false);
        // Names are read from the tables by id, so each row is found on screen under whatever
        // caption the installation gives it.
        const QString groupName = QueryString(MainDatabaseName, "SELECT COMPOSE_NAME FROM SYS_COMPOSE_TABLE WHERE COMPOSE_ID = :G",
                                              {{"G", group}});
        const QString programName =
            QueryString(MainDatabaseName, "SELECT PROGRAM_NAME FROM SYS_PROGRAM_TABLE WHERE COMPOSE_ID = :G AND PROGRAM_ID = :P",
                        {{"G", group}, {"P", program}});
        TUserForm* form = Open();
        TUserRightsPage* page = form->RightsPage;
        QVERIFY(ChooseProgram(form, "张三", groupName, programName));
        QVERIFY(page->RightsBox->isEnabled());
        const QHash<QString, QAbstractButton*> controls{{"编辑", page->EditBox}, {"浏览", page->BrowseBox},
                                                        {"打印", page->PrintBox}, {"审核", page->VerifyBox},
                                                        {"全选", page->SelectAllButton}, {"反选", page->InvertButton}};
        // Check boxes are changed through Toggle, while 全选 and 反选 are plain buttons clicked with
        // the mouse.
        for (const QString& click : clicks) {
            QAbstractButton* control = controls.value(click);
            if (qobject_cast<QCheckBox*>(control))
                Toggle(control);
            else
                QTest::mouseClick(control, Qt::LeftButton);
        }
        const QStringList columns{"ADD_RIGHT", "BROWSE_RIGHT", "PRINT_RIGHT", "VERIFY_RIGHT"};
        const QList<QCheckBox*> boxes{page->EditBox, page->BrowseBox, page->PrintBox, page->VerifyBox};
        // Each column must hold the expected value, and each box must be ticked exactly when that
        // value is 是.
        for (int i = 0; i < columns.size(); ++i) {
            QCOMPARE(StoredRight("C1", group, program, columns[i]), stored[i]);
            QCOMPARE(boxes[i]->isChecked(), stored[i] == "是");
        }
        // A1 already has rows of its own; besides those, one row exists after any write and none
        // when every expected value is empty.
        QCOMPARE(Count("SELECT COUNT(*) FROM SYS_RIGHT_TABLE WHERE USE_ID <> 'A1'"), stored.join("").isEmpty() ? 0 : 1);
    }

    // Checks that the rights page shows the stored rights of whichever user and program is chosen,
    // greys out rights that do not apply, and moves the main query to that user.
    void rightsPageShowsTheChosenUsersRights()
    {
        fixture_->Installation.AddUser("C1", "张三", "x1", false);
        fixture_->Installation.AddUser("C2", "李四", "x2", false);
        ExecSql(MainDatabaseName, "INSERT INTO SYS_RIGHT_TABLE(USE_ID,COMPOSE_ID,PROGRAM_ID,BROWSE_RIGHT,PRINT_RIGHT,ADD_RIGHT) "
                                  "VALUES('C1',3,5,'是','是','否')");
        // A program whose print right does not apply shows 打印 off even when granted.
        ExecSql(MainDatabaseName, "UPDATE SYS_PROGRAM_TABLE SET PRINT_RIGHT = '否' WHERE COMPOSE_ID = 3 AND PROGRAM_ID = 6");
        ExecSql(MainDatabaseName, "INSERT INTO SYS_RIGHT_TABLE(USE_ID,COMPOSE_ID,PROGRAM_ID,BROWSE_RIGHT,PRINT_RIGHT) "
                                  "VALUES('C1',3,6,'是','是')");
        TUserForm* form = Open();
        TUserRightsPage* page = form->RightsPage;
        ClickTab(form, 1);
        QVERIFY(ClickRow(page->UserList, "张三"));
        // The rights box stays disabled until a program is chosen.
        QVERIFY(!page->RightsBox->isEnabled()); // no program chosen yet
        QVERIFY(ChooseProgram(form, "张三", "基本数据录入编辑", "单位部门资料录入编辑"));
        QVERIFY(page->BrowseBox->isChecked() && page->PrintBox->isChecked());
        QVERIFY(!page->EditBox->isChecked() && !page->VerifyBox->isChecked());
        // 审核 is disabled for this program, whose group is basic data.
        QVERIFY(!page->VerifyBox->isEnabled()); // no approving in basic data
        // Choosing a user on the rights page moves the user list's query to him as well.
        QCOMPARE(form->Query->FieldText("USE_ID"), QString("C1"));

        QVERIFY(ClickRow(page->UserList, "李四"));
        QCOMPARE(form->Query->FieldText("USE_ID"), QString("C2"));
        QVERIFY(!page->BrowseBox->isChecked() && !page->PrintBox->isChecked());

        QVERIFY(ClickRow(page->UserList, "张三"));
        QVERIFY(ClickRow(page->ProgramList, "单位员工资料录入编辑"));
        QVERIFY(page->BrowseBox->isChecked());
        // Program 6's print right does not apply, so 打印 is disabled and shown off although the row
        // stores 是.
        QVERIFY(!page->PrintBox->isEnabled() && !page->PrintBox->isChecked());

        // Another group: its first program is shown at once.
        page->GroupBox->setCurrentIndex(page->GroupBox->findText("车辆管理"));
        // A new group selects its first program at once, so the rights box is usable without a
        // further click.
        QCOMPARE(page->ProgramList->currentItem()->text(), QString("车辆资料录入编辑"));
        QVERIFY(page->RightsBox->isEnabled());
        QVERIFY(!page->BrowseBox->isChecked());
        // None of the switches above may raise a message box.
        QVERIFY(fixture_->Messages.Messages().isEmpty());
    }

    // After another user is chosen on 用户列表, or the user shown there is
    // deleted, the rights page shows and writes the rights of the user it
    // highlights.
    void rightsPageFollowsTheHighlightedUser_data()
    {
        QTest::addColumn<bool>("deleting");
        QTest::newRow("another user chosen") << false;
        QTest::newRow("the user shown deleted") << true;
    }

    // Checks that after the list page moves to another user, by choice or by deleting the one
    // shown, the rights page reads and writes that user's rights, not C1's.
    void rightsPageFollowsTheHighlightedUser()
    {
        QFETCH(bool, deleting);
        fixture_->Installation.AddUser("C1", "张三", "x1", false);
        fixture_->Installation.AddUser("C2", "李四", "x2", false);
        ExecSql(MainDatabaseName, "INSERT INTO SYS_RIGHT_TABLE(USE_ID,COMPOSE_ID,PROGRAM_ID,BROWSE_RIGHT,PRINT_RIGHT,ADD_RIGHT) "
                                  "VALUES('C1',3,5,'是','是','否')");
        TUserForm* form = Open();
        TUserRightsPage* page = form->RightsPage;
        // Puts the rights page on C1 and program 5 of group 3 before leaving it for the list page.
        QVERIFY(ChooseProgram(form, "张三", "基本数据录入编辑", "单位部门资料录入编辑"));
        QVERIFY(page->BrowseBox->isChecked() && page->PrintBox->isChecked());

        ClickTab(form, 0);
        if (deleting) {
            QVERIFY(ClickUserRow(form, "C1"));
            fixture_->Messages.Answer(true); // 请确认是否删除
            QTest::keyClick(form, Qt::Key_F7);
            QCOMPARE(Count("SELECT COUNT(*) FROM SYS_USER_TABLE WHERE USE_ID = 'C1'"), 0);
        } else {
            QVERIFY(ClickUserRow(form, "C2"));
        }
        // Whichever row the query landed on is the user the rights page must follow; after the
        // delete it is not chosen by the test.
        const QString user = form->Query->FieldText("USE_ID");
        QVERIFY(user != "C1");
        ClickTab(form, 1);
        // The rights page highlights the user by name, matched against the query's current row.
        QCOMPARE(page->UserList->currentItem()->text(), form->Query->FieldText("USE_NAME"));
        const QList<std::pair<QCheckBox*, QString>> boxes{{page->EditBox, "ADD_RIGHT"}, {page->BrowseBox, "BROWSE_RIGHT"},
                                                          {page->PrintBox, "PRINT_RIGHT"}};
        for (const auto& [box, column] : boxes)
            QCOMPARE(box->isChecked(), StoredRight(user, 3, 5, column) == "是");

        // A tick goes to the user shown, and 浏览 with it.
        const bool editing = !page->EditBox->isChecked();
        Toggle(page->EditBox);
        QCOMPARE(StoredRight(user, 3, 5, "ADD_RIGHT"), QString(editing ? "是" : "否"));
        QVERIFY(!editing || StoredRight(user, 3, 5, "BROWSE_RIGHT") == "是");
        // C1's own row is untouched: after the delete it has no value left, otherwise it keeps the
        // 否 inserted above.
        QCOMPARE(StoredRight("C1", 3, 5, "ADD_RIGHT"), QString(deleting ? "" : "否"));
    }

    // 打印 granted for a program whose print right does not apply here: the
    // box shows off, yet 浏览 cannot be taken away while it stands.
    void browseStaysWhileAHiddenRightIsGranted()
    {
        fixture_->Installation.AddUser("C1", "张三", "x1", false);
        ExecSql(MainDatabaseName, "UPDATE SYS_PROGRAM_TABLE SET PRINT_RIGHT = '否' WHERE COMPOSE_ID = 3 AND PROGRAM_ID = 6");
        ExecSql(MainDatabaseName, "INSERT INTO SYS_RIGHT_TABLE(USE_ID,COMPOSE_ID,PROGRAM_ID,BROWSE_RIGHT,PRINT_RIGHT) "
                                  "VALUES('C1',3,6,'是','是')");
        TUserForm* form = Open();
        TUserRightsPage* page = form->RightsPage;
        QVERIFY(ChooseProgram(form, "张三", "基本数据录入编辑", "单位员工资料录入编辑"));
        QVERIFY(!page->PrintBox->isEnabled() && page->BrowseBox->isChecked());
        Toggle(page->BrowseBox);
        QVERIFY(page->BrowseBox->isChecked());
        QCOMPARE(StoredRight("C1", 3, 6, "BROWSE_RIGHT"), QString("是"));
    }

    // The whole road: the administrator adds two operators with different
    // rights, and each finds only his own screens and buttons.
    void twoOperatorsSeeOnlyWhatTheyMayUse()
    {
        TUserForm* form = Open();
        // New users get the default password, which both logins below use.
        AddUser(form, "C1", "张三");
        AddUser(form, "C2", "李四");
        // C1 gets 编辑 on departments; C2 gets 打印 there and 浏览 on vehicle categories. Both 编辑 and 打印
        // bring 浏览, so both can open the department screen.
        QVERIFY(ChooseProgram(form, "张三", "基本数据录入编辑", "单位部门资料录入编辑"));
        Toggle(form->RightsPage->EditBox);
        QVERIFY(ChooseProgram(form, "李四", "基本数据录入编辑", "单位部门资料录入编辑"));
        Toggle(form->RightsPage->PrintBox);
        QVERIFY(ChooseProgram(form, "李四", "基本数据录入编辑", "车辆类别资料录入编辑"));
        Toggle(form->RightsPage->BrowseBox);
        // Back to the list page and F12, with Settle, so the screen is closed before the logins
        // below.
        ClickTab(form, 0);
        QTest::keyClick(form, Qt::Key_F12);
        TScreenFixture::Settle();

        struct TExpect
        {
            QString Id;
            bool Adds;
            bool Prints;
            QString Refused; // a screen he may not open
        };
        // C1 may add but not print, and C2 the reverse; each is refused one screen for which he
        // has no rights.
        for (const TExpect& expect : {TExpect{"C1", true, false, "车辆类别资料录入编辑"},
                                      TExpect{"C2", false, true, "单位员工资料录入编辑"}}) {
            QVERIFY(LogIn(*fixture_, expect.Id, "247"));
            QCOMPARE(SessionUserId, expect.Id);
            // Neither operator is a system user, so the rights rows alone decide what he may open.
            QVERIFY(!IsSysUser);
            fixture_->Messages.Clear();
            auto* departments = fixture_->Open<TDeptForm>("单位部门资料录入编辑");
            QVERIFY2(departments, qPrintable(expect.Id));
            QVERIFY(fixture_->Messages.Messages().isEmpty());
            QCOMPARE(departments->button_add->isEnabled(), expect.Adds);
            QCOMPARE(departments->button_print->isEnabled(), expect.Prints);
            QTest::keyClick(departments, Qt::Key_F12);
            TScreenFixture::Settle();

            // Both operators are also refused the user screen and the vehicle screen, on which no
            // rights were granted.
            for (const QString& refused : {expect.Refused, QString("用户管理"), QString("车辆资料录入编辑")}) {
                fixture_->Messages.Clear();
                QVERIFY(!fixture_->OpenScreen(refused));
                // The refusal names the screen in quotation marks.
                QCOMPARE(fixture_->Messages.Texts(), QStringList({"您没有在程序\"" + refused + "\"中的权限"}));
            }
        }
    }

    // With VEKORA_SCREENSHOT_DIR set, both pages are saved as pictures.
    void screenshot()
    {
        const QString directory = qEnvironmentVariable("VEKORA_SCREENSHOT_DIR");
        if (directory.isEmpty())
            QSKIP("VEKORA_SCREENSHOT_DIR is not set");
        fixture_->Installation.AddUser("B1", "李会计", "1234", false);
        fixture_->Installation.AddUser("B2", "赵调度", "1234", false, "停用");
        TUserForm* form = Open();
        QVERIFY(form);
        // Waits until the window is shown, so grab has painted content to save.
        QVERIFY(QTest::qWaitForWindowExposed(form));
        QDir().mkpath(directory);
        form->grab().save(directory + "/users.png");
        form->PageControl1->setCurrentIndex(1);
        // Lets the rights page fill and paint after the page switch before the second picture.
        TScreenFixture::Settle();
        form->grab().save(directory + "/user-rights.png");
    }
};

// Generates main() for this test class; the moc include is needed because the Q_OBJECT class is
// declared in this .cpp file.
QTEST_MAIN(TestUserForm)
#include "tst_userform.moc"
