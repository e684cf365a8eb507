/*
 * Holds the working copy of a data set's rows for views and the data set. Rows come all at once
 * through Load, from rows another thread read, or on demand through a cursor kept while more rows
 * remain. BeginRows starts a model reset and EndRows derives each field's type and name index,
 * then ends it. Appended and fetched rows are announced as row inserts and changes as dataChanged,
 * with rowCount going by shownRows_.
 */
#include "RecordModel.h"

#include "MessageBoxes.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace {

// Writes doubles in fixed notation, so 1e20 shows as "100000000000000000000" and 0.1 as "0.1"
// rather than in exponent form.
QString DoubleText(double value)
{
    if (!std::isfinite(value))
        return QString::number(value);
    // The largest finite double has 309 digits before the point in fixed form, so 400 characters
    // hold any of them.
    char buffer[400];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    return QString::fromLatin1(buffer, static_cast<int>(result.ptr - buffer));
}

} // namespace

// A screenful of the tallest grid: the first rows are shown without reading
// many that are not.
int TRecordModel::FirstRows = 100;
int TRecordModel::MoreRows = 1000;

TRecordModel::TRecordModel(QObject* parent) : QAbstractTableModel(parent)
{
}

// Case and surrounding spaces are ignored: " numeric(10,2) " becomes "NUMERIC(10,2)" and so Float;
// a type no branch matches is treated as String.
TFieldType TRecordModel::TypeOf(const QString& declaredType)
{
    const QString type = declaredType.trimmed().toUpper();
    if (type.startsWith("VARCHAR") || type.startsWith("CHAR"))
        return TFieldType::String;
    if (type == "TEXT")
        return TFieldType::Memo;
    if (type.startsWith("INT"))
        return TFieldType::Integer;
    if (type == "DOUBLE" || type == "REAL" || type == "FLOAT" || type.startsWith("NUMERIC") || type.startsWith("DECIMAL"))
        return TFieldType::Float;
    if (type.startsWith("BOOL"))
        return TFieldType::Boolean;
    if (type == "DATE")
        return TFieldType::Date;
    if (type == "DATETIME" || type == "TIMESTAMP")
        return TFieldType::DateTime;
    if (type == "BLOB")
        return TFieldType::Blob;
    return TFieldType::String;
}

void TRecordModel::Load(const QString& databaseName, const QString& sql, const TParams& params)
{
    cursor_.reset();
    // The reader fills this model through its own row callbacks.
    try {
        TRowReader::Read(databaseName, sql, params, *this);
    } catch (...) {
        // A read that failed half way leaves no half-filled working copy.
        fields_.clear();
        index_.clear();
        rows_.Reset(0);
        shownRows_ = 0;
        // Ends the model reset so that views see an empty model before the error goes on to the
        // caller.
        endResetModel();
        throw;
    }
}

void TRecordModel::LoadOnDemand(const QString& databaseName, const QString& sql, const TParams& params)
{
    std::unique_ptr<TRowCursor> cursor = TRowCursor::Open(databaseName, sql, params);
    // Without a cursor for this statement, every row is read at once.
    if (!cursor) {
        Load(databaseName, sql, params);
        return;
    }
    BeginRows(cursor->Columns());
    try {
        cursor->Fetch(*this, FirstRows);
    } catch (...) {
        rows_.Reset(0);
        EndRows();
        throw;
    }
    // The cursor is kept only while rows remain, so canFetchMore turns false once the last row is
    // in.
    if (!cursor->AtEnd())
        cursor_ = std::move(cursor);
    EndRows();
}

bool TRecordModel::FetchMore(int count)
{
    // Returns false when nothing more can be read, which ends the FetchAll loop.
    if (!cursor_ || fetchPaused_)
        return false;
    const int first = rows_.Count();
    try {
        cursor_->Fetch(*this, count);
    } catch (const EDBEngineError&) {
        // The rows read so far stay; the rest cannot be had.
        cursor_.reset();
        ShowInfo("数据库操作过程发生错误");
    }
    // Dropping the cursor once it reports the end keeps views from asking for more.
    if (cursor_ && cursor_->AtEnd())
        cursor_.reset();
    const int last = rows_.Count() - 1;
    if (last < first)
        return false;
    // Only the new rows are announced: with 100 rows shown and 250 read, rows 100 to 349 are
    // inserted.
    beginInsertRows({}, first, last);
    shownRows_ = rows_.Count();
    endInsertRows();
    return true;
}

void TRecordModel::FetchAll()
{
    // Reads in batches ten times MoreRows until a fetch adds no row or the cursor is gone.
    while (FetchMore(MoreRows * 10)) {
    }
}

bool TRecordModel::canFetchMore(const QModelIndex& parent) const
{
    // Only the top level has rows, so the model is a flat table.
    return !parent.isValid() && cursor_ && !fetchPaused_;
}

void TRecordModel::fetchMore(const QModelIndex& parent)
{
    if (!parent.isValid())
        FetchMore(MoreRows);
}

