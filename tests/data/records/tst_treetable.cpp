/*
 * Checks TTreeTable over the car category table, where PRIOR_ID links each row to its parent and
 * ORDER_ID orders siblings. It also checks TReferencingRows::Count, which counts rows of another
 * table pointing at given ids. Each test starts from a fresh installation holding a small tree
 * under G001: A, with children A1 (which has A11) and A2, then B.
 */
#include "QueryShortcuts.h"
#include "ReferencingRows.h"
#include "Session.h"
#include "TestInstallation.h"
#include "TreeTable.h"

#include <QTest>
#include <memory>

namespace {

// The id doubles as the category name; the result of ExecSql is not checked here.
void AddCategory(const QString& id, const QString& parent, int order)
{
    ExecSql(MainDatabaseName,
            "INSERT INTO QX_CAR_TYPE_TABLE(CAR_TYPE_ID,CAR_TYPE_NAME,PRIOR_ID,ORDER_ID) VALUES(:ID,:ID,:PARENT,:ORDER)",
            {{"ID", id}, {"PARENT", parent}, {"ORDER", order}});
}

} // namespace

class TestTreeTable : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TTestInstallation> installation_;
    const TTreeTable& cars_ = TTreeTable::Of(TTree::CarTypes);

private Q_SLOTS:
    void init()
    {
        installation_ = std::make_unique<TTestInstallation>();
        // Inserted out of order: the children come back in their ORDER_ID order.
        AddCategory("B", "G001", 2);
        AddCategory("A", "G001", 1);
        AddCategory("A2", "A", 2);
        AddCategory("A1", "A", 1);
        AddCategory("A11", "A1", 1);
    }
    void cleanup() { installation_.reset(); }

    void childrenAndDescendants()
    {
        // Children come back by ORDER_ID, A (1) before B (2), though B was inserted first.
        QCOMPARE(cars_.ChildIds("G001"), QStringList({"A", "B"}));
        QCOMPARE(cars_.ChildCount("A"), 2);
        QCOMPARE(cars_.ChildCount("B"), 0);
        // Descendants are listed depth first, each node followed by its whole subtree: A, A1, A11,
        // A2, then B.
        QCOMPARE(cars_.DescendantIds("G001"), QStringList({"A", "A1", "A11", "A2", "B"}));
        QCOMPARE(cars_.DescendantIds("A11"), QStringList());

        // A damaged tree whose parent links loop is walked once.
        ExecSql(MainDatabaseName, "UPDATE QX_CAR_TYPE_TABLE SET PRIOR_ID = 'A11' WHERE CAR_TYPE_ID = 'A'");
        // In the loop A, A1, A11, A the walk stops when A comes round again, and A itself is not
        // listed.
        QCOMPARE(cars_.DescendantIds("A"), QStringList({"A1", "A11", "A2"}));
    }

    void depth()
    {
        QVERIFY(cars_.AllowsChildrenAt(0));
        QVERIFY(cars_.AllowsChildrenAt(3));
        QVERIFY(!cars_.AllowsChildrenAt(4)); // four category levels
        QVERIFY(TTreeTable::Of(TTree::Departments).AllowsChildrenAt(40));
    }

    // A subtree of many nodes is counted across several statements.
    void referencingRowsOfASubtree()
    {
        QStringList ids;
        for (int i = 0; i < 1200; ++i)
            ids << "K" + QString::number(i);
        int row = 0;
        // K1199 is used twice, so the 1200 ids match four rows in all.
        for (const QString& id : {QString("K0"), QString("K600"), QString("K1199"), QString("K1199")})
            ExecSql(MainDatabaseName, "INSERT INTO QX_CAR_TABLE(CAR_RECORD_ID,CAR_TYPE_ID) VALUES(:R,:T)",
                    {{"R", "R" + QString::number(++row)}, {"T", id}});
        QCOMPARE(TReferencingRows::Count("QX_CAR_TABLE", "CAR_TYPE_ID", ids), 4);
        QCOMPARE(TReferencingRows::Count("QX_CAR_TABLE", "CAR_TYPE_ID", QString("K600")), 1);
        QCOMPARE(TReferencingRows::Count("QX_CAR_TABLE", "CAR_TYPE_ID", QStringList()), 0);
        // K1 matches nothing, so ids that merely start with it, such as K10 or K1199, are not
        // counted.
        QCOMPARE(TReferencingRows::Count("QX_CAR_TABLE", "CAR_TYPE_ID", QString("K1")), 0);
    }
};

QTEST_MAIN(TestTreeTable)
#include "tst_treetable.moc"
