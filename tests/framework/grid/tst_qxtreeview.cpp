/*
 * Tests TQXTreeView, a tree that loads each level from database queries only when a node is
 * expanded. Every test gets a fresh installation from init, which is destroyed in cleanup. init
 * inserts a category chain: M1 and M2 under G001, M11 under M1, and M111 under M11. Configure's
 * OnExpanding hook swaps the level queries before a level is read. The tests check the captions,
 * ids, placeholders and UserRole icon states that result, then editing, selection, clicks,
 * messages and quoted ids.
 */
#include "MessageRecorder.h"
#include "QXTreeView.h"
#include "QueryShortcuts.h"
#include "TestInstallation.h"

#include <QTest>
#include <memory>

namespace {

// Inserts one category row with bound parameters. The parent becomes the PRIOR_ID that level
// queries filter on, and order sets the sibling sequence, so M1 (1) comes before M2 (2).
void Category(const QString& id, const QString& name, const QString& parent, int order)
{
    ExecSql(MainDatabaseName,
            "INSERT INTO QX_MONEY_INTO_OUT_TYPE_TABLE(MONEY_TYPE_ID,MONEY_TYPE_NAME,PRIOR_ID,ORDER_ID) VALUES(:I,:N,:P,:O)",
            {{"I", id}, {"N", name}, {"P", parent}, {"O", order}});
}

// Collects the column-0 captions of the direct children only, in display order, so a test can
// compare a whole level at once.
QStringList Captions(const QTreeWidgetItem* node)
{
    QStringList captions;
    for (int i = 0; i < node->childCount(); ++i)
        captions << node->child(i)->text(0);
    return captions;
}

} // namespace

class TestQXTreeView : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TTestInstallation> installation_;

    // A money-category tree whose levels are read the usual way.
    static void Configure(TQXTreeView& tree)
    {
        const QString list = "SELECT MONEY_TYPE_ID,MONEY_TYPE_NAME,ORDER_ID FROM QX_MONEY_INTO_OUT_TYPE_TABLE WHERE PRIOR_ID = ";
        tree.RootId = "G001";
        tree.RootName = "帐款类别";
        // Runs before a node's level is read. Level 0, the root, lists the children of G001
        // written into the SQL; deeper levels pass the parent through the "C" argument. Both order
        // by ORDER_ID, and the ChildCount query is set again on each expansion.
        tree.OnExpanding = [&tree, list](QTreeWidgetItem* node) {
            if (TQXTreeView::Level(node) == 0)
                tree.SetLevelQuery(TQXTreeView::Children, list + "'G001'", 0, {}, {}, " ORDER BY ORDER_ID");
            else
                tree.SetLevelQuery(TQXTreeView::Children, list, 0, {}, "C", " ORDER BY ORDER_ID");
            tree.SetLevelQuery(TQXTreeView::ChildCount,
                               "SELECT Count(MONEY_TYPE_ID) FROM QX_MONEY_INTO_OUT_TYPE_TABLE WHERE PRIOR_ID = ", 0, {},
                               "C");
        };
        // This child-count setting, with empty SQL and the "A" argument, is the one in effect
        // until OnExpanding first runs.
        tree.SetLevelQuery(TQXTreeView::ChildCount, QString(""), 0, {}, "A");
    }

