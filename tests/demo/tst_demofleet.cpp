/*
 * Checks the demo fleet generator and the demo installer end to end: TDemoFleet::Generate fills a
 * test installation from a seed and a scale, and the tests read the rows back through plain SQL to
 * check counts, id shapes, references, category trees, statuses, amounts and text widths. Most row
 * checks share one fleet made lazily by EnsureFleet with seed 7. Tests that need their own
 * installation first drop that shared fleet, since only one installation is connected at a time,
 * and the next shared check builds it again. Digest hashes every table and the stored picture
 * copies so that two generations can be compared for equality. The installer tests swap the
 * VEKORA_SETTINGS environment variable around each TDemoInstallation call and set it back before
 * checking the result.
 */
#include "DatabaseEngine.h"
#include "DemoFleet.h"
#include "Installer.h"
#include "DemoInstallation.h"
#include "MoneyItemOwner.h"
#include "MoneyRoutines.h"
#include "QueryShortcuts.h"
#include "RepairCostEntry.h"
#include "Rights.h"
#include "Session.h"
#include "SettingsStore.h"
#include "StoredFile.h"
#include "TestInstallation.h"
#include "TextRoutines.h"
#include "TreeTable.h"
#include "UserAccounts.h"

#include <QCryptographicHash>
#include <QDir>
#include <QImage>
#include <QRegularExpression>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>
#include <memory>

namespace {

// The working date given to every generation; idsHaveTheirShape and
// statusesAndAmountsFollowTheRules check that no moment id and no task end date lies after it.
const QDate LastDay(2026, 6, 30);
// Scale of the shared fleet and of the digests: by the rates checked in countsFollowTheScale it
// gives 400 tasks, 200 repairs and 2,000 ledger rows, with employees (300 * 0.002 rounds to 1) and
// vehicles (500 * 0.002 is 1) held at the floor of 10.
constexpr double SmallScale = 0.002;

// Only seed and scale vary between tests; LastDay is fixed, so equal seed and scale ask for the
// same fleet.
TDemoOptions Options(std::uint64_t seed, double scale)
{
    TDemoOptions options;
    options.Seed = seed;
    options.Scale = scale;
    options.LastDay = LastDay;
    return options;
}

// Shortcut for a single text value from the main database; params bind named placeholders such as
// :ID.
QString Text(const QString& sql, const TParams& params = {})
{
    return QueryString(MainDatabaseName, sql, params);
}

// Reads a single number, such as a COUNT(*), and truncates it to an integer so it compares exactly
// with expected counts.
qint64 Count(const QString& sql, const TParams& params = {})
{
    return static_cast<qint64>(QueryNumber(MainDatabaseName, sql, params));
}

// Amounts are compared as the text RoundToText gives at two places, so a stored column value and
// the QString that Paid or Owe returns are compared in the same form.
QString Money(const QVariant& value)
{
    return RoundToText(2, QString(), value.toDouble());
}

// The rows of a table in an order both engines give alike: by every column.
QSqlQuery AllRows(const QString& database, const QString& table)
{
    // ORDER BY takes column positions 1 to n, so a table of three columns gets ORDER BY 1,2,3;
    // this sorts by every column without naming any, and two tables holding the same rows then
    // list them in the same order.
    QStringList positions;
    for (qsizetype i = 1; i <= TDatabaseEngine::ColumnNames(database, table).size(); ++i)
        positions << QString::number(i);
    return TDatabaseEngine::Run(database, "SELECT * FROM " + table + " ORDER BY " + positions.join(','));
}

// One line per row: each value's text, or NULL.
QStringList RowTexts(const QString& database, const QString& table)
{
    QStringList lines;
    QSqlQuery rows = AllRows(database, table);
    while (rows.next()) {
        QStringList values;
        // NULL is written as the word, so an empty text and a missing value give different lines.
        for (int i = 0; i < rows.record().count(); ++i)
            values << (rows.isNull(i) ? QString("NULL") : rows.value(i).toString());
        lines << values.join(" | ");
    }
    return lines;
}

// Every row of every table, values with their types, and the stored copies
// beside the database.
QByteArray Digest(const QString& dataDir)
{
    // SHA-256 over each table's name, then each value's type name and text, then the stored
    // copies; rows are sorted by AllRows and files by name, so equal data gives equal bytes in
    // equal order.
    QCryptographicHash hash(QCryptographicHash::Sha256);
    for (const QString& table : TDatabaseEngine::ListTables(MainDatabaseName)) {
        hash.addData(table.toUtf8());
        QSqlQuery rows = AllRows(MainDatabaseName, table);
        while (rows.next()) {
            for (int i = 0; i < rows.record().count(); ++i) {
                const QVariant value = rows.value(i);
                // The type name is hashed too, so a number stored as text and the same number
                // stored as a number give different digests; a value without a type name is hashed
                // as "null".
                hash.addData(QByteArray(value.typeName() ? value.typeName() : "null"));
                // The 0x1f separator ends each value, so the values "ab","c" and "a","bc" do not
                // run together into the same bytes.
                hash.addData(value.toString().toUtf8() + '\x1f');
            }
        }
    }
    // Only files whose names start with B enter the hash, name followed by content; any other file
    // in the data directory does not change the digest.
    for (const QString& file : QDir(dataDir).entryList(QDir::Files, QDir::Name)) {
        if (file.startsWith('B')) {
            QFile stored(QDir(dataDir).filePath(file));
            stored.open(QIODevice::ReadOnly);
            hash.addData(file.toUtf8() + stored.readAll());
        }
    }
    return hash.result();
}

// The installation lives only for this call, so consecutive calls each generate into a new
// installation of their own.
QByteArray GeneratedDigest(std::uint64_t seed)
{
    TTestInstallation installation;
    TDemoFleet::Generate(MainDatabaseName, installation.DataDir(), Options(seed, SmallScale));
    return Digest(installation.DataDir());
}

// An empty database on the test server, dropped again at the end.
class TEmptyServerDatabase
{
public:
    // The name joins a fixed prefix to the 32 hex digits QUuid::Id128 gives, without braces or
    // dashes, so it works as an unquoted identifier and runs do not collide.
    TEmptyServerDatabase() : name_("vekora_demo_" + QUuid::createUuid().toString(QUuid::Id128))
    {
        Admin("CREATE DATABASE " + name_);
    }
    ~TEmptyServerDatabase()
    {
        // WITH (FORCE) drops the database even while connections to it are still open; an error is
        // swallowed because an exception leaving a destructor would end the program.
        try {
            Admin("DROP DATABASE IF EXISTS " + name_ + " WITH (FORCE)");
        } catch (const EDBEngineError&) {
            // Left to go with the throwaway server.
        }
        // The admin connection is closed every time, so the next instance connects again through
        // Admin.
        TDatabaseEngine::Disconnect(AdminConnection);
    }
    TEmptyServerDatabase(const TEmptyServerDatabase&) = delete;
    TEmptyServerDatabase& operator=(const TEmptyServerDatabase&) = delete;

