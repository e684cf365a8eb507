// The demo fleet generator's throughput in rows per second, against writing
// the same rows with the sqlite3 C API in one transaction: every row the
// generator wrote is read back from its file and inserted into a new
// installation with one prepared statement per table. The C API copy is run
// twice: into the schema as installed (indexes in place, WAL, default
// synchronous), and with the generator's own fresh-file settings (no journal,
// no sync, indexes built after the rows). Reading the rows back is timed on
// its own, so it can be told apart from the inserts.
// Each writer is timed by the wall clock and by the processor time of this
// program (the engine runs in it), which a busy machine disturbs less.
// Run: build/bench/bench_demofleet [scale]   (default 1: the full demo fleet)

#include "DatabaseEngine.h"
#include "DemoFleet.h"
#include "Installer.h"
#include "Session.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>
#include <ctime>
#include <sqlite3.h>
#include <stdexcept>

namespace {

// The rows the schema itself puts into a new installation.
const QStringList SchemaTables{"SYS_COMPOSE_TABLE", "SYS_PROGRAM_TABLE"};

sqlite3* Open(const QString& directory)
{
    sqlite3* db = nullptr;
    const QByteArray path = QFile::encodeName(TDatabaseEngine::DatabaseFile(directory));
    if (sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(db));
    return db;
}

void Exec(sqlite3* db, const QString& sql)
{
    char* error = nullptr;
    if (sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &error) != SQLITE_OK) {
        const std::string text = error ? error : sqlite3_errmsg(db);
        sqlite3_free(error);
        throw std::runtime_error(text + " in " + sql.toStdString());
    }
}

sqlite3_stmt* Prepare(sqlite3* db, const QString& sql)
{
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &statement, nullptr) != SQLITE_OK)
        throw std::runtime_error(std::string(sqlite3_errmsg(db)) + " in " + sql.toStdString());
    return statement;
}

QStringList Tables(sqlite3* db)
{
    QStringList tables;
    sqlite3_stmt* statement =
        Prepare(db, "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%' ORDER BY name");
    while (sqlite3_step(statement) == SQLITE_ROW)
        tables << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
    sqlite3_finalize(statement);
    tables.removeIf([](const QString& table) { return SchemaTables.contains(table); });
    return tables;
}

QStringList IndexStatements(sqlite3* db)
{
    QStringList statements;
    sqlite3_stmt* statement = Prepare(db, "SELECT sql FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL");
    while (sqlite3_step(statement) == SQLITE_ROW)
        statements << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
    sqlite3_finalize(statement);
    return statements;
}

// Reads every row of every generated table; returns the rows read.
qint64 ReadAll(sqlite3* source)
{
    qint64 rows = 0;
    for (const QString& table : Tables(source)) {
        sqlite3_stmt* select = Prepare(source, "SELECT * FROM " + table);
        const int columns = sqlite3_column_count(select);
        while (sqlite3_step(select) == SQLITE_ROW) {
            for (int i = 0; i < columns; ++i)
                sqlite3_column_value(select, i);
            ++rows;
        }
        sqlite3_finalize(select);
    }
    return rows;
}

// Inserts every generated row into `target` in one transaction, each value
// bound from the row read; returns the rows written.
qint64 CopyAll(sqlite3* source, sqlite3* target)
{
    qint64 rows = 0;
    Exec(target, "BEGIN");
    for (const QString& table : Tables(source)) {
        sqlite3_stmt* select = Prepare(source, "SELECT * FROM " + table);
        const int columns = sqlite3_column_count(select);
        QStringList names;
        for (int i = 0; i < columns; ++i)
            names << QString::fromUtf8(sqlite3_column_name(select, i));
        sqlite3_stmt* insert = Prepare(target, "INSERT INTO " + table + "(" + names.join(',') + ") VALUES(?"
                                                   + QString(",?").repeated(columns - 1) + ")");
        while (sqlite3_step(select) == SQLITE_ROW) {
            for (int i = 0; i < columns; ++i)
                sqlite3_bind_value(insert, i + 1, sqlite3_column_value(select, i));
            if (sqlite3_step(insert) != SQLITE_DONE)
                throw std::runtime_error(sqlite3_errmsg(target));
            sqlite3_reset(insert);
            ++rows;
        }
        sqlite3_finalize(insert);
        sqlite3_finalize(select);
    }
    Exec(target, "COMMIT");
    return rows;
}