private Q_SLOTS:
    void init()
    {
        installation_ = std::make_unique<TTestInstallation>();
        Category("M1", "收入", "G001", 1);
        Category("M2", "支出", "G001", 2);
        Category("M11", "运费", "M1", 1);
        Category("M111", "长途运费", "M11", 1);
    }

    void cleanup() { installation_.reset(); }

    void levelsLoadWhenExpanded()
    {
        TQXTreeView tree;
        Configure(tree);
        tree.BuildRoot();
        QTreeWidgetItem* root = tree.Root();
        QCOMPARE(root->text(0), QString("帐款类别"));
        QCOMPARE(Captions(root), QStringList({"收入", "支出"}));
        QTreeWidgetItem* income = root->child(0);
        QTreeWidgetItem* expense = root->child(1);
        QCOMPARE(tree.NodeId(income), QString("M1"));
        QVERIFY(TQXTreeView::HasPlaceholder(income));
        QCOMPARE(expense->childCount(), 0); // counted 0: no expander, drawn as a leaf
        QCOMPARE(expense->data(0, Qt::UserRole).toInt(), int(TQXTreeView::Leaf));
        // Expanding calls OnExpanding at level 1, so the "C" query lists M1's single child and the
        // icon state becomes OpenFolder.
        income->setExpanded(true);
        QCOMPARE(Captions(income), QStringList({"运费"}));
        QCOMPARE(income->data(0, Qt::UserRole).toInt(), int(TQXTreeView::OpenFolder));
        income->child(0)->setExpanded(true);
        QCOMPARE(Captions(income->child(0)), QStringList({"长途运费"}));
        // Levels count from the root at 0: M1 is 1, M11 is 2 and M111 is 3.
        QCOMPARE(TQXTreeView::Level(income->child(0)->child(0)), 3);
    }

    void addChildAndDeleteNode()
    {
        TMessageRecorder messages;
        TQXTreeView tree;
        Configure(tree);
        tree.BuildRoot();
        QTreeWidgetItem* income = tree.Root()->child(0);
        // Never expanded: nothing is added; the new row shows on expansion.
        QVERIFY(!tree.AddChild(income, "补贴", "M12"));
        // Inserted straight into the table, so income's first expansion reads it, after 运费 because
        // its ORDER_ID is 2.
        Category("M12", "补贴", "M1", 2);
        income->setExpanded(true);
        QCOMPARE(Captions(income), QStringList({"运费", "补贴"}));
        QTreeWidgetItem* added = tree.AddChild(income, "其它收入", "M13");
        QVERIFY(added);
        QCOMPARE(tree.NodeName(added), QString("其它收入"));

        // Without the force flag, a node that has children is refused with a message. With the
        // flag, the whole branch goes, leaving only 支出.
        QVERIFY(!tree.DeleteNode(income, false));
        QCOMPARE(messages.Texts(), QStringList({"请先删除该节点的子节点"}));
        QVERIFY(tree.DeleteNode(income, true));
        QCOMPARE(Captions(tree.Root()), QStringList({"支出"}));
        QVERIFY(!tree.DeleteNode(nullptr, true));

        tree.RenameNodes("M2", "费用");
        QCOMPARE(Captions(tree.Root()), QStringList({"费用"}));
        QCOMPARE(tree.NodeName(tree.Root()->child(0)), QString("支出")); // only the caption changes
    }

    void selectionChangeCanBeSuppressedOnce()
    {
        TQXTreeView tree;
        Configure(tree);
        QStringList changes;
        tree.OnChange = [&changes, &tree](QTreeWidgetItem* node) { changes << tree.NodeId(node); };
        tree.BuildRoot();
        // SetColor swallows one OnChange. The first current-item change fires no callback and
        // clears the flag; the next one reports M2.
        tree.SetColor = true;
        tree.setCurrentItem(tree.Root());
        QVERIFY(changes.isEmpty());
        QVERIFY(!tree.SetColor);
        tree.setCurrentItem(tree.Root()->child(1));
        QCOMPARE(changes, QStringList({"M2"}));
        QCOMPARE(tree.SelectedNode(), tree.Root()->child(1));
    }

    void clickBesideTheNodesKeepsTheSelection()
    {
        TQXTreeView tree;
        Configure(tree);
        tree.resize(300, 400);
        tree.show();
        tree.BuildRoot();
        tree.setCurrentItem(tree.Root()->child(0));
        // The point (150, 380) lies below the two first-level rows in the 300 by 400 view, so the
        // click hits no item.
        QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, QPoint(150, 380));
        QCOMPARE(tree.SelectedNode(), tree.Root()->child(0));
    }

    void messages()
    {
        TMessageRecorder recorder;
        TQXTreeView tree;
        // Without RootId and RootName no root is built and a message is shown. The recorder ends
        // holding only that text, so the null AddChild adds none.
        tree.BuildRoot(); // no root id or name
        QVERIFY(!tree.Root());
        QVERIFY(!tree.AddChild(nullptr, "x", "y"));
        tree.RootId = "G001";
        tree.RootName = "根";
        tree.SetLevelQuery(TQXTreeView::ChildCount, QString(""), 0, {}, "A");
        tree.SetLevelQuery(TQXTreeView::Children, "SELECT MONEY_TYPE_ID,MONEY_TYPE_NAME FROM QX_MONEY_INTO_OUT_TYPE_TABLE "
                                                  "WHERE PRIOR_ID = ", 0, {}, "C");
        tree.BuildRoot();
        QCOMPARE(recorder.Texts(), QStringList({"没有节点ID或没有节点名称，不能建立节点"}));
        QCOMPARE(Captions(tree.Root()), QStringList({"收入", "支出"}));
        QVERIFY(tree.ClearTree());
        QCOMPARE(tree.topLevelItemCount(), 0);
    }

    void typedIdNeverChangesTheStatement()
    {
        // This id contains a single quote, and both the placeholder check and the expansion query
        // with X'1 as the parent. ORDER_ID 3 puts it third, at child index 2.
        Category("X'1", "引号", "G001", 3);
        Category("X2", "引号之下", "X'1", 1);
        TQXTreeView tree;
        Configure(tree);
        tree.BuildRoot();
        QTreeWidgetItem* quoted = tree.Root()->child(2);
        QVERIFY(TQXTreeView::HasPlaceholder(quoted));
        quoted->setExpanded(true);
        QCOMPARE(Captions(quoted), QStringList({"引号之下"}));
    }
};

QTEST_MAIN(TestQXTreeView)
#include "tst_qxtreeview.moc"
