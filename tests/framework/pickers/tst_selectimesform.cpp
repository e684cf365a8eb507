/*
 * Tests the input method picker dialog: which names its combo box lists for a given stored session
 * name and QT_IM_MODULE value, and which name ImeName reports after the dialog is closed with F3
 * or F4.
 */
#include "DialogDriver.h"
#include "QXComboBox.h"
#include "SelectImesForm.h"
#include "Session.h"

#include <QPushButton>
#include <QTest>

class TestSelectImesForm : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // QT_IM_MODULE is unset before each row so only rows that set it see a desktop module.
    void init() { qunsetenv("QT_IM_MODULE"); }
    // Emptying SessionImeName keeps one row's stored name from reaching the next.
    void cleanup() { SessionImeName.clear(); }

    void offersTheKnownNamesAndThreeEmptyEntries_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("module");
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<QString>("current");
        // With nothing known the list holds only the three empty entries and the current name is
        // empty.
        QTest::newRow("nothing known") << "" << "" << QStringList({"", "", ""}) << "";
        QTest::newRow("the stored name") << "搜狗拼音" << "" << QStringList({"搜狗拼音", "", "", ""}) << "搜狗拼音";
        QTest::newRow("stored and desktop module") << "搜狗拼音" << "fcitx"
                                                   << QStringList({"搜狗拼音", "fcitx", "", "", ""}) << "搜狗拼音";
        // A stored name equal to the module name is listed once, giving four entries rather than
        // five.
        QTest::newRow("desktop module once") << "ibus" << "ibus" << QStringList({"ibus", "", "", ""}) << "ibus";
    }

    void offersTheKnownNamesAndThreeEmptyEntries()
    {
        QFETCH(QString, stored);
        QFETCH(QString, module);
        QFETCH(QStringList, entries);
        QFETCH(QString, current);
        SessionImeName = stored;
        // An empty module leaves the variable unset, as init left it.
        if (!module.isEmpty())
            qputenv("QT_IM_MODULE", module.toUtf8());
        TSelectImesForm form;
        QCOMPARE(form.windowTitle(), QString("输入法选择窗口"));
        QStringList shown;
        // Every item is read in order, so the comparison checks order as well as content.
        for (int i = 0; i < form.QXComboBox1->count(); ++i)
            shown << form.QXComboBox1->itemText(i);
        QCOMPARE(shown, entries);
        QCOMPARE(form.ImeName(), current);
    }

    void okGivesTheChosenName_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("result");
        QTest::addColumn<QString>("name");
        QTest::newRow("F3 keeps the stored name") << 0 << int(Qt::Key_F3) << int(QDialog::Accepted) << "搜狗拼音";
        // Index 2 is an empty entry, so accepting it yields an empty name.
        QTest::newRow("F3 on an empty entry: none") << 2 << int(Qt::Key_F3) << int(QDialog::Accepted) << "";
        // F4 rejects the dialog and the stored name is kept.
        QTest::newRow("F4 closes") << 0 << int(Qt::Key_F4) << int(QDialog::Rejected) << "搜狗拼音";
    }

    void okGivesTheChosenName()
    {
        QFETCH(int, index);
        QFETCH(int, key);
        QFETCH(int, result);
        QFETCH(QString, name);
        SessionImeName = "搜狗拼音";
        TSelectImesForm form;
        // The driver hands the lambda the dialog as a QDialog; it is cast back to reach the combo
        // box, and the index is set before the key so the key acts on that entry.
        TDialogDriver driver([index, key](QDialog& dialog) {
            auto& shown = static_cast<TSelectImesForm&>(dialog);
            shown.QXComboBox1->setCurrentIndex(index);
            QTest::keyClick(shown.QXComboBox1, static_cast<Qt::Key>(key));
        });
        QCOMPARE(form.RunModal(), result);
        QCOMPARE(form.ImeName(), name);
    }
};

QTEST_MAIN(TestSelectImesForm)
#include "tst_selectimesform.moc"
