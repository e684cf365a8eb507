// Rows of each kind run through the rules of the screen that owns the table:
// what is taken, what is refused with which column and message, what is
// stored, and that a file imported twice adds nothing the second time.

#include "Clock.h"
#include "ImportSeed.h"
#include "QueryShortcuts.h"
#include "RowReader.h"
#include "Session.h"
#include "SettingsTable.h"
#include "TestInstallation.h"

#include <QFile>
#include <QTemporaryDir>
#include <memory>

// Every test starts from a fresh installation seeded by SeedOffice under a fixed clock. The data
// rows below lean on that seed: departments 运输队, 一分队 and 修理厂, categories 货车, 重型货车 and 客车,
// employees E001 to E003, and vehicle 京A00001.
class TestImport : public QObject
{
    Q_OBJECT

private:
    // Made anew in each init and destroyed in cleanup before the clock is released.
    std::unique_ptr<TTestInstallation> installation_;

    // Gives a query's value from the main database as text, so expected values below are written
    // as strings, such as "2" for an ORDER_ID or "820.5" for an amount.
    static QString Stored(const QString& sql) { return QueryString(MainDatabaseName, sql); }
    // The amounts of the table's only row.
    static QList<double> Amounts(const QString& columns, const QString& table)
    {
        // Runs one query per listed column, in the order given. So "A,B,C" yields three numbers to
        // compare with a three-element list such as {300, 0, 300}. The queries have no WHERE,
        // which is why the table must hold a single row.
        QList<double> amounts;
        for (const QString& column : columns.split(','))
            amounts << QueryNumber(MainDatabaseName, "SELECT " + column + " FROM " + table);
        return amounts;
    }
    static int Count(const QString& table)
    {
        // COUNT(*) comes back as a number and is narrowed to int, so it can be compared with
        // counts like before + 2.
        return static_cast<int>(QueryNumber(MainDatabaseName, "SELECT COUNT(*) FROM " + table));
    }

private Q_SLOTS:
    void init()
    {
        // The clock is fixed before the installation and the seed exist. That makes dates stamped
        // while seeding predictable: a category's CREATE_DATE is 2026-05-06, and a vehicle's
        // record id starts with A260506.
        TClock::Fix(QDateTime(QDate(2026, 5, 6), QTime(9, 30, 0)));
        installation_ = std::make_unique<TTestInstallation>();
        // Called once the installation exists and the clock is fixed.
        RefreshWorkDate();
        // Every test relies on the seeded rows. A failed seed fails the test here, after
        // SeedOffice has printed the import report.
        QVERIFY(SeedOffice());
    }

    void cleanup()
    {
        // Teardown runs in the reverse order of init: the installation goes first, then the clock
        // is let go.
        installation_.reset();
        TClock::Release();
    }

