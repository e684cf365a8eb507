// A vehicle list the program exported reads back in unchanged.

#include "CarForm.h"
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

const QString StoredColumns = "CAR_ORDER_ID,CAR_ID,CAR_NAME,CAR_TYPE_ID,COMPANY_ID,CAR_DRIVER_EMPLOYEE,CAR_BUY_DATE,"
                              "CAR_BUY_MONEY,ENGINE_NUMBER,BATHOLITH_NUMBER,CAR_LOAD_NUMBER,CAR_PEW_NUMBER,"
                              "CAR_VERIFY_CIRCS,CAR_INSURE_CIRCS,CAR_STATUS,NOTE";

QStringList Vehicles()
{
    QStringList rows;
    TRowSet read = TRowReader::ReadAll(MainDatabaseName, "SELECT " + StoredColumns + " FROM QX_CAR_TABLE ORDER BY CAR_ID");
    for (const TDataRow& row : read.Rows) {
        QStringList cells;
        for (const QVariant& value : row)
            cells << TRecordModel::ValueText(value);
        rows << cells.join('|');
    }
    return rows;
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
        const TImportReport added = ImportText(
            "vehicles",
            "车辆编号,车辆牌号,车辆型号,车辆类别,所属部门,驾驶员,购置日期,购置金额,发动机号,车架号,载重吨位,座位数量,"
            "年检情况,保险情况,车辆状态,备注\n"
            "00012,京A10001,东风天龙,重型货车,一分队,王强,2024-03-05,356000.5,EN778812,LFV2A21K,25.5,3,"
            "2026年已检,\"交强险,商业险\",在用,\"备注,带逗号\"\n"
            "00013,京A10002,宇通客车,客车,修理厂,,2019-11-30,,,,,45,,,,\n");
        QVERIFY2(added.AllTaken() && added.Written, qPrintable(added.Text()));
        const QStringList before = Vehicles();
        QCOMPARE(before.size(), 3);

        auto* form = fixture.OpenSorted<TCarForm>("车辆资料录入编辑", 1);
        QVERIFY(form);
        QTest::keyClick(form, Qt::Key_F11);
        auto* preview = form->findChild<TPrevForm*>();
        QVERIFY(preview);
        const QStringList files = fixture.ExportWorkbooks(*preview);
        QCOMPARE(files.size(), 1);
        preview->close();
        form->close();
        TScreenFixture::Settle();

        ExecSql(MainDatabaseName, "DELETE FROM QX_CAR_TABLE");
        const TImportReport report = TImporter::RunFile(*TImportKinds::ByName("vehicles"), files.front(),
                                                        TTextEncoding::Detect, TImporter::TMode::AllOrNothing);
        QVERIFY2(report.AllTaken() && report.Written, qPrintable(report.Text()));
        QCOMPARE(report.Added.size(), 3);
        QCOMPARE(Vehicles(), before);
    }
};

QTEST_MAIN(TestImportRoundTrip)
#include "tst_importroundtrip.moc"
