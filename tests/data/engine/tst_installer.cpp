/*
 * Tests that installing the program builds the expected database and registers its location. Each
 * test creates a database through `TTestInstallation`, or through `TInstaller::Install` into a
 * temporary directory. It then reads the result back: table columns, the two seeded program
 * tables, indexes, the settings alias, and the database file itself. `ExpectedSchema` supplies the
 * table and column list from a text file next to the test, so a change to the installation script
 * must be matched there. Tests that only apply to a data directory or to the server skip
 * themselves by checking `TTestInstallation::OnServer()`.
 */
#include "DatabaseEngine.h"
#include "InstallationSchema.h"
#include "Installer.h"
#include "QueryShortcuts.h"
#include "Session.h"
#include "SettingsStore.h"
#include "TestInstallation.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Table -> columns, read from schema_columns.txt.
QList<QPair<QString, QStringList>> ExpectedSchema()
{
    // Returns an empty list when the file cannot be opened, which then fails the 49-table check in
    // `tablesHaveTheirColumns` rather than passing silently.
    QList<QPair<QString, QStringList>> tables;
    QFile file(QFINDTESTDATA("schema_columns.txt"));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return tables;
    while (!file.atEnd()) {
        // Blank lines and lines starting with '#' are skipped. Every other line has the form
        // "TABLE: COL1 COL2 ...", with the columns split on spaces and empty pieces dropped.
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        const int colon = line.indexOf(':');
        tables.append({line.left(colon).trimmed(), line.mid(colon + 1).split(' ', Qt::SkipEmptyParts)});
    }
    return tables;
}

// Column names come back in the order the engine reports them, and `tablesHaveTheirColumns`
// compares that order against the file, not just the set of names.
QStringList ColumnsOf(const QString& table)
{
    return TDatabaseEngine::ColumnNames(MainDatabaseName, table);
}

// A SHA-256 of the whole file lets a test prove that a file's bytes did not change. An unreadable
// file yields an empty array, so two unreadable reads compare as equal.
QByteArray Digest(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

// Reads the alias straight from the INI file rather than through `AliasPath`, so the test checks
// what was actually written to disk.
QString AliasInFile(const QString& settingsFile)
{
    QSettings settings(settingsFile, QSettings::IniFormat);
    return settings.value("Aliases/" + MainAliasName).toString();
}

} // namespace

