// Import of ledger rows from a CSV file, as an office moving in brings its
// books: reading the file and running every row through the ledger screen's
// rules, in one transaction. The file has 20 vehicles, 10 departments and 12
// money categories to look up. One run per size (a second run would meet
// the first one's rows as already stored).
// Run: build/bench/bench_import [rows...]   (default 100000)

#include "BenchSupport.h"
#include "DatabaseEngine.h"
#include "ImportKinds.h"
#include "Importer.h"
#include "Installer.h"
#include "Session.h"
#include "SettingsTable.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>

namespace {

// Runs one import kind over CSV text as a single all-or-nothing import; a refusal only prints the
// report to stderr and the bench carries on.
void Seed(const QString& kind, const QString& csv)
{
    const TImportReport report = TImporter::Run(*TImportKinds::ByName(kind), TCsvReader::Parse(csv),
                                                TImporter::TMode::AllOrNothing);
    if (!report.Written)
        QTextStream(stderr) << report.Text() << "\n";
}

// Fills the lookups the ledger rows name, before the ledger import; each vehicle row names a
// department and the 货车 vehicle category, which are seeded ahead of it.
void SeedOffice()
{
    QString departments = "部门名称\n";
    QString categories = "帐款类别\n";
    QString vehicles = "车辆牌号,车辆型号,车辆类别,所属部门\n";
    for (int i = 0; i < 10; ++i)
        departments += "车队" + QString::number(i) + "\n";
    for (int i = 0; i < 12; ++i)
        categories += "类别" + QString::number(i) + "\n";
    // Vehicle i belongs to department i % 10, e.g. 京A10013 to 车队3.
    for (int i = 0; i < 20; ++i)
        vehicles += "京A" + QString::number(10000 + i) + ",东风,货车,车队" + QString::number(i % 10) + "\n";
    Seed("departments", departments);
    Seed("money-types", categories);
    Seed("car-types", "车辆类别\n货车\n");
    Seed("vehicles", vehicles);
}

// Builds the ledger CSV in memory; e.g. row 3 becomes 2016-01-04, 收入, 京A10003, 类别3, 运费, P3,
// 104.50, 车队3, 第5行, and every row with i % 4 == 0 has an empty plate.
QByteArray LedgerFile(int rows)
{
    QByteArray csv = "帐款日期,类别,车辆牌号,帐款类别,帐款名称,票据编号,帐款金额,部门名称,经办人员,备注\n";
    for (int i = 0; i < rows; ++i) {
        // Two rows of every three are expenses, the rest income.
        const bool expense = i % 3 != 0;
        const QString line = QString("%1,%2,%3,类别%4,%5,P%6,%7,车队%8,张伟,第%9行\n")
                                 .arg(QDate(2016, 1, 1).addDays(i % 3650).toString("yyyy-MM-dd"))
                                 .arg(expense ? "支出" : "收入")
                                 .arg(i % 4 == 0 ? QString() : "京A" + QString::number(10000 + i % 20))
                                 .arg(i % 12)
                                 .arg(expense ? "柴油" : "运费")
                                 .arg(i)
                                 .arg(100 + (i % 997) * 1.5, 0, 'f', 2)
                                 .arg(i % 10)
                                 .arg(i + 2);
        csv += line.toUtf8();
    }
    return csv;
}

// Each size gets its own temporary installation and settings file, so a run never meets rows from
// an earlier size.
void Measure(int rows, QTextStream& out)
{
    QTemporaryDir folder;
    qputenv("VEKORA_SETTINGS", (folder.path() + "/settings.ini").toLocal8Bit());
    QString message;
    TInstaller::Install(folder.path() + "/data", message);
    TDatabaseEngine::Connect(MainDatabaseName, folder.path() + "/data");
    RefreshWorkDate();
    SeedOffice();

    const QString path = folder.path() + "/ledger.csv";
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(LedgerFile(rows));
    file.close();

    // Only the import itself is timed; seeding and writing the file happen before the timer
    // starts.
    QElapsedTimer timer;
    timer.start();
    const TImportReport report = TImporter::RunFile(*TImportKinds::ByName("ledger"), path, TTextEncoding::Detect,
                                                    TImporter::TMode::AllOrNothing);
    const double seconds = static_cast<double>(timer.elapsed()) / 1000.0;
    // VmHWM is the process's high-water mark, so for later sizes it also covers the peaks of
    // earlier ones.
    out << rows << " ledger rows: " << report.Added.size() << " added, " << report.Refused.size() << " refused, "
        << QString::number(seconds, 'f', 1) << " s (" << QString::number(rows / seconds, 'f', 0)
        << " rows/s), peak memory " << QString::number(ProcessStatusMiB("VmHWM"), 'f', 0) << " MiB\n";
    out.flush();
    TDatabaseEngine::Disconnect(MainDatabaseName);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    TSilentYes silent;
    SetMessageHandler(&silent);
    QTextStream out(stdout);
    // Without row counts on the command line, one run of 100000 rows.
    for (const int rows : RowCounts(argc, argv, {100000}))
        Measure(rows, out);
    return 0;
}
