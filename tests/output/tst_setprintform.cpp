/*
 * Tests the page-margin dialog TSetPrintForm, TPrintMargins::Store and the margin path of the
 * preview TPrevForm against SYS_PRINT_TABLE, in a new TTestInstallation that init creates and
 * cleanup drops for each test. LoadMargins looks up the row named after the report, applies the
 * acceptable sides to the report's page and shows Button_Set. That button opens the dialog; on
 * confirmation the preview stores the four values, applies them to the page and raises an info
 * message. The dialog derives bottom and right from the typed top and left, and checks the values
 * in a fixed order when confirmed.
 */
#include "DialogDriver.h"
#include "MessageRecorder.h"
#include "PrevForm.h"
#include "PrintMargins.h"
#include "QueryShortcuts.h"
#include "Report.h"
#include "Session.h"
#include "SetPrintForm.h"
#include "TestInstallation.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <memory>

namespace {

// A failing QVERIFY inside this void helper returns only from the helper; the test is still marked
// failed.
void StoreRow(const QString& name, const QVariant& top, const QVariant& bottom, const QVariant& left,
              const QVariant& right)
{
    QVERIFY(ExecSql(MainDatabaseName,
                    "INSERT INTO SYS_PRINT_TABLE(PRINT_NAME,TOP_MARGIN,BUTTOM_MARGIN,LEFT_MARGIN,RIGHT_MARGIN) "
                    "VALUES(:NAME,:TOP,:BOTTOM,:LEFT,:RIGHT)",
                    {{"NAME", name}, {"TOP", top}, {"BOTTOM", bottom}, {"LEFT", left}, {"RIGHT", right}}));
}

// top, bottom, left, right of the stored row, "" when there is none.
QString StoredRow(const QString& name)
{
    // QueryValues yields the row's columns as one list; with no matching row the list is empty and
    // the join below gives "".
    const QVariant row = QueryValues(MainDatabaseName,
                                     "SELECT TOP_MARGIN,BUTTOM_MARGIN,LEFT_MARGIN,RIGHT_MARGIN FROM SYS_PRINT_TABLE "
                                     "WHERE PRINT_NAME = :NAME",
                                     {{"NAME", name}});
    QStringList values;
    for (const QVariant& value : row.toList())
        values << value.toString();
    return values.join(',');
}

int StoredRows()
{
    return static_cast<int>(QueryNumber(MainDatabaseName, "SELECT COUNT(*) FROM SYS_PRINT_TABLE"));
}

QString Margins(const TReport& report)
{
    // Read in millimetres, the unit of the stored numbers; QString::arg prints a whole double
    // without decimals, so 12.0 becomes "12".
    const QMarginsF margins = report.Page.margins(QPageLayout::Millimeter);
    return QString("%1,%2,%3,%4").arg(margins.top()).arg(margins.bottom()).arg(margins.left()).arg(margins.right());
}

// Replaces the text of a field as the operator does: select all, then type
// (an empty text deletes).
void Retype(QLineEdit* field, const QString& text)
{
    field->setFocus();
    // Ctrl+A selects the whole text, so the typed keys or the Backspace replace it instead of
    // adding to it.
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    if (text.isEmpty())
        QTest::keyClick(field, Qt::Key_Backspace);
    else
        QTest::keyClicks(field, text);
}

TSetPrintForm& Form(QDialog& dialog)
{
    return static_cast<TSetPrintForm&>(dialog);
}

// The four fields as the dialog shows them: top, bottom, left, right.
QString Shown(const TSetPrintForm& form)
{
    return QStringList{form.Edit_Top->text(), form.Edit_Bottom->text(), form.Edit_Left->text(),
                       form.Edit_Right->text()}
        .join(',');
}

} // namespace

class TestSetPrintForm : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TTestInstallation> installation_;