class TestInstaller : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void tablesHaveTheirColumns()
    {
        TTestInstallation installation;
        const auto expected = ExpectedSchema();
        // The schema file must list exactly 49 tables, the same count
        // `installCreatesMissingFolders` expects from a fresh data-directory install.
        QCOMPARE(expected.size(), 49);
        QStringList expectedTables;
        for (const auto& [table, columns] : expected) {
            expectedTables << table;
            QCOMPARE(ColumnsOf(table), columns);
        }
        // Both lists are sorted case-insensitively before comparing, so the order of lines in the
        // schema file and in `AllTableNames` does not matter.
        expectedTables.sort(Qt::CaseInsensitive);
        QStringList scripted = AllTableNames();
        scripted.sort(Qt::CaseInsensitive);
        QCOMPARE(scripted, expectedTables);
        // A server keeps the stored pictures and documents in a table of its own.
        if (TTestInstallation::OnServer()) {
            expectedTables << "QX_STORED_FILE";
            expectedTables.sort(Qt::CaseInsensitive);
        }
        // This comparison only passes if `ListTables` returns names in the same case-insensitive
        // order as the sorted expected list.
        QCOMPARE(TDatabaseEngine::ListTables(MainDatabaseName), expectedTables);
    }

    void programGroups()
    {
        TTestInstallation installation;
        auto query =
            OpenQuery(MainDatabaseName, "SELECT COMPOSE_ID, COMPOSE_NAME FROM SYS_COMPOSE_TABLE ORDER BY COMPOSE_ID");
        QStringList groups;
        while (query->next())
            groups << query->value(0).toString() + " " + query->value(1).toString();
        // Each group is rendered as "id name" in id order, so the check covers both the numbering
        // 1 to 4 and the names.
        QCOMPARE(groups, QStringList({"1 车辆管理", "2 数据统计报表", "3 基本数据录入编辑", "4 系统管理"}));
    }

    void programs_data()
    {
        QTest::addColumn<QString>("group");
        QTest::addColumn<QStringList>("programs");

        QTest::newRow("车辆管理") << "车辆管理"
                                  << QStringList{"车辆资料录入编辑", "车辆工作任务管理", "车辆维修资料管理",
                                                 "单位收支资料管理", "事务提醒资料管理"};
        QTest::newRow("数据统计报表") << "数据统计报表"
                                      << QStringList{"车辆工作任务统计报表", "车辆维修数据统计报表",
                                                     "单位收支数据统计报表"};
        QTest::newRow("基本数据录入编辑")
            << "基本数据录入编辑"
            << QStringList{"车辆类别资料录入编辑",     "车辆工作任务类别录入编辑", "车辆维修类别资料录入编辑",
                           "单位帐款类别录入编辑", "单位部门资料录入编辑",     "单位员工资料录入编辑"};
        QTest::newRow("系统管理") << "系统管理" << QStringList{"数据备份", "过时数据删除", "数据修复"};
    }

    // Programs are numbered 1.. within their group, in menu order.
    void programs()
    {
        QFETCH(QString, group);
        QFETCH(QStringList, programs);
        TTestInstallation installation;
        auto query = OpenQuery(MainDatabaseName,
                               "SELECT P.PROGRAM_ID, P.PROGRAM_NAME FROM SYS_PROGRAM_TABLE P, SYS_COMPOSE_TABLE C "
                               "WHERE P.COMPOSE_ID = C.COMPOSE_ID AND C.COMPOSE_NAME = :GROUP ORDER BY P.PROGRAM_ID",
                               {{"GROUP", group}});
        QStringList found;
        QList<int> ids;
        while (query->next()) {
            ids << query->value(0).toInt();
            found << query->value(1).toString();
        }
        QCOMPARE(found, programs);
        // Within a group the ids must run 1, 2, 3 and so on without gaps. For example, the fourth
        // group's three programs must carry ids 1, 2 and 3.
        for (int i = 0; i < ids.size(); ++i)
            QCOMPARE(ids[i], i + 1);
    }

    void rightFlagsAreYesOrNo()
    {
        TTestInstallation installation;
        // The 17 programs are the sum of the rows in `programs_data`: 5 + 3 + 6 + 3.
        QCOMPARE(QueryNumber(MainDatabaseName, "SELECT COUNT(*) FROM SYS_PROGRAM_TABLE"), 17.0);
        // Each right column must hold one of the two flag texts. `BROWSE_RIGHT` is also checked
        // for NULL explicitly, because `NOT IN` evaluates to unknown on NULL and would let such a
        // row through.
        QCOMPARE(QueryNumber(MainDatabaseName,
                             "SELECT COUNT(*) FROM SYS_PROGRAM_TABLE WHERE ADD_RIGHT NOT IN ('是','否') "
                             "OR BROWSE_RIGHT NOT IN ('是','否') OR PRINT_RIGHT NOT IN ('是','否') "
                             "OR VERIFY_RIGHT NOT IN ('是','否') OR BROWSE_RIGHT IS NULL"),
                 0.0);
        // Every program can at least be opened.
        QCOMPARE(QueryNumber(MainDatabaseName, "SELECT COUNT(*) FROM SYS_PROGRAM_TABLE WHERE BROWSE_RIGHT = '是'"),
                 17.0);
    }

    void otherTablesStartEmpty()
    {
        TTestInstallation installation;
        for (const QString& table : TDatabaseEngine::ListTables(MainDatabaseName)) {
            // The two program tables are the only ones seeded by installation; every other table,
            // including a server-only one, must have zero rows.
            if (table == "SYS_COMPOSE_TABLE" || table == "SYS_PROGRAM_TABLE")
                continue;
            // The table name is the failure message, so a failing run says which table was not
            // empty.
            QVERIFY2(QueryNumber(MainDatabaseName, "SELECT COUNT(*) FROM " + table) == 0, qPrintable(table));
        }
    }

    void missingIndexesAreAdded_data()
    {
        QTest::addColumn<QString>("index");
        QTest::addColumn<bool>("serverOnly");
        QTest::newRow("script's index") << "IX_QX_INTO_OUT_MONEY_TYPE_GROUP_SUMS" << false;
        QTest::newRow("server's unique index") << "UX_QX_CAR_REPAIR_REPAIR_ID" << true;
    }

    // An installation made before an index was added to the schema gets it.
    void missingIndexesAreAdded()
    {
        QFETCH(QString, index);
        QFETCH(bool, serverOnly);
        const bool server = TTestInstallation::OnServer();
        // The skip comes before the installation is built, so no database is created for a row
        // that cannot run.
        if (serverOnly && !server)
            QSKIP("the server's own index");
        TTestInstallation installation;
        // The server keeps unquoted names in lower case.
        const QString count = server ? "SELECT COUNT(*) FROM pg_indexes WHERE indexname = lower(:N)"
                                     : "SELECT COUNT(*) FROM sqlite_master WHERE type = 'index' AND name = :N";
        const TParams name{{"N", index}};
        QCOMPARE(QueryNumber(MainDatabaseName, count, name), 1.0);
        // Dropping the index and counting 0 first proves that `AddMissingIndexes` really recreates
        // it, rather than finding it still there.
        QVERIFY(ExecSql(MainDatabaseName, "DROP INDEX " + index));
        QCOMPARE(QueryNumber(MainDatabaseName, count, name), 0.0);
        QVERIFY(AddMissingIndexes(MainDatabaseName));
        QCOMPARE(QueryNumber(MainDatabaseName, count, name), 1.0);
        // A second call with nothing missing must still report success.
        QVERIFY(AddMissingIndexes(MainDatabaseName)); // nothing left to add
        // Every `CREATE INDEX` in the installation script must appear as one entry in
        // `IndexStatements`. The `\s+` in the pattern also matches the two words separated by
        // several spaces or a line break.
        QCOMPARE(IndexStatements().size(),
                 static_cast<int>(InstallationSchemaSql().count(QRegularExpression(R"(CREATE\s+INDEX)"))));
    }

    // The alias names the data directory, or the database on the server.
    void aliasIsRegistered()
    {
        TTestInstallation installation(false);
        const QString directory = QDir(installation.DataDir()).absolutePath();
        const QString location = TTestInstallation::OnServer() ? installation.Location() : directory;
        // The installation points the settings environment variable at its own settings file, so
        // the alias lookups below read that file and not a user's.
        QCOMPARE(QString::fromLocal8Bit(qgetenv("VEKORA_SETTINGS")), installation.SettingsFile());
        QCOMPARE(AliasInFile(installation.SettingsFile()), location);
        QVERIFY(AliasExists(MainAliasName));
        QCOMPARE(AliasPath(MainAliasName), location);
        // A database file in the data directory is expected only for a directory install, never on
        // the server.
        QCOMPARE(QFileInfo::exists(TDatabaseEngine::DatabaseFile(directory)), !TTestInstallation::OnServer());
        // An alias that was never registered gives an empty string rather than an error.
        QCOMPARE(AliasPath("NoSuchAlias"), QString());
    }

    // A second installation into a directory that has a database refuses and
    // leaves both the database and the alias as they were.
    void secondInstallRefuses()
    {
        if (TTestInstallation::OnServer())
            QSKIP("an installation in a data directory");
        TTestInstallation first(false);
        QTemporaryDir other;
        QString message;
        // A successful second install into another folder moves the main alias there, so the
        // refused attempt below is checked against that alias and not the first one.
        QVERIFY(TInstaller::Install(other.path() + "/second", message));
        const QString aliasBefore = AliasPath(MainAliasName);
        QCOMPARE(aliasBefore, QDir(other.path() + "/second").absolutePath());

        const QString file = TDatabaseEngine::DatabaseFile(first.DataDir());
        const QByteArray databaseBefore = Digest(file);
        const QByteArray settingsBefore = Digest(first.SettingsFile());
        // Hidden files are listed too, so any side file the refused install might leave behind
        // would change this list.
        const QStringList entriesBefore = QDir(first.DataDir()).entryList(QDir::Files | QDir::Hidden);

        message.clear();
        QVERIFY(!TInstaller::Install(first.DataDir(), message));
        QVERIFY(!message.isEmpty());
        // The refusal message must name the directory as an absolute path.
        QVERIFY(message.contains(QDir(first.DataDir()).absolutePath()));
        QCOMPARE(Digest(file), databaseBefore);
        QCOMPARE(Digest(first.SettingsFile()), settingsBefore);
        QCOMPARE(AliasPath(MainAliasName), aliasBefore);
        QCOMPARE(QDir(first.DataDir()).entryList(QDir::Files | QDir::Hidden), entriesBefore);
    }

    void installCreatesMissingFolders()
    {
        QTemporaryDir root;
        // The settings file sits in a folder that does not exist yet, so the install must create
        // that folder as well as the three nested data folders.
        qputenv("VEKORA_SETTINGS", (root.path() + "/config/settings.ini").toLocal8Bit());
        const QString directory = root.path() + "/a/b/data";
        QString message;
        QVERIFY2(TInstaller::Install(directory, message), qPrintable(message));
        QVERIFY(QFileInfo::exists(TDatabaseEngine::DatabaseFile(directory)));
        QCOMPARE(AliasPath(MainAliasName), QDir(directory).absolutePath());

        // No `TTestInstallation` manages this database, so the test connects and disconnects
        // itself.
        TDatabaseEngine::Connect(MainDatabaseName, directory);
        QCOMPARE(TDatabaseEngine::ListTables(MainDatabaseName).size(), 49);
        // The installer leaves a data-directory database in WAL journal mode.
        QCOMPARE(QueryString(MainDatabaseName, "PRAGMA journal_mode"), QString("wal"));
        TDatabaseEngine::Disconnect(MainDatabaseName);
    }

    void installRefusesWhereNoFolderCanBeMade()
    {
        QTemporaryDir root;
        qputenv("VEKORA_SETTINGS", (root.path() + "/settings.ini").toLocal8Bit());
        // A plain file at "file" makes "file/data" impossible to create, which forces the install
        // to fail.
        QFile blocker(root.path() + "/file");
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();

        QString message;
        QVERIFY(!TInstaller::Install(root.path() + "/file/data", message));
        QVERIFY(!message.isEmpty());
        // The settings file is fresh, so an alias existing here could only have come from the
        // failed install.
        QVERIFY(!AliasExists(MainAliasName));
        // A path that is only whitespace is refused with a message and registers nothing.
        QVERIFY(!TInstaller::Install("  ", message));
        QVERIFY(!message.isEmpty());
        QVERIFY(!AliasExists(MainAliasName));
    }
};

QTEST_GUILESS_MAIN(TestInstaller)
#include "tst_installer.moc"
