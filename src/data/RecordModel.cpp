/*
 * Holds a query's result in a table model, as rows of variants with one field description per
 * column. Load replaces everything in one model reset. Each column's type comes from its declared
 * type, or from its values when it has none, and its name is indexed in upper case for FieldIndex.
 * The edit methods change rows in place and send the matching change, insert or remove notices.
 * data gives display text, the raw value for editing, and right alignment for numeric fields.
 */
#include "RecordModel.h"

#include <charconv>
#include <cmath>

namespace {

// Columns of an expression have no declared type: their first value tells.
TFieldType TypeOfValues(const std::vector<TDataRow>& rows, std::size_t column)
{
    // The first non-null value decides: a 64-bit integer gives Integer, a double gives Float,
    // anything else String. A column that is empty or all null is String.
    for (const TDataRow& row : rows) {
        const QVariant& value = row[column];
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

// Uses fixed notation, so 1e-7 shows as 0.0000001 rather than with an exponent. Infinities and NaN
// go through QString::number.
QString DoubleText(double value)
{
    if (!std::isfinite(value))
        return QString::number(value);
    // 400 characters hold the longest fixed form of a finite double: 309 integer digits for the
    // largest, about 326 characters for the smallest subnormal.
    char buffer[400];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    return QString::fromLatin1(buffer, static_cast<int>(result.ptr - buffer));
}

} // namespace

TRecordModel::TRecordModel(QObject* parent) : QAbstractTableModel(parent)
{
}

TFieldType TRecordModel::TypeOf(const QString& declaredType)
{
    // Matches by prefix or exact name after trimming and upper-casing. "varchar(20)" gives String,
    // "INTEGER" gives Integer by its INT prefix, and "NUMERIC(10,2)" gives Float; unknown names
    // fall back to String.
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

void TRecordModel::Load(TRowSet rows)
{
    // The reset begins before any container changes, so views never read half-replaced rows.
    beginResetModel();
    fields_.clear();
    index_.clear();
    rows_ = std::move(rows.Rows);
    for (int i = 0; i < rows.Columns.size(); ++i) {
        const TResultColumn& column = rows.Columns[i];
        TFieldInfo field;
        field.Name = column.Name;
        field.DisplayLabel = column.Name;
        // TypeOfValues reads rows_, which is why the rows are moved in before the columns are
        // typed.
        field.Type = column.DeclaredType.isEmpty() ? TypeOfValues(rows_, static_cast<std::size_t>(i))
                                                   : TypeOf(column.DeclaredType);
        fields_.append(field);
        // The later of two columns with the same name wins the index entry.
        index_.insert(column.Name.toUpper(), i);
    }
    endResetModel();
}

void TRecordModel::Clear()
{
    beginResetModel();
    fields_.clear();
    index_.clear();
    rows_.clear();
    endResetModel();
}

int TRecordModel::FieldIndex(const QString& name) const
{
    // Ignores surrounding spaces and case; gives -1 when no column has the name.
    return index_.value(name.trimmed().toUpper(), -1);
}

void TRecordModel::SetValue(int row, int field, const QVariant& value)
{
    // There is no range check here: row and field must be valid indexes.
    rows_[static_cast<std::size_t>(row)][static_cast<std::size_t>(field)] = value;
    const QModelIndex cell = index(row, field);
    Q_EMIT dataChanged(cell, cell);
}

void TRecordModel::ReplaceRow(int row, TDataRow values)
{
    rows_[static_cast<std::size_t>(row)] = std::move(values);
    Q_EMIT dataChanged(index(row, 0), index(row, columnCount() - 1));
}

int TRecordModel::AppendEmptyRow()
{
    const int row = RowCount();
    beginInsertRows({}, row, row);
    // The new row holds one null value per field.
    rows_.emplace_back(static_cast<std::size_t>(fields_.size()));
    endInsertRows();
    return row;
}

void TRecordModel::RemoveRow(int row)
{
    beginRemoveRows({}, row, row);
    rows_.erase(rows_.begin() + row);
    endRemoveRows();
}

QString TRecordModel::ValueText(const QVariant& value)
{
    // Null, invalid and byte-array values all show as empty text, so blobs never appear as raw
    // bytes. Booleans show as one of two fixed words.
    if (value.isNull() || !value.isValid())
        return {};
    switch (value.typeId()) {
    case QMetaType::Double:
        return DoubleText(value.toDouble());
    case QMetaType::QByteArray:
        return {};
    case QMetaType::Bool:
        return value.toBool() ? "是" : "否";
    default:
        return value.toString();
    }
}

int TRecordModel::rowCount(const QModelIndex& parent) const
{
    // The table is flat: only the root has rows.
    return parent.isValid() ? 0 : RowCount();
}

int TRecordModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(fields_.size());
}

QVariant TRecordModel::data(const QModelIndex& index, int role) const
{
    // Out-of-range cells give no data instead of reading past the rows.
    if (!index.isValid() || index.row() >= RowCount() || index.column() >= fields_.size())
        return {};
    const QVariant& value = Value(index.row(), index.column());
    if (role == Qt::DisplayRole)
        return ValueText(value);
    if (role == Qt::EditRole)
        return value;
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
    // Rows are numbered from 1 in the vertical header.
    if (orientation == Qt::Vertical)
        return section + 1;
    return {};
}
