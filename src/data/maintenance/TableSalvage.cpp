/*
 * Copies the readable rows of one table from the main schema into the same-named table of a work
 * schema, losing as few rows as a damaged file allows. For a table with rowids, Run gathers the
 * rowids its indexes name, scans in rowid order restarting past each unreadable stretch, then
 * looks up each named row the scan missed. The copied_, unwritable_ and known_ sets carry each
 * pass's findings to the next and to RowsLost; CopyAtOnce copies a whole table in one statement.
 */
#include "TableSalvage.h"

#include "RawStatement.h"

#include <limits>
#include <sqlite3.h>

namespace {

QString Quoted(const QString& name)
{
    return "\"" + QString(name).replace("\"", "\"\"") + "\"";
}

// The scan starts at the lowest rowid so negative ones are read; the highest bounds the restart
// search.
constexpr qint64 LowestRowid = std::numeric_limits<qint64>::min();
constexpr qint64 HighestRowid = std::numeric_limits<qint64>::max();

} // namespace

TTableSalvage::TTableSalvage(sqlite3* handle, const QString& table, const QStringList& indexes,
                             const QString& workSchema)
    : handle_(handle), table_(table), indexes_(indexes), workSchema_(workSchema)
{
}

// Named rows neither copied nor unwritable count as unread, then write failures are added. E.g.
// known {1,2,3}, copied {1}, unwritable {2,7}: 1 + 2 + 0 = 3.
qint64 TTableSalvage::RowsLost() const
{
    qint64 unread = 0;
    for (const qint64 rowid : known_) {
        if (!copied_.contains(rowid) && !unwritable_.contains(rowid))
            ++unread;
    }
    return unread + qint64(unwritable_.size()) + writeFailures_;
}

// Columns come from `fromSchema`; false when none are found or the insert fails.
bool TTableSalvage::CopyAtOnce(const QString& fromSchema)
{
    ReadColumns(fromSchema);
    if (columns_.isEmpty())
        return false;
    const QString columns = ColumnList();
    TRawStatement copy(handle_, "INSERT INTO " + workSchema_ + "." + Quoted(table_) + " (" + columns + ") SELECT "
                                    + columns + " FROM " + fromSchema + "." + Quoted(table_));
    if (copy.Step() != SQLITE_DONE) {
        NoteError(copy.Error());
        return false;
    }
    copiedAtOnce_ = sqlite3_changes64(handle_);
    return true;
}

// A separate rowid leads only when no INTEGER PRIMARY KEY column holds it, so each copied row
// keeps its rowid, given once.
QString TTableSalvage::ColumnList() const
{
    QStringList names;
    if (hasRowid_ && !rowidIsColumn_)
        names << "rowid";
    for (const QString& column : columns_)
        names << Quoted(column);
    return names.join(", ");
}

void TTableSalvage::Run()
{
    ReadColumns();
    if (columns_.isEmpty())
        return;
    // Without the cell check SQLite follows a damaged cell pointer past the
    // end of its page and hands back whatever memory lies there as a row.
    TRawStatement cellCheck(handle_, "PRAGMA cell_size_check = ON");
    cellCheck.Step();
    // A table without rowids cannot be read in ranges: it is read once,
    // as far as it goes.
    if (!hasRowid_) {
        ScanWithoutRowid();
        return;
    }
    ReadKnownRowids();
    ScanInOrder();
    LookUpKnownRows();
}

// table_info column 5 is the primary-key place and column 2 the declared type: "id INTEGER PRIMARY
// KEY" makes the rowid a column, a key over (a, b) does not. A WITHOUT ROWID table fails the rowid
// probe, so hasRowid_ turns false.
void TTableSalvage::ReadColumns(const QString& schema)
{
    columns_.clear();
    TRawStatement info(handle_, "PRAGMA " + schema + ".table_info(" + Quoted(table_) + ")");
    int keyColumns = 0;
    bool integerKey = false;
    int result = SQLITE_ROW;
    while ((result = info.Step()) == SQLITE_ROW) {
        columns_ << info.ColumnText(1);
        if (info.ColumnInt64(5) > 0) {
            ++keyColumns;
            integerKey = info.ColumnText(2).trimmed().compare("INTEGER", Qt::CaseInsensitive) == 0;
        }
    }
    if (result != SQLITE_DONE)
        NoteError(info.Error());
    rowidIsColumn_ = keyColumns == 1 && integerKey;
    TRawStatement probe(handle_, "SELECT rowid FROM " + schema + "." + Quoted(table_) + " LIMIT 0");
    hasRowid_ = probe.Prepared();
}

// An index that fails part-way still adds the rowids it gave before the error.
void TTableSalvage::ReadKnownRowids()
{
    for (const QString& index : indexes_) {
        TRawStatement rows(handle_, "SELECT rowid FROM main." + Quoted(table_) + " INDEXED BY " + Quoted(index));
        int result = SQLITE_ROW;
        while ((result = rows.Step()) == SQLITE_ROW)
            known_.insert(rows.ColumnInt64(0));
        if (result != SQLITE_DONE)
            NoteError(rows.Error());
    }
}

QString TTableSalvage::SelectSql(const QString& condition) const
{
    QStringList names;
    for (const QString& column : columns_)
        names << Quoted(column);
    return "SELECT rowid, " + names.join(", ") + " FROM main." + Quoted(table_) + " WHERE " + condition;
}

QString TTableSalvage::InsertSql() const
{
    const int values = columns_.size() + (hasRowid_ && !rowidIsColumn_ ? 1 : 0);
    QStringList places;
    for (int value = 0; value < values; ++value)
        places << "?";
    return "INSERT INTO " + workSchema_ + "." + Quoted(table_) + " (" + ColumnList() + ") VALUES ("
           + places.join(", ") + ")";
}

