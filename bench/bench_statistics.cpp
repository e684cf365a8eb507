// The statistics screens over the full demo fleet: each screen's three
// groupings, over the whole table (the tree's root) and over one category
// (the first under the root), each statement as the screen composes it (the
// find confirmed with 全部数据, the first sort order). Every statement is run
// through the program's engine to its last row and, in the same run and
// taking turns, by the sqlite3 command-line program on the same file with
// the same bound values; each figure is the best of several runs. The query
// plan of every statement follows the table.
// On a PostgreSQL server the comparison is psql: the statement as the
// program sends it (translated for the server), prepared and executed with
// the same values, timed by psql's \timing; the plans are EXPLAIN ANALYZE's.
// Run: build/bench/bench_statistics [DEMO_DIR] [runs] [screen]
//   DEMO_DIR is made with the full demo fleet when it does not exist and
//   reused when it does; without it a temporary one is made and removed.
//   `screen`, a screen's caption or a part of it (such as 单位收支), measures
//   that screen's groupings alone: at ten times the demo one screen's runs
//   take as long as all three at once.
//   With VEKORA_BENCH_POSTGRES="host=… dbname=… user=…" (an empty database)
//   a new demo is made on that server.

#include "BenchSupport.h"
#include "CarRepairQueryForm.h"
#include "CarWorkQueryForm.h"
#include "DatabaseEngine.h"
#include "DemoProgram.h"
#include "MoneyIntoOutQueryForm.h"
#include "QXQuery.h"
#include "QXTreeView.h"
#include "RowReader.h"
#include "ServerSql.h"
#include "Session.h"

#include <QApplication>
#include <QSqlDriver>
#include <QElapsedTimer>
#include <QProcess>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTextStream>
#include <QTreeWidgetItem>
#include <algorithm>
#include <functional>
#include <sqlite3.h>

