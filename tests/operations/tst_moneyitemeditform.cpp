#include "CarWorkForm.h"
#include "MoneyAmountField.h"
#include "MoneyItemOwner.h"
#include "MoneyRoutines.h"
#include "PrevForm.h"
#include "QXComboBox.h"
#include "QXDBComboEdit.h"
#include "QXEdit.h"
#include "QXNDBGrid.h"
#include "QXQuery.h"
#include "QXTreeView.h"
#include "RepairCostEntry.h"
#include "Report.h"
#include "ScreenFixture.h"
#include "SelectItemForm.h"
#include "SelectRepairMneyEditForm.h"
#include "SelectTreeForm.h"
#include "SelectWorkMneyEditForm.h"
#include "Session.h"
#include "SettingsStore.h"
#include "TestKeys.h"

#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <memory>

namespace {

const QString Work = "work";
const QString Repair = "repair";

// 宏达运输 with 车队, one vehicle, the money category 营业收入, a task
// "C1" charging 100 and a repair "B1" costing 500, both of 车队.
void AddData(const QString& taskStatus = "未完工")
{
    ExecSql(MainDatabaseName, "INSERT INTO SYS_COMPANY_TABLE(COMPANY_ID,PRIOR_ID,COMPANY_NAME,ORDER_ID) VALUES"
                              "('G001','G002','宏达运输',1),('B1','G001','车队',1)");
    SessionCompanyName = "宏达运输";
    ExecSql(MainDatabaseName, "INSERT INTO QX_CAR_TABLE(CAR_TYPE_ID,CAR_RECORD_ID,COMPANY_ID,CAR_ID,CAR_NAME) "
                              "VALUES('1','V1','B1','京A11111','解放')");
    ExecSql(MainDatabaseName, "INSERT INTO QX_MONEY_INTO_OUT_TYPE_TABLE(MONEY_TYPE_ID,PRIOR_ID,MONEY_TYPE_NAME,"
                              "ORDER_ID) VALUES('A1','G001','营业收入',1)");
    ExecSql(MainDatabaseName, "INSERT INTO QX_WORK_TYPE_TABLE(WORK_TYPE_ID,PRIOR_ID,WORK_TYPE_NAME,ORDER_ID) "
                              "VALUES('A1','G001','运输',1)");
    ExecSql(MainDatabaseName,
            "INSERT INTO QX_CAR_WORK_TABLE(CAR_WORK_ID,WORK_TYPE_ID,CAR_RECORD_ID,WORK_ID,COMPANY_ID,"
            "WORK_START_DATE,WORK_CONTENT,WORK_PLACE,WORK_PRICE,WORK_NUMBER,WORK_MONEY,WORK_PAY_MONEY,"
            "WORK_OWE_MONEY,STATUS,EDIT_NAME,EDIT_DATE) VALUES('C1','A1','V1','T1','B1','2026-07-01','运货','北京',"
            "100,1,100,0,100,:S,'甲','2026-01-01')",
            {{"S", taskStatus}});
    ExecSql(MainDatabaseName,
            "INSERT INTO QX_CAR_REPAIR_TABLE(CAR_REPAIR_ID,CAR_RECORD_ID,REPAIR_ID,COMPANY_ID,CAR_REPAIR_DATE,"
            "CAR_REPAIR_PLACE,CAR_REPAIR_PART,CAR_REPAIR_MONEY,CAR_REPAIR_PAY_MONEY,CAR_REPAIR_OWE_MONEY,"
            "EMPLOYEE_NAME,STATUS,EDIT_NAME,EDIT_DATE) VALUES('B1','V1','R1','B1','2026-06-30','修理厂','发动机',"
            "500,0,500,'张三','未审核','甲','2026-01-01')");
}

const TMoneyItemOwner& OwnerOf(const QString& kind)
{
    return kind == Work ? TMoneyItemOwner::WorkTask() : TMoneyItemOwner::Repair();
}

// The owner row as its screen lists it: stored columns, plate, department.
TQXQuery* OwnerQuery(QObject* parent, const QString& kind)
{
    const TMoneyItemOwner& owner = OwnerOf(kind);
    auto* query = new TQXQuery(parent);
    query->SetSqlText("SELECT A.*,B.CAR_ID,C.COMPANY_NAME FROM " + owner.Table
                      + " A LEFT JOIN QX_CAR_TABLE B ON B.CAR_RECORD_ID = A.CAR_RECORD_ID "
                        "LEFT JOIN SYS_COMPANY_TABLE C ON C.COMPANY_ID = A.COMPANY_ID");
    query->OpenData();
    return query;
}

// The stored owner's paid, owed and editor stamps, amounts with two decimals.
QString StoredOwner(const QString& kind, const QString& columns)
{
    const TMoneyItemOwner& owner = OwnerOf(kind);
    return QueryString(MainDatabaseName, "SELECT " + columns + " FROM " + owner.Table + " WHERE "
                                             + owner.KeyColumn + " = :ID",
                       {{"ID", kind == Work ? "C1" : "B1"}});
}

QString StoredBalance(const QString& kind)
{
    const TMoneyItemOwner& owner = OwnerOf(kind);
    return StoredOwner(kind, "printf('%.2f', " + owner.PaidColumn + ") || '/' || printf('%.2f', " + owner.OweColumn
                                 + ")");
}

void Choose(QComboBox* box, const QString& text)
{
    box->setFocus();
    for (int step = 0; step < 3 && box->currentText() != text; ++step)
        QTest::keyClick(box, box->currentIndex() < box->findText(text) ? Qt::Key_Down : Qt::Key_Up);
}

QComboBox* Direction(TMoneyItemEditForm& editor)
{
    return qobject_cast<QComboBox*>(editor.FieldControl("MONEY_TYPE"));
}

QLineEdit* Amount(TMoneyItemEditForm& editor)
{
    return editor.AmountField()->Edit();
}

// A new item typed as the operator does; the category comes from its
// picker, which the test's dialog driver answers.
void AddItem(TMoneyItemEditForm& editor, const QString& direction, const QString& amount)
{
    QTest::keyClick(&editor, Qt::Key_F5);
    Choose(Direction(editor), direction);
    TypeText(editor.FieldControl("MONEY_NAME"), "运费");
    static_cast<TQXDBComboEdit*>(editor.FieldControl("MONEY_TYPE_NAME"))->ClickButton();
    TypeText(Amount(editor), amount);
    QTest::keyClick(&editor, Qt::Key_F8);
}

} // namespace

