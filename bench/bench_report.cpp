// Preparing a report of a work-task list while a grid shows the same data
// set, against walking the records as the current record (what the grid
// follows) and against preparing with no grid at all.
// Run: build/bench/bench_report [rows...]

#include "BenchSupport.h"
#include "DatabaseEngine.h"
#include "Installer.h"
#include "MemoFieldWindow.h"
#include "MessageBoxes.h"
#include "QXDBGrid.h"
#include "QXQuery.h"
#include "Report.h"
#include "Session.h"
#include "WorkTaskGenerator.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>
#include <functional>
#include <memory>

namespace {

// Builds the task-list report over the open query: a numbering column, then WORK_ID, WORK_CONTENT
// (wrapped), WORK_PLACE and WORK_MONEY, so WORK_MONEY sits at column index 4.
std::unique_ptr<TReport> MakeReport(TQXQuery& query)
{
    auto report = std::make_unique<TReport>();
    report->ReportTitle = "车辆工作任务资料";
    report->HeaderLines << TReportHeaderLine{"测试运输公司", Qt::AlignHCenter};
    report->Columns << TReportColumn::Numbering(12) << TReportColumn::Field("工作编号", "WORK_ID", 25)
                    << TReportColumn::Wrapped("工作任务", "WORK_CONTENT", 60, 20)
                    << TReportColumn::Field("工作地点", "WORK_PLACE", 40)
                    << TReportColumn::Money("收费金额", "WORK_MONEY", 30);
    // The summary row labels columns 0 and 1 together (span 2) with 合计： and puts the WORK_MONEY
    // total under column 4, the money column.
    report->Summary << TSummaryCell{.Column = 0, .Span = 2, .Align = Qt::AlignLeft, .Text = "合计："}
                    << TSummaryCell{.Column = 4, .TotalOf = "WORK_MONEY"};
    report->DataSet = &query;
    // Runs at each page start; the int argument is ignored, so every page asks for at least 35
    // detail lines.
    report->OnStartPage = [](TReport& self, int) { self.SetMinDetailLines(35); };
    return report;
}

// Every record made current in turn, as printing did before it read the
// rows in place.
void WalkCurrentRecord(TQXQuery& query)
{
    // The empty body is intended: moving the current record is the whole work timed here.
    for (bool more = query.First(); more; more = query.Next()) {
    }
    QApplication::processEvents();
}

// Each row count gets its own temporary folder for settings and data, removed when the function
// returns.
void Measure(int rows, QTextStream& out)
{
    QTemporaryDir root;
    qputenv("VEKORA_SETTINGS", (root.path() + "/settings.ini").toLocal8Bit());
    QString message;
    TInstaller::Install(root.path() + "/data", message);
    TDatabaseEngine::Connect(MainDatabaseName, root.path() + "/data");
    GenerateWorkTasks(MainDatabaseName, rows);
    {
        TQXQuery query;
        query.SetTableName("QX_CAR_WORK_TABLE");
        query.OpenData();
        const auto report = MakeReport(query);
        const double alone = BestOf(3, [&report] { report->Prepare(); });

        TQXDBGrid grid;
        grid.resize(1000, 600);
        grid.SetQuery(&query);
        grid.show();
        // The grid lays out and paints once before timing, so its first display is not counted.
        QApplication::processEvents();
        const double withGrid = BestOf(3, [&report] {
            report->Prepare();
            QApplication::processEvents();
        });
        const double walk = BestOf(3, [&query] { WalkCurrentRecord(query); });

        // Writes one Markdown table row: rows, pages of the last preparation, then the three times
        // with one decimal.
        out << QString("| %1 | %2 | %3 | %4 | %5 |\n")
                   .arg(rows)
                   .arg(report->PageCount())
                   .arg(alone, 0, 'f', 1)
                   .arg(withGrid, 0, 'f', 1)
                   .arg(walk, 0, 'f', 1);
        out.flush();
    }
    // The grid and the report hold the query's address but are declared after it, so they are
    // destroyed first.
    TDatabaseEngine::Disconnect(MainDatabaseName);
}

} // namespace

int main(int argc, char** argv)
{
    // Must be set before QApplication exists, so the grid is shown without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    TSilentYes silent;
    SetMessageHandler(&silent);
    const QList<int> sizes = RowCounts(argc, argv, {20000});

    QTextStream out(stdout);
    out << "| rows | pages | prepare, no grid (ms) | prepare, grid shown (ms) | walking the current record, grid shown (ms) |\n"
        << "|---:|---:|---:|---:|---:|\n";
    for (const int rows : sizes)
        Measure(rows, out);
    return 0;
}