    // Connection text for the new database as CreateOnServer takes it; the alias written by the
    // demo holds ServerPrefix followed by this text.
    QString Connection() const { return TTestInstallation::ServerConnection(name_); }

private:
    // A connection name of its own, so creating and dropping databases never touches the state of
    // MainDatabaseName.
    static inline const QString AdminConnection = "DemoFleetTestAdmin";

    static void Admin(const QString& sql)
    {
        // Connects on first use to the server named by VEKORA_TEST_POSTGRES, with ServerPrefix in
        // front as the engine takes server locations.
        if (!TDatabaseEngine::IsConnected(AdminConnection))
            TDatabaseEngine::ConnectServer(AdminConnection, TDatabaseEngine::ServerPrefix()
                                                                + qEnvironmentVariable("VEKORA_TEST_POSTGRES"));
        TDatabaseEngine::Run(AdminConnection, sql);
    }

    QString name_;
};

// A demo made in `directory` on the engine the tests run on: a new database
// of the test server, or the directory itself.
bool CreateDemo(const QString& directory, const TDemoOptions& options, QString& message,
                const std::unique_ptr<TEmptyServerDatabase>& server)
{
    // A null pointer means an SQLite run, and the demo is made in the directory alone.
    if (server)
        return TDemoInstallation::CreateOnServer(server->Connection(), directory, options, message);
    return TDemoInstallation::Create(directory, options, message);
}

// The depth of every node of a tree, walked from the root.
QMap<QString, int> Depths(TTree tree)
{
    QMap<QString, int> depths;
    // The walk starts at the root id, which itself never enters the map; every child found on a
    // pass gets that pass's number as its depth.
    QStringList level{TTreeTable::Of(tree).RootId};
    // The cap ends the walk after nine levels even if a tree held a cycle; a node reached twice
    // keeps the later depth and is still held once in the map.
    for (int depth = 1; !level.isEmpty() && depth < 10; ++depth) {
        QStringList next;
        for (const QString& id : level) {
            for (const QString& child : TTreeTable::Of(tree).ChildIds(id)) {
                depths.insert(child, depth);
                next << child;
            }
        }
        level = next;
    }
    return depths;
}

} // namespace

// Each private slot is one test; a slot ending in _data supplies the rows for the test of the same
// name, which then runs once per row.
class TestDemoFleet : public QObject
{
    Q_OBJECT

private slots:
    void cleanupTestCase();

    void sameSeedSameData();
    void serverRowsAreSqliteRows();
    void countsFollowTheScale_data();
    void countsFollowTheScale();

    void ownersBalancesAreTheirItems_data();
    void ownersBalancesAreTheirItems();
    void approvedRepairsHaveOneCostEntry();
    void costEntriesAreWhatTheRuleWrites();
    void costEntryCategorySurvivesARename();
    void idsHaveTheirShape_data();
    void idsHaveTheirShape();
    void referencedRowsExist_data();
    void referencedRowsExist();
    void categoryTreesAreFourLevelsDeep_data();
    void categoryTreesAreFourLevelsDeep();
    void statusesAndAmountsFollowTheRules();
    void textsFitTheirColumns();
    void picturesHaveStoredCopies();

    void installationAcceptsTheLogin();
    void installationRefuses_data();
    void installationRefuses();
    void serverDemoNeedsAnEmptyDatabase();

private:
    void EnsureFleet();

    // Null while no shared fleet exists; reset by every test that makes its own installation,
    // refilled by the next EnsureFleet.
    std::unique_ptr<TTestInstallation> installation_;
};

// One small fleet serves the checks of its rows; the tests that make their
// own installation drop it first (one installation is connected at a time).
void TestDemoFleet::EnsureFleet()
{
    // An existing fleet is reused as it stands, so checks that change rows, such as deleting and
    // rewriting cost entries or renaming a category, must leave them as they found them for the
    // tests after them.
    if (installation_)
        return;
    installation_ = std::make_unique<TTestInstallation>();
    // Seed 7 at SmallScale; every shared check reads this one fleet.
    TDemoFleet::Generate(MainDatabaseName, installation_->DataDir(), Options(7, SmallScale));
}

void TestDemoFleet::cleanupTestCase()
{
    // Drops whatever shared installation the last test left.
    installation_.reset();
}

void TestDemoFleet::sameSeedSameData()
{
    // The shared fleet goes first, since each digest makes its own installation and only one may
    // be connected.
    installation_.reset();
    const QByteArray first = GeneratedDigest(11);
    const QByteArray again = GeneratedDigest(11);
    const QByteArray other = GeneratedDigest(12);
    // Seed 11 twice must hash alike and seed 12 must differ, which shows the seed, not chance,
    // drives the data.
    QCOMPARE(again, first);
    QVERIFY(other != first);
}

