/*
 * Deletes records by option and year on a connection of its own, then compacts the database. Each
 * option's rule holds delete statements that run in order, queries for the money owners whose
 * stored balances must be updated, and queries for the ids of stored files. Run opens a thread
 * connection and lets the cancel callback stop statements. It runs Delete in one transaction,
 * removes the stored files after the commit, then packs. An EQXError becomes the result's error
 * text.
 */
#include "OutdatedDataDeleter.h"

#include "DatabaseEngine.h"
#include "MoneyItemOwner.h"
#include "QXPackTable.h"
#include "SqlDialect.h"
#include "StatementCancel.h"
#include "ThreadConnection.h"
#include "Transaction.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QRegularExpression>

namespace {

// Ledger rows owned by the chosen tasks or repairs: their money items and a
// repair's cost entry all carry the owner's id in CAR_WORK_ID.
QString OwnedMoney(const QString& ownerTable, const QString& keyColumn, const QString& dateColumn)
{
    // The subquery needs the owner rows, which is why each owner's OwnedMoney statement comes
    // before the statement deleting the owners.
    return "DELETE FROM QX_INTO_OUT_MONEY_TABLE WHERE CAR_WORK_ID IN (SELECT " + keyColumn + " FROM " + ownerTable
           + " WHERE " + TSqlDialect::Year(dateColumn) + " <= :YEAR)";
}

QString DeleteUpToYear(const QString& table, const QString& dateColumn)
{
    return "DELETE FROM " + table + " WHERE " + TSqlDialect::Year(dateColumn) + " <= :YEAR";
}

QList<TOutdatedDataDeleter::TOptionRule> MakeRules()
{
    // The list is sized by OptionCount. An option not filled in here keeps an empty rule, so
    // Delete runs nothing for it, while Run still packs.
    QList<TOutdatedDataDeleter::TOptionRule> rules(TOutdatedDataDeleter::OptionCount);
    rules[TOutdatedDataDeleter::WorkTasks].Statements = {
        OwnedMoney("QX_CAR_WORK_TABLE", "CAR_WORK_ID", "WORK_START_DATE"),
        DeleteUpToYear("QX_CAR_WORK_TABLE", "WORK_START_DATE"),
    };
    rules[TOutdatedDataDeleter::Repairs].Statements = {
        OwnedMoney("QX_CAR_REPAIR_TABLE", "CAR_REPAIR_ID", "CAR_REPAIR_DATE"),
        DeleteUpToYear("QX_CAR_REPAIR_TABLE", "CAR_REPAIR_DATE"),
    };
    rules[TOutdatedDataDeleter::MoneyMovements].Statements = {
        DeleteUpToYear("QX_INTO_OUT_MONEY_TABLE", "MONEY_DATE"),
    };
    // Deleting money movements changes what tasks and repairs have received and paid. Their ids
    // are read before the delete so StoreOwnerBalances can update them, and the <> '' test leaves
    // out movements that have no owner.
    rules[TOutdatedDataDeleter::MoneyMovements].AffectedOwnerQueries = {
        "SELECT DISTINCT CAR_WORK_ID FROM QX_INTO_OUT_MONEY_TABLE WHERE " + TSqlDialect::Year("MONEY_DATE")
        + " <= :YEAR AND CAR_WORK_ID <> ''"};
    rules[TOutdatedDataDeleter::Reminders].Statements = {
        DeleteUpToYear("QX_CAR_AWAKE_TABLE", "AWAKE_DATE"),
    };
    // Every vehicle goes, so do all pictures and documents.
    rules[TOutdatedDataDeleter::AllData].Statements = {
        "DELETE FROM QX_CAR_AWAKE_TABLE",
        "DELETE FROM QX_CAR_PICTURE_TABLE",
        "DELETE FROM QX_CAR_FILE_TABLE",
        "DELETE FROM QX_CAR_TABLE",
        "DELETE FROM QX_EMPLOYEE_TABLE",
        "DELETE FROM QX_CAR_WORK_TABLE",
        "DELETE FROM QX_CAR_REPAIR_TABLE",
        "DELETE FROM QX_INTO_OUT_MONEY_TABLE",
    };
    // These queries must run before the deletes empty these tables, since a stored file's name is
    // its id.
    rules[TOutdatedDataDeleter::AllData].StoredFileQueries = {
        "SELECT CAR_PICTURE_ID FROM QX_CAR_PICTURE_TABLE",
        "SELECT FILE_RECORD_ID FROM QX_CAR_FILE_TABLE",
    };
    return rules;
}

} // namespace