// After an error the rowid past the last row read, or `from` when none was read, counts as
// damaged. E.g. rows up to 10 read, then a failure: damaged is 11, and the next pass starts where
// NextReadableStart finds a row reading, say 15.
void TTableSalvage::ScanInOrder()
{
    TRawStatement select(handle_, SelectSql("rowid >= ? ORDER BY rowid"));
    TRawStatement insert(handle_, InsertSql());
    if (!select.Prepared() || !insert.Prepared()) {
        NoteError(select.Prepared() ? insert.Error() : select.Error());
        return;
    }
    qint64 from = LowestRowid;
    while (true) {
        // Drops the connection's cached pages, so each pass reads the file again.
        ForgetReadPages();
        select.Reset();
        select.BindInt64(1, from);
        std::optional<qint64> last;
        int result = SQLITE_ROW;
        while ((result = select.Step()) == SQLITE_ROW) {
            last = select.ColumnInt64(0);
            CopyRow(select, insert);
        }
        if (result == SQLITE_DONE)
            return;
        NoteError(select.Error());
        // Nothing lies past the highest rowid, and last + 1 would overflow.
        if (last && *last == HighestRowid)
            return;
        const qint64 damaged = last ? *last + 1 : from;
        const std::optional<qint64> next = NextReadableStart(damaged);
        if (!next)
            return;
        from = *next;
    }
}

void TTableSalvage::ForgetReadPages() const
{
    sqlite3_db_release_memory(handle_);
}

bool TTableSalvage::Readable(qint64 from) const
{
    ForgetReadPages();
    // The whole row, as the scan reads it: a row whose rowid reads but whose
    // content does not is no place to start again.
    TRawStatement probe(handle_, SelectSql("rowid >= ? ORDER BY rowid LIMIT 1"));
    probe.BindInt64(1, from);
    const int result = probe.Step();
    // No row at or after `from` counts too: the next pass ends cleanly.
    return result == SQLITE_ROW || result == SQLITE_DONE;
}

// E.g. damaged 11: probes 12, 14, 18; if 18 reads and 14 does not, halving probes 16, then 15 or
// 17, keeping an unreadable start below and a readable one above until they are adjacent.
// Comparing against HighestRowid - step keeps every sum in range; nullopt when no candidate fits.
std::optional<qint64> TTableSalvage::NextReadableStart(qint64 damaged) const
{
    // Doubling steps find a readable start past the damage ...
    qint64 unreadable = damaged;
    qint64 step = 1;
    qint64 readable = 0;
    while (true) {
        if (unreadable > HighestRowid - step)
            return std::nullopt;
        const qint64 candidate = unreadable + step;
        if (Readable(candidate)) {
            readable = candidate;
            break;
        }
        unreadable = candidate;
        step = step > HighestRowid / 2 ? HighestRowid : step * 2;
    }
    // ... and halving brings it back to the first one.
    while (readable - unreadable > 1) {
        const qint64 middle = unreadable + (readable - unreadable) / 2;
        if (Readable(middle))
            readable = middle;
        else
            unreadable = middle;
    }
    return readable;
}

// A named rowid that finds no row is neither copied nor an error, so RowsLost counts it as unread.
void TTableSalvage::LookUpKnownRows()
{
    TRawStatement select(handle_, SelectSql("rowid = ?"));
    TRawStatement insert(handle_, InsertSql());
    if (!select.Prepared() || !insert.Prepared())
        return;
    for (const qint64 rowid : std::as_const(known_)) {
        if (copied_.contains(rowid) || unwritable_.contains(rowid))
            continue;
        ForgetReadPages();
        select.Reset();
        select.BindInt64(1, rowid);
        const int result = select.Step();
        if (result == SQLITE_ROW)
            CopyRow(select, insert);
        else if (result != SQLITE_DONE)
            NoteError(select.Error());
    }
}

// Stops at the first error; RowsLost cannot count the rows after it, since no rowids were
// gathered.
void TTableSalvage::ScanWithoutRowid()
{
    QStringList names;
    for (const QString& column : columns_)
        names << Quoted(column);
    TRawStatement select(handle_, "SELECT " + names.join(", ") + " FROM main." + Quoted(table_));
    TRawStatement insert(handle_, InsertSql());
    int result = SQLITE_ROW;
    while ((result = select.Step()) == SQLITE_ROW)
        CopyRow(select, insert);
    if (result != SQLITE_DONE)
        NoteError(select.Error());
}

// E.g. (id INTEGER PRIMARY KEY, name): the insert binds id and name from select columns 1 and 2;
// for (name) with a rowid, rowid from 0 and name from 1.
void TTableSalvage::CopyRow(const TRawStatement& select, TRawStatement& insert)
{
    // Select: [rowid,] columns. Insert: [rowid,] columns, the rowid left out
    // when it is a column itself.
    const int firstColumn = hasRowid_ ? 1 : 0;
    int place = 1;
    insert.Reset();
    if (hasRowid_ && !rowidIsColumn_)
        insert.BindValue(place++, select.ColumnValue(0));
    for (int column = 0; column < columns_.size(); ++column)
        insert.BindValue(place++, select.ColumnValue(firstColumn + column));
    if (insert.Step() != SQLITE_DONE) {
        NoteError(insert.Error());
        // Kept by rowid so the lookup pass skips it and RowsLost counts it once.
        if (hasRowid_)
            unwritable_.insert(select.ColumnInt64(0));
        else
            ++writeFailures_;
        return;
    }
    if (hasRowid_)
        copied_.insert(select.ColumnInt64(0));
    else
        ++copiedWithoutRowid_;
}

void TTableSalvage::NoteError(const QString& error)
{
    if (firstError_.isEmpty())
        firstError_ = error;
}
