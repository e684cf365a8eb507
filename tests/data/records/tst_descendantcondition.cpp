/*
 * Checks DescendantCondition. For a node of one of the tree tables, it returns SQL text that ORs
 * one equality per descendant id. The text can carry a table-alias prefix and can continue text
 * already built. Each test inserts rows with parent links through AddNode, then either compares
 * the returned text with the expected order, quoting and separators, or runs it in a real query.
 * init and cleanup give every run, and every data row, a fresh installation, so rows added in one
 * run never collide with the next.
 */
#include "DescendantCondition.h"
#include "QueryShortcuts.h"
#include "Session.h"
#include "TestInstallation.h"

#include <QTest>
#include <memory>

// Lets QTest::addColumn and QFETCH carry a TTree value in the data rows.
Q_DECLARE_METATYPE(TTree)

namespace {

// Adds node `id` under `parent` as the `order`-th child.
void AddNode(TTree tree, const QString& id, const QString& parent, int order)
{
    // Table and id column names come from TTreeTable::Of and are pasted into the text, since SQL
    // cannot bind identifiers; only the values are bound.
    TDatabaseEngine::Run(MainDatabaseName,
                         "INSERT INTO " + TTreeTable::Of(tree).Table + "(" + TTreeTable::Of(tree).IdColumn
                             + ",PRIOR_ID,ORDER_ID) VALUES(:ID,:PRIOR,:ORDER)",
                         {{"ID", id}, {"PRIOR", parent}, {"ORDER", order}});
}

// The example tree: W with the children K1 and K2, K1 with the child K11;
// and a second tree V with the child V1 that must never show up.
void AddExample(TTree tree)
{
    // W and V are siblings under the same parent, so the V branch sits next to W's subtree and
    // catches any walk that strays beyond W.
    AddNode(tree, "W", "G001", 1);
    // ORDER_ID 1 for K1 and 2 for K2 fixes the sibling order the expected strings rely on.
    AddNode(tree, "K1", "W", 1);
    AddNode(tree, "K2", "W", 2);
    AddNode(tree, "K11", "K1", 1);
    AddNode(tree, "V", "G001", 2);
    AddNode(tree, "V1", "V", 1);
}

} // namespace

// Test suite for the descendant-condition builder, one slot per behaviour plus its data table.
class TestDescendantCondition : public QObject
{
    Q_OBJECT

private:
    // Replaced before and destroyed after each run, so every run starts from an empty set of tree
    // rows.
    std::unique_ptr<TTestInstallation> installation_;

    // Column layout shared by the data tables whose rows differ only in tree and id column.
    static void treeColumn()
    {
        QTest::addColumn<TTree>("tree");
        QTest::addColumn<QString>("column");
    }

private Q_SLOTS:
    // QTest calls this before each data row as well, so AddExample can insert the same ids again
    // without clashing.
    void init() { installation_ = std::make_unique<TTestInstallation>(); }
    void cleanup() { installation_.reset(); }

    void example_data()
    {
        treeColumn();
        // Each tree names its id column differently; departments use COMPANY_ID, which the
        // expected text must match.
        QTest::newRow("work types") << TTree::WorkTypes << "WORK_TYPE_ID";
        QTest::newRow("money types") << TTree::MoneyTypes << "MONEY_TYPE_ID";
        QTest::newRow("repair types") << TTree::RepairTypes << "REPAIR_TYPE_ID";
        QTest::newRow("car types") << TTree::CarTypes << "CAR_TYPE_ID";
        QTest::newRow("departments") << TTree::Departments << "COMPANY_ID";
    }

    // Each child is followed at once by its own descendants.
    void example()
    {
        QFETCH(TTree, tree);
        QFETCH(QString, column);
        AddExample(tree);

        // Depth-first walk: K1, then K1's child K11 before K1's sibling K2, each term prefixed
        // with the alias and a dot and joined by " OR ". V1 never appears.
        QCOMPARE(DescendantCondition(tree, "W", "", "A"),
                 QString("A.%1 = 'K1' OR A.%1 = 'K11' OR A.%1 = 'K2'").arg(column));
        // Without an alias each term starts with a space instead of "A.", so the whole text begins
        // with a space.
        QCOMPARE(DescendantCondition(tree, "W", "", ""),
                 QString(" %1 = 'K1' OR %1 = 'K11' OR %1 = 'K2'").arg(column));
        // Starting lower in the tree gives only that node's subtree, never the start node itself.
        QCOMPARE(DescendantCondition(tree, "K1", "", "B"), QString("B.%1 = 'K11'").arg(column));
        // Text so far is continued.
        QCOMPARE(DescendantCondition(tree, "W", "A.X = 'W'", "A"),
                 QString("A.X = 'W' OR A.%1 = 'K1' OR A.%1 = 'K11' OR A.%1 = 'K2'").arg(column));
    }