// The generator writes through COPY on the server and one INSERT a row on
// SQLite: the rows must come out the same, value for value.
void TestDemoFleet::serverRowsAreSqliteRows()
{
    if (!TTestInstallation::OnServer())
        QSKIP("compares a server fleet with an SQLite one; runs on the server");
    installation_.reset();
    TTestInstallation server;
    // The server fleet is made first, through the main connection.
    TDemoFleet::Generate(MainDatabaseName, server.DataDir(), Options(9, SmallScale));

    const QTemporaryDir root;
    const QString sqlite = "DemoFleetSqlite";
    // The installer writes its settings to the file VEKORA_SETTINGS names, so for the install it
    // points inside the temporary root, and it is set back before the result is checked so a
    // failed install leaves it as it was.
    const QByteArray settings = qgetenv("VEKORA_SETTINGS");
    qputenv("VEKORA_SETTINGS", root.filePath("settings.ini").toLocal8Bit());
    QString message;
    const bool installed = TInstaller::Install(root.filePath("data"), message);
    qputenv("VEKORA_SETTINGS", settings);
    QVERIFY2(installed, qPrintable(message));
    // A second connection under its own name holds the SQLite data, so both fleets are open side
    // by side; seed 9 and the scale match the server's.
    TDatabaseEngine::Connect(sqlite, root.filePath("data"));
    TDemoFleet::Generate(sqlite, root.filePath("data"), Options(9, SmallScale));

    int tables = 0;
    // Only tables SQLite lists are compared; both row lists are sorted by every column, so line i
    // of one must equal line i of the other.
    for (const QString& table : TDatabaseEngine::ListTables(sqlite)) {
        const QStringList expected = RowTexts(sqlite, table);
        const QStringList found = RowTexts(MainDatabaseName, table);
        QVERIFY2(found.size() == expected.size(),
                 qPrintable(table + QString(": %1 rows, SQLite %2").arg(found.size()).arg(expected.size())));
        for (qsizetype i = 0; i < found.size(); ++i)
            QVERIFY2(found.at(i) == expected.at(i),
                     qPrintable(table + "\n  server: " + found.at(i) + "\n  SQLite: " + expected.at(i)));
        // Counting tables with rows keeps the test from passing when both sides are empty.
        tables += expected.isEmpty() ? 0 : 1;
    }
    TDatabaseEngine::Disconnect(sqlite);
    QVERIFY(tables > 20);
}

void TestDemoFleet::countsFollowTheScale_data()
{
    QTest::addColumn<double>("scale");
    QTest::newRow("1/1000") << 0.001;
    QTest::newRow("3/1000") << 0.003;
}

// The full fleet: 200,000 tasks, 100,000 repairs, 1,000,000 ledger rows,
// 300 employees, 500 vehicles (at least 10 of each in a small one).
void TestDemoFleet::countsFollowTheScale()
{
    QFETCH(double, scale);
    installation_.reset();
    TTestInstallation installation;
    TDemoFleet::Generate(MainDatabaseName, installation.DataDir(), Options(3, scale));
    // At 0.001 this expects 200 tasks, 100 repairs and 1,000 ledger rows; at 0.003, 600, 300 and
    // 3,000.
    QCOMPARE(Count("SELECT COUNT(*) FROM QX_CAR_WORK_TABLE"), qRound64(200000 * scale));
    QCOMPARE(Count("SELECT COUNT(*) FROM QX_CAR_REPAIR_TABLE"), qRound64(100000 * scale));
    QCOMPARE(Count("SELECT COUNT(*) FROM QX_INTO_OUT_MONEY_TABLE"), qRound64(1000000 * scale));
    // Employees and vehicles have a floor of 10: at 0.003, 300 * scale rounds to 1 and 500 * scale
    // to 2, so both data rows expect 10.
    QCOMPARE(Count("SELECT COUNT(*) FROM QX_EMPLOYEE_TABLE"), std::max<qint64>(10, qRound64(300 * scale)));
    QCOMPARE(Count("SELECT COUNT(*) FROM QX_CAR_TABLE"), std::max<qint64>(10, qRound64(500 * scale)));
    // Some ledger rows must be typed entries with the M prefix, not only those of tasks and
    // repairs.
    QVERIFY(Count("SELECT COUNT(*) FROM QX_INTO_OUT_MONEY_TABLE WHERE MONEY_RECORD_ID LIKE 'M%'") > 0);
}

void TestDemoFleet::ownersBalancesAreTheirItems_data()
{
    QTest::addColumn<bool>("repair");
    QTest::newRow("work tasks") << false;
    QTest::newRow("repairs") << true;
}

// Paid and owed as TMoneyItemOwner reads them from the items, for every
// owner; some owners are paid in part, some not at all.
void TestDemoFleet::ownersBalancesAreTheirItems()
{
    QFETCH(bool, repair);
    EnsureFleet();
    // Both kinds of owner are checked alike through the table and columns TMoneyItemOwner names.
    const TMoneyItemOwner& owner = repair ? TMoneyItemOwner::Repair() : TMoneyItemOwner::WorkTask();
    QSqlQuery rows = TDatabaseEngine::Run(MainDatabaseName, "SELECT " + owner.KeyColumn + "," + owner.MoneyColumn
                                                                + "," + owner.PaidColumn + "," + owner.OweColumn
                                                                + " FROM " + owner.Table,
                                          {}, false);
    int owners = 0;
    int partlyPaid = 0;
    int unpaid = 0;
    while (rows.next()) {
        const QString id = rows.value(0).toString();
        const QString paid = owner.Paid(MainDatabaseName, id);
        // The stored paid column must equal what Paid reads from the items, and the stored owed
        // column must equal Owe of the stored total and that paid text.
        QCOMPARE(Money(rows.value(2)), paid);
        QCOMPARE(Money(rows.value(3)), TMoneyItemOwner::Owe(rows.value(1).toString(), paid));
        ++owners;
        // A bool adds as 0 or 1: partlyPaid counts owners still owed something with at least one
        // item, unpaid those with no item at all.
        partlyPaid += rows.value(3).toDouble() > 0 && owner.ItemCount(MainDatabaseName, id) > 0;
        unpaid += owner.ItemCount(MainDatabaseName, id) == 0;
    }
    // Over 100 owners make the counts meaningful, and both kinds of owner must occur.
    QVERIFY(owners > 100);
    QVERIFY(partlyPaid > 0);
    QVERIFY(unpaid > 0);
}

