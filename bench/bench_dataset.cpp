// Opening a work-task table into the working copy of a data set, and saving
// and deleting one record in it, compared with reading the same rows through
// the sqlite3 C API. Run: build/bench/bench_dataset [rows...]
// With VEKORA_BENCH_POSTGRES="host=… dbname=… user=…" the same on a
// PostgreSQL server: each table size in a new database made there (and
// dropped at the end), the raw read through libpq on a connection of its own.

#include "BenchSupport.h"
#include "DatabaseEngine.h"
#include "Installer.h"
#include "MessageBoxes.h"
#include "QueryShortcuts.h"
#include "QXQuery.h"
#include "RecordModel.h"
#include "Session.h"
#include "WorkTaskGenerator.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlDriver>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>
#include <functional>
#include <memory>
#include <libpq-fe.h>
#include <sqlite3.h>
#include <stdexcept>

namespace {

// Steps through every row and reads every column, as a data set must.
long long RawRead()
{
    const QVariant handle = TDatabaseEngine::Database(MainDatabaseName).driver()->handle();
    return RawSqliteRead(*static_cast<sqlite3* const*>(handle.constData()), "SELECT * FROM QX_CAR_WORK_TABLE");
}

// Reads every cell of the working copy once, as a report or an export does.
long long ReadEveryCell(const TRecordModel& model)
{
    long long valid = 0;
    for (int row = 0; row < model.RowCount(); ++row) {
        for (int column = 0; column < model.columnCount(); ++column)
            valid += model.Value(row, column).isValid() ? 1 : 0;
    }
    return valid;
}

// The server the bench runs on; empty for SQLite.
QString BenchServer()
{
    return qEnvironmentVariable("VEKORA_BENCH_POSTGRES").trimmed();
}

// The server's connection text naming another database.
QString WithDatabase(const QString& connection, const QString& database)
{
    QString text = connection;
    text.remove(QRegularExpression("\\bdbname=\\S*"));
    return text.simplified() + " dbname=" + database;
}

// The same read through libpq: the whole result received, every value of
// every row looked at (as text, the protocol's own form).
long long RawServerRead(PGconn* connection)
{
    PGresult* result = PQexec(connection, "SELECT * FROM QX_CAR_WORK_TABLE");
    if (PQresultStatus(result) != PGRES_TUPLES_OK) {
        const std::string why = PQresultErrorMessage(result);
        PQclear(result);
        throw std::runtime_error(why);
    }
    long long checksum = 0;
    const int rows = PQntuples(result);
    const int columns = PQnfields(result);
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            if (!PQgetisnull(result, r, c))
                checksum += PQgetvalue(result, r, c)[0] + PQgetlength(result, r, c);
        }
    }
    PQclear(result);
    return checksum;
}

// A new installation for one table size: a temporary SQLite one, or a new
// database on the bench's server, dropped again at the end.
class TBenchInstallation
{
public:
    explicit TBenchInstallation(int rows)
    {
        qputenv("VEKORA_SETTINGS", (root_.path() + "/settings.ini").toLocal8Bit());
        QString message;
        if (BenchServer().isEmpty()) {
            if (!TInstaller::Install(root_.path() + "/data", message))
                throw std::runtime_error(message.toStdString());
            TDatabaseEngine::Connect(MainDatabaseName, root_.path() + "/data");
            return;
        }
        database_ = "vekora_bench_dataset_" + QString::number(rows);
        Admin("DROP DATABASE IF EXISTS " + database_);
        Admin("CREATE DATABASE " + database_);
        connection_ = WithDatabase(BenchServer(), database_);
        if (!TInstaller::InstallServer(connection_, root_.path() + "/files", message))
            throw std::runtime_error(message.toStdString());
        TDatabaseEngine::Connect(MainDatabaseName, TDatabaseEngine::ServerPrefix() + connection_);
    }
    ~TBenchInstallation()
    {
        TDatabaseEngine::Disconnect(MainDatabaseName);
        if (!database_.isEmpty())
            Admin("DROP DATABASE IF EXISTS " + database_);
        TDatabaseEngine::Disconnect(AdminConnection);
    }
    TBenchInstallation(const TBenchInstallation&) = delete;
    TBenchInstallation& operator=(const TBenchInstallation&) = delete;

    bool OnServer() const { return !database_.isEmpty(); }
    QString Connection() const { return connection_; }

private:
    static inline const QString AdminConnection = "BenchServerAdmin";