    // One row after the header; an empty message: the row is taken.
    void oneRow_data()
    {
        // An empty column and message mean the row must be taken. Otherwise they name the refused
        // cell and its exact text.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("csv");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("message");
        // The header includes the optional date and load columns, so the trailing empty fields of
        // the refused rows below fill them as blanks.
        const QString vehicle = "车辆牌号,车辆型号,车辆类别,所属部门,购置日期,载重吨位,驾驶员\n";
        QTest::newRow("vehicle") << "vehicles" << vehicle + "京A10001,东风,货车/重型货车,运输队/一分队,2024-3-5,10,E002"
                                 << "" << "";
        // There is no department column here, yet the row must be taken: the driver 李娜 was seeded
        // under 修理厂.
        QTest::newRow("vehicle, department from its driver")
            << "vehicles" << "车辆牌号,车辆型号,车辆类别,驾驶员\n京A10001,东风,客车,李娜" << "" << "";
        QTest::newRow("vehicle without plate") << "vehicles" << vehicle + ",东风,客车,修理厂,,," << "车辆牌号"
                                               << "车辆牌号必须有一个值";
        // 京A00001 is the seeded vehicle, so this plate collides with a stored row.
        QTest::newRow("vehicle plate taken") << "vehicles" << vehicle + "京A00001,东风,客车,修理厂,,,"
                                             << "车辆牌号" << "已有该牌号的车辆,车辆牌号重复";
        // A bare name is looked up by name. A slash path, as in the next row, is checked level by
        // level and gets a different message when a level is missing.
        QTest::newRow("vehicle category unknown") << "vehicles" << vehicle + "京A10001,东风,拖拉机,修理厂,,,"
                                                  << "车辆类别" << "没有名为“拖拉机”的车辆类别";
        QTest::newRow("vehicle category path unknown") << "vehicles" << vehicle + "京A10001,东风,客车/大客车,修理厂,,,"
                                                       << "车辆类别" << "没有“客车/大客车”这个车辆类别";
        QTest::newRow("vehicle without category") << "vehicles" << vehicle + "京A10001,东风,,修理厂,,,"
                                                  << "车辆类别" << "车辆类别必须有一个值";
        QTest::newRow("vehicle bad date") << "vehicles" << vehicle + "京A10001,东风,客车,修理厂,2024-13-05,,"
                                          << "购置日期" << "购置日期是错误的数据";
        QTest::newRow("vehicle bad load") << "vehicles" << vehicle + "京A10001,东风,客车,修理厂,,十吨,"
                                          << "载重吨位" << "载重吨位是错误的数据";
        // The driver cell takes either a name or an employee number, as E002 in the first row
        // shows.
        QTest::newRow("vehicle unknown driver") << "vehicles" << vehicle + "京A10001,东风,客车,修理厂,,,赵六"
                                                << "驾驶员" << "没有姓名或编号为“赵六”的员工";
        // The limit counts bytes, a Chinese character counting as two, so this model name is
        // refused for its length.
        QTest::newRow("vehicle model too long")
            << "vehicles" << vehicle + "京A10001,东风天龙旗舰重型牵引车豪华版加长型,客车,修理厂,,," << "车辆型号"
            << "车辆型号的内容太长,最多只能输入20个字节(一个汉字占两个字节),数据太大,不能保存数据";

        const QString employee = "员工编号,员工姓名,任职部门,员工性别,出生日期,基本工资\n";
        QTest::newRow("employee") << "employees" << employee + "E010,赵敏,运输队,女,1990-01-02,3500" << "" << "";
        // E001 was seeded, so the number collides.
        QTest::newRow("employee number taken") << "employees" << employee + "E001,赵敏,运输队,女,," << "员工编号"
                                               << "员工编号重复";
        // The department cell is required. The message asks for a department node rather than a
        // value.
        QTest::newRow("employee without department") << "employees" << employee + "E010,赵敏,,女,," << "任职部门"
                                                     << "必须选择一个部门(节点)";
        QTest::newRow("employee without name") << "employees" << employee + "E010,,运输队,女,," << "员工姓名"
                                               << "员工姓名必须有一个值";
        QTest::newRow("employee sex") << "employees" << employee + "E010,赵敏,运输队,F,," << "员工性别"
                                      << "员工性别只能是男或女";
        QTest::newRow("employee wage") << "employees" << employee + "E010,赵敏,运输队,女,,三千" << "基本工资"
                                       << "基本工资是错误的数据";

        // The slash path adds 二分队 under the seeded 运输队.
        QTest::newRow("department") << "departments" << "部门名称\n运输队/二分队" << "" << "";
        QTest::newRow("department name taken") << "departments" << "部门名称\n运输队/一分队" << "部门名称"
                                               << "部门名称重复";
        // The parent level 车队 does not exist, so the message names the missing parent, not the
        // whole path.
        QTest::newRow("department parent unknown") << "departments" << "部门名称\n车队/一分队" << "部门名称"
                                                   << "没有“车队”这个部门名称";

        // The extra 备注 column is accepted along with the path.
        QTest::newRow("category") << "car-types" << "车辆类别,备注\n客车/大客车,45座" << "" << "";
        // 货车 exists but 货车/牵引车 does not, so the message names the shortest missing prefix.
        QTest::newRow("category under a missing one")
            << "car-types" << "车辆类别\n货车/牵引车/半挂" << "车辆类别" << "没有“货车/牵引车”这个车辆类别";
        // A money name needs a stored money category: 燃油费 was seeded, 路桥费 was not.
        QTest::newRow("money name") << "money-names" << "帐款类别,帐款名称\n燃油费,柴油" << "" << "";
        QTest::newRow("money name of an unknown category") << "money-names" << "帐款类别,帐款名称\n路桥费,过路费"
                                                           << "帐款类别" << "没有名为“路桥费”的帐款类别";
        QTest::newRow("money name without category") << "money-names" << "帐款类别,帐款名称\n,过路费" << "帐款类别"
                                                     << "帐款类别必须有一个值";
        QTest::newRow("work category") << "work-types" << "工作类别\n装卸" << "" << "";
        QTest::newRow("repair category") << "repair-types" << "维修类别\n大修" << "" << "";

        const QString task = "工作编号,起始日期,结束日期,车辆牌号,工作类别,收费单价,工作次数\n";
        QTest::newRow("task") << "tasks" << task + "W001,2026-04-01,2026-04-02,京A00001,运输,100,3" << "" << "";
        // The end date 2026-04-01 falls before the start date 2026-04-02, and the refusal is
        // reported on the end date column.
        QTest::newRow("task ends before it starts") << "tasks" << task + "W001,2026-04-02,2026-04-01,京A00001,运输,,"
                                                    << "结束日期" << "结束时间不能早于起始时间";
        // 京B99999 is not in the vehicle table.
        QTest::newRow("task plate") << "tasks" << task + "W001,2026-04-01,,京B99999,运输,,"
                                    << "车辆牌号" << "错误的车牌号码,车辆数据库里没有该牌号的车辆";
        QTest::newRow("task without vehicle") << "tasks" << task + "W001,2026-04-01,,,运输,," << "车辆牌号"
                                              << "车辆牌号必须有一个值";
        QTest::newRow("task category") << "tasks" << task + "W001,2026-04-01,,京A00001,,," << "工作类别"
                                       << "工作类别必须有一个值";
        const QString repair = "维修编号,维修日期,车辆牌号,维修类别,维修部位,材料费用,人工费用\n";
        QTest::newRow("repair") << "repairs" << repair + "R001,2026-04-01,京A00001,保养,发动机,300,120.5" << ""
                                << "";
        QTest::newRow("repair part") << "repairs" << repair + "R001,2026-04-01,京A00001,保养,,300," << "维修部位"
                                     << "维修部位必须有一个值";
        // 2026-02-30 is not a calendar date, so the row is refused.
        QTest::newRow("repair date") << "repairs" << repair + "R001,2026-02-30,京A00001,保养,发动机,300,"
                                     << "维修日期" << "维修日期是错误的数据";
        const QString ledger = "帐款日期,类别,车辆牌号,帐款类别,帐款名称,帐款金额,部门名称\n";
        QTest::newRow("ledger") << "ledger" << ledger + "2026-04-01,支出,京A00001,燃油费,柴油,820.5,一分队" << ""
                                << "";
        // A ledger entry may have no vehicle.
        QTest::newRow("ledger without vehicle") << "ledger" << ledger + "2026-04-01,收入,,运费收入,运费,3000,修理厂"
                                                << "" << "";
        // The direction cell accepts only 收入 or 支出.
        QTest::newRow("ledger direction") << "ledger" << ledger + "2026-04-01,转账,,运费收入,运费,3000,修理厂"
                                          << "类别" << "类别只能是收入或支出";
        // A zero amount is refused as if no amount had been entered.
        QTest::newRow("ledger amount") << "ledger" << ledger + "2026-04-01,收入,,运费收入,运费,0,修理厂"
                                       << "帐款金额" << "必须输入帐款金额";
        QTest::newRow("ledger plate") << "ledger" << ledger + "2026-04-01,收入,京B99999,运费收入,运费,3000,修理厂"
                                      << "车辆牌号" << "错误的车牌号码,车辆数据库里没有该牌号的车辆";
        QTest::newRow("ledger money category") << "ledger" << ledger + "2026-04-01,收入,,,运费,3000,修理厂"
                                               << "帐款类别" << "帐款类别必须有一个值";
        QTest::newRow("ledger date") << "ledger" << ledger + ",收入,,运费收入,运费,3000,修理厂" << "帐款日期"
                                     << "帐款日期必须有一个值";

        // Amounts as the screens' amount edits take them.
        const auto ledgerAmount = [&ledger](const QString& amount) {
            // The amount is quoted so that a comma inside it, as in "1,234.50", stays within one
            // cell.
            return ledger + "2026-04-01,收入,,运费收入,运费,\"" + amount + "\",修理厂";
        };
        QTest::newRow("amount in full-width digits") << "ledger" << ledgerAmount("１２３．５０") << "" << "";
        QTest::newRow("amount with separators") << "ledger" << ledgerAmount("1,234.50") << "" << "";
        // Trailing zeros past two decimals are allowed: 12.340 is taken, while 12.345 below is
        // refused.
        QTest::newRow("amount with zeros after two decimals") << "ledger" << ledgerAmount("12.340") << "" << "";
        // 1e308 is refused even though it parses as a double, because the amount edits take no
        // exponent.
        QTest::newRow("amount with an exponent") << "ledger" << ledgerAmount("1e308") << "帐款金额"
                                                 << "帐款金额是错误的数据";
        // 20 digits exceed the 12-character limit, which counts the decimal point and the minus
        // sign.
        QTest::newRow("amount longer than the edit")
            << "ledger" << ledgerAmount("99999999999999999999") << "帐款金额"
            << "帐款金额的数字太长: 99999999999999999999,最多 12 个字符(包括小数点和负号),与录入窗口相同";
        QTest::newRow("amount with three decimals") << "ledger" << ledgerAmount("12.345") << "帐款金额"
                                                    << "帐款金额最多只能有两位小数: 12.345";
        // 0.001 has a non-zero third decimal, so it fails the same two-decimal rule as 12.345.
        QTest::newRow("amount below a fen") << "ledger" << ledgerAmount("0.001") << "帐款金额"
                                            << "帐款金额最多只能有两位小数: 0.001";
        // A negative amount would need the operator's confirmation, which an import cannot give,
        // so the row is refused.
        QTest::newRow("negative ledger amount")
            << "ledger" << ledgerAmount("-50") << "帐款金额"
            << "帐款金额-50.00是负数,是否保存?导入时不能回答这个问题,请在单位收支资料管理里录入这笔帐款";
        QTest::newRow("task price with three decimals") << "tasks" << task + "W001,2026-04-01,,京A00001,运输,1.005,2"
                                                        << "收费单价" << "收费单价最多只能有两位小数: 1.005";
        // A full-width digit in the count is read like the amount digits.
        QTest::newRow("task count in full-width digits") << "tasks" << task + "W001,2026-04-01,,京A00001,运输,100,３"
                                                         << "" << "";
    }

