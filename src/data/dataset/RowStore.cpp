#include "RowStore.h"

void TRowStore::Reset(int columns)
{
    columns_ = columns;
    rows_.clear();
    freeRows_.clear();
    blocks_.clear();
    usedInLastBlock_ = BlockRows;
}

QVariant* TRowStore::AppendRow()
{
    QVariant* row = nullptr;
    if (!freeRows_.empty()) {
        row = freeRows_.back();
        freeRows_.pop_back();
    } else {
        if (usedInLastBlock_ == BlockRows) {
            blocks_.emplace_back(new QVariant[static_cast<std::size_t>(BlockRows) * static_cast<std::size_t>(columns_)]);
            usedInLastBlock_ = 0;
        }
        row = blocks_.back().get() + static_cast<std::size_t>(usedInLastBlock_) * static_cast<std::size_t>(columns_);
        ++usedInLastBlock_;
    }
    rows_.push_back(row);
    return row;
}

void TRowStore::RemoveRow(int row)
{
    QVariant* cells = rows_[static_cast<std::size_t>(row)];
    for (int column = 0; column < columns_; ++column)
        cells[column] = QVariant();
    freeRows_.push_back(cells);
    rows_.erase(rows_.begin() + row);
}