const TOutdatedDataDeleter::TOptionRule& TOutdatedDataDeleter::Rule(int option)
{
    // Built once on first use. option must lie in 0..OptionCount-1.
    static const QList<TOptionRule> rules = MakeRules();
    return rules.at(option);
}

TOutdatedDataDeleter::TOutdatedDataDeleter(const QString& databaseName, const QString& dataDirectory)
    : databaseName_(databaseName), dataDirectory_(dataDirectory)
{
}

void TOutdatedDataDeleter::Delete(int option, int year)
{
    // Cleared first so each Delete reports only the files it could not remove itself.
    filesLeft_.clear();
    const TOptionRule& rule = Rule(option);
    const TParams params = NeedsYear(option) ? TParams{{"YEAR", year}} : TParams{};
    QStringList storedIds;
    {
        // Files are removed only after Commit returns. An exception from a statement or from
        // StoreOwnerBalances leaves the block before Commit and skips the file removal.
        TTransaction transaction(databaseName_);
        // Read inside the transaction, so the ids are those the deletes remove.
        storedIds = QueriedIds(rule.StoredFileQueries, year);
        const QStringList owners = QueriedIds(rule.AffectedOwnerQueries, year);
        for (const QString& sql : rule.Statements)
            TDatabaseEngine::Run(databaseName_, sql, sql.contains(":YEAR") ? params : TParams{});
        // Runs after the deletes, inside the same transaction.
        StoreOwnerBalances(owners);
        transaction.Commit();
    }
    RemoveStoredFiles(storedIds);
}

QStringList TOutdatedDataDeleter::QueriedIds(const QStringList& queries, int year) const
{
    QStringList ids;
    for (const QString& sql : queries) {
        QSqlQuery query = TDatabaseEngine::Run(databaseName_, sql, sql.contains(":YEAR") ? TParams{{"YEAR", year}} : TParams{});
        while (query.next()) {
            const QString id = query.value(0).toString().trimmed();
            // Ids are trimmed, and blank ones are dropped.
            if (!id.isEmpty())
                ids << id;
        }
    }
    return ids;
}

// A task's id and its items' ids begin with "C", a repair's with "B".
void TOutdatedDataDeleter::StoreOwnerBalances(const QStringList& ownerIds) const
{
    for (const TMoneyItemOwner* owner : {&TMoneyItemOwner::WorkTask(), &TMoneyItemOwner::Repair()}) {
        // Ids are split by prefix so each owner receives only its own. A false from either owner
        // throws, which leaves the transaction uncommitted.
        if (!owner->StoreBalances(databaseName_, ownerIds.filter(QRegularExpression("^" + owner->ItemPrefix))))
            throw EDatabaseError("工作任务和维修记录的已收已付金额更新过程发生错误");
    }
}

void TOutdatedDataDeleter::RemoveStoredFiles(const QStringList& ids)
{
    const QDir directory(dataDirectory_);
    for (const QString& id : ids) {
        // An id is a file name; anything that would leave the folder is no
        // stored file of ours.
        if (id.contains('/') || id.contains('\\') || id == "." || id == "..")
            continue;
        const QString path = directory.filePath(id);
        // An id with no such file is passed over. A failed removal is recorded in filesLeft_
        // instead of thrown, since the deletions are already committed by then.
        if (QFileInfo(path).isFile() && !QFile::remove(path))
            filesLeft_ << path;
    }
}

TOutdatedDataDeleter::TResult TOutdatedDataDeleter::Run(const QString& databaseFile, const QString& dataDirectory,
                                                        int option, int year, const std::function<bool()>& cancelled)
{
    TResult result;
    try {
        const TThreadConnection connection(databaseFile);
        const TStatementCancel stop(connection.Name(), cancelled);
        TOutdatedDataDeleter deleter(connection.Name(), dataDirectory);
        deleter.Delete(option, year);
        // Deleted is set before packing, so a failed pack still reports the deletion as done, with
        // Packed false.
        result.Deleted = true;
        result.FilesLeft = deleter.FilesLeft();
        TQXPackTable packer;
        packer.DataBase = connection.Name();
        packer.Pack();
        result.Packed = true;
    } catch (const EQXError& error) {
        result.Error = error.Message();
    }
    // Cancelled is true only when packing didn't finish and the callback still reports
    // cancellation at the end.
    result.Cancelled = !result.Packed && cancelled && cancelled();
    return result;
}
