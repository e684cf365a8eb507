/*
 * Tests TSelectForm, the read-only row picker. It covers the static SpreadWidths rule that grows
 * or shrinks column widths to fill the list, the titles and widths applied when the form is shown,
 * and the keys and double-click that choose or cancel. Each test gets a fresh installation with
 * three places, and MakePicker opens a query over them with three titled columns. Modal runs go
 * through TDialogDriver, and the row left current is read back as RecNo on the query.
 */
#include "DialogDriver.h"
#include "FieldDisplay.h"
#include "QXNDBGrid.h"
#include "QXQuery.h"
#include "SelectForm.h"
#include "Session.h"
#include "TestInstallation.h"

#include <QHeaderView>
#include <QTest>
#include <memory>

namespace {

void AddPlace(const QString& place)
{
    // Only WORK_PLACE and CREATE_NAME are given; EDIT_NAME is left unset in every row.
    TDatabaseEngine::Run(MainDatabaseName, "INSERT INTO QX_WORK_PLACE_TABLE(WORK_PLACE, CREATE_NAME) VALUES(:P, :N)",
                         {{"P", place}, {"N", "王调度"}});
}

// A picker over the work places, opened as its callers open it.
std::unique_ptr<TSelectForm> MakePicker()
{
    auto form = std::make_unique<TSelectForm>();
    form->Query_Select->SetSqlText(
        "SELECT WORK_PLACE, CREATE_NAME, EDIT_NAME FROM QX_WORK_PLACE_TABLE ORDER BY WORK_PLACE");
    form->Query_Select->OpenData();
    // One title per selected column, in SELECT order.
    form->SetColumnTitles({"工作地点", "建档人员", "修改人员"});
    return form;
}

} // namespace

class TestSelectForm : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TTestInstallation> installation_;

private Q_SLOTS:
    void init()
    {
        installation_ = std::make_unique<TTestInstallation>();
        AddPlace("北京");
        AddPlace("上海");
        AddPlace("广州");
    }

    void cleanup() { installation_.reset(); }

    void spreadWidths_data()
    {
        QTest::addColumn<QList<int>>("widths");
        QTest::addColumn<QList<int>>("spread");
        // Three widths of 20 each gain 13, reaching 33, so every column grows alike.
        QTest::newRow("short list: each gains alike") << QList<int>{20, 20, 20} << QList<int>{33, 33, 33};
        // Wider columns lose more: 60 drops 16, while 40 and 30 drop 8 each.
        QTest::newRow("long list: wide columns lose most") << QList<int>{60, 40, 30} << QList<int>{44, 32, 22};
        QTest::newRow("one column fills the list") << QList<int>{16} << QList<int>{101};
        // Row names give the unrounded gain. The expected widths round halves to the even
        // neighbour: 0.5 to 0, 1.5 to 2, 2.5 to 2.
        QTest::newRow("gain 0.5 rounds to 0") << QList<int>{50, 49} << QList<int>{50, 49};
        QTest::newRow("gain 1.5 rounds to 2") << QList<int>{50, 47} << QList<int>{52, 49};
        QTest::newRow("gain 2.5 rounds to 2") << QList<int>{50, 45} << QList<int>{52, 47};
        QTest::newRow("loss unit 2.5 rounds to 2") << QList<int>{90, 19} << QList<int>{82, 13};
        // Only the 200 column shrinks, by 36; the columns of 10 and 2 keep their widths.
        QTest::newRow("narrow column keeps its width") << QList<int>{200, 10, 2} << QList<int>{164, 10, 2};
    }

    void spreadWidths()
    {
        QFETCH(QList<int>, widths);
        QFETCH(QList<int>, spread);
        QCOMPARE(TSelectForm::SpreadWidths(widths), spread);
    }

    void showingSpreadsTheColumnsAndTitlesThem()
    {
        auto form = MakePicker();
        QCOMPARE(form->windowTitle(), QString("数据选择窗口"));
        form->show();
        // Three text fields of the default width share the list alike.
        const int each = TSelectForm::SpreadWidths({TFieldDisplay::DefaultChars(TFieldType::String),
                                                    TFieldDisplay::DefaultChars(TFieldType::String),
                                                    TFieldDisplay::DefaultChars(TFieldType::String)})
                             .first();
        for (int column = 0; column < 3; ++column)
            QCOMPARE(form->DBGrid1->columnWidth(column), TFieldDisplay::PixelsFromChars(each));
        // Header 1 must carry the second title given to SetColumnTitles.
        QCOMPARE(form->DBGrid1->model()->headerData(1, Qt::Horizontal).toString(), QString("建档人员"));
        QCOMPARE(form->focusWidget(), form->DBGrid1);
    }

    void keysChooseOrCancel_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("result");
        QTest::newRow("F3 chooses") << int(Qt::Key_F3) << int(QDialog::Accepted);
        QTest::newRow("Enter chooses") << int(Qt::Key_Return) << int(QDialog::Accepted);
        QTest::newRow("F12 cancels") << int(Qt::Key_F12) << int(QDialog::Rejected);
        QTest::newRow("F4 cancels") << int(Qt::Key_F4) << int(QDialog::Rejected);
    }

    void keysChooseOrCancel()
    {
        QFETCH(int, key);
        QFETCH(int, result);
        auto form = MakePicker();
        TDialogDriver driver([key](QDialog& dialog) {
            auto& picker = static_cast<TSelectForm&>(dialog);
            // Down moves off the first row first, so the RecNo check proves the moved-to row stays
            // current whichever key closes the form.
            QTest::keyClick(picker.DBGrid1, Qt::Key_Down);
            QTest::keyClick(picker.DBGrid1, static_cast<Qt::Key>(key));
        });
        QCOMPARE(form->RunModal(), result);
        // Each key must close the form by itself.
        QVERIFY(!driver.LeftOpen);
        // The row moved to stays current: 北京, 广州, 上海 in code order.
        QCOMPARE(form->Query_Select->RecNo(), 1);
    }

    void doubleClickChoosesTheRow()
    {
        auto form = MakePicker();
        TDialogDriver driver([](QDialog& dialog) {
            auto& picker = static_cast<TSelectForm&>(dialog);
            QWidget* cells = picker.DBGrid1->viewport();
            // Index 2 is the third listed place; RecNo also counts from 0, so 2 is expected.
            const QRect third = picker.DBGrid1->visualRect(picker.DBGrid1->model()->index(2, 0));
            // A real double-click presses first; QTest sends only the double-click.
            QTest::mouseClick(cells, Qt::LeftButton, {}, third.center());
            QTest::mouseDClick(cells, Qt::LeftButton, {}, third.center());
        });
        QCOMPARE(form->RunModal(), int(QDialog::Accepted));
        QCOMPARE(form->Query_Select->RecNo(), 2);
    }
};

QTEST_MAIN(TestSelectForm)
#include "tst_selectform.moc"
