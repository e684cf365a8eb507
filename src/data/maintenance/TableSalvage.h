#pragma once

#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>

struct sqlite3;
class TRawStatement;

// Copies what can still be read of one damaged table of the schema "main"
// into the table of the same name in a work schema of the same connection,
// or a whole table from one schema to another.
//
// The rows are read in rowid order; where a damaged page stops the reading,
// the next rowid from which reading works again is searched for (doubling
// steps, then halving), so only the rows of the damaged pages are passed
// over. Then every row that an intact index of the table names and that was
// not copied yet is looked up by its rowid. The rows keep their rowids.
class TTableSalvage
{
public:
    // `indexes`: the names of the table's indexes (automatic ones included).
    TTableSalvage(sqlite3* handle, const QString& table, const QStringList& indexes, const QString& workSchema);

    // A sound table of `fromSchema`: all rows, with their rowids, in one
    // statement. False (nothing copied, the reason in FirstError) when that
    // fails.
    bool CopyAtOnce(const QString& fromSchema);
    // A damaged table: row by row, past the damaged pages.
    void Run();

    qint64 RowsKept() const { return qint64(copied_.size()) + copiedWithoutRowid_ + copiedAtOnce_; }
    // Rows named by an index that could not be read, and rows that were read
    // but could not be written again.
    qint64 RowsLost() const;
    // The first failure met, for the report.
    QString FirstError() const { return firstError_; }

private:
    void ReadColumns(const QString& schema = "main");
    // The columns as a select or insert list, with the rowid first when the
    // table has one that is not a column of its own.
    QString ColumnList() const;
    void ReadKnownRowids();
    void ScanInOrder();
    void ScanWithoutRowid();
    void LookUpKnownRows();
    // Copies the current row of `select`, whose first column is the rowid
    // when the table has rowids.
    void CopyRow(const TRawStatement& select, TRawStatement& insert);
    // SQLite checks a page's cells only the first time it reads the page;
    // a damaged page that failed once is then kept and read unchecked. Each
    // new try therefore reads its pages afresh, so a damaged page fails the
    // same way every time.
    void ForgetReadPages() const;
    bool Readable(qint64 from) const;
    std::optional<qint64> NextReadableStart(qint64 damaged) const;
    QString SelectSql(const QString& condition) const;
    QString InsertSql() const;
    void NoteError(const QString& error);

    sqlite3* handle_;
    QString table_;
    QStringList indexes_;
    QString workSchema_;
    QStringList columns_;
    bool hasRowid_ = true;
    // The rowid is one of the columns (INTEGER PRIMARY KEY).
    bool rowidIsColumn_ = false;
    QSet<qint64> known_;
    QSet<qint64> copied_;
    // Rows read but refused by the work table (e.g. a damaged key that
    // repeats another).
    QSet<qint64> unwritable_;
    qint64 copiedWithoutRowid_ = 0;
    qint64 copiedAtOnce_ = 0;
    qint64 writeFailures_ = 0;
    QString firstError_;
};
