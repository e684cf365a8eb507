// Opening a work-task table into the working copy of a data set, and saving
// and deleting one record in it, compared with reading the same rows through
// the sqlite3 C API. Run: build/bench/bench_dataset [rows...]

#include "BenchSupport.h"
#include "DatabaseEngine.h"
#include "Installer.h"
#include "MessageBoxes.h"
#include "QXQuery.h"
#include "Session.h"
#include "WorkTaskGenerator.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlDriver>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>
#include <functional>
#include <sqlite3.h>

namespace {

// Steps through every row and reads every column, as a data set must.
long long RawRead()
{
    const QVariant handle = TDatabaseEngine::Database(MainDatabaseName).driver()->handle();
    sqlite3* db = *static_cast<sqlite3* const*>(handle.constData());
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, "SELECT * FROM QX_CAR_WORK_TABLE", -1, &statement, nullptr);
    long long checksum = 0;
    const int columns = sqlite3_column_count(statement);
    while (sqlite3_step(statement) == SQLITE_ROW) {
        for (int i = 0; i < columns; ++i) {
            switch (sqlite3_column_type(statement, i)) {
            case SQLITE_INTEGER:
                checksum += sqlite3_column_int64(statement, i);
                break;
            case SQLITE_FLOAT:
                checksum += static_cast<long long>(sqlite3_column_double(statement, i));
                break;
            case SQLITE_TEXT:
                checksum += sqlite3_column_text(statement, i)[0] + sqlite3_column_bytes(statement, i);
                break;
            default:
                break;
            }
        }
    }
    sqlite3_finalize(statement);
    return checksum;
}

void Measure(int rows, QTextStream& out)
{
    QTemporaryDir root;
    qputenv("VEKORA_SETTINGS", (root.path() + "/settings.ini").toLocal8Bit());
    QString message;
    TInstaller::Install(root.path() + "/data", message);
    TDatabaseEngine::Connect(MainDatabaseName, root.path() + "/data");
    GenerateWorkTasks(MainDatabaseName, rows);

    // The two reads take turns, so a busy machine slows both alike.
    double raw = 1e300;
    double open = 1e300;
    {
        TQXQuery query;
        query.SetTableName("QX_CAR_WORK_TABLE");
        for (int round = 0; round < 5; ++round) {
            raw = std::min(raw, BestOf(1, [] { RawRead(); }));
            open = std::min(open, BestOf(1, [&query] { query.OpenData(); }, [&query] { query.CloseData(); }));
        }
    }

    TQXQuery query;
    query.SetTableName("QX_CAR_WORK_TABLE");
    query.UpdateSql = TUpdateSql::ForTable("QX_CAR_WORK_TABLE",
                                           TDatabaseEngine::ColumnNames(MainDatabaseName, "QX_CAR_WORK_TABLE"),
                                           {"CAR_WORK_ID"});
    query.OpenData();
    query.MoveTo(rows / 2);
    int edits = 0;
    const double save = BestOf(5, [&] {
        query.EditRecord();
        query.SetFieldText("NOTE", "改过 " + QString::number(++edits));
        query.SaveRecord();
    });
    const double remove = BestOf(5, [&] { query.DeleteRecord(); });

    out << QString("| %1 | %2 | %3 | %4 | %5 | %6 |\n")
               .arg(rows)
               .arg(raw, 0, 'f', 1)
               .arg(open, 0, 'f', 1)
               .arg(open / raw, 0, 'f', 2)
               .arg(save, 0, 'f', 2)
               .arg(remove, 0, 'f', 2);
    out.flush();
    TDatabaseEngine::Disconnect(MainDatabaseName);
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QCoreApplication app(argc, argv);
    TSilentYes silent;
    SetMessageHandler(&silent);
    const QList<int> sizes = RowCounts(argc, argv, {10000, 200000});

    QTextStream out(stdout);
    out << "| rows | raw sqlite3 read (ms) | OpenData (ms) | ratio | save one record (ms) | delete one record (ms) |\n"
        << "|---:|---:|---:|---:|---:|---:|\n";
    for (const int rows : sizes)
        Measure(rows, out);
    return 0;
}
