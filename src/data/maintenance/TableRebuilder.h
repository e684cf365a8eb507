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
        Sound,          // the check found nothing; the table stays as it is
        Repaired,       // damaged; rebuilt with every row that could be read, in place now
        StructureError, // damaged; its definition cannot be read or made again: left as it was
        RebuildFailed   // damaged; its rows or indexes could not be written again: left as it was
    };

    QString Table;
    TOutcome Outcome = Sound;
    // What the check found, or why the table could not be rebuilt.
    QStringList Problems;
    // The table's rows (a sound table), or those carried over (a repaired one).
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
    // True when rebuilt tables took the place of damaged ones.
    bool Replaced = false;
    // Stopped on request before the last table; nothing was changed.
    bool Cancelled = false;

    bool HasDamage() const;
    bool HasFailures() const;
};

// Checks every table of an SQLite database file and rebuilds the damaged
// ones, table by table: each table that can be rebuilt is, and one that
// cannot stays as it was without holding up the others. Widget-free and made
// on the thread that uses it (a worker thread), with a connection of its own.
//
// Each table is checked (integrity check of the table and its indexes, and
// every row read); a sound one is left alone. A damaged one is written into a
// fresh work file beside the database row by row, in rowid ranges, so a
// damaged page loses only its own rows; the rows its indexes name are then
// looked up one by one, and its indexes are made afresh after the rows. When
// every table has been checked, the rebuilt tables take the place of the
// damaged ones in one transaction, each in its own savepoint: a table that
// cannot be put in place keeps its old content. The damaged pages are never
// walked again: the old table leaves the schema, and when no damaged table is
// left the file is packed, so their pages go too. The other connections of
// the program stay usable all along.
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
    // Puts the rebuilt tables of `tables` in place; one that cannot be put
    // in place becomes RebuildFailed and stays as it was (all of them when
    // the transaction fails). True when a table was replaced.
    bool Finish(QList<TTableRepair>& tables);

    // The whole repair of `databaseFile`: `progress` hears the index of each
    // table as it is done and the number of tables; `cancelled` is asked
    // before each table after the first, and a stop leaves the database as
    // it was. Once the last table is done there is nothing left to stop.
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
    QStringList IndexNames(const QString& table) const;
    QList<const TSchemaEntry*> ObjectsOf(const QString& table, const QString& type) const;
    QString Exec(const QString& sql) const;
    qint64 RowCount(const QString& table) const;
    void Salvage(const QString& table, TTableRepair& repair) const;
    void MakeIndexes(const QString& table, TTableRepair& repair) const;
    // Replaces the damaged table by its rebuilt copy; the error text, or empty.
    QString PutInPlace(const QString& table) const;
    void Pack() const;
    void DropWorkFile();

    std::unique_ptr<TThreadConnection> connection_;
    sqlite3* handle_ = nullptr;
    QString databaseFile_;
    QString workFile_;
    bool attached_ = false;
    QList<TSchemaEntry> schema_;
};
