/*
 * Tests the edit controls by driving real widgets with simulated keys and mouse clicks, then
 * checking their text, palette, focus or signals. The key-filter cases share Typed, which builds a
 * fresh TQXEdit of one type and types into it one character at a time. The remaining tests cover
 * the combo edit's button, the layers of the 3D label, and the data-aware edits, combo box, memo
 * and lookup combo. The data-aware tests create a test installation and insert work-task rows,
 * bind each control to a TQXDataSource, and only then open the fixture's query. The controls can
 * then be checked against the first record.
 */
#include "EditKeyFilter.h"
#include "QXComboEdit.h"
#include "QXDBComboBox.h"
#include "QXDBEdit.h"
#include "QXDBLookupComboBox.h"
#include "QXDBMemo.h"
#include "QXDataSource.h"
#include "QXEdit.h"
#include "QX3DLabel.h"
#include "QXQuery.h"
#include "QueryFixture.h"
#include "WindowQueryFixture.h"
#include "QueryShortcuts.h"
#include "TestInstallation.h"
#include "TestKeys.h"

#include <QTest>
#include <QToolButton>
#include <memory>

// QtTest runs each private slot as a test in declaration order, and a slot ending in _data
// supplies the rows that QFETCH reads in the slot of the same name.
class TestEditControls : public QObject
{
    Q_OBJECT

private:
    // Types each character of `keys` into a fresh edit of `type`.
    static QString Typed(TEditType type, const QString& keys, int maxLength = 32767)
    {
        // A new edit per call keeps one row's text, cursor and filter state from leaking into the
        // next row.
        TQXEdit edit;
        edit.SetEditType(type);
        // The default of 32767 is QLineEdit's own default, so only callers that pass a length add
        // a limit.
        edit.setMaxLength(maxLength);
        // The edit is shown before any key is sent, so it is a visible widget when the simulated
        // key events reach it.
        edit.show();
        // Each character goes through toLatin1, so only Latin-1 keys reach the edit this way; the
        // Chinese case uses TypeText instead.
        for (const QChar c : keys)
            QTest::keyClick(&edit, c.toLatin1());
        return edit.text();
    }

private Q_SLOTS:
    void keyFilter_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("expected");

