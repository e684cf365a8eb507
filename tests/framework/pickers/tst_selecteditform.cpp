/*
 * Tests TSelectEditForm as an editor for a lookup table, here QX_WORK_PLACE_TABLE. It covers
 * captions that follow the table and the browse, insert or edit state, adding and renaming rows,
 * duplicate checks, confirmed deletion, searching, choosing a row, and refusing to close during an
 * edit. Each test gets a fresh TTestInstallation with three places, one holding a quote, plus a
 * held clock and session user, so the stamps written on save can be compared exactly. Keys drive
 * the form as an operator would: F5 new row, F6 edit, F7 delete, F8 save, F9 back to browse, F3
 * choose. Helpers read the table directly to check what was stored.
 */
#include "Clock.h"
#include "DialogDriver.h"
#include "MessageRecorder.h"
#include "QXDBEdit.h"
#include "QXEdit.h"
#include "QXNDBGrid.h"
#include "QXQuery.h"
#include "QueryShortcuts.h"
#include "SelectEditForm.h"
#include "Session.h"
#include "TestInstallation.h"
#include "TestKeys.h"

#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <memory>

namespace {

// Creator and date default to set values so the editing test can check that a rename leaves them
// as they were.
void AddPlace(const QString& place, const QString& creator = "李建档", const QString& created = "2026-01-05")
{
    TDatabaseEngine::Run(MainDatabaseName,
                         "INSERT INTO QX_WORK_PLACE_TABLE(WORK_PLACE, CREATE_NAME, CREATE_DATE) VALUES(:P, :N, :D)",
                         {{"P", place}, {"N", creator}, {"D", created}});
}

// Reads every place straight from the table in WORK_PLACE order, bypassing the form's query, so
// tests see what was stored.
QStringList Places()
{
    QStringList places;
    QSqlQuery rows = TDatabaseEngine::Run(MainDatabaseName, "SELECT WORK_PLACE FROM QX_WORK_PLACE_TABLE ORDER BY WORK_PLACE");
    while (rows.next())
        places << rows.value(0).toString();
    return places;
}

QString Column(const QString& place, const QString& column)
{
    // column is pasted into the SQL text, so callers pass only literal column names; the place is
    // bound as a parameter.
    return QueryString(MainDatabaseName, "SELECT " + column + " FROM QX_WORK_PLACE_TABLE WHERE WORK_PLACE = :P",
                       {{"P", place}});
}

// The work-place editor as the work-task screen opens it.
std::unique_ptr<TSelectEditForm> MakeEditor()
{
    auto editor = std::make_unique<TSelectEditForm>();
    // The caption given here also shapes the window title and the label, as
    // captionsFollowTheTableAndTheState checks.
    editor->SetLookupTable("WORK_PLACE", "工作地点", "QX_WORK_PLACE_TABLE");
    // Rows are opened here because tests move through the list before showing the form or running
    // it modally.
    editor->Query->OpenData();
    return editor;
}

// Moves the list to the row holding `place`.
void GoTo(TSelectEditForm& editor, const QString& place)
{
    // Walks the rows in query order and stops at the first whose value matches, leaving that row
    // current.
    for (int row = 0; row < editor.Query->RecordCount(); ++row) {
        editor.Query->MoveTo(row);
        if (editor.Value() == place)
            return;
    }
    // Reached only when no row matched, with the last row current; QFAIL marks the test failed.
    QFAIL(qPrintable("no row " + place));
}

} // namespace

class TestSelectEditForm : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TTestInstallation> installation_;

