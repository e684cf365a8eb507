#pragma once

#include "TextCache.h"

#include <QVariant>
#include <cstring>
#include <memory>
#include <vector>

// The rows of a working copy, addressed through a list so that adding or
// removing one row never moves the others' cells.
//
// Rows read from the database may be kept as they were read (AppendKeptRow
// and the Keep functions): numbers as numbers and texts as their UTF-8
// bytes, one after the other in large chunks. Such a row gets its cells
// only when one of them is first read (its numbers then), and its texts are
// made into strings when one of its texts or nulls is first read: opening a
// large result then costs little more than reading it, only the rows
// someone looks at are decoded, and summing a column of numbers decodes no
// text.
// Reading a cell may therefore write the store, even through the const
// accessors, so a store must be used by one thread at a time (a working
// copy lives on the interface thread).
class TRowStore
{
public:
    void Reset(int columns);
    int Columns() const { return columns_; }
    int Count() const { return static_cast<int>(rows_.size()); }

    // A new row of empty cells at the end, to be filled through the pointer.
    QVariant* AppendRow();
    // A new row at the end kept as read; its cells follow in column order,
    // one Keep call each.
    void AppendKeptRow();
    void KeepNull() { *Room(1) = static_cast<char>(TKind::Null); }
    void KeepInteger(qlonglong value) { KeepFixed(TKind::Integer, &value); }
    void KeepDouble(double value) { KeepFixed(TKind::Double, &value); }
    void KeepText(const char* bytes, int size) { KeepBytes(TKind::Text, bytes, size); }
    void KeepBlob(const void* bytes, int size) { KeepBytes(TKind::Blob, bytes, size); }

    void RemoveRow(int row);

    // A cell's value, decoded from the kept row on first reading.
    const QVariant& Cell(int row, int column) const
    {
        const TRow& entry = rows_[static_cast<std::size_t>(row)];
        if (entry.Cells && (!entry.Kept || entry.Cells[column].isValid()))
            return entry.Cells[column];
        return KeptCell(row, column);
    }
    // Every cell of a row decoded, for reading.
    const QVariant* DecodedRow(int row) const;
    // Every cell of a row decoded, for changing (nothing kept is left to
    // come back over a value written here).
    QVariant* RowToChange(int row) { return Decoded(rows_[static_cast<std::size_t>(row)]); }

private:
    enum class TKind : char { Null, Integer, Double, Text, Blob };

    struct TRow
    {
        QVariant* Cells = nullptr; // none yet for a kept row not read
        // The row as read: per cell its kind, then 8 bytes of number or a
        // size and as many bytes of text; none once its texts are decoded
        // (and for rows made here).
        const char* Kept = nullptr;
    };

    void KeepFixed(TKind kind, const void* value)
    {
        char* at = Room(1 + 8);
        *at = static_cast<char>(kind);
        std::memcpy(at + 1, value, 8);
    }
    void KeepBytes(TKind kind, const void* bytes, int size)
    {
        char* at = Room(1 + sizeof(int) + static_cast<std::size_t>(size));
        *at = static_cast<char>(kind);
        std::memcpy(at + 1, &size, sizeof(int));
        if (size > 0)
            std::memcpy(at + 1 + sizeof(int), bytes, static_cast<std::size_t>(size));
    }
    // `size` bytes at the end of the row being kept.
    char* Room(std::size_t size)
    {
        if (static_cast<std::size_t>(chunkEnd_ - chunkFree_) < size)
            NewChunk(size);
        char* room = chunkFree_;
        chunkFree_ += size;
        return room;
    }
    void NewChunk(std::size_t size);

    const QVariant& KeptCell(int row, int column) const;
    QVariant* NewCells() const;
    // The row's cells, made (with its numbers) on first use.
    QVariant* CellsOf(TRow& row) const;
    // Decodes the row's kept texts into its cells and lets go of what was
    // kept.
    void DecodeTexts(TRow& row) const;
    QVariant* Decoded(TRow& row) const;

    static constexpr int BlockRows = 512;

    int columns_ = 0;
    // Written by the const accessors when they decode (see above).
    mutable std::vector<TRow> rows_;
    mutable std::vector<std::unique_ptr<QVariant[]>> blocks_;
    mutable int usedInLastBlock_ = BlockRows;
    mutable std::vector<QVariant*> freeRows_; // cells of removed rows, used again first
    mutable std::vector<TTextCache> textCaches_; // one per column, made on first decoding

    // Kept rows: chunks filled one after the other, freed only with the rows.
    static constexpr std::size_t ChunkBytes = 256 * 1024;
    std::vector<std::unique_ptr<char[]>> chunks_;
    char* chunkEnd_ = nullptr;
    char* chunkFree_ = nullptr;
};
