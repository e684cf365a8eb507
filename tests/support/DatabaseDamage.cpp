/*
 * Finds a leaf page near the middle of a table's b-tree through SQLite's dbstat view, then reads
 * that page straight from the file to list the rowids its cells hold. MiddleLeaf checkpoints the
 * write-ahead log before reading, so the page bytes are in the file. Overwrite takes the offset
 * MiddleLeaf returns. MakeIndexUnique edits the schema through its own named connection.
 */
#include "DatabaseDamage.h"

#include "DatabaseEngine.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>

namespace {

// Reads a SQLite varint and moves `offset` past it. The first eight bytes give 7 bits each while
// their high bit is set, and a ninth byte gives all 8 bits. For example, bytes 0x81 0x00 give 1,
// then (1 << 7) | 0 = 128.
qint64 ReadVarint(const QByteArray& page, int& offset)
{
    qint64 value = 0;
    for (int byte = 0; byte < 9; ++byte) {
        const auto bits = quint8(page.at(offset++));
        if (byte == 8)
            return (value << 8) | bits;
        value = (value << 7) | (bits & 0x7F);
        if ((bits & 0x80) == 0)
            break;
    }
    return value;
}

// Big-endian 16-bit value, as SQLite stores page header fields and cell pointers.
int TwoBytes(const QByteArray& page, int offset)
{
    return (quint8(page.at(offset)) << 8) | quint8(page.at(offset + 1));
}

} // namespace

TDatabaseDamage::TLeafPage TDatabaseDamage::MiddleLeaf(const QString& databaseName, const QString& file,
                                                        const QString& table)
{
    QSqlQuery pages = TDatabaseEngine::Run(
        databaseName, "SELECT pageno FROM dbstat WHERE name = :T AND pagetype = 'leaf' ORDER BY path", {{"T", table}});
    QList<qint64> leaves;
    while (pages.next())
        leaves << pages.value(0).toLongLong();
    QSqlQuery size = TDatabaseEngine::Run(databaseName, "PRAGMA page_size");
    size.next();
    const int pageSize = size.value(0).toInt();
    TLeafPage leaf;
    // With fewer than 10 leaf pages, returns Offset -1 and no rowids.
    if (leaves.size() < 10)
        return leaf;
    // Pages still in the write-ahead log are not in the file yet.
    TDatabaseEngine::Run(databaseName, "PRAGMA wal_checkpoint(TRUNCATE)");
    // Page numbers start at 1, so page 5 with 4096-byte pages starts at byte 16384.
    const qint64 offset = (leaves.at(leaves.size() / 2) - 1) * pageSize;
    QFile database(file);
    if (!database.open(QIODevice::ReadOnly) || !database.seek(offset))
        return leaf;
    const QByteArray page = database.read(pageSize);
    // A table leaf: header of 8 bytes, cell count at 3, cell pointers after
    // the header; each cell starts with its payload size and its rowid.
    const int cells = TwoBytes(page, 3);
    for (int cell = 0; cell < cells; ++cell) {
        int position = TwoBytes(page, 8 + 2 * cell);
        // Skips the payload size; the next varint is the rowid.
        ReadVarint(page, position);
        leaf.Rowids << ReadVarint(page, position);
    }
    leaf.Offset = offset;
    return leaf;
}

bool TDatabaseDamage::Overwrite(const QString& file, qint64 offset, int length)
{
    QFile database(file);
    return database.open(QIODevice::ReadWrite) && database.seek(offset)
           && database.write(QByteArray(length, char(0xFF))) == length && database.flush();
}

bool TDatabaseDamage::MakeIndexUnique(const QString& file, const QString& index)
{
    bool changed = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "DatabaseDamage");
        db.setDatabaseName(file);
        QSqlQuery query(db);
        // The && chain stops at the first failing step; the result is true only if exactly one
        // index row named `index` was rewritten.
        changed = db.open() && query.exec("PRAGMA writable_schema = ON")
            && query.prepare("UPDATE sqlite_master SET sql = replace(sql, 'CREATE INDEX', 'CREATE UNIQUE INDEX') "
                             "WHERE type = 'index' AND name = :NAME")
            && (query.bindValue(":NAME", index), query.exec()) && query.numRowsAffected() == 1;
    }
    // Runs after the block, once `db` and `query` are destroyed, so the connection is no longer in
    // use.
    QSqlDatabase::removeDatabase("DatabaseDamage");
    return changed;
}
