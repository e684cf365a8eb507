/*
 * Tests how a data source links a query's state changes to its window's controls. Rights switch
 * the tool-bar buttons. Each state change calls the screen callback, and while ActiveColor is set
 * it calls the reaction first. Edits and refused saves move the keyboard focus to a field's
 * control. init builds a new test installation before every test function and cleanup drops it, so
 * rows inserted by one test do not reach the next.
 */
#include "ControlTag.h"
#include "MessageRecorder.h"
#include "QXDataSource.h"
#include "QXQuery.h"
#include "QueryFixture.h"
#include "TestInstallation.h"
#include "WindowQueryFixture.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <memory>

// The data source is the data set's way to the controls of its window.
class TestQXDataSource : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TTestInstallation> installation_;

    // Returns whether the window became active; callers wrap it in QVERIFY so focus is never
    // compared on a window that was not activated.
    static bool Shown(QWidget& window)
    {
        window.show();
        window.activateWindow();
        return QTest::qWaitForWindowActive(&window);
    }

private Q_SLOTS:
    void init() { installation_ = std::make_unique<TTestInstallation>(); }
    void cleanup() { installation_.reset(); }

    void dataSourceAppliesRightsAndRunsTheReaction()
    {
        // W1 gives the query a record for EditRecord to work on.
        TQueryFixture::InsertWorkTask("W1");
        TWindowQueryFixture fixture;
        TQXDataSource& source = *fixture.DS;
        QPushButton add("增加"), edit("编辑"), remove("删除"), print("打印"), check("确认");
        source.ButtonAdd = &add;
        source.ButtonEdit = &edit;
        source.ButtonDelete = &remove;
        source.ButtonPrint = &print;
        source.Button_Check = &check;
        // With only RightAdd and RightPrint cleared, ApplyRights disables just the add and print
        // buttons, while edit, delete and check stay enabled; the comparison lists the buttons in
        // that order.
        source.RightAdd = false;
        source.RightPrint = false;
        source.ApplyRights();
        QCOMPARE(QList<bool>({add.isEnabled(), edit.isEnabled(), remove.isEnabled(), print.isEnabled(), check.isEnabled()}),
                 QList<bool>({false, true, true, false, true}));

        QStringList calls;
        source.StateReaction = [&](TQXDataSource&) { calls << "reaction"; };
        source.OnStateChange = [&] { calls << "screen"; };
        QVERIFY(fixture.Query->OpenData());
        QCOMPARE(calls, QStringList({"screen"})); // the reaction waits for ActiveColor
        source.ActiveColor = true;
        calls.clear();
        QVERIFY(fixture.Query->EditRecord());
        fixture.Query->CancelRecord();
        // Edit and cancel are two state changes, and each calls the reaction before the screen
        // callback.
        QCOMPARE(calls, QStringList({"reaction", "screen", "reaction", "screen"}));

        // A silent edit switches the reaction off until its save.
        calls.clear();
        fixture.Query->Unchecked = true;
        QVERIFY(fixture.Query->EditRecord());
        QVERIFY(!source.ActiveColor);
        QVERIFY(fixture.Query->SaveRecord());
        QVERIFY(source.ActiveColor);
        // The edit and the save each called only the screen callback; the save ran no reaction
        // even though ActiveColor is true again afterwards.
        QCOMPARE(calls, QStringList({"screen", "screen"}));
    }

    // Each row pairs a Tag for the WORK_PLACE control with whether a refused save may focus it. No
    // tag and the never-typed tag, with or without the detail offset added, allow it.
    // Master-field, stamp and browse-only tags keep the focus where it was.
    void fieldControlByTag_data()
    {
        QTest::addColumn<int>("tag");
        QTest::addColumn<bool>("focused");
        QTest::newRow("no tag") << int(tagNone) << true;
        QTest::newRow("never typed") << int(tagNeverTyped) << true;
        QTest::newRow("detail, no tag") << int(tagDetailOffset) << true;
        QTest::newRow("detail, never typed") << int(tagDetailOffset + tagNeverTyped) << true;
        QTest::newRow("master field") << int(tagMasterField) << false;
        QTest::newRow("stamp") << int(tagStamp) << false;
        QTest::newRow("browse only") << int(tagBrowseOnly) << false;
    }

    // A refused save focuses the field's control when the operator can
    // correct it there.
    void fieldControlByTag()
    {
        QFETCH(int, tag);
        QFETCH(bool, focused);
        TWindowQueryFixture fixture;
        QLineEdit* other = fixture.AddEdit("NOTE");
        QLineEdit* place = fixture.AddEdit("WORK_PLACE", tag);
        QVERIFY(Shown(fixture.Form));
        other->setFocus();
        // The field name is given in lower case and still finds the WORK_PLACE control, so the
        // lookup ignores case; the return value tells whether the focus moved.
        QCOMPARE(fixture.Query->FocusFieldControl("work_place"), focused);
        QCOMPARE(fixture.Form.focusWidget(), focused ? place : other);
    }

    void activeControlIsFocusedAndPainted()
    {
        TQueryFixture::InsertWorkTask("W1");
        TWindowQueryFixture fixture;
        QLineEdit* note = fixture.AddEdit("NOTE");
        QLineEdit* place = fixture.AddEdit("WORK_PLACE");
        // ActiveControl names the control by its objectName; EditRecord moves the focus there from
        // NOTE and paints its Base colour with ColorOnFocus.
        fixture.Query->ActiveControl = place->objectName();
        fixture.Query->ColorOnFocus = QColor(199, 247, 248);
        QVERIFY(Shown(fixture.Form));
        note->setFocus();
        QVERIFY(fixture.Query->OpenData());
        QVERIFY(fixture.Query->EditRecord());
        QCOMPARE(fixture.Form.focusWidget(), place);
        QCOMPARE(place->palette().color(QPalette::Base), QColor(199, 247, 248));

        // A control kept out of editing is never the one to type into.
        fixture.Query->CancelRecord();
        // Once WORK_PLACE carries the browse-only tag, EditRecord leaves the focus on NOTE
        // instead.
        SetTag(place, tagBrowseOnly);
        note->setFocus();
        QVERIFY(fixture.Query->EditRecord());
        QCOMPARE(fixture.Form.focusWidget(), note);
    }

    void ruleControlShowsAndTakesTheFocus()
    {
        TMessageRecorder messages;
        TWindowQueryFixture fixture;
        auto* company = new QLineEdit(&fixture.Form);
        auto* shown = new QLabel("北京分公司", &fixture.Form);
        fixture.Query->SetFieldRules(
            {{.FieldName = "COMPANY_ID", .Caption = "部门", .Required = true, .Control = shown},
             {.FieldName = "WORK_PLACE", .Caption = "地点", .Required = true, .Control = company}});
        QVERIFY(Shown(fixture.Form));
        QVERIFY(fixture.Query->OpenData());
        QVERIFY(fixture.Query->AppendRecord());
        fixture.Query->SetFieldText("CAR_WORK_ID", "W1");
        // CAR_WORK_ID is set before the save, yet the save is refused. The only message starts
        // with the WORK_PLACE rule's caption, and the focus goes to that rule's control.
        QVERIFY(!fixture.Query->SaveRecord());
        QCOMPARE(messages.Texts(), QStringList({"地点必须有一个值"})); // the label shows a department
        QCOMPARE(fixture.Form.focusWidget(), company);
    }
};

QTEST_MAIN(TestQXDataSource)
#include "tst_qxdatasource.moc"
