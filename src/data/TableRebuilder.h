#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class TThreadConnection;
struct sqlite3;

// What the repair found and did for one table.
struct TTableRepair
{
    enum TOutcome {
        Sound,          // the check found nothing; the rows were carried over
        Repaired,       // damaged; every row that could be read was carried over
        StructureError, // its definition cannot be read or made again
        RebuildFailed   // its rows or indexes could not be written again
    };

    QString Table;
    TOutcome Outcome = Sound;
    // What the check found, or why the table could not be rebuilt.
    QStringList Problems;
    qint64 RowsKept = 0;
    // Rows the table's indexes name that could not be read (or written
    // again); the count cannot include rows no intact index names.
    qint64 RowsLost = 0;
};

// The outcome of a whole repair.
struct TRepairReport
{
    // Set when the repair could not start: the file cannot be opened or its
    // list of tables cannot be read. Nothing was changed then.
    QString Failure;
    QList<TTableRepair> Tables;
    // True when the rebuilt tables took the place of the damaged database.
    bool Replaced = false;
    // Stopped on request before the end; nothing was changed.
    bool Cancelled = false;

    bool HasDamage() const;
    bool HasFailures() const;
};

// Checks every table of an SQLite database file and rebuilds the damaged
// ones. Widget-free and made on the thread that uses it (a worker thread),
// with a connection of its own.
//
// Each table is checked (integrity check of the table and its indexes, and
// every row read). Every table is then written into a fresh work file beside
// the database: a sound one as it is, a damaged one row by row, in rowid
// ranges, so a damaged page loses only its own rows; the rows its indexes
// name are then looked up one by one. The indexes are made afresh after the
// rows. When a table was damaged and every table could be written, the work
// file's content replaces the database's in one step (SQLite's backup), so
// the other connections of the program stay usable. Otherwise the database
// is left exactly as it was.
class TTableRebuilder
{
public:
    // Opens `databaseFile`; throws EDBEngineError when it cannot be opened.
    explicit TTableRebuilder(const QString& databaseFile);
    ~TTableRebuilder();
    TTableRebuilder(const TTableRebuilder&) = delete;
    TTableRebuilder& operator=(const TTableRebuilder&) = delete;

    // The tables of the database, sorted by name, and the work file made
    // ready. Throws EDatabaseError when the list of tables cannot be read.
    QStringList ReadTables();
    TTableRepair Rebuild(const QString& table);
    // Puts the rebuilt tables in place when `tables` hold damage and no
    // failure; true when it did. Throws EDBEngineError when that fails (the
    // database then is as it was).
    bool Finish(const QList<TTableRepair>& tables);

    // The whole repair of `databaseFile`: `progress` hears the index of each
    // table as it is done and the number of tables; `cancelled` is asked
    // after each table, and a stop leaves the database as it was.
    static TRepairReport Run(const QString& databaseFile,
                             const std::function<void(int index, int count)>& progress = {},
                             const std::function<bool()>& cancelled = {});

private:
    struct TSchemaEntry
    {
        QString Type;
        QString Name;
        QString Table;
        QString Sql;
    };

    void ReadSchema();
    void PrepareWorkFile();
    const TSchemaEntry* TableEntry(const QString& table) const;
    QList<const TSchemaEntry*> IndexEntries(const QString& table) const;
    QStringList IndexNames(const QString& table) const;
    QString Exec(const QString& sql) const;
    void CopyWhole(const QString& table, TTableRepair& repair) const;
    void Salvage(const QString& table, TTableRepair& repair) const;
    void MakeIndexes(const QString& table, TTableRepair& repair) const;
    void MakeOtherObjects() const;
    void ReplaceDatabase();
    void DropWorkFile();

    std::unique_ptr<TThreadConnection> connection_;
    sqlite3* handle_ = nullptr;
    QString databaseFile_;
    QString workFile_;
    bool attached_ = false;
    QList<TSchemaEntry> schema_;
};
