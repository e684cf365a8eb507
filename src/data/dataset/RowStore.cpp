/*
 * Holds a working copy's rows in two forms. Appended rows get cell arrays carved from blocks of
 * BlockRows rows. Kept rows are written as tagged bytes into chunks and get cells only when read:
 * CellsOf makes the cells and fills numbers and blobs, then DecodeTexts fills the texts and clears
 * Kept, after which the row reads like an appended one. RemoveRow hands a row's cells to
 * freeRows_, and NewCells takes from there before carving new ones. Chunk memory is not given back
 * per row; Reset drops it all.
 */
#include "RowStore.h"

#include <QByteArray>
#include <QString>
#include <algorithm>

namespace {

// The size of a kept text or blob sits wherever the previous cell ended.
int ReadSize(const char* at)
{
    // The size follows a one-byte kind tag, so it is rarely aligned; memcpy reads it without an
    // aligned int access.
    int size = 0;
    std::memcpy(&size, at, sizeof size);
    return size;
}

template <typename T>
T ReadFixed(const char* at)
{
    T value{};
    std::memcpy(&value, at, sizeof value);
    return value;
}

} // namespace

void TRowStore::Reset(int columns)
{
    columns_ = columns;
    rows_.clear();
    freeRows_.clear();
    blocks_.clear();
    // Equal to BlockRows so that the next NewCells allocates a first block, since blocks_ is now
    // empty.
    usedInLastBlock_ = BlockRows;
    textCaches_.clear();
    chunks_.clear();
    // With both pointers null, Room sees no free space, so the first Keep call makes a chunk.
    chunkEnd_ = nullptr;
    chunkFree_ = nullptr;
}

QVariant* TRowStore::NewCells() const
{
    // Cells of a removed row, already reset to invalid values by RemoveRow.
    if (!freeRows_.empty()) {
        QVariant* cells = freeRows_.back();
        freeRows_.pop_back();
        return cells;
    }
    if (usedInLastBlock_ == BlockRows) {
        // For example 512 rows of 10 columns make one array of 5120 cells; the size_t casts keep
        // the product from overflowing int. Blocks never move, so handed-out cell pointers stay
        // valid.
        blocks_.emplace_back(new QVariant[static_cast<std::size_t>(BlockRows) * static_cast<std::size_t>(columns_)]);
        usedInLastBlock_ = 0;
    }
    QVariant* cells =
        blocks_.back().get() + static_cast<std::size_t>(usedInLastBlock_) * static_cast<std::size_t>(columns_);
    ++usedInLastBlock_;
    return cells;
}

QVariant* TRowStore::AppendRow()
{
    QVariant* cells = NewCells();
    rows_.push_back({cells, nullptr});
    return cells;
}

void TRowStore::AppendKeptRow()
{
    // Kept points where the next Keep call writes. If that call needs a new chunk, NewChunk moves
    // the row and updates this pointer.
    rows_.push_back({nullptr, chunkFree_});
}

void TRowStore::NewChunk(std::size_t size)
{
    // The row being kept is the last one and its cells so far end where the
    // free room begins: they move along, so that a row stays in one piece.
    TRow& row = rows_.back();
    const std::size_t kept = row.Kept ? static_cast<std::size_t>(chunkFree_ - row.Kept) : 0;
    // For example, 300 bytes kept plus 9 needed gives 618, so a standard 256 KiB chunk; a 200 KiB
    // text doubles past that and gets a chunk of its own size.
    const std::size_t bytes = std::max(ChunkBytes, 2 * (kept + size));
    // Left uninitialised: every byte is written by a Keep call before anything reads it.
    chunks_.push_back(std::make_unique_for_overwrite<char[]>(bytes));
    char* start = chunks_.back().get();
    if (kept > 0)
        std::memcpy(start, row.Kept, kept);
    row.Kept = start;
    chunkFree_ = start + kept;
    chunkEnd_ = start + bytes;
}