void TestDemoFleet::approvedRepairsHaveOneCostEntry()
{
    EnsureFleet();
    // An approved repair has exactly one ledger row whose record id and CAR_WORK_ID both equal the
    // repair's id.
    QCOMPARE(Count("SELECT COUNT(*) FROM QX_CAR_REPAIR_TABLE R WHERE R.STATUS = '已审核' AND (SELECT COUNT(*) "
                   "FROM QX_INTO_OUT_MONEY_TABLE M WHERE M.MONEY_RECORD_ID = R.CAR_REPAIR_ID "
                   "AND M.CAR_WORK_ID = R.CAR_REPAIR_ID) <> 1"),
             0);
    // An unapproved repair has no ledger row under its id.
    QCOMPARE(Count("SELECT COUNT(*) FROM QX_CAR_REPAIR_TABLE R WHERE R.STATUS = '未审核' AND EXISTS (SELECT 1 "
                   "FROM QX_INTO_OUT_MONEY_TABLE M WHERE M.MONEY_RECORD_ID = R.CAR_REPAIR_ID)"),
             0);
    // Each cost entry carries as outgoing amount what its repair still owes, never below zero.
    QSqlQuery rows = TDatabaseEngine::Run(
        MainDatabaseName, "SELECT R.CAR_REPAIR_ID,R.CAR_REPAIR_MONEY,M.MONEY_OUT_NUMBER FROM QX_CAR_REPAIR_TABLE R,"
                          "QX_INTO_OUT_MONEY_TABLE M WHERE M.MONEY_RECORD_ID = R.CAR_REPAIR_ID",
        {}, false);
    int entries = 0;
    while (rows.next()) {
        const QString paid = TMoneyItemOwner::Repair().Paid(MainDatabaseName, rows.value(0).toString());
        const double owed = MoneyToNumber(TMoneyItemOwner::Owe(rows.value(1).toString(), paid));
        // An Owe of -20 expects 0.00 here; a positive owed amount is expected as it stands.
        QCOMPARE(Money(rows.value(2)), Money(owed > 0 ? owed : 0.0));
        ++entries;
    }
    QVERIFY(entries > 50);
}

// A sample of entries, among them one paid in full (amount 0) and one not
// paid at all, is deleted and written again by TRepairCostEntry::Write: the
// rows must not change.
void TestDemoFleet::costEntriesAreWhatTheRuleWrites()
{
    EnsureFleet();
    // Approved repairs owed nothing, paid nothing, or with ids ending in 7; the order fixes which
    // rows each run takes.
    const QStringList sample =
        ColumnValues(*OpenQuery(MainDatabaseName,
                                "SELECT CAR_REPAIR_ID FROM QX_CAR_REPAIR_TABLE WHERE STATUS = '已审核' AND "
                                "(CAR_REPAIR_OWE_MONEY = 0 OR CAR_REPAIR_PAY_MONEY = 0 OR CAR_REPAIR_ID LIKE '%7') "
                                "ORDER BY CAR_REPAIR_ID"),
                     "CAR_REPAIR_ID");
    QVERIFY(sample.size() > 5);
    const QString read = "SELECT * FROM QX_INTO_OUT_MONEY_TABLE WHERE MONEY_RECORD_ID = :ID";
    for (const QString& id : sample) {
        QSqlQuery before = TDatabaseEngine::Run(MainDatabaseName, read, {{"ID", id}});
        QVERIFY(before.next());
        ExecSql(MainDatabaseName, "DELETE FROM QX_INTO_OUT_MONEY_TABLE WHERE MONEY_RECORD_ID = :ID", {{"ID", id}});
        // Write must report success for every id in the sample.
        QVERIFY(TRepairCostEntry::Write(MainDatabaseName, id));
        QSqlQuery after = TDatabaseEngine::Run(MainDatabaseName, read, {{"ID", id}});
        QVERIFY(after.next());
        // Columns are looked up by name in the rewritten row, and nullness is compared apart from
        // text so that NULL and an empty text are told apart.
        for (int i = 0; i < before.record().count(); ++i) {
            const QString column = before.record().fieldName(i);
            QVERIFY2(after.value(column).isNull() == before.value(i).isNull()
                         && after.value(column).toString() == before.value(i).toString(),
                     qPrintable(id + " " + column + ": " + after.value(column).toString() + " / "
                                + before.value(i).toString()));
        }
    }
}

// An operator renames the category of the cost entries: an approval still
// books its entry there, not under a new category.
void TestDemoFleet::costEntryCategorySurvivesARename()
{
    EnsureFleet();
    // The smallest id among entries whose record id equals their CAR_WORK_ID, the shape a repair's
    // cost entry has.
    const QString id = Text("SELECT MIN(MONEY_RECORD_ID) FROM QX_INTO_OUT_MONEY_TABLE WHERE MONEY_RECORD_ID = CAR_WORK_ID");
    QVERIFY(!id.isEmpty());
    const QString rename = "UPDATE QX_MONEY_INTO_OUT_TYPE_TABLE SET MONEY_TYPE_NAME = :NAME WHERE MONEY_TYPE_ID = :ID";
    // The category with the fixed id MadeCategoryId gets another name, so a lookup by name alone
    // would no longer find it.
    QVERIFY(ExecSql(MainDatabaseName, rename, {{"NAME", "修理费用"}, {"ID", TRepairCostEntry::MadeCategoryId}}));
    // Counted after the rename, so a category that Write added would raise the count.
    const qint64 categories = Count("SELECT COUNT(*) FROM QX_MONEY_INTO_OUT_TYPE_TABLE");
    ExecSql(MainDatabaseName, "DELETE FROM QX_INTO_OUT_MONEY_TABLE WHERE MONEY_RECORD_ID = :ID", {{"ID", id}});
    const bool written = TRepairCostEntry::Write(MainDatabaseName, id);
    const QString category =
        Text("SELECT MONEY_TYPE_ID FROM QX_INTO_OUT_MONEY_TABLE WHERE MONEY_RECORD_ID = :ID", {{"ID", id}});
    // The name CategoryName is put back before any check, so a failing check does not leave the
    // shared fleet renamed for the tests after it.
    ExecSql(MainDatabaseName, rename, {{"NAME", TRepairCostEntry::CategoryName}, {"ID", TRepairCostEntry::MadeCategoryId}});
    QVERIFY(written);
    QCOMPARE(category, TRepairCostEntry::MadeCategoryId);
    QCOMPARE(Count("SELECT COUNT(*) FROM QX_MONEY_INTO_OUT_TYPE_TABLE"), categories);
}