    void oneRow()
    {
        QFETCH(QString, kind);
        QFETCH(QString, csv);
        QFETCH(QString, column);
        QFETCH(QString, message);
        // Preview mode writes nothing, so the seeded tables stay as they are. The header must be
        // found on row 1, which makes the single data row row 2.
        const TImportReport report = ImportText(kind, csv, TImporter::TMode::Preview);
        QCOMPARE(report.HeaderRow, 1);
        QVERIFY(!report.Written);
        if (message.isEmpty()) {
            // On failure the report's text is printed, showing why the row was refused.
            QVERIFY2(report.Refused.isEmpty(), qPrintable(report.Text()));
            QCOMPARE(report.Added.size(), 1);
            return;
        }
        // For a refused row, nothing is added and exactly one refusal points at row 2.
        QCOMPARE(report.Added.size(), 0);
        QCOMPARE(report.Refused.size(), 1);
        QCOMPARE(report.Refused.front().Row, 2);
        QCOMPARE(report.Refused.front().Column, column);
        QCOMPARE(report.Refused.front().Message, message);
    }

    // What the screens would have stored: ids, names, numbering, amounts.
    void storedValues()
    {
        // Seeding the path 运输队/一分队 created 一分队 with a PRIOR_ID pointing to 运输队.
        QCOMPARE(Stored("SELECT C.COMPANY_NAME FROM SYS_COMPANY_TABLE C JOIN SYS_COMPANY_TABLE P ON P.COMPANY_ID = "
                        "C.PRIOR_ID WHERE P.COMPANY_NAME = '运输队'"),
                 QString("一分队"));
        // ORDER_ID numbers siblings in import order: 客车 came second among top-level categories
        // after 货车, and 重型货车 first under 货车.
        QCOMPARE(Stored("SELECT ORDER_ID FROM QX_CAR_TYPE_TABLE WHERE CAR_TYPE_NAME = '客车'"), QString("2"));
        QCOMPARE(Stored("SELECT ORDER_ID FROM QX_CAR_TYPE_TABLE WHERE CAR_TYPE_NAME = '重型货车'"), QString("1"));
        QCOMPARE(Stored("SELECT CREATE_DATE FROM QX_CAR_TYPE_TABLE WHERE CAR_TYPE_NAME = '客车'"),
                 QString("2026-05-06"));
        // 王强 was imported with the bare name 一分队, which resolved to the department under 运输队.
        QCOMPARE(Stored("SELECT C.COMPANY_NAME FROM QX_EMPLOYEE_TABLE E JOIN SYS_COMPANY_TABLE C ON C.COMPANY_ID = "
                        "E.COMPANY_ID WHERE E.EMPLOYEE_NAME = '王强'"),
                 QString("一分队"));
        // The driver is stored by name, as given in the seeded vehicle row.
        QCOMPARE(Stored("SELECT CAR_DRIVER_EMPLOYEE FROM QX_CAR_TABLE WHERE CAR_ID = '京A00001'"), QString("张伟"));
        // The record id's prefix follows the date of the fixed clock.
        QVERIFY(Stored("SELECT CAR_RECORD_ID FROM QX_CAR_TABLE WHERE CAR_ID = '京A00001'").startsWith("A260506"));

        // A workbook's date cell holds the day's serial number.
        TImportSheet sheet;
        // The sheet is built directly, bypassing the CSV reader, the way a workbook's cells would
        // arrive.
        sheet.Rows = {{"车辆牌号", "车辆型号", "车辆类别", "所属部门", "购置日期"},
                      {"京A10002", "东风", "客车", "修理厂", "45000"}};
        QVERIFY(TImporter::Run(*TImportKinds::ByName("vehicles"), sheet, TImporter::TMode::Accepted).Written);
        // The serial number in the date cell must be stored as a calendar date.
        QCOMPARE(Stored("SELECT CAR_BUY_DATE FROM QX_CAR_TABLE WHERE CAR_ID = '京A10002'"), QString("2023-03-15"));

        // An entry's amount goes into the column of its direction.
        QVERIFY(ImportText("ledger", "帐款日期,类别,帐款类别,帐款名称,帐款金额,部门名称\n"
                                     "2026-04-01,支出,燃油费,柴油,820.5,一分队\n")
                    .Written);
        // A 支出 entry fills the out column. COALESCE in the next query covers the in column being
        // null.
        QCOMPARE(Stored("SELECT MONEY_OUT_NUMBER FROM QX_INTO_OUT_MONEY_TABLE"), QString("820.5"));
        QCOMPARE(Stored("SELECT COALESCE(MONEY_INTO_NUMBER, 0) FROM QX_INTO_OUT_MONEY_TABLE"), QString("0"));
        // Imported entries start unaudited.
        QCOMPARE(Stored("SELECT STATUS FROM QX_INTO_OUT_MONEY_TABLE"), QString("未审核"));
        // Full-width digits are read as the digits they are.
        QVERIFY(ImportText("ledger", "帐款日期,类别,帐款类别,帐款名称,帐款金额,部门名称\n"
                                     "2026-04-02,收入,运费收入,运费,１２３．５０,一分队\n")
                    .Written);
        // 123.50 in full-width digits comes back as 123.5 in text form.
        QCOMPARE(Stored("SELECT MONEY_INTO_NUMBER FROM QX_INTO_OUT_MONEY_TABLE WHERE MONEY_DATE = '2026-04-02'"),
                 QString("123.5"));
        // Ledger record ids start with M.
        QVERIFY(Stored("SELECT MONEY_RECORD_ID FROM QX_INTO_OUT_MONEY_TABLE").startsWith("M"));
    }