class TestMoneyItemEditForm : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TScreenFixture> fixture_;
    std::unique_ptr<QWidget> host_;
    TQXQuery* owner_ = nullptr;

    // Opens the editor of `kind` on its owner row and runs `body` while it
    // is shown; the category picker chooses 营业收入.
    void RunEditor(const QString& kind, const std::function<void(TMoneyItemEditForm&)>& body)
    {
        fixture_->DriveDialogs([body](QDialog& dialog) {
            if (auto* picker = qobject_cast<TSelectTreeForm*>(&dialog)) {
                TScreenFixture::Select(picker->QXTreeView, TScreenFixture::Node(picker->QXTreeView, {"营业收入"}));
                picker->button_ok->click();
                return;
            }
            if (auto* editor = qobject_cast<TMoneyItemEditForm*>(&dialog)) {
                body(*editor);
                if (editor->Query->IsEditing())
                    QTest::keyClick(editor, Qt::Key_F9);
                QTest::keyClick(editor, Qt::Key_F12);
                return;
            }
            dialog.reject();
        });
        if (kind == Work)
            TSelectWorkMneyEditForm::RunFor(host_.get(), *owner_, "京A11111");
        else
            TSelectRepairMneyEditForm::RunFor(host_.get(), *owner_, "京A11111");
        fixture_->StopDrivingDialogs();
        QCOMPARE(fixture_->DialogsLeftOpen, 0);
    }

    void Start(const QString& kind, const QString& taskStatus = "未完工")
    {
        AddData(taskStatus);
        owner_ = OwnerQuery(host_.get(), kind);
    }