    static void Admin(const QString& sql)
    {
        if (!TDatabaseEngine::IsConnected(AdminConnection))
            TDatabaseEngine::ConnectServer(AdminConnection, TDatabaseEngine::ServerPrefix() + BenchServer());
        TDatabaseEngine::Run(AdminConnection, sql);
    }

    QTemporaryDir root_;
    QString database_;
    QString connection_;
};

// A libpq connection of the bench's own, closed at the end.
class TRawConnection
{
public:
    explicit TRawConnection(const QString& connection) : handle_(PQconnectdb(connection.toUtf8().constData()))
    {
        if (PQstatus(handle_) != CONNECTION_OK)
            throw std::runtime_error(PQerrorMessage(handle_));
    }
    ~TRawConnection() { PQfinish(handle_); }
    TRawConnection(const TRawConnection&) = delete;
    TRawConnection& operator=(const TRawConnection&) = delete;
    PGconn* Handle() const { return handle_; }

private:
    PGconn* handle_;
};

void Measure(int rows, QTextStream& out)
{
    TBenchInstallation installation(rows);
    GenerateWorkTasks(MainDatabaseName, rows);
    std::unique_ptr<TRawConnection> raw;
    if (installation.OnServer()) {
        // What the server's autovacuum does soon after a load.
        TDatabaseEngine::Run(MainDatabaseName, "VACUUM (ANALYZE) QX_CAR_WORK_TABLE");
        raw = std::make_unique<TRawConnection>(installation.Connection());
    }
    const std::function<void()> rawRead = [&raw] {
        if (raw)
            RawServerRead(raw->Handle());
        else
            RawRead();
    };

    // The two reads take turns, so a busy machine slows both alike; the
    // processor time of this thread is the steadier figure.
    TBestTimes rawTimes;
    TBestTimes open;
    TBestTimes openAndRead;
    long long cellsWithValues = 0;
    {
        TQXQuery query;
        query.SetTableName("QX_CAR_WORK_TABLE");
        for (int round = 0; round < 5; ++round) {
            rawTimes.Time(rawRead);
            query.CloseData();
            open.Time([&query] { query.OpenData(); });
            // Cells are decoded when first read: what a report or an
            // export of every row costs on top of the opening.
            query.CloseData();
            openAndRead.Time([&query, &cellsWithValues] {
                query.OpenData();
                cellsWithValues = ReadEveryCell(*query.Model());
            });
        }
    }
    if (cellsWithValues < rows)
        throw std::runtime_error("reading every cell found " + std::to_string(cellsWithValues) + " values");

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
    // A bench that deleted nothing would time nothing.
    const int left = static_cast<int>(QueryNumber(MainDatabaseName, "SELECT COUNT(*) FROM QX_CAR_WORK_TABLE"));
    if (left != rows - 5)
        throw std::runtime_error("the deletes left " + std::to_string(left) + " rows of " + std::to_string(rows));

    out << QString("| %1 | %2 | %3 | %4 | %5 | %6 | %7 | %8 | %9 |")
               .arg(rows)
               .arg(rawTimes.Ms, 0, 'f', 1)
               .arg(open.Ms, 0, 'f', 1)
               .arg(open.Ms / rawTimes.Ms, 0, 'f', 2)
               .arg(rawTimes.ProcessorMs, 0, 'f', 1)
               .arg(open.ProcessorMs, 0, 'f', 1)
               .arg(open.ProcessorMs / rawTimes.ProcessorMs, 0, 'f', 2)
               .arg(openAndRead.ProcessorMs, 0, 'f', 1)
               .arg(openAndRead.ProcessorMs / rawTimes.ProcessorMs, 0, 'f', 2)
        << QString(" %1 | %2 |\n").arg(save, 0, 'f', 2).arg(remove, 0, 'f', 2);
    out.flush();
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
    const QString raw = BenchServer().isEmpty() ? "raw sqlite3 read" : "raw libpq read";
    out << "| rows | " << raw << " (ms) | OpenData (ms) | ratio | " << raw
        << ", processor (ms) | OpenData, processor (ms) | ratio"
        << " | OpenData and every cell read, processor (ms) | ratio | save one record (ms) | delete one record (ms) |\n"
        << "|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|\n";
    try {
        for (const int rows : sizes)
            Measure(rows, out);
    } catch (const std::exception& error) {
        QTextStream(stderr) << "bench_dataset: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