    void leafGivesNothing_data()
    {
        treeColumn();
        QTest::newRow("work types") << TTree::WorkTypes << "WORK_TYPE_ID";
        QTest::newRow("departments") << TTree::Departments << "COMPANY_ID";
    }

    void leafGivesNothing()
    {
        QFETCH(TTree, tree);
        AddExample(tree);
        // A node without children yields an empty QString rather than an empty condition.
        QCOMPARE(DescendantCondition(tree, "K11", "", "A"), QString());
        QCOMPARE(DescendantCondition(tree, "K2", "", ""), QString());
        // An id with no row behaves like a leaf.
        QCOMPARE(DescendantCondition(tree, "NO_SUCH_NODE", "", "A"), QString());
        // With nothing to add, the given text comes back unchanged, with no dangling " OR ".
        QCOMPARE(DescendantCondition(tree, "K2", "A.X = 'K2'", "A"), QString("A.X = 'K2'"));
    }

    // Wrapped as the screens wrap it, the condition selects exactly the
    // node's subtree, also when an id holds a quote.
    void conditionSelectsTheSubtree()
    {
        const TTree tree = TTree::WorkTypes;
        AddExample(tree);
        // Ids holding a quote, one of them below another, check that escaping holds at every
        // depth.
        AddNode(tree, "K2'X", "K2", 1);
        AddNode(tree, "K2'X1", "K2'X", 1);
        const QString condition = DescendantCondition(tree, "W", "", "A");
        // The quote inside the id is doubled in the SQL literal.
        QVERIFY(condition.contains("'K2''X'"));
        // The root W is ORed in by the caller, as the screens do. Ordering by id gives K1, K11,
        // K2, K2'X, K2'X1, W, because a prefix sorts first, and V and V1 must stay out.
        auto query = OpenQuery(MainDatabaseName, "SELECT A.WORK_TYPE_ID FROM QX_WORK_TYPE_TABLE A "
                                                 "WHERE (A.WORK_TYPE_ID = 'W' OR "
                                                     + condition + ") ORDER BY A.WORK_TYPE_ID");
        QStringList found;
        while (query->next())
            found << query->value(0).toString();
        QCOMPARE(found, QStringList({"K1", "K11", "K2", "K2'X", "K2'X1", "W"}));
    }

    void deepTree()
    {
        const TTree tree = TTree::CarTypes;
        QString parent = "G001";
        QStringList expected;
        // A chain L1 to L40, each node the only child of the one before, checks that depth is
        // followed all the way down.
        for (int level = 1; level <= 40; ++level) {
            const QString id = QString("L%1").arg(level);
            AddNode(tree, id, parent, 1);
            // L1 is the start node, so it is left out of the expected terms.
            if (level > 1)
                expected << "CAR_TYPE_ID = '" + id + "'";
            parent = id;
        }
        // Empty alias, so the expected text gets the leading space that each term carries.
        QCOMPARE(DescendantCondition(tree, "L1", "", ""), " " + expected.join(" OR "));
    }

    void loopsEnd_data()
    {
        // Each link sets the node before '>' as a child of the node after it.
        QTest::addColumn<QStringList>("links"); // "child>parent"
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("expected");

        // A node that is its own parent has no other descendant, so the result is empty and the
        // start node is not listed.
        QTest::newRow("own parent") << QStringList{"S>S"} << "S" << "";
        // A1 is A2's child and A2 is A1's child. From A1 the walk reaches A2, then meets A1 again
        // and stops.
        QTest::newRow("two nodes") << QStringList{"A1>A2", "A2>A1"} << "A1" << "A.WORK_TYPE_ID = 'A2'";
        // Parents: B1 under B3, B2 under B1, B3 and B4 under B2. From B1 the walk reaches B2, then
        // B3 and B4 in ORDER_ID order, and B3's child B1 ends that branch.
        QTest::newRow("three nodes with a branch")
            << QStringList{"B1>B3", "B2>B1", "B3>B2", "B4>B2"} << "B1"
            << "A.WORK_TYPE_ID = 'B2' OR A.WORK_TYPE_ID = 'B3' OR A.WORK_TYPE_ID = 'B4'";
    }

    // A damaged tree whose parent links go round gives each node once and ends.
    void loopsEnd()
    {
        QFETCH(QStringList, links);
        QFETCH(QString, start);
        QFETCH(QString, expected);
        int order = 0;
        for (const QString& link : links)
            AddNode(TTree::WorkTypes, link.section('>', 0, 0), link.section('>', 1, 1), ++order);
        QCOMPARE(DescendantCondition(TTree::WorkTypes, start, "", "A"), expected);
    }
};

QTEST_GUILESS_MAIN(TestDescendantCondition)
#include "tst_descendantcondition.moc"