QVariant* TRowStore::CellsOf(TRow& row) const
{
    // An appended row, or a kept row read before.
    if (row.Cells)
        return row.Cells;
    row.Cells = NewCells();
    // Numbers are cheap to make: all at once. Texts wait for their cell.
    const char* at = row.Kept;
    for (int column = 0; column < columns_; ++column) {
        // Each cell starts with a kind byte, then 8 bytes for a number, or an int size and that
        // many bytes for text or a blob. A null is the byte alone.
        const auto kind = static_cast<TKind>(*at++);
        switch (kind) {
        case TKind::Null:
            // A null stays an invalid QVariant, which KeptCell takes as a reason to decode the
            // texts.
            break;
        case TKind::Integer:
            row.Cells[column] = QVariant(ReadFixed<qlonglong>(at));
            at += 8;
            break;
        case TKind::Double:
            row.Cells[column] = QVariant(ReadFixed<double>(at));
            at += 8;
            break;
        case TKind::Text:
            // Texts are only skipped here. For example "abc" takes 1 + 4 + 3 = 8 bytes.
            at += sizeof(int) + ReadSize(at);
            break;
        case TKind::Blob: {
            const int size = ReadSize(at);
            at += sizeof(int);
            // As the engine gives it: an empty blob is a null byte array.
            row.Cells[column] = QVariant(size > 0 ? QByteArray(at, size) : QByteArray());
            at += size;
            break;
        }
        }
    }
    return row.Cells;
}

void TRowStore::DecodeTexts(TRow& row) const
{
    // Made on the first decoding; Reset empties it, so a new column count gets a fresh set.
    if (textCaches_.empty())
        textCaches_.resize(static_cast<std::size_t>(columns_));
    const char* at = row.Kept;
    for (int column = 0; column < columns_; ++column) {
        const auto kind = static_cast<TKind>(*at++);
        if (kind == TKind::Integer || kind == TKind::Double) {
            at += 8;
        } else if (kind == TKind::Text || kind == TKind::Blob) {
            const int size = ReadSize(at);
            at += sizeof(int);
            // Only texts are written: numbers and blobs were filled by CellsOf, which must run
            // first so that row.Cells exists.
            if (kind == TKind::Text)
                row.Cells[column] =
                    QVariant(textCaches_[static_cast<std::size_t>(column)].Text({at, static_cast<std::size_t>(size)}));
            at += size;
        }
    }
    // From now on Cell returns the cells directly. The bytes stay in their chunk until Reset.
    row.Kept = nullptr;
}

QVariant* TRowStore::Decoded(TRow& row) const
{
    QVariant* cells = CellsOf(row);
    if (row.Kept)
        DecodeTexts(row);
    return cells;
}

const QVariant& TRowStore::KeptCell(int row, int column) const
{
    // Cell's fast path failed: the row has no cells yet, or is still kept and this cell is a null
    // or a text.
    TRow& entry = rows_[static_cast<std::size_t>(row)];
    QVariant* cells = CellsOf(entry);
    // Not a number: a text or a null, either of which needs the texts.
    if (entry.Kept && !cells[column].isValid())
        DecodeTexts(entry);
    return cells[column];
}

const QVariant* TRowStore::DecodedRow(int row) const
{
    return Decoded(rows_[static_cast<std::size_t>(row)]);
}

void TRowStore::RemoveRow(int row)
{
    // A kept row never read has no cells to recycle.
    QVariant* cells = rows_[static_cast<std::size_t>(row)].Cells;
    if (cells) {
        // Emptied so that a row reusing these cells starts with invalid values, as from a new
        // block.
        for (int column = 0; column < columns_; ++column)
            cells[column] = QVariant();
        freeRows_.push_back(cells);
    }
    // Later entries shift down one index, but their cells stay where they are.
    rows_.erase(rows_.begin() + row);
}