private Q_SLOTS:
    void init()
    {
        fixture_ = std::make_unique<TScreenFixture>();
        host_ = std::make_unique<QWidget>();
    }
    void cleanup()
    {
        host_.reset();
        fixture_.reset();
    }

    // The owner's paid and owed amounts follow its items: written into the
    // stored row, read back into the opening screen's row and shown in the
    // summary panel. Steps: "+收入40" adds, "amount 0 25" retypes the
    // amount of row 0, "type 0 支出" switches its direction, "delete 0".
    void balance_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("costEntry");
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("balance");
        QTest::newRow("task receipt") << Work << false << QStringList{"+收入40"} << "40.00/60.00";
        QTest::newRow("task refund") << Work << false << QStringList{"+收入40", "+支出10"} << "30.00/70.00";
        QTest::newRow("task all deleted") << Work << false << QStringList{"+收入40", "+支出10", "delete 0", "delete 0"}
                                          << "0.00/100.00";
        QTest::newRow("task amount retyped") << Work << false << QStringList{"+收入40", "amount 0 25"}
                                             << "25.00/75.00";
        QTest::newRow("task direction switched") << Work << false << QStringList{"+收入40", "type 0 支出"}
                                                 << "-40.00/140.00";
        QTest::newRow("repair payment") << Repair << false << QStringList{"+支出200"} << "200.00/300.00";
        QTest::newRow("repair money returned") << Repair << false << QStringList{"+支出200", "+收入50"}
                                               << "150.00/350.00";
        QTest::newRow("repair payment deleted") << Repair << false << QStringList{"+支出200", "delete 0"}
                                                << "0.00/500.00";
        QTest::newRow("repair with cost entry") << Repair << true << QStringList{"+支出200"} << "200.00/300.00";
    }
    void balance()
    {
        QFETCH(QString, kind);
        QFETCH(bool, costEntry);
        QFETCH(QStringList, steps);
        QFETCH(QString, balance);
        Start(kind);
        if (costEntry)
            QVERIFY(TRepairCostEntry::Write(MainDatabaseName, "B1"));
        const TMoneyItemOwner& owner = OwnerOf(kind);
        QString summary;
        int listed = -1;
        RunEditor(kind, [&](TMoneyItemEditForm& editor) {
            for (const QString& step : steps) {
                const QStringList parts = step.split(' ');
                if (step.startsWith('+')) {
                    AddItem(editor, step.mid(1, 2), step.mid(3));
                    continue;
                }
                editor.Query->MoveTo(parts[1].toInt());
                if (parts[0] == "delete") {
                    fixture_->Messages.Answer(true);
                    QTest::keyClick(&editor, Qt::Key_F7);
                    continue;
                }
                QTest::keyClick(&editor, Qt::Key_F6);
                if (parts[0] == "amount")
                    ReplaceText(Amount(editor), parts[2]);
                else
                    Choose(Direction(editor), parts[2]);
                QTest::keyClick(&editor, Qt::Key_F8);
            }
            summary = editor.PaidValue->text() + "/" + editor.OweValue->text();
            listed = editor.Query->RecordCount();
        });
        QCOMPARE(fixture_->Messages.Texts(), QStringList(steps.filter("delete").size(), "请确认是否删除"));
        QCOMPARE(StoredBalance(kind), balance);
        QCOMPARE(summary, balance);
        QCOMPARE(MoneyToNumber(owner_->FieldText(owner.PaidColumn)), MoneyToNumber(balance.section('/', 0, 0)));
        QCOMPARE(MoneyToNumber(owner_->FieldText(owner.OweColumn)), MoneyToNumber(balance.section('/', 1, 1)));
        QCOMPARE(owner_->FieldText("EDIT_NAME"), QString("王经理"));
        QCOMPARE(listed, owner.ItemCount(MainDatabaseName, kind == Work ? "C1" : "B1"));
        if (costEntry) // it books what is not yet paid, and is never listed
            QCOMPARE(QueryString(MainDatabaseName, "SELECT printf('%.2f', MONEY_OUT_NUMBER) FROM "
                                                   "QX_INTO_OUT_MONEY_TABLE WHERE MONEY_RECORD_ID = 'B1'"),
                     QString("300.00"));
    }
};

QTEST_MAIN(TestMoneyItemEditForm)
#include "tst_moneyitemeditform.moc"
