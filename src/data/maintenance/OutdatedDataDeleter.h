#pragma once

#include <QString>
#include <QStringList>
#include <functional>

// Removes old operational records: the work tasks, repairs, money movements
// or reminders of a year and every earlier year, or the whole operational
// data. Widget-free, so it runs on a worker thread with that thread's
// connection.
//
// Each option runs as one transaction: a failing statement leaves every table
// as it was. What belongs to a removed record goes with it: the money items
// of tasks and repairs (a repair's cost entry included), and with the
// vehicles their pictures, documents and the stored copies of those files.
// The stored copies are removed only after the transaction committed. Tasks
// and repairs that lose money items but stay get the paid and owed amounts
// of the items they keep, in the same transaction.
class TOutdatedDataDeleter
{
public:
    // The options, in the order the deletion window lists them.
    enum TOption { WorkTasks, Repairs, MoneyMovements, Reminders, AllData };
    static constexpr int OptionCount = 5;

    // The statements of one option, run in this order; ":YEAR" is the year.
    struct TOptionRule
    {
        QStringList Statements;
        // Queries for the ids of the stored files whose records the option
        // deletes; each file lies in the data directory under its id.
        QStringList StoredFileQueries;
        // Queries for the ids of the tasks and repairs whose money items the
        // option deletes while it keeps them.
        QStringList AffectedOwnerQueries;
    };
    static const TOptionRule& Rule(int option);
    static bool NeedsYear(int option) { return option != AllData; }

    // `databaseName` is the connection to work on, `dataDirectory` where the
    // stored files of the pictures and documents lie.
    TOutdatedDataDeleter(const QString& databaseName, const QString& dataDirectory);

    // Runs `option` with `year` (ignored for AllData). Throws EQXError when a
    // statement fails; nothing is deleted then.
    void Delete(int option, int year);
    // Stored files that were due to go but could not be removed.
    const QStringList& FilesLeft() const { return filesLeft_; }

    // What a whole deletion came to.
    struct TResult
    {
        bool Deleted = false; // the records are gone
        bool Packed = false;  // and the tables packed afterwards
        bool Cancelled = false;
        QString Error;        // the failure, when one stopped the work
        QStringList FilesLeft;
    };
    // The whole deletion on a connection of its own to `databaseFile` (made
    // on the calling thread): the option, then the packing of every table.
    // `cancelled` is asked while statements run; a stop during the deletes
    // leaves the data as it was, a stop during the packing leaves the
    // tables unpacked.
    static TResult Run(const QString& databaseFile, const QString& dataDirectory, int option, int year,
                       const std::function<bool()>& cancelled = {});

private:
    // The non-empty ids in the first column of the queries' rows.
    QStringList QueriedIds(const QStringList& queries, int year) const;
    void StoreOwnerBalances(const QStringList& ownerIds) const;
    void RemoveStoredFiles(const QStringList& ids);

    QString databaseName_;
    QString dataDirectory_;
    QStringList filesLeft_;
};