void TestDemoFleet::idsHaveTheirShape_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<bool>("moment");
    // moment marks ids whose last 12 digits encode a moment; the other columns hold numbers or
    // fixed codes and only their shape is checked.
    QTest::newRow("work task") << "QX_CAR_WORK_TABLE" << "CAR_WORK_ID" << "C\\d{12}" << true;
    QTest::newRow("task number") << "QX_CAR_WORK_TABLE" << "WORK_ID" << "20\\d{8}" << false;
    QTest::newRow("repair") << "QX_CAR_REPAIR_TABLE" << "CAR_REPAIR_ID" << "B\\d{12}" << true;
    QTest::newRow("repair number") << "QX_CAR_REPAIR_TABLE" << "REPAIR_ID" << "20\\d{8}" << false;
    QTest::newRow("ledger") << "QX_INTO_OUT_MONEY_TABLE" << "MONEY_RECORD_ID" << "[MCB]\\d{12}" << true;
    QTest::newRow("vehicle") << "QX_CAR_TABLE" << "CAR_RECORD_ID" << "A\\d{12}" << true;
    QTest::newRow("vehicle number") << "QX_CAR_TABLE" << "CAR_ORDER_ID" << "\\d{5}" << false;
    QTest::newRow("plate") << "QX_CAR_TABLE" << "CAR_ID" << "[京津冀][A-Z][0-9A-Z]{5}" << false;
    QTest::newRow("vehicle category") << "QX_CAR_TYPE_TABLE" << "CAR_TYPE_ID" << "\\d{12}" << true;
    QTest::newRow("repair category") << "QX_REPAIR_TYPE_TABLE" << "REPAIR_TYPE_ID" << "\\d{12}" << true;
    QTest::newRow("work category") << "QX_WORK_TYPE_TABLE" << "WORK_TYPE_ID" << "A\\d{12}" << true;
    QTest::newRow("money category") << "QX_MONEY_INTO_OUT_TYPE_TABLE" << "MONEY_TYPE_ID" << "A\\d{12}" << true;
    QTest::newRow("department") << "SYS_COMPANY_TABLE" << "COMPANY_ID" << "G001|B\\d{12}" << false;
    QTest::newRow("employee") << "QX_EMPLOYEE_TABLE" << "EMPLOYEE_ID" << "\\d{10}" << false;
    QTest::newRow("reminder") << "QX_CAR_AWAKE_TABLE" << "AWAKE_ID" << "20\\d{8}" << false;
    QTest::newRow("picture") << "QX_CAR_PICTURE_TABLE" << "CAR_PICTURE_ID" << "B2026\\d{8}" << false;
}

// Unique, of the right shape, and for ids of a moment a real moment no later
// than the working date.
void TestDemoFleet::idsHaveTheirShape()
{
    EnsureFleet();
    QFETCH(QString, table);
    QFETCH(QString, column);
    QFETCH(QString, pattern);
    QFETCH(bool, moment);
    // anchoredPattern makes the whole id match, not just a part of it.
    const QRegularExpression shape(QRegularExpression::anchoredPattern(pattern));
    QSet<QString> seen;
    QSqlQuery rows = TDatabaseEngine::Run(MainDatabaseName, "SELECT " + column + " FROM " + table);
    while (rows.next()) {
        const QString id = rows.value(0).toString();
        QVERIFY2(shape.match(id).hasMatch(), qPrintable(id));
        QVERIFY2(!seen.contains(id), qPrintable(id));
        seen.insert(id);
        // The cost entries' category has the fixed id the program gives it.
        if (moment && id != TRepairCostEntry::MadeCategoryId) {
            // The 12 digits with 20 in front are read as yyyyMMddHHmmss; an impossible month, day
            // or hour leaves the QDateTime invalid.
            const QDateTime when = QDateTime::fromString("20" + id.right(12), "yyyyMMddHHmmss");
            QVERIFY2(when.isValid() && when.date() <= LastDay, qPrintable(id));
        }
    }
    // An empty column would pass the loop, so at least one id is required.
    QVERIFY(!seen.isEmpty());
}