private Q_SLOTS:
    // Each test starts with a new installation, so the table is empty unless the test fills it.
    void init() { installation_ = std::make_unique<TTestInstallation>(); }
    void cleanup() { installation_.reset(); }

    void storedMarginsAreApplied_data()
    {
        QTest::addColumn<QVariantList>("row"); // top, bottom, left, right; empty: no row
        QTest::addColumn<QString>("margins");  // the page's top, bottom, left, right afterwards
        QTest::newRow("no row keeps the designed margins") << QVariantList() << "10,10,10,10";
        QTest::newRow("all applied") << QVariantList{12, 8, 15, 5} << "12,8,15,5";
        // LoadMargins below gets 20 and 20; only sides from 1 to 19 are applied, each side judged
        // on its own, so here the top keeps its designed 10 while the other three are taken.
        QTest::newRow("25 is ignored") << QVariantList{25, 8, 15, 5} << "10,8,15,5";
        QTest::newRow("20 is ignored") << QVariantList{12, 20, 15, 5} << "12,10,15,5";
        QTest::newRow("19 is applied") << QVariantList{19, 1, 19, 1} << "19,1,19,1";
        QTest::newRow("0 and negative are ignored") << QVariantList{0, -3, 15, 5} << "10,10,15,5";
        QTest::newRow("null is ignored") << QVariantList{QVariant(), 8, QVariant(), 5} << "10,8,10,5";
    }

    void storedMarginsAreApplied()
    {
        QFETCH(QVariantList, row);
        QFETCH(QString, margins);
        if (!row.isEmpty())
            StoreRow("RepOperation", row[0], row[1], row[2], row[3]);
        // A row under another name, whose 3s must never reach the page, shows that the lookup is
        // by report name.
        StoreRow("RepOther", 3, 3, 3, 3);
        TReport report;
        report.Name = "RepOperation";
        TPrevForm* preview = new TPrevForm;
        // Button_Set stays hidden until LoadMargins has a report and shows afterwards.
        QVERIFY(preview->Button_Set->isHidden());
        preview->LoadMargins(report, 20, 20);
        QCOMPARE(Margins(report), margins);
        QCOMPARE(preview->MarginReport(), &report);
        QVERIFY(!preview->Button_Set->isHidden());
        delete preview;
    }

    void storeInsertsThenUpdates()
    {
        // A second Store for the same name updates the row in place: the values change and the
        // count stays 1.
        QVERIFY(TPrintMargins::Store("RepMoney", 12, 8, 15, 5));
        QCOMPARE(StoredRow("RepMoney"), QString("12,8,15,5"));
        QVERIFY(TPrintMargins::Store("RepMoney", 4, 16, 7, 13));
        QCOMPARE(StoredRow("RepMoney"), QString("4,16,7,13"));
        QCOMPARE(StoredRows(), 1);
    }

    void computedFields_data()
    {
        QTest::addColumn<QString>("field"); // which field is typed
        QTest::addColumn<int>("sum");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown"); // top, bottom, left, right
        // Bottom is the sum less the typed top: 20 − 15 = 5; with a sum of 30, 30 − 12 = 18; right
        // follows left the same way, 20 − 7 = 13.
        QTest::newRow("top 15 gives bottom 5") << "top" << 20 << "15" << "15,5,10,10";
        QTest::newRow("top 20 gives bottom 0") << "top" << 20 << "20" << "20,0,10,10";
        QTest::newRow("top with a sum of 30") << "top" << 30 << "12" << "12,18,10,10";
        QTest::newRow("left 7 gives right 13") << "left" << 20 << "7" << "10,10,7,13";
        // The field takes two characters, so "123" leaves 12 and right becomes 20 − 12 = 8; in the
        // next row the letter is dropped, leaving 1 and bottom 19.
        QTest::newRow("three digits are two") << "left" << 20 << "123" << "10,10,12,8";
        QTest::newRow("letters are refused") << "top" << 20 << "1a" << "1,19,10,10";
    }

    void computedFields()
    {
        QFETCH(QString, field);
        QFETCH(int, sum);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        TSetPrintForm form;
        // Arguments are top, bottom, left, right, then the two sums; both sums are equal here, so
        // either computed field works from the same sum.
        form.SetMargins(10, 10, 10, 10, sum, sum);
        form.show();
        Retype(field == "top" ? form.Edit_Top : form.Edit_Left, typed);
        QCOMPARE(Shown(form), shown);
        QVERIFY(form.Edit_Bottom->isReadOnly());
        QVERIFY(form.Edit_Right->isReadOnly());
    }

    void opensWithThePageMargins()
    {
        TSetPrintForm form;
        QCOMPARE(form.windowTitle(), QString("报表边距设置窗口"));
        // Fractions are rounded for display: 12.4 shows 12 and 7.6 shows 8.
        form.SetMargins(12.4, 7.6, 15, 5, 20, 20);
        QCOMPARE(Shown(form), QString("12,8,15,5"));
    }

    void enterMovesToTheNextField()
    {
        TSetPrintForm form;
        form.SetMargins(10, 10, 10, 10, 20, 20);
        form.show();
        // The window must be exposed before focus moves and Enter can be checked.
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        form.Edit_Top->setFocus();
        // Enter skips the read-only bottom field and lands on left.
        QTest::keyClick(form.Edit_Top, Qt::Key_Return);
        QCOMPARE(form.focusWidget(), form.Edit_Left);
        // The computed fields are never a stop: from 左边距 Enter reaches 确定.
        QTest::keyClick(form.Edit_Left, Qt::Key_Return);
        QCOMPARE(form.focusWidget(), form.button_ok);
        // Reaching 确定 by Enter does not confirm; the dialog is still open.
        QVERIFY(form.isVisible());
    }

    // 确定 (F3) checks in a fixed order and stops at the first failure, with
    // the focus on the field concerned; otherwise it takes the four values.
    void confirmChecks_data()
    {
        QTest::addColumn<QString>("top");
        QTest::addColumn<QString>("left");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focused");
        QTest::newRow("top empty (left too)") << "" << "" << "必须输入上边距" << "Edit_Top";
        // Both fields are 0, but the top is checked first, so only its message appears.
        QTest::newRow("top zero") << "0" << "0" << "上边距不能小于等于零" << "Edit_Top";
        // Top 20 makes bottom 20 − 20 = 0, and bottom is checked before left, so the empty left is
        // not reported.
        QTest::newRow("bottom zero") << "20" << "" << "下边距不能小于等于零" << "Edit_Bottom";
        // Top 25 makes bottom 20 − 25 = −5.
        QTest::newRow("bottom negative") << "25" << "5" << "下边距不能小于等于零" << "Edit_Bottom";
        QTest::newRow("left empty") << "15" << "" << "必须输入左边距" << "Edit_Left";
        QTest::newRow("left zero") << "15" << "00" << "左边距不能小于等于零" << "Edit_Left";
        // Left 20 makes right 20 − 20 = 0.
        QTest::newRow("right zero") << "15" << "20" << "右边距不能小于等于零" << "Edit_Right";
        // Top 15 and left 7 pass and give bottom 5 and right 13.
        QTest::newRow("accepted") << "15" << "7" << "" << "";
    }

    void confirmChecks()
    {
        QFETCH(QString, top);
        QFETCH(QString, left);
        QFETCH(QString, message);
        QFETCH(QString, focused);
        TMessageRecorder messages;
        TSetPrintForm form;
        form.SetMargins(10, 10, 10, 10, 20, 20);
        QString focus;
        bool stayedOpen = false;
        // The callback types both fields, presses F3, and records whether the dialog stayed open
        // and which field has focus; when it is still open, F4 ends it and RunModal is expected to
        // return Rejected.
        TDialogDriver driver([&](QDialog& dialog) {
            Retype(Form(dialog).Edit_Top, top);
            Retype(Form(dialog).Edit_Left, left);
            QTest::keyClick(Form(dialog).Edit_Left, Qt::Key_F3);
            stayedOpen = dialog.isVisible();
            if (QWidget* field = dialog.focusWidget())
                focus = field->objectName();
            if (stayedOpen)
                QTest::keyClick(Form(dialog).Edit_Top, Qt::Key_F4);
        });
        const int result = form.RunModal();
        QVERIFY(!driver.LeftOpen);
        if (message.isEmpty()) {
            QCOMPARE(result, int(QDialog::Accepted));
            QVERIFY(messages.Messages().isEmpty());
            QCOMPARE(QList<int>({form.Top(), form.Bottom(), form.Left(), form.Right()}), QList<int>({15, 5, 7, 13}));
        } else {
            QCOMPARE(result, int(QDialog::Rejected));
            QCOMPARE(messages.Messages(), QStringList{"info: " + message});
            QVERIFY(stayedOpen);
            QCOMPARE(focus, focused);
        }
    }

    // 打印设置 of the preview: the dialog, then the page and the stored row,
    // first inserted and then updated, and the message either way.
    void previewStoresTheMargins()
    {
        TMessageRecorder messages;
        TReport report;
        report.Name = "RepOperation";
        std::unique_ptr<TPrevForm> preview(new TPrevForm);
        preview->LoadMargins(report, 20, 20);
        QStringList shown;
        // answer builds one callback per opening of the dialog: it copies the texts to type,
        // appends the fields as the dialog first shows them to shown, then types and confirms with
        // F3.
        auto answer = [&shown](const QString& top, const QString& left) {
            return [&shown, top, left](QDialog& dialog) {
                shown << Shown(Form(dialog));
                Retype(Form(dialog).Edit_Top, top);
                Retype(Form(dialog).Edit_Left, left);
                QTest::keyClick(Form(dialog).Edit_Top, Qt::Key_F3);
            };
        };
        {
            // The first opening shows the designed 10s; typing 15 and 7 stores and applies
            // 15,5,7,13, inserting the row.
            TDialogDriver driver(answer("15", "7"));
            preview->Button_Set->click();
            QVERIFY(!driver.LeftOpen);
        }
        QCOMPARE(StoredRow("RepOperation"), QString("15,5,7,13"));
        QCOMPARE(Margins(report), QString("15,5,7,13"));
        {
            // The second opening shows the page's current 15,5,7,13; typing 4 and 9 gives
            // 4,16,9,11 and updates the same row.
            TDialogDriver driver(answer("4", "9"));
            preview->Button_Set->click();
        }
        QCOMPARE(shown, QStringList({"10,10,10,10", "15,5,7,13"}));
        QCOMPARE(StoredRow("RepOperation"), QString("4,16,9,11"));
        QCOMPARE(StoredRows(), 1);
        QCOMPARE(messages.Messages(), QStringList({"info: 请关闭打印预览窗口后，再重新打开",
                                                   "info: 请关闭打印预览窗口后，再重新打开"}));

        // The next preview of the report starts with the stored margins.
        TReport next;
        next.Name = "RepOperation";
        TPrevForm* another = new TPrevForm;
        another->LoadMargins(next, 20, 20);
        QCOMPARE(Margins(next), QString("4,16,9,11"));
        delete another;
    }

    void previewClosedDialogChangesNothing()
    {
        TMessageRecorder messages;
        TReport report;
        report.Name = "RepOperation";
        std::unique_ptr<TPrevForm> preview(new TPrevForm);
        preview->LoadMargins(report, 20, 20);
        TDialogDriver driver([](QDialog& dialog) {
            Retype(Form(dialog).Edit_Top, "15");
            // F4 leaves without confirming: no row is stored, the page keeps its margins and no
            // message is raised.
            QTest::keyClick(Form(dialog).Edit_Top, Qt::Key_F4);
        });
        preview->Button_Set->click();
        QVERIFY(!driver.LeftOpen);
        QCOMPARE(StoredRows(), 0);
        QCOMPARE(Margins(report), QString("10,10,10,10"));
        QVERIFY(messages.Messages().isEmpty());
    }

    void previewReportsAFailedStore()
    {
        TMessageRecorder messages;
        TReport report;
        report.Name = "RepOperation";
        std::unique_ptr<TPrevForm> preview(new TPrevForm);
        preview->LoadMargins(report, 20, 20);
        // With the table gone Store fails; F3 on the unchanged fields still confirms, and the
        // error message is followed by the usual info message.
        QVERIFY(ExecSql(MainDatabaseName, "DROP TABLE SYS_PRINT_TABLE"));
        TDialogDriver driver([](QDialog& dialog) { QTest::keyClick(Form(dialog).Edit_Top, Qt::Key_F3); });
        preview->Button_Set->click();
        QCOMPARE(messages.Messages(),
                 QStringList({"error: 设置参数保存错误", "info: 请关闭打印预览窗口后，再重新打开"}));
    }

    void previewWithoutReport()
    {
        TMessageRecorder messages;
        // Without LoadMargins there is no report; the click only raises the info message, and the
        // driver rejects any dialog that might show.
        std::unique_ptr<TPrevForm> preview(new TPrevForm);
        TDialogDriver driver([](QDialog& dialog) { dialog.reject(); });
        preview->Button_Set->click();
        QCOMPARE(messages.Messages(), QStringList{"info: 没有报表对象"});
    }
};

QTEST_MAIN(TestSetPrintForm)
#include "tst_setprintform.moc"