        // The types travel through the data table as int and are cast back to TEditType in
        // keyFilter.
        const int integer = int(TEditType::etInteger);
        const int decimal = int(TEditType::etFloat);
        const int date = int(TEditType::etDate);
        QTest::newRow("integer digits") << integer << "123" << "123";
        QTest::newRow("integer refuses letters and blanks") << integer << "1a2 b3" << "123";
        // A second minus is dropped: "-12-3" keeps the first '-' and the digits, giving "-123".
        QTest::newRow("integer keeps one minus") << integer << "-12-3" << "-123";
        QTest::newRow("integer refuses # $ % '") << integer << "1#$%'2" << "12";
        QTest::newRow("integer refuses a point") << integer << "1.5" << "15";
        QTest::newRow("decimal point once") << decimal << "1.2.3" << "1.23";
        // In a decimal edit a comma stands for the point, so "3,25" ends up as "3.25"; once a
        // point exists, a later comma is dropped like a second point.
        QTest::newRow("comma becomes the point") << decimal << "3,25" << "3.25";
        QTest::newRow("comma after point refused") << decimal << "3.2,5" << "3.25";
        QTest::newRow("decimal refuses # $ % '") << decimal << "9#$%'9" << "99";
        QTest::newRow("decimal one minus") << decimal << "--5" << "-5";
        QTest::newRow("date characters") << date << "2006-07/03x" << "2006-07/03";
        QTest::newRow("date refuses # $ % '") << date << "20#$%'06" << "2006";
        QTest::newRow("text takes everything") << int(TEditType::etString) << "a#1 '%" << "a#1 '%";
        QTest::newRow("phone takes everything") << int(TEditType::etPhone) << "(010) 6" << "(010) 6";
    }

    void keyFilter()
    {
        QFETCH(int, type);
        QFETCH(QString, keys);
        QFETCH(QString, expected);
        QCOMPARE(Typed(static_cast<TEditType>(type), keys), expected);
    }

    // Text typed over the whole selected value is filtered too: letters never
    // replace a number.
    void keysOverASelectedNumberAreFiltered_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("expected");
        // Each row starts from "12" fully selected: keys the filter refuses leave "12" alone, and
        // the first accepted key replaces it, so "7ab" gives "7".
        QTest::newRow("integer, letters") << int(TEditType::etInteger) << "abc" << "12";
        QTest::newRow("integer, digit then letters") << int(TEditType::etInteger) << "7ab" << "7";
        QTest::newRow("decimal, letter then digits") << int(TEditType::etFloat) << "x3.5" << "3.5";
        QTest::newRow("text, letters") << int(TEditType::etString) << "abc" << "abc";
    }

    void keysOverASelectedNumberAreFiltered()
    {
        QFETCH(int, type);
        QFETCH(QString, keys);
        QFETCH(QString, expected);
        TQXEdit edit;
        edit.SetEditType(static_cast<TEditType>(type));
        edit.show();
        edit.setText("12");
        edit.selectAll();
        for (const QChar c : keys)
            QTest::keyClick(&edit, c.toLatin1());
        QCOMPARE(edit.text(), expected);
    }

    void navigationKeysStillWorkInNumberEdits()
    {
        TQXEdit edit;
        edit.SetEditType(TEditType::etInteger);
        edit.show();
        // Cursor keys and deletions must still pass the number filter: Home, Right and Delete
        // remove the '2' from "1234", then End and Backspace drop the final '4'.
        QTest::keyClicks(&edit, "1234");
        QTest::keyClick(&edit, Qt::Key_Home);
        QCOMPARE(edit.cursorPosition(), 0);
        QTest::keyClick(&edit, Qt::Key_Right);
        QTest::keyClick(&edit, Qt::Key_Delete);
        QCOMPARE(edit.text(), QString("134"));
        QTest::keyClick(&edit, Qt::Key_End);
        QTest::keyClick(&edit, Qt::Key_Backspace);
        QCOMPARE(edit.text(), QString("13"));
        edit.selectAll(); // a key typed over the whole text starts a new number
        QTest::keyClick(&edit, '-');
        QCOMPARE(edit.text(), QString("-"));
    }

    void maximumLengths()
    {
        // The limits come straight from TEditKeyFilter: 16 for a float with false, -1 (no limit)
        // with true, and 10 for a date.
        QCOMPARE(TEditKeyFilter::MaxLengthOnEnter(TEditType::etFloat, false), 16);
        QCOMPARE(TEditKeyFilter::MaxLengthOnEnter(TEditType::etFloat, true), -1);
        QCOMPARE(TEditKeyFilter::MaxLengthOnEnter(TEditType::etDate, true), 10);
        // Fifteen characters are typed into an integer edit with the default length, but only 11
        // remain, so the integer filter sets its own cap.
        QCOMPARE(Typed(TEditType::etInteger, "-123456789012345").size(), 11);

        QWidget window;
        auto* first = new QLineEdit(&window);
        auto* date = new TQXEdit(&window);
        date->SetEditType(TEditType::etDate);
        window.show();
        first->setFocus();
        // The Tab key is used to check that the date edit accepts focus. Focus is then set again
        // with TabFocusReason on an active window, and the edit must take its 10-character limit
        // and switch off input methods.
        QTest::keyClick(first, Qt::Key_Tab);
        QVERIFY(date->hasFocus() || window.focusWidget() == date);
        QApplication::setActiveWindow(&window);
        date->setFocus(Qt::TabFocusReason);
        QCOMPARE(date->maxLength(), 10);
        QVERIFY(!date->testAttribute(Qt::WA_InputMethodEnabled));
    }

    void chineseIsRefusedByNumberEdits()
    {
        TQXEdit number;
        number.SetEditType(TEditType::etInteger);
        number.show();
        // TypeText is used because keyClick cannot send these characters: a number edit refuses
        // them, while an edit with no type set keeps them.
        TypeText(&number, "十二");
        QCOMPARE(number.text(), QString());
        TQXEdit text;
        text.show();
        TypeText(&text, "十二");
        QCOMPARE(text.text(), QString("十二"));
    }

    void focusColour()
    {
        QWidget window;
        auto* other = new QLineEdit(&window);
        auto* edit = new TQXEdit(&window);
        edit->SetColor(QColor(254, 250, 241));
        edit->SetColorOnFocus(QColor(199, 247, 248));
        window.show();
        // Focus-in and focus-out only reach the edit once its window is active, so the test waits
        // for activation before checking the Base colour.
        QApplication::setActiveWindow(&window);
        QVERIFY(QTest::qWaitForWindowActive(&window));
        edit->setFocus();
        QCOMPARE(edit->palette().color(QPalette::Base), QColor(199, 247, 248));
        other->setFocus();
        QCOMPARE(edit->palette().color(QPalette::Base), QColor(254, 250, 241));
        // With focus colouring turned off, gaining focus keeps the normal colour.
        edit->SetFocusColorChange(false);
        edit->setFocus();
        QCOMPARE(edit->palette().color(QPalette::Base), QColor(254, 250, 241));
    }

    void comboEditButtonAndDirectInput()
    {
        TQXComboEdit edit;
        int clicks = 0;
        // The button click and Alt+Down must each run OnButtonClick, which makes the count 2.
        edit.OnButtonClick = [&clicks] { ++clicks; };
        edit.show();
        QTest::mouseClick(edit.Button(), Qt::LeftButton);
        QTest::keyClick(&edit, Qt::Key_Down, Qt::AltModifier);
        QCOMPARE(clicks, 2);

        // With direct input off, typed keys are dropped but setText still sets the value, as a
        // picker would.
        edit.SetDirectInput(false);
        QTest::keyClicks(&edit, "typed");
        QCOMPARE(edit.text(), QString());
        edit.setText("from the picker");
        QCOMPARE(edit.text(), QString("from the picker"));

        // A disabled button, or a button width of 0, makes Alt+Down run nothing, so the count
        // stays at 2.
        edit.SetButtonEnabled(false);
        QTest::keyClick(&edit, Qt::Key_Down, Qt::AltModifier);
        QCOMPARE(clicks, 2);
        edit.SetButtonEnabled(true);
        edit.SetButtonWidth(0); // no width: the key does nothing
        QTest::keyClick(&edit, Qt::Key_Down, Qt::AltModifier);
        QCOMPARE(clicks, 2);
    }

    void threeDLabelLayers()
    {
        // Layers lists (colour, offset) pairs drawn behind the text: one white layer at (1,1) for
        // dtLightInsert, two for dtHeavyRaised, ShadowIndent as the first offset for dtShadow, and
        // none for dtNone.
        TQX3DLabel label("查找条件：");
        label.DrawType = TQX3DLabel::TDrawType::dtLightInsert;
        QCOMPARE(label.Layers(), (QList<QPair<QColor, QPoint>>{{Qt::white, QPoint(1, 1)}}));
        label.DrawType = TQX3DLabel::TDrawType::dtHeavyRaised;
        QCOMPARE(label.Layers().size(), 2);
        label.DrawType = TQX3DLabel::TDrawType::dtShadow;
        label.ShadowIndent = 3;
        QCOMPARE(label.Layers().first().second, QPoint(3, 3));
        label.DrawType = TQX3DLabel::TDrawType::dtNone;
        QVERIFY(label.Layers().isEmpty());
    }

    void dataControlsFollowTheRecordAndWriteOnlyWhileEditing()
    {
        TTestInstallation installation;
        TQueryFixture::InsertWorkTask("W1", "N1", "未完工", 10);
        TQueryFixture::InsertWorkTask("W2", "N2", "已完工", 20);
        TWindowQueryFixture fixture;
        TQXDataSource source(&fixture.Form);
        source.SetDataSet(fixture.Query);
        auto* number = new TQXDBEdit(&fixture.Form);
        number->Bind(&source, "WORK_ID");
        auto* price = new TQXDBEdit(&fixture.Form);
        price->Bind(&source, "WORK_PRICE");
        auto* status = new TQXDBComboBox(&fixture.Form);
        status->addItems({"未完工", "已完工"});
        status->Bind(&source, "STATUS");
        auto* note = new TQXDBMemo(&fixture.Form);
        note->Bind(&source, "NOTE");
        fixture.Form.show();
        // The query is opened after every control is bound, so all of them show W1 from the start
        // and then follow Next to W2.
        QVERIFY(fixture.Query->OpenData());

        QCOMPARE(number->text(), QString("N1"));
        QCOMPARE(price->text(), QString("10"));
        QCOMPARE(status->currentText(), QString("未完工"));
        fixture.Query->Next();
        QCOMPARE(number->text(), QString("N2"));
        QCOMPARE(status->currentText(), QString("已完工"));

        // Typing outside an edit changes nothing.
        QTest::keyClicks(number, "X");
        QCOMPARE(number->text(), QString("N2"));
        QCOMPARE(fixture.Query->FieldText("WORK_ID"), QString("N2"));

        // Only after EditRecord do typed keys change the bound values, and SaveRecord writes them.
        // The SQL below joins the four columns with '/' to check all of them in one value.
        QVERIFY(fixture.Query->EditRecord());
        number->clear();
        QTest::keyClicks(number, "N22");
        price->clear();
        QTest::keyClicks(price, "12.");
        // A decimal with a trailing point is kept as typed until the next digit arrives.
        QCOMPARE(price->text(), QString("12.")); // kept as typed while typing
        QTest::keyClicks(price, "5");
        TypeText(note, "备注");
        status->setCurrentIndex(0);
        // setCurrentIndex alone does not emit textActivated, because Qt emits that signal only on
        // user interaction. The test emits it itself, as a user's pick would.
        Q_EMIT status->textActivated("未完工");
        QVERIFY(fixture.Query->SaveRecord());
        QCOMPARE(QueryString(MainDatabaseName, "SELECT WORK_ID || '/' || WORK_PRICE || '/' || STATUS || '/' || NOTE "
                                               "FROM QX_CAR_WORK_TABLE WHERE CAR_WORK_ID = 'W2'"),
                 QString("N22/12.5/未完工/备注"));

        fixture.Query->CloseData();
        // Closing the query empties the bound edits.
        QCOMPARE(number->text(), QString());
    }

    void lookupComboShowsTextAndWritesKey()
    {
        TTestInstallation installation;
        ExecSql(MainDatabaseName, "INSERT INTO QX_CAR_TYPE_TABLE(CAR_TYPE_ID,CAR_TYPE_NAME) VALUES('T1','货车'),('T2','客车')");
        TQueryFixture::InsertWorkTask("W1");
        TQueryFixture types("QX_CAR_TYPE_TABLE", "CAR_TYPE_ID");
        QVERIFY(types.Query->OpenData());
        TWindowQueryFixture fixture;
        TQXDataSource source(&fixture.Form);
        source.SetDataSet(fixture.Query);
        auto* lookup = new TQXDBLookupComboBox(&fixture.Form);
        lookup->Bind(&source, "WORK_TYPE_ID");
        lookup->SetLookup(types.Query, "CAR_TYPE_ID", "CAR_TYPE_NAME");
        QVERIFY(fixture.Query->OpenData());
        // After opening, the lookup shows no entry, index -1.
        QCOMPARE(lookup->currentIndex(), -1);
        QVERIFY(fixture.Query->EditRecord());
        lookup->setCurrentIndex(1);
        // activated is emitted by hand for the same reason as textActivated above. Index 1 is the
        // row that holds T2 in this data, so the key T2 is written and 客车 is shown.
        Q_EMIT lookup->activated(1);
        QCOMPARE(fixture.Query->FieldText("WORK_TYPE_ID"), QString("T2"));
        QCOMPARE(lookup->DisplayText(), QString("客车"));
    }
};

// QTEST_MAIN supplies main, and the .moc include is needed because the Q_OBJECT class is declared
// in this .cpp file.
QTEST_MAIN(TestEditControls)
#include "tst_editcontrols.moc"