namespace {

const QStringList ScreenCaptions{"车辆工作任务统计报表", "车辆维修数据统计报表", "单位收支数据统计报表"};

// One grouping statement as a screen ran it.
struct TStatement
{
    QString Screen;
    QString Grouping;
    QString Node;
    QString Sql;
    TParams Params;
};

TStatement Shown(const QString& screen, TStatisticsForm* form, const QString& node)
{
    const int grouping = form->ShownGrouping();
    const TQXQuery* query = form->Queries[grouping];
    return {screen, form->Terms().Groupings[grouping].RadioCaption, node, query->SqlText(), query->Params};
}

// Each grouping of the screen chosen with its radio button, over the root
// and then over the root's first category.
QList<TStatement> Statements(TDemoProgram& program, const QString& caption)
{
    auto* form = program.Open<TStatisticsForm>(caption);
    if (!form)
        throw std::runtime_error("no screen " + caption.toStdString());
    QTreeWidgetItem* root = form->QXTreeView->Root();
    QTreeWidgetItem* category = root->child(0);
    QList<TStatement> statements;
    for (int g = 0; g < TStatisticsForm::GroupingCount; ++g) {
        form->QXTreeView->setCurrentItem(root);
        form->GroupingButtons[g]->click();
        TDemoProgram::Settle();
        statements << Shown(caption, form, "整表（根节点）");
        form->QXTreeView->setCurrentItem(category);
        TDemoProgram::Settle();
        statements << Shown(caption, form, "类别 " + category->text(0));
    }
    return statements;
}

// A bound value as the sqlite3 program's .parameter command takes it: a
// number as it stands, a text as an SQL string literal.
QString Literal(const QVariant& value)
{
    if (value.typeId() == QMetaType::Int || value.typeId() == QMetaType::LongLong
        || value.typeId() == QMetaType::Double)
        return value.toString();
    return "\"'" + value.toString().replace("'", "''") + "'\"";
}

struct TCliRun
{
    double Ms = 0;
    double ProcessorMs = 0; // the sqlite3 program's own user and system time; psql gives none
    int Rows = 0;
};

// The statement run once by the sqlite3 program, timed by its own timer
// (the statement alone, not the program's start).
TCliRun RunCli(const QString& databaseFile, const TStatement& statement)
{
    QString script = ".timer on\n";
    for (auto it = statement.Params.cbegin(); it != statement.Params.cend(); ++it)
        script += ".parameter set :" + it.key() + " " + Literal(it.value()) + "\n";
    script += statement.Sql + ";\n";
    QProcess cli;
    cli.start("sqlite3", {"-batch", "-readonly", databaseFile});
    cli.write(script.toUtf8());
    cli.closeWriteChannel();
    cli.waitForFinished(-1);
    const QString output = QString::fromUtf8(cli.readAllStandardOutput());
    const QString errors = QString::fromUtf8(cli.readAllStandardError());
    const QRegularExpressionMatch time =
        QRegularExpression("Run Time: real ([0-9.]+) user ([0-9.]+) sys ([0-9.]+)").match(output);
    if (!errors.isEmpty() || !time.hasMatch())
        throw std::runtime_error("sqlite3: " + errors.toStdString());
    TCliRun run;
    run.Ms = time.captured(1).toDouble() * 1000;
    run.ProcessorMs = (time.captured(2).toDouble() + time.captured(3).toDouble()) * 1000;
    for (const QString& line : output.split('\n', Qt::SkipEmptyParts))
        run.Rows += line.startsWith("Run Time:") ? 0 : 1;
    return run;
}

// A bound value as a literal of the server's SQL.
QString ServerLiteral(const QVariant& value)
{
    if (value.typeId() == QMetaType::Int || value.typeId() == QMetaType::LongLong
        || value.typeId() == QMetaType::Double)
        return value.toString();
    return "'" + value.toString().replace("'", "''") + "'";
}

// The statement as the program sends it to the server, with its bound
// values as $1, $2 … in the order of `names`.
QString ServerStatement(const TStatement& statement, QStringList& names)
{
    const QString sql = TServerSql::Translate(statement.Sql, statement.Params);
    static const QRegularExpression placeholder(R"((?<![:A-Za-z0-9_]):([A-Za-z_][A-Za-z0-9_]*))");
    QString result;
    qsizetype copied = 0;
    auto matches = placeholder.globalMatch(sql);
    while (matches.hasNext()) {
        const auto match = matches.next();
        const QString name = match.captured(1);
        if (!statement.Params.contains(name))
            continue;
        if (!names.contains(name))
            names << name;
        result += sql.mid(copied, match.capturedStart() - copied) + "$" + QString::number(names.indexOf(name) + 1);
        copied = match.capturedEnd();
    }
    return result + sql.mid(copied);
}

// psql's script: the statement prepared, then `command` ("EXECUTE" or
// "EXPLAIN ANALYZE EXECUTE") with the values.
QString PsqlScript(const TStatement& statement, const QString& command, bool timing)
{
    QStringList names;
    const QString sql = ServerStatement(statement, names);
    QStringList values;
    for (const QString& name : names)
        values << ServerLiteral(statement.Params.value(name));
    QString script = "PREPARE vekora_bench AS " + sql + ";\n";
    if (timing)
        script += "\\timing on\n";
    script += command + " vekora_bench" + (values.isEmpty() ? QString() : "(" + values.join(',') + ")") + ";\n";
    return script;
}

QString RunPsql(const QString& connection, const QString& script)
{
    QProcess psql;
    psql.start("psql", {"-X", "-q", "-A", "-t", "-v", "ON_ERROR_STOP=1", "-d", connection});
    psql.write(script.toUtf8());
    psql.closeWriteChannel();
    psql.waitForFinished(-1);
    const QString errors = QString::fromUtf8(psql.readAllStandardError());
    if (psql.exitCode() != 0 || !errors.isEmpty())
        throw std::runtime_error("psql: " + errors.toStdString());
    return QString::fromUtf8(psql.readAllStandardOutput());
}

// The statement run once by psql on its own connection, timed by psql's
// \timing: from sending EXECUTE to its last row received.
TCliRun RunPsqlTimed(const QString& connection, const TStatement& statement)
{
    const QString output = RunPsql(connection, PsqlScript(statement, "EXECUTE", true));
    const QRegularExpressionMatch time = QRegularExpression("Time: ([0-9.]+) ms").match(output);
    if (!time.hasMatch())
        throw std::runtime_error("psql gave no time: " + output.toStdString());
    TCliRun run;
    run.Ms = time.captured(1).toDouble();
    for (const QString& line : output.split('\n', Qt::SkipEmptyParts))
        run.Rows += line.startsWith("Time:") ? 0 : 1;
    return run;
}

// The comparison run of the engine the demo is on.
TCliRun RunComparison(const TDemoProgram& program, const TStatement& statement)
{
    return program.OnServer() ? RunPsqlTimed(program.ServerConnection(), statement)
                              : RunCli(program.DatabaseFile(), statement);
}

struct TResult
{
    // Processor time: of the thread that ran the statement, or the sqlite3
    // program's own.
    TBestTimes Program;
    TBestTimes Api;
    TBestTimes Cli;
    int ProgramRows = 0;
    int CliRows = 0;
};

// The statement through the sqlite3 C API on the program's own connection
// (its page cache warm alike).
void RunApi(const TStatement& statement)
{
    const QVariant handle = TDatabaseEngine::Database(MainDatabaseName).driver()->handle();
    RawSqliteRead(*static_cast<sqlite3* const*>(handle.constData()), statement.Sql, statement.Params);
}

// The program, the C API (SQLite only) and sqlite3 (or psql) take turns,
// `runs` times each.
TResult Measure(const TDemoProgram& program, const TStatement& statement, int runs)
{
    TResult result;
    for (int i = 0; i < runs; ++i) {
        result.Program.Time([&] {
            result.ProgramRows = static_cast<int>(
                TRowReader::ReadAll(MainDatabaseName, statement.Sql, statement.Params).Rows.size());
        });
        if (!program.OnServer())
            result.Api.Time([&] { RunApi(statement); });
        const TCliRun cli = RunComparison(program, statement);
        result.Cli.Keep(cli.Ms, cli.ProcessorMs);
        result.CliRows = cli.Rows;
    }
    return result;
}

QString Ms(double ms)
{
    return QString::number(ms, 'f', 1);
}

QString Ratio(double ms, double yardstickMs)
{
    return QString::number(ms / yardstickMs, 'f', 2);
}

QString Params(const TParams& params)
{
    QStringList values;
    for (auto it = params.cbegin(); it != params.cend(); ++it)
        values << ":" + it.key() + "=" + it.value().toString();
    return values.isEmpty() ? "(none)" : values.join(", ");
}

// EXPLAIN QUERY PLAN as the sqlite3 program shows it: one line per step,
// indented under its parent; on a server EXPLAIN ANALYZE's plan, run by psql.
QStringList Plan(const TDemoProgram& program, const TStatement& statement)
{
    if (program.OnServer())
        return RunPsql(program.ServerConnection(), PsqlScript(statement, "EXPLAIN (ANALYZE, BUFFERS) EXECUTE", false))
            .split('\n', Qt::SkipEmptyParts);
    QSqlQuery query = TDatabaseEngine::Run(MainDatabaseName, "EXPLAIN QUERY PLAN " + statement.Sql, statement.Params);
    QMap<int, int> depth;
    QStringList lines;
    while (query.next()) {
        const int id = query.value(0).toInt();
        const int parent = query.value(1).toInt();
        depth[id] = depth.value(parent, 0) + 1;
        lines << QString(depth[id] * 2, ' ') + query.value(3).toString();
    }
    return lines;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    TSilentYes silent;
    SetMessageHandler(&silent);
    const QString directory = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    const int runs = argc > 2 ? std::max(1, QString(argv[2]).toInt()) : 5;
    const QString onlyScreen = argc > 3 ? QString::fromLocal8Bit(argv[3]) : QString();
    try {
        TDemoProgram program(directory);
        const QString other = program.OnServer() ? "psql" : "sqlite3";
        if (QStandardPaths::findExecutable(other).isEmpty()) {
            err << "bench_statistics needs the " << other << " command-line program: sudo apt-get install "
                << (program.OnServer() ? "postgresql-client" : "sqlite3") << "\n";
            return 2;
        }
        QList<TStatement> statements;
        for (const QString& caption : ScreenCaptions) {
            if (caption.contains(onlyScreen))
                statements << Statements(program, caption);
        }
        if (statements.isEmpty())
            throw std::runtime_error("no statistics screen named " + onlyScreen.toStdString());

        out << "demo installation " << program.Directory()
            << (program.OnServer() ? " on the server " + program.ServerConnection() : QString()) << ", best of "
            << runs << " runs\n\n";
        if (program.OnServer())
            out << "| screen | grouping | rows of | groups | program (ms) | psql (ms) | ratio |\n"
                << "|---|---|---|---:|---:|---:|---:|\n";
        else
            out << "| screen | grouping | rows of | groups | program (ms) | sqlite3 C API in the program (ms) | "
                   "ratio | sqlite3 program (ms) | ratio | program, processor (ms) | C API, processor (ms) | "
                   "ratio | sqlite3 program, processor (ms) | ratio |\n"
                << "|---|---|---|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|\n";
        out.flush();
        for (const TStatement& statement : statements) {
            const TResult result = Measure(program, statement, runs);
            const QString groups =
                result.ProgramRows == result.CliRows
                    ? QString::number(result.ProgramRows)
                    : QString("%1 (%2: %3)").arg(result.ProgramRows).arg(other).arg(result.CliRows);
            out << "| " << statement.Screen << " | " << statement.Grouping << " | " << statement.Node << " | "
                << groups << " | " << Ms(result.Program.Ms) << " | ";
            if (program.OnServer()) {
                out << Ms(result.Cli.Ms) << " | " << Ratio(result.Program.Ms, result.Cli.Ms) << " |\n";
            } else {
                out << Ms(result.Api.Ms) << " | " << Ratio(result.Program.Ms, result.Api.Ms) << " | "
                    << Ms(result.Cli.Ms) << " | " << Ratio(result.Program.Ms, result.Cli.Ms) << " | "
                    << Ms(result.Program.ProcessorMs) << " | " << Ms(result.Api.ProcessorMs) << " | "
                    << Ratio(result.Program.ProcessorMs, result.Api.ProcessorMs) << " | "
                    << Ms(result.Cli.ProcessorMs) << " | "
                    << Ratio(result.Program.ProcessorMs, result.Cli.ProcessorMs) << " |\n";
            }
            out.flush();
        }
        out << "\nQuery plans\n";
        for (const TStatement& statement : statements) {
            out << "\n" << statement.Screen << " / " << statement.Grouping << " / " << statement.Node << "\n"
                << "  " << statement.Sql << "\n  values: " << Params(statement.Params) << "\n";
            for (const QString& line : Plan(program, statement))
                out << "  " << line << "\n";
        }
    } catch (const std::exception& error) {
        err << "bench_statistics: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
