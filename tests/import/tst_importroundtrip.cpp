// A vehicle list the program exported reads back in unchanged.

#include "CarForm.h"
#include "CarWorkForm.h"
#include "ImportSeed.h"
#include "PrevForm.h"
#include "QueryShortcuts.h"
#include "RecordModel.h"
#include "Report.h"
#include "RowReader.h"
#include "ScreenFixture.h"
#include "Session.h"

#include <QTest>
#include <memory>

namespace {

// The stored columns compared before and after, in one fixed order; a column not listed here is
// not checked.
const QString StoredColumns = "CAR_ORDER_ID,CAR_ID,CAR_NAME,CAR_TYPE_ID,COMPANY_ID,CAR_DRIVER_EMPLOYEE,CAR_BUY_DATE,"
                              "CAR_BUY_MONEY,ENGINE_NUMBER,BATHOLITH_NUMBER,CAR_LOAD_NUMBER,CAR_PEW_NUMBER,"
                              "CAR_VERIFY_CIRCS,CAR_INSURE_CIRCS,CAR_STATUS,NOTE";

// Turns each row into one string of its cells in the record model's text form joined by '|', so
// two lists compare whole rows at once.
QStringList Rows(const QString& sql)
{
    QStringList rows;
    TRowSet read = TRowReader::ReadAll(MainDatabaseName, sql);
    for (const TDataRow& row : read.Rows) {
        QStringList cells;
        for (const QVariant& value : row)
            cells << TRecordModel::ValueText(value);
        rows << cells.join('|');
    }
    return rows;
}

QStringList Vehicles()
{
    // Ordered by plate, so the comparison does not depend on the order rows are added back in.
    return Rows("SELECT " + StoredColumns + " FROM QX_CAR_TABLE ORDER BY CAR_ID");
}

// Each task's number, charge, paid and owed amounts, and what its receipts
// add up to.
QStringList Tasks()
{
    // The subquery sums a task's receipts; a task without any, such as W002, gets NULL, shown
    // however the record model shows null. Rows are ordered by task number.
    return Rows("SELECT W.WORK_ID, W.WORK_MONEY, W.WORK_PAY_MONEY, W.WORK_OWE_MONEY, (SELECT SUM(M.MONEY_INTO_NUMBER) "
                "FROM QX_INTO_OUT_MONEY_TABLE M WHERE M.CAR_WORK_ID = W.CAR_WORK_ID) FROM QX_CAR_WORK_TABLE W "
                "ORDER BY W.WORK_ID");
}

// Prints the screen's list (F11) and exports it from the print preview as the
// operator does; the workbook written, or nothing when there was not exactly one.
QString ExportedWorkbook(TScreenFixture& fixture, QWidget& form)
{
    QTest::keyClick(&form, Qt::Key_F11);
    auto* preview = form.findChild<TPrevForm*>();
    // Without a preview the result is empty, which the caller's check turns into a failure.
    if (!preview)
        return {};
    const QStringList files = fixture.ExportWorkbooks(*preview);
    // Both windows are closed before returning, ahead of the caller deleting and reimporting the
    // rows they showed.
    preview->close();
    form.close();
    TScreenFixture::Settle();
    // No workbook or several both count as failure.
    return files.size() == 1 ? files.front() : QString();
}

TImportReport ImportWorkbook(const QString& kind, const QString& file)
{
    // kind must be a name ByName knows, since its result is dereferenced; the encoding is detected
    // and both tests use the AllOrNothing mode.
    return TImporter::RunFile(*TImportKinds::ByName(kind), file, TTextEncoding::Detect,
                              TImporter::TMode::AllOrNothing);
}

} // namespace

class TestImportRoundTrip : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void vehicleList()
    {
        TScreenFixture fixture;
        QVERIFY(SeedOffice());
        // The two rows cover every column, quoted cells holding commas, a leading zero in the
        // number and empty optional cells, all of which the export must write back the same way.
        const TImportReport added = ImportText(
            "vehicles",
            "车辆编号,车辆牌号,车辆型号,车辆类别,所属部门,驾驶员,购置日期,购置金额,发动机号,车架号,载重吨位,座位数量,"
            "年检情况,保险情况,车辆状态,备注\n"
            "00012,京A10001,东风天龙,重型货车,一分队,王强,2024-03-05,356000.5,EN778812,LFV2A21K,25.5,3,"
            "2026年已检,\"交强险,商业险\",在用,\"备注,带逗号\"\n"
            "00013,京A10002,宇通客车,客车,修理厂,,2019-11-30,,,,,45,,,,\n");
        QVERIFY2(added.AllTaken() && added.Written, qPrintable(added.Text()));
        const QStringList before = Vehicles();
        // 3: the seeded vehicle and the two added.
        QCOMPARE(before.size(), 3);

        auto* form = fixture.OpenSorted<TCarForm>("车辆资料录入编辑", 1);
        QVERIFY(form);
        const QString file = ExportedWorkbook(fixture, *form);
        QVERIFY(!file.isEmpty());

        // Emptied first, since a plate already stored is refused as a duplicate; the reimport must
        // add all 3 again.
        ExecSql(MainDatabaseName, "DELETE FROM QX_CAR_TABLE");
        const TImportReport report = ImportWorkbook("vehicles", file);
        QVERIFY2(report.AllTaken() && report.Written, qPrintable(report.Text()));
        QCOMPARE(report.Added.size(), 3);
        QCOMPARE(Vehicles(), before);
    }

    // A task list with amounts received reads back with the same amounts,
    // each paid amount again one receipt.
    void taskList()
    {
        TScreenFixture fixture;
        QVERIFY(SeedOffice());
        // Imported before the tasks, which carry amounts received.
        QVERIFY(ImportText("money-types", "帐款类别\n工作任务收款\n").Written);
        // The amounts received differ: part for W001 (120 for 3 runs at 100), none for W002, and
        // the full 80 of its one run for W003.
        const TImportReport added =
            ImportText("tasks", "工作编号,起始日期,车辆牌号,工作类别,收费单价,工作次数,已收金额\n"
                                "W001,2026-04-01,京A00001,运输,100,3,120\nW002,2026-04-02,京A00001,运输,50,3,\n"
                                "W003,2026-04-03,京A00001,运输,80,1,80\n");
        QVERIFY2(added.AllTaken() && added.Written, qPrintable(added.Text()));
        const QStringList before = Tasks();
        QCOMPARE(before.size(), 3);

        auto* form = fixture.OpenSorted<TCarWorkForm>("车辆工作任务管理");
        QVERIFY(form);
        // Selecting the 运输 node lists the tasks of that category, here all three, before printing.
        TScreenFixture::Select(form->QXTreeView, TScreenFixture::Node(form->QXTreeView, {"运输"}));
        const QString file = ExportedWorkbook(fixture, *form);
        QVERIFY(!file.isEmpty());

        // Receipts go along with the tasks, so the sums in Tasks match again only if the reimport
        // recreates them from the exported paid amounts.
        ExecSql(MainDatabaseName, "DELETE FROM QX_INTO_OUT_MONEY_TABLE");
        ExecSql(MainDatabaseName, "DELETE FROM QX_CAR_WORK_TABLE");
        const TImportReport report = ImportWorkbook("tasks", file);
        QVERIFY2(report.AllTaken() && report.Written, qPrintable(report.Text()));
        QCOMPARE(Tasks(), before);
    }
};

QTEST_MAIN(TestImportRoundTrip)
#include "tst_importroundtrip.moc"
