/*
 * Tests the statistics form base through TSampleAnalysis. That subclass records which of its
 * analyze, find and print overrides run, and it lists CAR_WORK_ID from QX_CAR_WORK_TABLE. Each
 * test has its own TTestInstallation. Rights are written for session user U1 under group 2,
 * program 1, and the form's ComposeName and ProgramName are expected to resolve to that row. One
 * test checks which buttons are visible and which function keys reach the overrides; the other
 * steps through the rows with the navigation buttons.
 */
#include "MessageRecorder.h"
#include "QXAnalyzeForm.h"
#include "QXQuery.h"
#include "QueryFixture.h"
#include "QueryShortcuts.h"
#include "Session.h"
#include "TestInstallation.h"

#include <QTest>
#include <QToolButton>
#include <memory>

namespace {

// A statistics screen as the statistics areas make them.
class TSampleAnalysis : public TQXAnalyzeForm
{
public:
    TSampleAnalysis()
    {
        ComposeName = "数据统计报表";
        ProgramName = "车辆工作任务统计报表";
        Query->SetSqlText("SELECT CAR_WORK_ID FROM QX_CAR_WORK_TABLE ORDER BY CAR_WORK_ID");
    }
    QStringList Calls;

protected:
    // Opening the query here gives the navigation buttons rows to move over.
    void AnalyzeClick() override
    {
        Calls << "analyze";
        Query->OpenData();
    }
    void FindClick() override { Calls << "find"; }
    void PrintClick() override { Calls << "print"; }
};

} // namespace

class TestQXAnalyzeForm : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TTestInstallation> installation_;

private Q_SLOTS:
    void init()
    {
        installation_ = std::make_unique<TTestInstallation>();
        SessionUserId = "U1";
    }

    void cleanup() { installation_.reset(); }

    void rightsAndKeys_data()
    {
        QTest::addColumn<QString>("add");
        QTest::addColumn<QString>("print");
        QTest::addColumn<QStringList>("calls");
        QTest::newRow("both rights") << "是" << "是" << QStringList({"analyze", "find", "print"});
        // Without the add and print rights, F5 and F11 do nothing and only F10 reaches find.
        QTest::newRow("no rights") << "否" << "否" << QStringList({"find"});
    }

    void rightsAndKeys()
    {
        QFETCH(QString, add);
        QFETCH(QString, print);
        QFETCH(QStringList, calls);
        ExecSql(MainDatabaseName,
                "INSERT INTO SYS_RIGHT_TABLE(USE_ID,COMPOSE_ID,PROGRAM_ID,ADD_RIGHT,PRINT_RIGHT) VALUES('U1',2,1,:A,:P)",
                {{"A", add}, {"P", print}});
        TSampleAnalysis form;
        form.show();
        QVERIFY(!form.Button_New->isVisibleTo(&form));
        QVERIFY(!form.button_Other->isVisibleTo(&form));
        QVERIFY(form.button_next->isVisibleTo(&form));
        // F5, F10 and F11 reach analyze, find and print in that order, so Calls lists them in key
        // order.
        for (const Qt::Key key : {Qt::Key_F5, Qt::Key_F10, Qt::Key_F11})
            QTest::keyClick(&form, key);
        QCOMPARE(form.Calls, calls);
        // F12 closes the form whatever the rights are.
        QTest::keyClick(&form, Qt::Key_F12);
        QVERIFY(!form.isVisible());
    }

    void navigation()
    {
        TMessageRecorder messages;
        TSampleAnalysis form;
        form.show();
        QVERIFY(form.Query->OpenData());
        form.button_next->click(); // an empty result: no move, no message
        QVERIFY(messages.Messages().isEmpty());
        TQueryFixture::InsertWorkTask("W1");
        TQueryFixture::InsertWorkTask("W2");
        // The rows were inserted after the first open, so the query is closed and reopened to see
        // them.
        form.Query->CloseData();
        QVERIFY(form.Query->OpenData());
        // With rows W1 and W2, the first next reaches W2 and the second raises the last-record
        // message. Prior right after First raises the first-record message.
        form.button_next->click();
        form.button_next->click();
        form.button_First->click();
        form.button_Prior->click();
        QCOMPARE(messages.Texts(), QStringList({"已到最后一个纪录", "已到第一个纪录"}));
        form.button_Last->click();
        QCOMPARE(form.Query->FieldText("CAR_WORK_ID"), QString("W2"));
    }
};

QTEST_MAIN(TestQXAnalyzeForm)
#include "tst_qxanalyzeform.moc"
