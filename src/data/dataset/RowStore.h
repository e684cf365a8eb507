#pragma once

#include <QVariant>
#include <memory>
#include <vector>

// The rows of a working copy: cells kept in large blocks rather than one
// allocation per row, so that reading many thousands of rows stays cheap,
// and rows addressed through a list of pointers, so that adding or removing
// one row never moves the others' cells.
class TRowStore
{
public:
    void Reset(int columns);
    int Columns() const { return columns_; }
    int Count() const { return static_cast<int>(rows_.size()); }

    // A new row of empty cells at the end.
    QVariant* AppendRow();
    void RemoveRow(int row);
    QVariant* Row(int row) { return rows_[static_cast<std::size_t>(row)]; }
    const QVariant* Row(int row) const { return rows_[static_cast<std::size_t>(row)]; }

private:
    static constexpr int BlockRows = 512;

    int columns_ = 0;
    std::vector<std::unique_ptr<QVariant[]>> blocks_;
    int usedInLastBlock_ = BlockRows;
    std::vector<QVariant*> rows_;
    std::vector<QVariant*> freeRows_; // cells of removed rows, used again first
};
