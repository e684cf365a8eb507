/*
 * Checks the tree pickers for vehicle, repair, work and money categories and for departments, each
 * reached through the TSelectTreeForm interface that MakePicker builds from a table name. Each
 * test inserts the same five-node sample tree under the root G001 into the picker's own table, as
 * its TTreeTable describes it, then shows the picker under a TDialogDriver whose callback acts
 * while ShowModal blocks; each driver's scope covers one show. The tests cover choosing by
 * keyboard and buttons, what a second show keeps, the refusal of an empty choice, and the
 * condition and parameters the find mode returns.
 */
#include "DialogDriver.h"
#include "MessageRecorder.h"
#include "QXTreeView.h"
#include "QueryShortcuts.h"
#include "ScreenFixture.h"
#include "SelectCarTypeForm.h"
#include "SelectDeptForm.h"
#include "SelectMoneyTypeForm.h"
#include "SelectRepairTypeForm.h"
#include "SelectWorkTypeForm.h"
#include "Session.h"
#include "TestInstallation.h"

#include <QDir>
#include <QPushButton>
#include <QTest>
#include <memory>

namespace {

// Any table not named here, SYS_COMPANY_TABLE in these tests, gets the department picker, whose
// root is set to G001 named 长江运输公司 before its first show.
std::unique_ptr<TSelectTreeForm> MakePicker(const QString& table)
{
    if (table == "QX_CAR_TYPE_TABLE")
        return std::make_unique<TSelectCarTypeForm>();
    if (table == "QX_REPAIR_TYPE_TABLE")
        return std::make_unique<TSelectRepairTypeForm>();
    if (table == "QX_WORK_TYPE_TABLE")
        return std::make_unique<TSelectWorkTypeForm>();
    if (table == "QX_MONEY_INTO_OUT_TYPE_TABLE")
        return std::make_unique<TSelectMoneyTypeForm>();
    auto dept = std::make_unique<TSelectDeptForm>();
    dept->DeptRootId = "G001";
    dept->DeptRootName = "长江运输公司";
    return dept;
}

// Rows of a tree table: id, name, parent, order.
void InsertNodes(const TTreeTable& tree, const QList<QStringList>& rows)
{
    // Values are bound as :I, :N, :P and :O, the order as an integer; only the table and column
    // names from the picker's TTreeTable are spliced into the statement text.
    for (const QStringList& row : rows)
        ExecSql(MainDatabaseName,
                "INSERT INTO " + tree.Table + "(" + tree.IdColumn + "," + tree.NameColumn + ",PRIOR_ID,ORDER_ID) "
                "VALUES(:I,:N,:P,:O)",
                {{"I", row[0]}, {"N", row[1]}, {"P", row[2]}, {"O", row[3].toInt()}});
}

// 一 (K1) with 一甲 (K11, itself with 一甲甲 K111) and 一乙 (K12); 二 (K2).
void InsertSampleTree(const TTreeTable& tree)
{
    InsertNodes(tree, {{"K1", "一", "G001", "1"},
                       {"K11", "一甲", "K1", "1"},
                       {"K111", "一甲甲", "K11", "1"},
                       {"K12", "一乙", "K1", "2"},
                       {"K2", "二", "G001", "2"}});
}

QString CurrentId(TSelectTreeForm& picker)
{
    return picker.QXTreeView->NodeId(picker.QXTreeView->currentItem());
}

void Key(TSelectTreeForm& picker, Qt::Key key)
{
    QTest::keyClick(picker.QXTreeView, key);
}

} // namespace

class TestSelectTreeForms : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TTestInstallation> installation_;
    std::unique_ptr<TMessageRecorder> messages_;