void TRecordModel::Load(const TRowSet& rows)
{
    BeginRows(rows.Columns);
    for (const TDataRow& row : rows.Rows)
        std::copy(row.begin(), row.end(), NewRow());
    EndRows();
}

void TRecordModel::BeginRows(const QList<TResultColumn>& columns)
{
    beginResetModel();
    cursor_.reset();
    columns_ = columns;
    fields_.clear();
    index_.clear();
    // The row store is sized to the result's column count before any row is added.
    rows_.Reset(static_cast<int>(columns.size()));
}

void TRecordModel::EndRows()
{
    for (int i = 0; i < columns_.size(); ++i) {
        const TResultColumn& column = columns_[i];
        TFieldInfo field;
        field.Name = column.Name;
        field.DisplayLabel = column.Name;
        field.Type = column.DeclaredType.isEmpty() ? TypeOfValues(i) : TypeOf(column.DeclaredType);
        fields_.append(field);
        // Names are indexed in upper case; a later column with the same name replaces an earlier
        // one in the index.
        index_[column.Name.toUpper()] = i;
    }
    // Rows read before the reset ends become visible all at once.
    shownRows_ = rows_.Count();
    endResetModel();
}

// Columns of an expression have no declared type: their first value tells.
TFieldType TRecordModel::TypeOfValues(int column) const
{
    // The first non-null value decides the type; a column with only nulls, or none at all, is a
    // String.
    for (int row = 0; row < rows_.Count(); ++row) {
        const QVariant& value = rows_.Cell(row, column);
        if (value.isNull())
            continue;
        if (value.typeId() == QMetaType::LongLong)
            return TFieldType::Integer;
        if (value.typeId() == QMetaType::Double)
            return TFieldType::Float;
        return TFieldType::String;
    }
    return TFieldType::String;
}

void TRecordModel::Clear()
{
    beginResetModel();
    cursor_.reset();
    fields_.clear();
    index_.clear();
    rows_.Reset(0);
    shownRows_ = 0;
    endResetModel();
}

int TRecordModel::FieldIndex(const QString& name) const
{
    // Most callers give the name as stored: no new text for them.
    auto found = index_.find(name);
    if (found == index_.end())
        found = index_.find(name.trimmed().toUpper());
    return found == index_.end() ? -1 : found->second;
}

void TRecordModel::SetValue(int row, int field, const QVariant& value)
{
    rows_.RowToChange(row)[field] = value;
    const QModelIndex cell = index(row, field);
    Q_EMIT dataChanged(cell, cell);
}

TDataRow TRecordModel::Row(int row) const
{
    const QVariant* cells = rows_.DecodedRow(row);
    return TDataRow(cells, cells + rows_.Columns());
}

void TRecordModel::ReplaceRow(int row, const TDataRow& values)
{
    QVariant* cells = rows_.RowToChange(row);
    // Copies only as many values as both the row and `values` have; missing values leave cells as
    // they were, extra ones are dropped.
    for (int i = 0; i < rows_.Columns() && i < static_cast<int>(values.size()); ++i)
        cells[i] = values[static_cast<std::size_t>(i)];
    Q_EMIT dataChanged(index(row, 0), index(row, columnCount() - 1));
}

int TRecordModel::AppendEmptyRow()
{
    const int row = RowCount();
    beginInsertRows({}, row, row);
    rows_.AppendRow();
    shownRows_ = rows_.Count();
    endInsertRows();
    return row;
}

void TRecordModel::RemoveRow(int row)
{
    beginRemoveRows({}, row, row);
    rows_.RemoveRow(row);
    shownRows_ = rows_.Count();
    endRemoveRows();
}

QString TRecordModel::ValueText(const QVariant& value)
{
    // Null and invalid values show as empty text.
    if (value.isNull() || !value.isValid())
        return {};
    switch (value.typeId()) {
    case QMetaType::Double:
        return DoubleText(value.toDouble());
    case QMetaType::QByteArray:
        // Blob contents are never shown as text.
        return {};
    case QMetaType::Bool:
        return value.toBool() ? "是" : "否";
    default:
        return value.toString();
    }
}

int TRecordModel::rowCount(const QModelIndex& parent) const
{
    // Counts only announced rows, which can lag behind rows_ while a fetch is under way.
    return parent.isValid() ? 0 : shownRows_;
}

int TRecordModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(fields_.size());
}

QVariant TRecordModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= shownRows_ || index.column() >= fields_.size())
        return {};
    const QVariant& value = Value(index.row(), index.column());
    if (role == Qt::DisplayRole)
        return ValueText(value);
    if (role == Qt::EditRole)
        return value;
    // Numeric fields are right-aligned in grids.
    if (role == Qt::TextAlignmentRole && fields_[index.column()].IsNumeric())
        return QVariant(Qt::AlignRight | Qt::AlignVCenter);
    return {};
}

QVariant TRecordModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Horizontal && section >= 0 && section < fields_.size())
        return fields_[section].DisplayLabel;
    // Row headers count from 1.
    if (orientation == Qt::Vertical)
        return section + 1;
    return {};
}