    // Tasks and repairs keep their balances as the screens do: the charge
    // from price and count, the total cost from its parts, nothing paid yet,
    // the department from the vehicle.
    void balances()
    {
        // A price of 100 times a count of 3 charges 300. With nothing paid, the balances must be
        // {300, 0, 300}.
        QVERIFY(ImportText("tasks", "工作编号,起始日期,车辆牌号,工作类别,收费单价,工作次数\nW001,2026-04-01,京A00001,运输,100,3\n")
                    .Written);
        QCOMPARE(Amounts("WORK_MONEY,WORK_PAY_MONEY,WORK_OWE_MONEY", "QX_CAR_WORK_TABLE"),
                 QList<double>({300, 0, 300}));
        // The task row names no department, and it ends up with 一分队, the seeded department of
        // 京A00001.
        QCOMPARE(Stored("SELECT C.COMPANY_NAME FROM QX_CAR_WORK_TABLE W JOIN SYS_COMPANY_TABLE C ON C.COMPANY_ID = "
                        "W.COMPANY_ID"),
                 QString("一分队"));
        // Materials of 300 plus labour of 120.5 give a total of 420.5, all of it owed.
        QVERIFY(ImportText("repairs", "维修编号,维修日期,车辆牌号,维修类别,维修部位,材料费用,人工费用,部门名称\n"
                                      "R001,2026-04-01,京A00001,保养,发动机,300,120.5,修理厂\n")
                    .Written);
        QCOMPARE(Amounts("CAR_REPAIR_MONEY,CAR_REPAIR_PAY_MONEY,CAR_REPAIR_OWE_MONEY", "QX_CAR_REPAIR_TABLE"),
                 QList<double>({420.5, 0, 420.5}));
        QCOMPARE(Stored("SELECT STATUS FROM QX_CAR_REPAIR_TABLE"), QString("未审核"));
    }