private Q_SLOTS:
    void init()
    {
        // Created before the recorder and, in cleanup, destroyed after it.
        installation_ = std::make_unique<TTestInstallation>();
        messages_ = std::make_unique<TMessageRecorder>();
    }
    void cleanup()
    {
        messages_.reset();
        installation_.reset();
    }

    void categoryPickers_data()
    {
        // Each row gives the picker's window title, the caption its root shows, and the message
        // for 确定 with no node chosen.
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("rootCaption");
        QTest::addColumn<QString>("noChoice");
        QTest::newRow("vehicle") << "QX_CAR_TYPE_TABLE" << "车辆类别选择窗口" << "车辆类别" << "必须选择一个车辆类别节点";
        QTest::newRow("repair") << "QX_REPAIR_TYPE_TABLE" << "车辆维修类别选择窗口" << "维修类别"
                                << "必须选择一个维修类别节点";
        QTest::newRow("work") << "QX_WORK_TYPE_TABLE" << "车辆工作任务类别选择窗口" << "工作类别"
                              << "必须选择一个工作类别节点";
        QTest::newRow("money") << "QX_MONEY_INTO_OUT_TYPE_TABLE" << "资金帐款类别选择窗口" << "帐款类别"
                               << "必须选择一个帐款类别节点";
    }

    // Chosen by keyboard; the second show finds the tree and the choice as
    // they were left; 确定 without a choice keeps the window open; the root
    // is a choice like any node.
    void categoryPickers()
    {
        QFETCH(QString, table);
        QFETCH(QString, caption);
        QFETCH(QString, rootCaption);
        QFETCH(QString, noChoice);
        std::unique_ptr<TSelectTreeForm> picker = MakePicker(table);
        InsertSampleTree(picker->Picker().Table());
        QCOMPARE(picker->windowTitle(), caption);

        {
            TDialogDriver driver([](QDialog&) {});
            QCOMPARE(picker->ShowModal(), -1); // left open: nothing chosen
        }
        // Before any choice, the picker reports the root G001 and its caption.
        QCOMPARE(picker->SelectedId, QString("G001"));
        QCOMPARE(picker->SelectedName, rootCaption);

        int result = 0;
        {
            // Traced: Down moves from the root to its first child K1, Right opens K1, Down reaches
            // its first child K11, and F3 accepts it.
            TDialogDriver driver([&](QDialog&) {
                Key(*picker, Qt::Key_Down); // the root shows its children
                Key(*picker, Qt::Key_Right);
                Key(*picker, Qt::Key_Down);
                QTest::keyClick(picker->QXTreeView, Qt::Key_F3);
            });
            result = picker->ShowModal();
            // LeftOpen is false because F3 closed the dialog inside the callback.
            QVERIFY(!driver.LeftOpen);
        }
        QCOMPARE(result, int(QDialog::Accepted));
        QCOMPARE(picker->SelectedId, QString("K11"));
        QCOMPARE(picker->SelectedName, QString("一甲"));

        QString shownAgain;
        {
            TDialogDriver driver([&](QDialog&) {
                // The reshown tree starts on the node chosen last time, K11.
                shownAgain = CurrentId(*picker);
                picker->QXTreeView->clearSelection();
                // With no selection, F3 records the message and the window stays up; F12 then
                // rejects.
                QTest::keyClick(picker->QXTreeView, Qt::Key_F3);
                QVERIFY(picker->isVisible());
                QTest::keyClick(picker->QXTreeView, Qt::Key_F12);
            });
            result = picker->ShowModal();
            QVERIFY(!driver.LeftOpen);
        }
        QCOMPARE(shownAgain, QString("K11"));
        QCOMPARE(result, int(QDialog::Rejected));
        QCOMPARE(messages_->Texts(), QStringList({noChoice}));

        {
            TDialogDriver driver([&](QDialog&) {
                // Choosing the root through the OK button is accepted like any other node.
                picker->QXTreeView->setCurrentItem(picker->QXTreeView->Root());
                picker->button_ok->click();
            });
            QCOMPARE(picker->ShowModal(), int(QDialog::Accepted));
        }
        QCOMPARE(picker->SelectedId, QString("G001"));
        QCOMPARE(picker->SelectedName, rootCaption);
    }

    // The department picker reopens at the root after a department was
    // chosen, and keeps its tree after the root was chosen.
    void departmentPicker()
    {
        std::unique_ptr<TSelectTreeForm> picker = MakePicker("SYS_COMPANY_TABLE");
        InsertSampleTree(picker->Picker().Table());
        QCOMPARE(picker->windowTitle(), QString("部门选择窗口"));
        {
            TDialogDriver driver([&](QDialog&) {
                // Return on the tree moves focus to the OK button instead of accepting; a second
                // Return, on the button, accepts.
                Key(*picker, Qt::Key_Down);
                Key(*picker, Qt::Key_Down); // past 一's closed children to 二
                Key(*picker, Qt::Key_Return);
                QCOMPARE(picker->focusWidget(), picker->button_ok);
                QTest::keyClick(picker->button_ok, Qt::Key_Return);
            });
            QCOMPARE(picker->ShowModal(), int(QDialog::Accepted));
        }
        QCOMPARE(picker->SelectedId, QString("K2"));
        QCOMPARE(picker->SelectedName, QString("二"));

        QTreeWidgetItem* rootShown = nullptr;
        {
            TDialogDriver driver([&](QDialog&) {
                // After a department was chosen the picker reopens on its root, with SelectedId
                // G001 and K1 closed; K1 is opened here so the next show can be checked for
                // keeping it.
                rootShown = picker->QXTreeView->currentItem();
                QCOMPARE(picker->SelectedId, QString("G001"));
                QCOMPARE(rootShown->text(0), QString("长江运输公司"));
                QVERIFY(!rootShown->child(0)->isExpanded());
                rootShown->child(0)->setExpanded(true);
                QTest::keyClick(picker->QXTreeView, Qt::Key_F3);
            });
            QCOMPARE(picker->ShowModal(), int(QDialog::Accepted));
        }
        QCOMPARE(picker->SelectedName, QString("长江运输公司"));
        {
            TDialogDriver driver([&](QDialog&) {
                QCOMPARE(picker->QXTreeView->Root(), rootShown); // the same tree
                QVERIFY(rootShown->child(0)->isExpanded());
                // F4 closes the picker with Rejected.
                QTest::keyClick(picker->QXTreeView, Qt::Key_F4);
            });
            QCOMPARE(picker->ShowModal(), int(QDialog::Rejected));
        }
        {
            TDialogDriver driver([&](QDialog&) {
                picker->QXTreeView->clearSelection();
                QCOMPARE(picker->SelectedId, QString("G001")); // a cleared choice stands for the root
                // OK with nothing selected records the department message; the close button then
                // ends the show, so its result is not checked.
                picker->button_ok->click();
                picker->button_close->click();
            });
            picker->ShowModal();
        }
        // Only the empty OK produced a message, and it is the department picker's own text.
        QCOMPARE(messages_->Texts(), QStringList({"必须选择一个业务单位节点"}));
    }

    void findMode_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("alias");
        QTest::addColumn<QStringList>("path");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QStringList>("ids"); // bound as ID0, ID1, ...
        // Traced: the vehicle picker returns no condition and no parameters; the others name the
        // chosen node and every node below it. Choosing 一 gives K1, K11, K111, K12, each parent
        // before its children; the leaf 一乙 gives one comparison without parentheses; an alias such
        // as A prefixes the id column.
        QTest::newRow("vehicle category: the id alone")
            << "QX_CAR_TYPE_TABLE" << "A" << QStringList{"一"} << "" << QStringList{};
        QTest::newRow("work category with its subtree, alias")
            << "QX_WORK_TYPE_TABLE" << "A" << QStringList{"一"}
            << "(A.WORK_TYPE_ID = :ID0 OR A.WORK_TYPE_ID = :ID1 OR A.WORK_TYPE_ID = :ID2 OR A.WORK_TYPE_ID = :ID3)"
            << QStringList{"K1", "K11", "K111", "K12"};
        QTest::newRow("repair category, a leaf") << "QX_REPAIR_TYPE_TABLE" << "" << QStringList{"一", "一乙"}
                                                 << "REPAIR_TYPE_ID = :ID0" << QStringList{"K12"};
        QTest::newRow("money category without alias")
            << "QX_MONEY_INTO_OUT_TYPE_TABLE" << "" << QStringList{"一", "一甲"}
            << "(MONEY_TYPE_ID = :ID0 OR MONEY_TYPE_ID = :ID1)" << QStringList{"K11", "K111"};
        QTest::newRow("department with sub-departments, alias")
            << "SYS_COMPANY_TABLE" << "A" << QStringList{"一", "一甲"}
            << "(A.COMPANY_ID = :ID0 OR A.COMPANY_ID = :ID1)" << QStringList{"K11", "K111"};
    }

    // The find mode hands back the name, the id and the condition that
    // names the chosen node and every node below it; the condition finds
    // exactly those rows.
    void findMode()
    {
        QFETCH(QString, table);
        QFETCH(QString, alias);
        QFETCH(QStringList, path);
        QFETCH(QString, sql);
        QFETCH(QStringList, ids);
        std::unique_ptr<TSelectTreeForm> picker = MakePicker(table);
        const TTreeTable& tree = picker->Picker().Table();
        InsertSampleTree(tree);
        TFindPick pick;
        {
            TDialogDriver driver([&](QDialog&) {
                TScreenFixture::Select(picker->QXTreeView, TScreenFixture::Node(picker->QXTreeView, path, false));
                QTest::keyClick(picker->QXTreeView, Qt::Key_F3);
            });
            QVERIFY(picker->PickForFind(alias, pick));
        }
        QCOMPARE(pick.Value, path.last());
        // The id is that of the chosen node, K1 in the vehicle case, which lists no ids.
        QCOMPARE(pick.Id, ids.isEmpty() ? QString("K1") : ids.first());
        QCOMPARE(pick.Sql, sql);
        TParams expected;
        for (int i = 0; i < ids.size(); ++i)
            expected.insert("ID" + QString::number(i), ids[i]);
        QCOMPARE(pick.Params, expected);
        if (!sql.isEmpty()) {
            // The condition is run against the table under the same alias and must count exactly
            // the listed ids.
            const QString from = tree.Table + (alias.isEmpty() ? "" : " " + alias);
            QCOMPARE(TScreenFixture::Count("SELECT COUNT(*) FROM " + from + " WHERE " + pick.Sql, pick.Params),
                     int(ids.size()));
        }

        // Closing the picker hands back nothing.
        TFindPick untouched;
        // This driver lives to the end of the function; pressing close makes PickForFind return
        // false and leave the pick empty.
        TDialogDriver driver([&](QDialog&) { picker->button_close->click(); });
        QVERIFY(!picker->PickForFind(alias, untouched));
        QVERIFY(untouched.Sql.isEmpty() && untouched.Id.isEmpty());
    }

    // With VEKORA_SCREENSHOT_DIR set, the department picker is saved as a
    // picture.
    void screenshot()
    {
        const QString directory = qEnvironmentVariable("VEKORA_SCREENSHOT_DIR");
        if (directory.isEmpty())
            QSKIP("VEKORA_SCREENSHOT_DIR is not set");
        std::unique_ptr<TSelectTreeForm> picker = MakePicker("SYS_COMPANY_TABLE");
        InsertSampleTree(picker->Picker().Table());
        TDialogDriver driver([&](QDialog&) {
            // The node found is unused; the call only acts on the tree before the picture is
            // taken.
            TScreenFixture::Node(picker->QXTreeView, {"一", "一甲"});
            QDir().mkpath(directory);
            // mkpath creates the directory and any missing parents; grab renders the dialog as it
            // stands.
            picker->grab().save(directory + "/dept-picker.png");
            picker->button_close->click();
        });
        picker->ShowModal();
    }
};

QTEST_MAIN(TestSelectTreeForms)
#include "tst_selecttreeforms.moc"