void TestDemoFleet::referencedRowsExist_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QString>("parentColumn");
    QTest::addColumn<QString>("where");
    // where narrows the child rows checked; the default 1 = 1 keeps them all.
    const auto row = [](const char* name, const QString& table, const QString& column, const QString& parent,
                        const QString& parentColumn, const QString& where = "1 = 1") {
        QTest::newRow(name) << table << column << parent << parentColumn << where;
    };
    row("task category", "QX_CAR_WORK_TABLE", "WORK_TYPE_ID", "QX_WORK_TYPE_TABLE", "WORK_TYPE_ID");
    row("task vehicle", "QX_CAR_WORK_TABLE", "CAR_RECORD_ID", "QX_CAR_TABLE", "CAR_RECORD_ID");
    row("task department", "QX_CAR_WORK_TABLE", "COMPANY_ID", "SYS_COMPANY_TABLE", "COMPANY_ID");
    row("task place", "QX_CAR_WORK_TABLE", "WORK_PLACE", "QX_WORK_PLACE_TABLE", "WORK_PLACE");
    row("task client", "QX_CAR_WORK_TABLE", "WORK_COMPANY", "QX_WORK_COMPANY_TABLE", "WORK_COMPANY");
    row("repair category", "QX_CAR_REPAIR_TABLE", "REPAIR_TYPE_ID", "QX_REPAIR_TYPE_TABLE", "REPAIR_TYPE_ID");
    row("repair vehicle", "QX_CAR_REPAIR_TABLE", "CAR_RECORD_ID", "QX_CAR_TABLE", "CAR_RECORD_ID");
    row("repair department", "QX_CAR_REPAIR_TABLE", "COMPANY_ID", "SYS_COMPANY_TABLE", "COMPANY_ID");
    row("repair handler", "QX_CAR_REPAIR_TABLE", "EMPLOYEE_NAME", "QX_EMPLOYEE_TABLE", "EMPLOYEE_NAME");
    row("repair part", "QX_CAR_REPAIR_TABLE", "CAR_REPAIR_PART", "QX_CAR_REPAIR_PART_TABLE", "CAR_REPAIR_PART");
    row("ledger category", "QX_INTO_OUT_MONEY_TABLE", "MONEY_TYPE_ID", "QX_MONEY_INTO_OUT_TYPE_TABLE",
        "MONEY_TYPE_ID");
    row("ledger department", "QX_INTO_OUT_MONEY_TABLE", "COMPANY_ID", "SYS_COMPANY_TABLE", "COMPANY_ID");
    row("ledger vehicle", "QX_INTO_OUT_MONEY_TABLE", "CAR_RECORD_ID", "QX_CAR_TABLE", "CAR_RECORD_ID");
    row("ledger name", "QX_INTO_OUT_MONEY_TABLE", "MONEY_NAME", "QX_MONEY_NAME_TABLE", "MONEY_NAME");
    // Receipts, ids starting with C, point at tasks through CAR_WORK_ID, and payments, ids
    // starting with B, at repairs through the same column.
    row("receipt's task", "QX_INTO_OUT_MONEY_TABLE", "CAR_WORK_ID", "QX_CAR_WORK_TABLE", "CAR_WORK_ID",
        "MONEY_RECORD_ID LIKE 'C%'");
    row("payment's repair", "QX_INTO_OUT_MONEY_TABLE", "CAR_WORK_ID", "QX_CAR_REPAIR_TABLE", "CAR_REPAIR_ID",
        "MONEY_RECORD_ID LIKE 'B%'");
    row("vehicle category", "QX_CAR_TABLE", "CAR_TYPE_ID", "QX_CAR_TYPE_TABLE", "CAR_TYPE_ID");
    row("vehicle department", "QX_CAR_TABLE", "COMPANY_ID", "SYS_COMPANY_TABLE", "COMPANY_ID");
    row("vehicle driver", "QX_CAR_TABLE", "CAR_DRIVER_EMPLOYEE", "QX_EMPLOYEE_TABLE", "EMPLOYEE_NAME");
    row("vehicle state", "QX_CAR_TABLE", "CAR_STATUS", "QX_CAR_STATUS_TABLE", "CAR_STATUS");
    row("employee department", "QX_EMPLOYEE_TABLE", "COMPANY_ID", "SYS_COMPANY_TABLE", "COMPANY_ID");
    // G001 is left out, so its PRIOR_ID is not looked up among the departments.
    row("department parent", "SYS_COMPANY_TABLE", "PRIOR_ID", "SYS_COMPANY_TABLE", "COMPANY_ID",
        "COMPANY_ID <> 'G001'");
    row("picture vehicle", "QX_CAR_PICTURE_TABLE", "CAR_RECORD_ID", "QX_CAR_TABLE", "CAR_RECORD_ID");
    row("reminder vehicle", "QX_CAR_AWAKE_TABLE", "CAR_RECORD_ID", "QX_CAR_TABLE", "CAR_RECORD_ID",
        "CAR_RECORD_ID <> 'CAR_RECORD_ID'");
    row("reminder employee", "QX_CAR_AWAKE_TABLE", "AWAKE_EMPLOYEE_NAME", "QX_EMPLOYEE_TABLE", "EMPLOYEE_NAME");
    row("money name category", "QX_MONEY_NAME_TABLE", "MONEY_TYPE_ID", "QX_MONEY_INTO_OUT_TYPE_TABLE",
        "MONEY_TYPE_ID");
}

void TestDemoFleet::referencedRowsExist()
{
    EnsureFleet();
    QFETCH(QString, table);
    QFETCH(QString, column);
    QFETCH(QString, parent);
    QFETCH(QString, parentColumn);
    QFETCH(QString, where);
    // Rows whose reference is NULL are not checked; the first count makes sure at least one
    // reference is.
    const QString rows = "FROM " + table + " C WHERE (" + where + ") AND C." + column + " IS NOT NULL";
    QVERIFY(Count("SELECT COUNT(*) " + rows) > 0);
    // Counts references with no matching parent row; a single one fails the row.
    QCOMPARE(Count("SELECT COUNT(*) " + rows + " AND NOT EXISTS (SELECT 1 FROM " + parent + " P WHERE P."
                   + parentColumn + " = C." + column + ")"),
             0);
}

void TestDemoFleet::categoryTreesAreFourLevelsDeep_data()
{
    QTest::addColumn<int>("tree");
    QTest::newRow("vehicle categories") << static_cast<int>(TTree::CarTypes);
    QTest::newRow("work categories") << static_cast<int>(TTree::WorkTypes);
    QTest::newRow("repair categories") << static_cast<int>(TTree::RepairTypes);
    QTest::newRow("money categories") << static_cast<int>(TTree::MoneyTypes);
}

// Every row hangs from the root within four levels, the deepest level is the
// fourth, and siblings are numbered 1, 2, 3 ...
void TestDemoFleet::categoryTreesAreFourLevelsDeep()
{
    EnsureFleet();
    QFETCH(int, tree);
    const TTreeTable& table = TTreeTable::Of(static_cast<TTree>(tree));
    const QMap<QString, int> depths = Depths(static_cast<TTree>(tree));
    // The map leaves the root out, so its size equalling the row count means every row hangs below
    // the root within the walk's nine levels.
    QCOMPARE(depths.size(), Count("SELECT COUNT(*) FROM " + table.Table));
    QCOMPARE(*std::max_element(depths.begin(), depths.end()), 4);
    // A row whose ORDER_ID differs from the number of siblings numbered up to it breaks the 1, 2,
    // 3 numbering: siblings 1, 2, 4 give the last a count of 3, and siblings 1, 2, 2 give each 2 a
    // count of 3.
    QCOMPARE(Count("SELECT COUNT(*) FROM " + table.Table + " A WHERE A.ORDER_ID <> (SELECT COUNT(*) FROM "
                   + table.Table + " B WHERE B.PRIOR_ID = A.PRIOR_ID AND B.ORDER_ID <= A.ORDER_ID)"),
             0);
}