private Q_SLOTS:
    void init()
    {
        installation_ = std::make_unique<TTestInstallation>();
        // Held here so CREATE_DATE and EDIT_DATE can be expected as 2026-07-03.
        TClock::Fix(QDateTime(QDate(2026, 7, 3), QTime(9, 0)));
        // The session user is what a save stamps into CREATE_NAME or EDIT_NAME. The IME name is
        // expected on the input field's ImeName property.
        SessionUserName = "王调度";
        SessionImeName = "搜狗拼音";
        AddPlace("北京");
        AddPlace("上海");
        // A value with a quote lets the searches and duplicate checks show that it is treated as
        // plain text.
        AddPlace("O'Hare");
    }

    void cleanup()
    {
        TClock::Release();
        // Dropped after each test, so rows added by one test never reach the next.
        installation_.reset();
    }

    // With VEKORA_SCREENSHOT_DIR set, the editor is saved as a picture in
    // browse and in edit state, to be looked at.
    void screenshots()
    {
        const QString directory = qEnvironmentVariable("VEKORA_SCREENSHOT_DIR");
        if (directory.isEmpty())
            QSKIP("VEKORA_SCREENSHOT_DIR is not set");
        QDir().mkpath(directory);
        auto editor = MakeEditor();
        editor->show();
        QVERIFY(QTest::qWaitForWindowExposed(editor.get()));
        editor->grab().save(directory + "/selectedit-browse.png");
        // F5 opens the input field for a new row, so the second picture shows the insert state.
        QTest::keyClick(editor->DBGrid, Qt::Key_F5);
        TypeText(editor->QXDBEdit1, "天津港三号码头");
        editor->grab().save(directory + "/selectedit-insert.png");
        // F9 returns the form to browse after the picture.
        QTest::keyClick(editor->QXDBEdit1, Qt::Key_F9);
    }

    void captionsFollowTheTableAndTheState()
    {
        TSelectEditForm editor;
        QCOMPARE(editor.windowTitle(), QString("数据选择编辑窗口"));
        QCOMPARE(editor.Label1->text(), QString("数据输入"));
        editor.SetLookupTable("WORK_PLACE", "工作地点", "QX_WORK_PLACE_TABLE");
        // SetLookupTable puts the caption in front of the window title and into the label.
        QCOMPARE(editor.windowTitle(), QString("工作地点数据选择编辑窗口"));
        QCOMPARE(editor.Label1->text(), QString("工作地点"));

        editor.Query->OpenData();
        editor.show();
        // Once shown in browse, the label becomes a search hint and only the search field is
        // visible.
        QCOMPARE(editor.Label1->text(), QString("按回车键进行查找"));
        QVERIFY(editor.QXEdit1->isVisible() && !editor.QXDBEdit1->isVisible());
        QVERIFY(editor.button_Ok->isEnabled());
        QCOMPARE(editor.QXDBEdit1->property("ImeName").toString(), QString("搜狗拼音"));

        QTest::keyClick(editor.DBGrid, Qt::Key_F5);
        // F5 on the grid starts a new row. The label returns to the caption, the input field
        // replaces the search field, and OK is disabled, so nothing can be chosen mid-insert.
        QCOMPARE(editor.Query->State(), TQXQuery::Insert);
        QCOMPARE(editor.Label1->text(), QString("工作地点"));
        QVERIFY(editor.QXDBEdit1->isVisible() && !editor.QXEdit1->isVisible());
        QVERIFY(!editor.QXDBEdit1->IsReadOnly());
        QVERIFY(!editor.button_Ok->isEnabled());

        QTest::keyClick(editor.QXDBEdit1, Qt::Key_F9);
        QCOMPARE(editor.Query->State(), TQXQuery::Browse);
        QCOMPARE(editor.Label1->text(), QString("按回车键进行查找"));
        // Leaving the insert returns focus to the grid.
        QCOMPARE(editor.focusWidget(), editor.DBGrid);
    }

    void addingStampsTheCreator()
    {
        auto editor = MakeEditor();
        editor->show();
        QTest::keyClick(editor->DBGrid, Qt::Key_F5);
        TypeText(editor->QXDBEdit1, "广州");
        QTest::keyClick(editor->QXDBEdit1, Qt::Key_F8);

        QCOMPARE(editor->Query->State(), TQXQuery::Browse);
        // The saved row is stored next to the three from init.
        QCOMPARE(Places(), QStringList({"O'Hare", "上海", "北京", "广州"}));
        // A new row is stamped with the session user and the held day as its creator, and has no
        // editor yet.
        QCOMPARE(Column("广州", "CREATE_NAME"), QString("王调度"));
        QCOMPARE(Column("广州", "CREATE_DATE"), QString("2026-07-03"));
        QCOMPARE(Column("广州", "EDIT_NAME"), QString());
        // The search field takes the saved value.
        QCOMPARE(editor->QXEdit1->text(), QString("广州"));
        QCOMPARE(editor->focusWidget(), editor->DBGrid);
    }

    void editingRenamesTheRowByItsOldValue()
    {
        auto editor = MakeEditor();
        editor->show();
        GoTo(*editor, "上海");
        // F6 edits the current row and fills the input field with its value.
        QTest::keyClick(editor->DBGrid, Qt::Key_F6);
        QCOMPARE(editor->QXDBEdit1->text(), QString("上海"));
        ReplaceText(editor->QXDBEdit1, "上海浦东");
        QTest::keyClick(editor->QXDBEdit1, Qt::Key_F8);

        // The row is renamed in place rather than a new one added, so still three places remain.
        QCOMPARE(Places(), QStringList({"O'Hare", "上海浦东", "北京"}));
        QCOMPARE(Column("上海浦东", "EDIT_NAME"), QString("王调度"));
        QCOMPARE(Column("上海浦东", "EDIT_DATE"), QString("2026-07-03"));
        // The creation stamps from AddPlace stay as they were; only the edit stamps are new.
        QCOMPARE(Column("上海浦东", "CREATE_NAME"), QString("李建档"));
        QCOMPARE(Column("上海浦东", "CREATE_DATE"), QString("2026-01-05"));
        QCOMPARE(editor->QXEdit1->text(), QString("上海浦东"));
    }

    void duplicateValueIsRefused_data()
    {
        QTest::addColumn<QString>("from"); // empty: a new row
        QTest::addColumn<QString>("to");
        QTest::addColumn<bool>("refused");
        QTest::newRow("new row with a stored value") << "" << "北京" << true;
        QTest::newRow("renamed to another stored value") << "上海" << "北京" << true;
        // Saving a row under its own value is allowed, so the check must not count the row being
        // edited.
        QTest::newRow("saved unchanged") << "北京" << "北京" << false;
        // The quote is matched as part of the value, so O'Hare is found as a duplicate.
        QTest::newRow("new row with a quote") << "" << "O'Hare" << true;
    }

    void duplicateValueIsRefused()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(bool, refused);
        TMessageRecorder messages;
        auto editor = MakeEditor();
        editor->show();
        if (from.isEmpty()) {
            QTest::keyClick(editor->DBGrid, Qt::Key_F5);
        } else {
            GoTo(*editor, from);
            QTest::keyClick(editor->DBGrid, Qt::Key_F6);
        }
        ReplaceText(editor->QXDBEdit1, to);
        QTest::keyClick(editor->QXDBEdit1, Qt::Key_F8);

        if (refused) {
            QCOMPARE(messages.Texts(), QStringList{"工作地点重复"});
            // A refused save stays in the edit with focus back in the input field, and nothing
            // reaches the table.
            QVERIFY(editor->Query->IsEditing());
            QCOMPARE(editor->focusWidget(), editor->QXDBEdit1);
            QCOMPARE(Places(), QStringList({"O'Hare", "上海", "北京"}));
        } else {
            QVERIFY(messages.Messages().isEmpty());
            QCOMPARE(editor->Query->State(), TQXQuery::Browse);
        }
    }

    void deletingAsksFirst_data()
    {
        QTest::addColumn<bool>("yes");
        QTest::addColumn<QStringList>("left");
        QTest::newRow("answered yes") << true << QStringList({"O'Hare", "北京"});
        QTest::newRow("answered no") << false << QStringList({"O'Hare", "上海", "北京"});
    }

    void deletingAsksFirst()
    {
        QFETCH(bool, yes);
        QFETCH(QStringList, left);
        TMessageRecorder messages;
        // Sets the reply to the confirmation question before F7 asks it.
        messages.Answer(yes);
        auto editor = MakeEditor();
        editor->show();
        GoTo(*editor, "上海");
        QTest::keyClick(editor->DBGrid, Qt::Key_F7);
        QCOMPARE(messages.Texts(), QStringList{"请确认是否删除"});
        QCOMPARE(Places(), left);
        // The form's own row count must agree with the table after the answer.
        QCOMPARE(editor->Query->RecordCount(), left.size());
    }

    void searchListsMatchingRows_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("found");
        QTest::newRow("empty text lists all") << "" << QStringList({"O'Hare", "上海", "北京"});
        QTest::newRow("part of a value") << "京" << QStringList{"北京"};
        // Blanks around the search text are trimmed before matching.
        QTest::newRow("blanks around are trimmed") << "  上 " << QStringList{"上海"};
        QTest::newRow("a quote is plain text") << "O'H" << QStringList{"O'Hare"};
        // Quotes and % are searched as plain text, so '%' matches nothing instead of every row.
        QTest::newRow("a wildcard-looking quote pair") << "'%'" << QStringList{};
        QTest::newRow("nothing matches") << "广州" << QStringList{};
    }

    void searchListsMatchingRows()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, found);
        TMessageRecorder messages;
        auto editor = MakeEditor();
        editor->show();
        ReplaceText(editor->QXEdit1, text);
        // Return in the search field runs the search and keeps focus there.
        QTest::keyClick(editor->QXEdit1, Qt::Key_Return);

        QStringList listed;
        // Collects the listed values by moving through every row of the filtered query.
        for (int row = 0; row < editor->Query->RecordCount(); ++row) {
            editor->Query->MoveTo(row);
            listed << editor->Value();
        }
        QCOMPARE(listed, found);
        QCOMPARE(editor->focusWidget(), editor->QXEdit1);
        QVERIFY(messages.Messages().isEmpty());

        // The all button drops the filter, so the three rows are listed again.
        QTest::mouseClick(editor->button_all, Qt::LeftButton);
        QCOMPARE(editor->Query->RecordCount(), 3);
    }

    void okChoosesTheCurrentValue_data()
    {
        QTest::addColumn<QString>("search"); // narrows the list first
        QTest::addColumn<int>("result");
        QTest::addColumn<QString>("message");
        // 上 narrows the list to 上海, which F3 then chooses.
        QTest::newRow("a row is current") << "上" << int(QDialog::Accepted) << "";
        // With no row listed, F3 is refused with one message and the form is not accepted.
        QTest::newRow("empty list") << "广州" << -1 << "必须选择一个记录";
    }

    void okChoosesTheCurrentValue()
    {
        QFETCH(QString, search);
        QFETCH(int, result);
        QFETCH(QString, message);
        TMessageRecorder messages;
        auto editor = MakeEditor();
        TDialogDriver driver([search](QDialog& dialog) {
            auto& shown = static_cast<TSelectEditForm&>(dialog);
            ReplaceText(shown.QXEdit1, search);
            QTest::keyClick(shown.QXEdit1, Qt::Key_Return);
            QTest::keyClick(shown.QXEdit1, Qt::Key_F3);
        });
        QCOMPARE(editor->RunModal(), result);
        QCOMPARE(messages.Texts(), message.isEmpty() ? QStringList{} : QStringList{message});
        if (result == QDialog::Accepted)
            QCOMPARE(editor->Value(), QString("上海"));
    }

    void doubleClickChooses()
    {
        auto editor = MakeEditor();
        TDialogDriver driver([](QDialog& dialog) {
            auto& shown = static_cast<TSelectEditForm&>(dialog);
            QWidget* cells = shown.DBGrid->viewport();
            // Row 1 of the listed order O'Hare, 上海, 北京 is 上海.
            const QRect second = shown.DBGrid->visualRect(shown.DBGrid->model()->index(1, 0));
            // A real double-click presses first; QTest sends only the double-click.
            QTest::mouseClick(cells, Qt::LeftButton, {}, second.center());
            QTest::mouseDClick(cells, Qt::LeftButton, {}, second.center());
        });
        QCOMPARE(editor->RunModal(), int(QDialog::Accepted));
        QCOMPARE(editor->Value(), QString("上海"));
    }

    void f3DoesNotChooseWhileEditing()
    {
        auto editor = MakeEditor();
        editor->show();
        QTest::keyClick(editor->DBGrid, Qt::Key_F5);
        // F3 in the input field during an insert must neither close the form nor leave the insert
        // state.
        QTest::keyClick(editor->QXDBEdit1, Qt::Key_F3);
        QVERIFY(editor->isVisible());
        QCOMPARE(editor->Query->State(), TQXQuery::Insert);
    }

    void closingDuringAnEditIsRefused_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("close box") << "close";
        QTest::newRow("Escape") << "escape";
        QTest::newRow("F12") << "F12";
    }

    void closingDuringAnEditIsRefused()
    {
        QFETCH(QString, how);
        TMessageRecorder messages;
        auto editor = MakeEditor();
        editor->show();
        GoTo(*editor, "北京");
        QTest::keyClick(editor->DBGrid, Qt::Key_F6);
        // Each way of closing is tried while an F6 edit is open.
        if (how == "close")
            editor->close();
        else
            QTest::keyClick(editor->QXDBEdit1, how == "escape" ? Qt::Key_Escape : Qt::Key_F12);

        QVERIFY(editor->isVisible());
        // The form stays shown and still in Edit.
        QCOMPARE(editor->Query->State(), TQXQuery::Edit);
        // F12 presses nothing: the close button is off during an edit.
        const QStringList expected = how == "F12" ? QStringList{} : QStringList{"必须保存或取消新增、修改的数据"};
        QCOMPARE(messages.Texts(), expected);

        // Once F9 has left the edit, closing works again.
        QTest::keyClick(editor->QXDBEdit1, Qt::Key_F9);
        editor->close();
        QVERIFY(!editor->isVisible());
    }
};

QTEST_MAIN(TestSelectEditForm)
#include "tst_selecteditform.moc"