    // A paid amount in a task or repair list becomes one money item of the
    // new record, as the money-item editor makes it; the owed amount is
    // computed, so it may stand in for the paid one and must agree with it.
    void payments_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("csv");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("message");
        // Empty for refused rows, which store no balances.
        QTest::addColumn<QList<double>>("balance"); // charge, paid, owed
        // The four fields are joined by '|', matching how payments() builds the stored item; the
        // handler may be empty.
        QTest::addColumn<QString>("item");          // direction, amount, date, handler; empty: none
        const QString task = "工作编号,起始日期,车辆牌号,工作类别,收费单价,工作次数,已收金额,未收金额\n";
        // 300 charged with 120 paid leaves 180 owed. One 收入 item of 120.00 is dated the task's
        // start date.
        QTest::newRow("task paid in part") << "tasks" << task + "W001,2026-04-01,京A00001,运输,100,3,120," << ""
                                           << "" << QList<double>({300, 120, 180}) << "收入|120.00|2026-04-01|";
        // Only the owed amount is given, so the paid amount is derived: 300 − 100 = 200, booked as
        // the item.
        QTest::newRow("task owed only") << "tasks" << task + "W001,2026-04-01,京A00001,运输,100,3,,100" << ""
                                        << "" << QList<double>({300, 200, 100}) << "收入|200.00|2026-04-01|";
        QTest::newRow("task paid and owed agree") << "tasks" << task + "W001,2026-04-01,京A00001,运输,100,3,300,0"
                                                  << "" << "" << QList<double>({300, 300, 0})
                                                  << "收入|300.00|2026-04-01|";
        // A paid amount of 0 makes no money item.
        QTest::newRow("task nothing paid") << "tasks" << task + "W001,2026-04-01,京A00001,运输,100,3,0,300" << ""
                                           << "" << QList<double>({300, 0, 300}) << "";
        // 300 − 120 = 180, not the 200 given, so the owed column is refused and the message states
        // the expected 180.00.
        QTest::newRow("task paid and owed disagree")
            << "tasks" << task + "W001,2026-04-01,京A00001,运输,100,3,120,200" << "未收金额"
            << "未收金额应是收费金额减已收金额:180.00" << QList<double>() << "";
        // Even 0.01 over the charge of 300 is refused.
        QTest::newRow("task paid more than charged")
            << "tasks" << task + "W001,2026-04-01,京A00001,运输,100,3,300.01," << "已收金额"
            << "已收金额不能大于收费金额" << QList<double>() << "";
        QTest::newRow("task owed more than charged") << "tasks" << task + "W001,2026-04-01,京A00001,运输,100,3,,400"
                                                     << "未收金额" << "未收金额不能大于收费金额" << QList<double>()
                                                     << "";
        QTest::newRow("task paid below 0") << "tasks" << task + "W001,2026-04-01,京A00001,运输,100,3,-5,"
                                           << "已收金额" << "已收金额不能小于0" << QList<double>() << "";
        QTest::newRow("task paid no number") << "tasks" << task + "W001,2026-04-01,京A00001,运输,100,3,一百,"
                                             << "已收金额" << "已收金额是错误的数据" << QList<double>() << "";
        const QString repair = "维修编号,维修日期,车辆牌号,维修类别,维修部位,材料费用,人工费用,经办人员,已付金额,未付金额\n";
        // 420.5 − 200 = 220.5 owed. The item is a 支出 dated the repair date, with the handler 李娜.
        QTest::newRow("repair paid in part")
            << "repairs" << repair + "R001,2026-04-02,京A00001,保养,发动机,300,120.5,李娜,200," << "" << ""
            << QList<double>({420.5, 200, 220.5}) << "支出|200.00|2026-04-02|李娜";
        QTest::newRow("repair paid more than it cost")
            << "repairs" << repair + "R001,2026-04-02,京A00001,保养,发动机,300,120.5,李娜,500," << "已付金额"
            << "已付金额不能大于合计费用" << QList<double>() << "";
    }

    void payments()
    {
        QFETCH(QString, kind);
        QFETCH(QString, csv);
        QFETCH(QString, column);
        QFETCH(QString, message);
        QFETCH(QList<double>, balance);
        QFETCH(QString, item);
        // The money categories that the items are booked under must exist first;
        // paymentWithoutCategory shows the refusal without them.
        QVERIFY(ImportText("money-types", "帐款类别\n工作任务收款\n维修付款\n").Written);
        // Tasks and repairs differ only in their table, their key column and the category of their
        // items.
        const bool task = kind == "tasks";
        const QString table = task ? "QX_CAR_WORK_TABLE" : "QX_CAR_REPAIR_TABLE";
        const QString key = task ? "CAR_WORK_ID" : "CAR_REPAIR_ID";
        const QString category = task ? "工作任务收款" : "维修付款";

        const TImportReport report = ImportText(kind, csv);
        // A refused row stores neither the record nor a money item.
        if (!message.isEmpty()) {
            QCOMPARE(report.Refused.size(), 1);
            QCOMPARE(report.Refused.front().Column, column);
            QCOMPARE(report.Refused.front().Message, message);
            QCOMPARE(Count(table), 0);
            QCOMPARE(Count("QX_INTO_OUT_MONEY_TABLE"), 0);
            return;
        }
        QVERIFY2(report.AllTaken() && report.Written, qPrintable(report.Text()));
        QCOMPARE(Amounts(task ? "WORK_MONEY,WORK_PAY_MONEY,WORK_OWE_MONEY"
                              : "CAR_REPAIR_MONEY,CAR_REPAIR_PAY_MONEY,CAR_REPAIR_OWE_MONEY",
                         table),
                 balance);
        // Without an expected item, the money table must stay empty.
        if (item.isEmpty()) {
            QCOMPARE(Count("QX_INTO_OUT_MONEY_TABLE"), 0);
            return;
        }
        QCOMPARE(Count("QX_INTO_OUT_MONEY_TABLE"), 1);
        // Read column by column: formatting an amount in SQL differs between the engines.
        const auto itemColumn = [](const QString& column) {
            return Stored("SELECT " + column + " FROM QX_INTO_OUT_MONEY_TABLE");
        };
        // The item's amount sits in whichever direction column applies. Summing both with COALESCE
        // gives it either way, and formatting with two decimals in C++ turns 120 into 120.00.
        const double amount =
            QueryNumber(MainDatabaseName, "SELECT COALESCE(MONEY_INTO_NUMBER, 0) + COALESCE(MONEY_OUT_NUMBER, 0) "
                                          "FROM QX_INTO_OUT_MONEY_TABLE");
        // Each field is read as text and joined with '|' to match the item column of the data
        // table.
        QCOMPARE(QStringList({itemColumn("MONEY_TYPE"), QString::number(amount, 'f', 2), itemColumn("MONEY_DATE"),
                              itemColumn("COALESCE(EMPLOYEE_NAME, '')")})
                     .join('|'),
                 item);
        // Owned by the record, with its vehicle and department, under the
        // category, numbered as the editor numbers an item.
        QCOMPARE(Stored("SELECT COUNT(*) FROM QX_INTO_OUT_MONEY_TABLE M JOIN " + table + " O ON O." + key
                        + " = M.CAR_WORK_ID AND O.CAR_RECORD_ID = M.CAR_RECORD_ID AND O.COMPANY_ID = M.COMPANY_ID "
                          "JOIN QX_MONEY_INTO_OUT_TYPE_TABLE T ON T.MONEY_TYPE_ID = M.MONEY_TYPE_ID "
                          "WHERE T.MONEY_TYPE_NAME = '" + category + "' AND M.MONEY_NAME = '" + category
                        + "' AND M.STATUS = '未审核' AND M.MONEY_RECORD_ID LIKE '" + (task ? "C" : "B") + "%'"),
                 QString("1"));
        // The same file again adds neither the record nor another item.
        const TImportReport again = ImportText(kind, csv);
        // The record's number is now stored, so the second run adds nothing.
        QCOMPARE(again.Added.size(), 0);
        // The item count stays at 1, so the refused record brought no second payment.
        QCOMPARE(Count("QX_INTO_OUT_MONEY_TABLE"), 1);
    }

    // A paid amount needs the money category its items are booked under.
    void paymentWithoutCategory()
    {
        // The seeded money categories are only 运费收入 and 燃油费, and this test does not add 工作任务收款.
        const TImportReport report = ImportText(
            "tasks", "工作编号,起始日期,车辆牌号,工作类别,收费单价,工作次数,已收金额\nW001,2026-04-01,京A00001,运输,100,3,50\n");
        QCOMPARE(report.Refused.size(), 1);
        QCOMPARE(report.Refused.front().Column, QString("已收金额"));
        QCOMPARE(report.Refused.front().Message,
                 QString("已收金额记在帐款类别“工作任务收款”下: 没有名为“工作任务收款”的帐款类别"));
        // The whole row is refused, so the task itself is not stored either.
        QCOMPARE(Count("QX_CAR_WORK_TABLE"), 0);
    }

    // Rows refused keep the rest out unless the taken ones are asked for;
    // a preview never writes. Blank rows and the totals row are no rows.
    void oneTransaction()
    {
        // Row 1 is the header, row 2 京A10001, row 3 blank, row 4 the 飞机 category, row 5 京A10003
        // and row 6 the totals row. The refusal on row 4 shows that blank lines still count toward
        // row numbers.
        const QString csv = "车辆牌号,车辆型号,车辆类别,所属部门\n京A10001,东风,客车,修理厂\n\n"
                            "京A10002,东风,飞机,修理厂\n京A10003,东风,客车,修理厂\n合计,,,\n";
        const int before = Count("QX_CAR_TABLE");
        // Both modes report the same split of two taken and one refused, and neither writes
        // anything.
        for (const TImporter::TMode mode : {TImporter::TMode::Preview, TImporter::TMode::AllOrNothing}) {
            const TImportReport report = ImportText("vehicles", csv, mode);
            QCOMPARE(report.Added.size(), 2);
            QCOMPARE(report.Refused.size(), 1);
            QCOMPARE(report.Refused.front().Row, 4);
            QVERIFY(!report.Written);
            QCOMPARE(Count("QX_CAR_TABLE"), before);
        }
        // Accepted mode writes the two taken rows despite the refusal.
        const TImportReport report = ImportText("vehicles", csv, TImporter::TMode::Accepted);
        QVERIFY(report.Written);
        QCOMPARE(Count("QX_CAR_TABLE"), before + 2);
        // The report text names the row, the column and the message.
        QVERIFY(report.Text().contains("第 4 行 拒绝 [车辆类别]: 没有名为“飞机”的车辆类别"));
    }

    // The same file again: each row says why it is not added.
    void importedTwice_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("csv");
        QTest::addColumn<QString>("message");
        QTest::newRow("vehicles") << "vehicles" << "QX_CAR_TABLE"
                                  << "车辆牌号,车辆型号,车辆类别,所属部门\n京A10001,东风,客车,修理厂\n京A10002,东风,客车,修理厂\n"
                                  << "已有该牌号的车辆,车辆牌号重复";
        // The first run takes both identical rows. Only the second run refuses them as repeats of
        // stored entries.
        QTest::newRow("ledger, a row repeated in the file")
            << "ledger" << "QX_INTO_OUT_MONEY_TABLE"
            << "帐款日期,类别,帐款类别,帐款名称,帐款金额,部门名称\n2026-04-01,收入,运费收入,运费,300,修理厂\n"
               "2026-04-01,收入,运费收入,运费,300,修理厂\n"
            << "已有相同的收支记录,不再增加";
        // Both paths go under the seeded 客车, so only the second run finds them stored.
        QTest::newRow("categories") << "car-types" << "QX_CAR_TYPE_TABLE" << "车辆类别\n客车/大客车\n客车/中巴\n"
                                    << "车辆类别重复";
        QTest::newRow("money names") << "money-names" << "QX_MONEY_NAME_TABLE" << "帐款类别,帐款名称\n燃油费,柴油\n燃油费,汽油\n"
                                     << "已有该帐款名称,帐款名称重复";
        // The file has no number column. Repeats are found by department, name and ID card.
        QTest::newRow("employees numbered by the program")
            << "employees" << "QX_EMPLOYEE_TABLE" << "员工姓名,任职部门,身份证\n孙丽,修理厂,1101\n周杰,修理厂,1102\n"
            << "该部门已有同名同身份证的员工,不再增加";
    }

    void importedTwice()
    {
        QFETCH(QString, kind);
        QFETCH(QString, table);
        QFETCH(QString, csv);
        QFETCH(QString, message);
        // The setting is written before counting, so the program numbers the employees in both
        // runs.
        if (kind == "employees")
            WriteSetting("员工编号", "是");
        const int before = Count(table);
        const TImportReport first = ImportText(kind, csv);
        QVERIFY2(first.AllTaken() && first.Written, qPrintable(first.Text()));
        // The first run must add both rows.
        QCOMPARE(Count(table), before + 2);
        const TImportReport second = ImportText(kind, csv);
        QCOMPARE(second.Added.size(), 0);
        // Both rows are refused on the second run, each with the same message.
        QCOMPARE(second.Refused.size(), 2);
        for (const TImportReport::TRefused& row : second.Refused)
            QCOMPARE(row.Message, message);
        QCOMPARE(Count(table), before + 2);
    }

    // Rows of one file meet the rows before them as stored rows: a number
    // or plate given twice is refused the second time with the screen's
    // message, while the rows around it are taken.
    void repeatedInOneFile_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("csv");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("message");
        QTest::newRow("plate") << "vehicles"
                               << "车辆牌号,车辆型号,车辆类别,所属部门\n京A10001,东风,客车,修理厂\n京A10001,解放,货车,修理厂\n"
                                  "京A10002,东风,客车,修理厂\n"
                               << "车辆牌号" << "已有该牌号的车辆,车辆牌号重复";
        QTest::newRow("employee number") << "employees"
                                         << "员工编号,员工姓名,任职部门\nE010,赵敏,修理厂\nE010,钱亮,修理厂\nE011,孙丽,修理厂\n"
                                         << "员工编号" << "员工编号重复";
        QTest::newRow("task number") << "tasks"
                                     << "工作编号,起始日期,车辆牌号,工作类别\nW001,2026-04-01,京A00001,运输\n"
                                        "W001,2026-04-02,京A00001,运输\nW002,2026-04-03,京A00001,运输\n"
                                     << "工作编号" << "已有此工作任务编号,任务编号重复";
    }

    void repeatedInOneFile()
    {
        QFETCH(QString, kind);
        QFETCH(QString, csv);
        QFETCH(QString, column);
        QFETCH(QString, message);
        // The file's rows are checked against the rows taken before them, not only against stored
        // ones.
        const TImportReport report = ImportText(kind, csv);
        QVERIFY(report.Written);
        QCOMPARE(report.Added.size(), 2);
        QCOMPARE(report.Refused.size(), 1);
        // Row 3 is the second of the repeated pair. Row 4 after it is still taken.
        QCOMPARE(report.Refused.front().Row, 3);
        QCOMPARE(report.Refused.front().Column, column);
        QCOMPARE(report.Refused.front().Message, message);
    }

    // Numbers the program gives continue from the ones stored, across
    // files and from row to row of one file.
    void numberingContinues()
    {
        // With the setting on, the tasks are numbered by the program, and the files below have no
        // 工作编号 column.
        WriteSetting("任务编号", "是");
        const QString task = "起始日期,车辆牌号,工作类别\n";
        QVERIFY(ImportText("tasks", task + "2026-04-01,京A00001,运输\n").Written);
        QVERIFY(ImportText("tasks", task + "2026-04-02,京A00001,运输\n2026-04-03,京A00001,运输\n").Written);
        // Ordering by start date lines the ids up with the order of import.
        const TRowSet numbers =
            TRowReader::ReadAll(MainDatabaseName, "SELECT WORK_ID FROM QX_CAR_WORK_TABLE ORDER BY WORK_START_DATE");
        QStringList ids;
        for (const TDataRow& row : numbers.Rows)
            ids << row.front().toString();
        // The counter continues across the second file and between its two rows.
        QCOMPARE(ids, QStringList({"2026000001", "2026000002", "2026000003"}));
    }

    // Categories have four levels at most.
    void treeDepth()
    {
        // 货车/重型货车 already exists. 牵引车 becomes level three and 半挂 level four, while 长板 would be
        // level five and is refused.
        const TImportReport report = ImportText("car-types", "车辆类别\n货车/重型货车/牵引车\n"
                                                             "货车/重型货车/牵引车/半挂\n货车/重型货车/牵引车/半挂/长板\n");
        QCOMPARE(report.Added.size(), 2);
        QCOMPARE(report.Refused.size(), 1);
        QCOMPARE(report.Refused.front().Message, QString("车辆类别只能有四级"));
    }

    // A CSV file in GBK, as Chinese spreadsheet programs save it.
    void gbkFile()
    {
        // The folder and the file are removed when the test ends.
        QTemporaryDir folder;
        // The file name itself is not ASCII, so reading by path must handle it.
        const QString path = folder.path() + "/车辆.csv";
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // 车辆牌号,车辆型号,车辆类别,所属部门 / 京A10001,东风,客车,修理厂 in GBK.
        file.write("\xb3\xb5\xc1\xbe\xc5\xc6\xba\xc5,\xb3\xb5\xc1\xbe\xd0\xcd\xba\xc5,\xb3\xb5\xc1\xbe\xc0\xe0\xb1\xf0,\xcb\xf9\xca\xf4\xb2\xbf\xc3\xc5\x0d\x0a\xbe\xa9" "A10001,\xb6\xab\xb7\xe7,\xbf\xcd\xb3\xb5,\xd0\xde\xc0\xed\xb3\xa7\x0d\x0a");
        // Closed so that the bytes are on disk before RunFile reads them.
        file.close();
        // Detect must recognise the encoding for the header to match the vehicle columns.
        const TImportReport report = TImporter::RunFile(*TImportKinds::ByName("vehicles"), path, TTextEncoding::Detect,
                                                        TImporter::TMode::Accepted);
        QVERIFY2(report.AllTaken() && report.Written, qPrintable(report.Text()));
        // The model cell must come back as the same Chinese text.
        QCOMPARE(Stored("SELECT CAR_NAME FROM QX_CAR_TABLE WHERE CAR_ID = '京A10001'"), QString("东风"));
    }

    void noHeader()
    {
        // Neither header name matches a vehicle column, so no header row is found and nothing is
        // read.
        const TImportReport report = ImportText("vehicles", "牌照,型号\n京A1,东风\n");
        QCOMPARE(report.HeaderRow, 0);
        QVERIFY(!report.Written);
        // The summary explains the missing header instead of listing rows.
        QCOMPARE(report.Summary(), QString("文件的第一行没有车辆资料的列名,不能导入"));
    }

    // The operator stops a long import: nothing is kept.
    void stopped()
    {
        QString csv = "车辆牌号,车辆型号,车辆类别,所属部门\n";
        // 120 rows, so that the progress callback is called more than once.
        for (int i = 0; i < 120; ++i)
            csv += "京C" + QString::number(10000 + i) + ",东风,客车,修理厂\n";
        const int before = Count("QX_CAR_TABLE");
        int calls = 0;
        // Returning false from the callback stops the import.
        const TImportReport report = TImporter::Run(*TImportKinds::ByName("vehicles"), TCsvReader::Parse(csv),
                                                    TImporter::TMode::Accepted, [&calls](int, int) {
                                                        // The first call gives 1 < 2, true, and the second
                                                        // gives 2 < 2, false, so the import stops at the
                                                        // second call.
                                                        return ++calls < 2;
                                                    });
        QVERIFY(report.Stopped);
        QVERIFY(!report.Written);
        // Rows taken before the stop are not kept either.
        QCOMPARE(Count("QX_CAR_TABLE"), before);
    }
};

// Runs the tests without a GUI application. The moc include follows because TestImport is declared
// in this .cpp with Q_OBJECT.
QTEST_GUILESS_MAIN(TestImport)
#include "tst_import.moc"