void TestDemoFleet::statusesAndAmountsFollowTheRules()
{
    EnsureFleet();
    // Each table's distinct statuses must be exactly the two listed, so both must occur and
    // nothing else.
    const QList<QPair<QString, QStringList>> statuses{{"QX_CAR_WORK_TABLE", {"未完工", "已完工"}},
                                                      {"QX_CAR_REPAIR_TABLE", {"未审核", "已审核"}},
                                                      {"QX_INTO_OUT_MONEY_TABLE", {"未审核", "已审核"}},
                                                      {"QX_CAR_AWAKE_TABLE", {"有效提醒", "作废提醒"}}};
    for (const auto& [table, values] : statuses) {
        QStringList found = ColumnValues(
            *OpenQuery(MainDatabaseName, "SELECT DISTINCT STATUS FROM " + table + " ORDER BY STATUS"), "STATUS");
        // Both lists are sorted in Qt, since the two engines may order these texts differently in
        // SQL.
        QStringList expected = values;
        expected.sort();
        found.sort();
        QCOMPARE(found, expected);
    }
    // The amount sits in the column of the entry's direction only.
    QCOMPARE(Count("SELECT COUNT(*) FROM QX_INTO_OUT_MONEY_TABLE WHERE NOT (MONEY_TYPE = '支出' AND "
                   "MONEY_INTO_NUMBER IS NULL AND MONEY_OUT_NUMBER >= 0 OR MONEY_TYPE = '收入' AND "
                   "MONEY_OUT_NUMBER IS NULL AND MONEY_INTO_NUMBER > 0)"),
             0);
    // Approved rows carry who approved them; open ones can still be edited.
    QCOMPARE(Count("SELECT COUNT(*) FROM QX_INTO_OUT_MONEY_TABLE WHERE (STATUS = '已审核') <> "
                   "(VERIFY_NAME IS NOT NULL)"),
             0);
    // CAST AS NUMERIC lets the two-argument ROUND run on the server as on SQLite; an end date may
    // not precede the start or pass LastDay, bound as ISO text.
    QCOMPARE(Count("SELECT COUNT(*) FROM QX_CAR_WORK_TABLE WHERE WORK_END_DATE < WORK_START_DATE OR "
                   "WORK_MONEY <> ROUND(CAST(WORK_PRICE * WORK_NUMBER AS NUMERIC), 2) OR WORK_END_DATE > :LAST",
                   {{"LAST", LastDay.toString(Qt::ISODate)}}),
             0);
    // Typed entries belong to no task or repair.
    QCOMPARE(Count("SELECT COUNT(*) FROM QX_INTO_OUT_MONEY_TABLE WHERE MONEY_RECORD_ID LIKE 'M%' AND "
                   "CAR_WORK_ID IS NOT NULL"),
             0);
    // Hardware plus service money, rounded to two places, must equal the repair's total.
    QCOMPARE(Count("SELECT COUNT(*) FROM QX_CAR_REPAIR_TABLE WHERE "
                   "ROUND(CAST(CAR_HARDWARE_MONEY + CAR_SERVER_MONEY AS NUMERIC), 2) <> CAR_REPAIR_MONEY"),
             0);
}

void TestDemoFleet::textsFitTheirColumns()
{
    EnsureFleet();
    int checked = 0;
    for (const QString& table : TDatabaseEngine::ListTables(MainDatabaseName)) {
        for (const QString& column : TDatabaseEngine::ColumnNames(MainDatabaseName, table)) {
            // Columns for which ColumnWidth gives no positive width are not checked.
            const int width = TDatabaseEngine::ColumnWidth(MainDatabaseName, table, column);
            if (width <= 0)
                continue;
            QSqlQuery values = TDatabaseEngine::Run(MainDatabaseName,
                                                    "SELECT DISTINCT " + column + " FROM " + table);
            while (values.next()) {
                const QString value = values.value(0).toString();
                // The width is measured by GbkLength of the text, not by its count of characters.
                QVERIFY2(GbkLength(value) <= width, qPrintable(table + "." + column + ": " + value));
                ++checked;
            }
        }
    }
    // Over 1,000 distinct values make sure the loop really reached the text columns.
    QVERIFY(checked > 1000);
}

void TestDemoFleet::picturesHaveStoredCopies()
{
    EnsureFleet();
    const QStringList ids = ColumnValues(
        *OpenQuery(MainDatabaseName, "SELECT CAR_PICTURE_ID FROM QX_CAR_PICTURE_TABLE"), "CAR_PICTURE_ID");
    QVERIFY(!ids.isEmpty());
    // A file in the data directory on SQLite, a row of the stored files on a
    // server; the program looks in the data directory it was started on.
    DataDir = installation_->DataDir();
    // Each picture's content must decode as an image; a missing or broken copy gives a null
    // QImage.
    for (const QString& id : ids)
        QVERIFY2(!QImage::fromData(TStoredFile(id).Content()).isNull(), qPrintable(id));
}