QString NewInstallation(const QTemporaryDir& root, const QString& name)
{
    const QString directory = root.filePath(name);
    QString message;
    if (!TInstaller::Install(directory, message))
        throw std::runtime_error(message.toStdString());
    return directory;
}

// Wall-clock and processor seconds of one piece of work.
class TStopwatch
{
public:
    TStopwatch() { Restart(); }
    void Restart()
    {
        wall_.start();
        processor_ = std::clock();
    }
    double Wall() const { return static_cast<double>(wall_.nsecsElapsed()) / 1e9; }
    double Processor() const { return static_cast<double>(std::clock() - processor_) / CLOCKS_PER_SEC; }

private:
    QElapsedTimer wall_;
    std::clock_t processor_ = 0;
};

struct TTiming
{
    double Wall = 0;
    double Processor = 0;
};

TTiming Take(const TStopwatch& watch)
{
    return {watch.Wall(), watch.Processor()};
}

void Line(QTextStream& out, const QString& what, qint64 rows, const TTiming& timing)
{
    out << "| " << what << " | " << rows << " | " << QString::number(timing.Wall, 'f', 2) << " | "
        << QString::number(rows / timing.Wall, 'f', 0) << " | " << QString::number(timing.Processor, 'f', 2)
        << " | " << QString::number(rows / timing.Processor, 'f', 0) << " |\n";
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    const double scale = argc > 1 ? QString(argv[1]).toDouble() : 1.0;
    const QTemporaryDir root;
    qputenv("VEKORA_SETTINGS", root.filePath("settings.ini").toLocal8Bit());

    const QString generated = NewInstallation(root, "generated");
    TDatabaseEngine::Connect(MainDatabaseName, generated);
    TDemoOptions options;
    options.Scale = scale;
    options.LastDay = QDate(2026, 6, 30);
    TStopwatch watch;
    TDemoFleet::Generate(MainDatabaseName, generated, options);
    const TTiming generator = Take(watch);
    TDatabaseEngine::Disconnect(MainDatabaseName);

    sqlite3* source = Open(generated);
    watch.Restart();
    const qint64 rows = ReadAll(source);
    const TTiming reading = Take(watch);

    sqlite3* asInstalled = Open(NewInstallation(root, "as-installed"));
    watch.Restart();
    CopyAll(source, asInstalled);
    const TTiming asInstalledCopy = Take(watch);
    sqlite3_close(asInstalled);

    sqlite3* freshFile = Open(NewInstallation(root, "fresh-file"));
    watch.Restart();
    Exec(freshFile, "PRAGMA journal_mode = OFF; PRAGMA synchronous = OFF; PRAGMA cache_size = -65536; "
                    "PRAGMA temp_store = MEMORY");
    const QStringList indexes = IndexStatements(freshFile);
    for (const QString& index : indexes)
        Exec(freshFile, "DROP INDEX " + index.section(' ', 2, 2));
    CopyAll(source, freshFile);
    for (const QString& index : indexes)
        Exec(freshFile, index);
    Exec(freshFile, "PRAGMA journal_mode = WAL");
    const TTiming freshFileCopy = Take(watch);
    sqlite3_close(freshFile);
    sqlite3_close(source);

    out << "scale " << scale << ", " << rows << " rows in all\n\n";
    out << "| writer | rows | wall s | rows/s (wall) | processor s | rows/s (processor) |\n"
        << "|---|---:|---:|---:|---:|---:|\n";
    Line(out, "demo generator (generation, Qt SQL, batches of 10,000)", rows, generator);
    Line(out, "sqlite3 C API, one transaction, schema as installed", rows, asInstalledCopy);
    Line(out, "sqlite3 C API, one transaction, fresh-file settings", rows, freshFileCopy);
    Line(out, "reading the rows back (part of both C API copies)", rows, reading);
    return 0;
}