// The operator named in the message logs in with every right; the alias sits
// in the installation's own settings file.
void TestDemoFleet::installationAcceptsTheLogin()
{
    installation_.reset();
    const QTemporaryDir root;
    const QString directory = root.filePath("demo");
    // On a server run a throwaway database holds the demo; on SQLite the pointer stays null and
    // the directory is used.
    const std::unique_ptr<TEmptyServerDatabase> server(
        TTestInstallation::OnServer() ? new TEmptyServerDatabase : nullptr);
    const QByteArray settings = qgetenv("VEKORA_SETTINGS");
    // The demo's own settings file is named, so AliasPath reads the alias the demo writes;
    // location is read before the variable is set back.
    qputenv("VEKORA_SETTINGS", TDemoInstallation::SettingsFile(directory).toLocal8Bit());
    QString message;
    // Scale 0.0005 gives 100 tasks, 50 repairs and 500 ledger rows.
    const bool made = CreateDemo(directory, Options(5, 0.0005), message, server);
    const QString location = AliasPath(MainAliasName);
    qputenv("VEKORA_SETTINGS", settings);
    QVERIFY2(made, qPrintable(message));
    QVERIFY(message.contains(TDemoInstallation::AdministratorId));
    QVERIFY(message.contains(TDemoInstallation::Password));
    QVERIFY(QFile::exists(TDemoInstallation::SettingsFile(directory)));
    // On a server the alias holds ServerPrefix followed by the connection; on SQLite, the
    // directory itself.
    QCOMPARE(location, server ? TDatabaseEngine::ServerPrefix() + server->Connection() : directory);

    // The checks below run on the demo itself through the main connection, which is closed again
    // at the end.
    TDatabaseEngine::Connect(MainDatabaseName, location);
    const std::optional<TLoginUser> user =
        TUserAccounts::CheckLogin(TDemoInstallation::AdministratorId, TDemoInstallation::Password);
    QVERIFY(user.has_value());
    QVERIFY(user->IsSysUser);
    // A wrong password for the same administrator must give no user.
    QVERIFY(!TUserAccounts::CheckLogin(TDemoInstallation::AdministratorId, "wrong").has_value());
    const TRightsRecord rights = TRights::Read(MainDatabaseName, "车辆管理", "车辆维修资料管理", user->Id);
    // The administrator holds browse, add and verify on the repair module.
    QVERIFY(rights.Browse && rights.Add && rights.Verify);
    QVERIFY(Count("SELECT COUNT(*) FROM QX_CAR_WORK_TABLE") > 0);
    QCOMPARE(Text("SELECT AUTO_ID FROM SYS_ID_TABLE WHERE NAME_ID = '任务编号'"), QString("是"));
    TDatabaseEngine::Disconnect(MainDatabaseName);
}

void TestDemoFleet::installationRefuses_data()
{
    QTest::addColumn<bool>("usedDirectory");
    QTest::addColumn<bool>("ownSettings");
    QTest::addColumn<QString>("reason");
    // A directory with a file in it is refused even while the demo's own settings file is named.
    QTest::newRow("directory not empty") << true << true << "不是空目录";
    // An empty directory is refused while VEKORA_SETTINGS names some other file; the message names
    // the variable.
    QTest::newRow("the user's own settings") << false << false << "VEKORA_SETTINGS";
}

// Nothing is made: no database, no settings file, no alias.
void TestDemoFleet::installationRefuses()
{
    QFETCH(bool, usedDirectory);
    QFETCH(bool, ownSettings);
    QFETCH(QString, reason);
    installation_.reset();
    const QTemporaryDir root;
    const QString directory = root.filePath("demo");
    QVERIFY(QDir().mkpath(directory));
    if (usedDirectory) {
        // Opening for writing creates the empty file, which is closed when other leaves scope.
        QFile other(QDir(directory).filePath("notes.txt"));
        QVERIFY(other.open(QIODevice::WriteOnly));
    }
    const QString settings = ownSettings ? TDemoInstallation::SettingsFile(directory) : root.filePath("user.ini");
    const QByteArray previous = qgetenv("VEKORA_SETTINGS");
    qputenv("VEKORA_SETTINGS", settings.toLocal8Bit());
    // The server database exists only for this test and is dropped when server is destroyed.
    const std::unique_ptr<TEmptyServerDatabase> server(
        TTestInstallation::OnServer() ? new TEmptyServerDatabase : nullptr);
    QString message;
    const bool made = CreateDemo(directory, Options(5, 0.0005), message, server);
    qputenv("VEKORA_SETTINGS", previous);
    QVERIFY(!made);
    QVERIFY2(message.contains(reason), qPrintable(message));
    // The directory must hold only what the test put there.
    QCOMPARE(QDir(directory).entryList(QDir::Files), usedDirectory ? QStringList{"notes.txt"} : QStringList{});
    // The settings file named for the run must not have been created.
    QVERIFY(!QFile::exists(settings));
}

// A database that holds tables already is left as it is, and the directory
// is not made.
void TestDemoFleet::serverDemoNeedsAnEmptyDatabase()
{
    if (!TTestInstallation::OnServer())
        QSKIP("a server's database; runs on the server");
    installation_.reset();
    TTestInstallation used;
    // Read as text so the comparison at the end is exact.
    const QString rowsBefore = Text("SELECT COUNT(*) FROM SYS_PROGRAM_TABLE");
    const QTemporaryDir root;
    const QString directory = root.filePath("demo");
    const QByteArray previous = qgetenv("VEKORA_SETTINGS");
    qputenv("VEKORA_SETTINGS", TDemoInstallation::SettingsFile(directory).toLocal8Bit());
    QString message;
    // The used installation's own database, its location with ServerPrefix cut off, is offered as
    // the target.
    const QString connection = used.Location().mid(TDatabaseEngine::ServerPrefix().size());
    const bool made = TDemoInstallation::CreateOnServer(connection, directory, Options(5, 0.0005), message);
    qputenv("VEKORA_SETTINGS", previous);
    QVERIFY(!made);
    QVERIFY2(message.contains("已经有数据表"), qPrintable(message));
    // The demo directory must not have been made.
    QVERIFY(!QFileInfo::exists(directory));
    // The work table of the used installation still holds no rows, and SYS_PROGRAM_TABLE the same
    // count as before.
    QCOMPARE(Text("SELECT COUNT(*) FROM QX_CAR_WORK_TABLE"), QString("0"));
    QCOMPARE(Text("SELECT COUNT(*) FROM SYS_PROGRAM_TABLE"), rowsBefore);
}

QTEST_GUILESS_MAIN(TestDemoFleet)
#include "tst_demofleet.moc"
