/*
 * Reads one field of one row straight from the record model.
 */
#include "RowView.h"

#include "RecordModel.h"

QVariant TRowView::FieldValue(const QString& name) const
{
    const int field = rows_.FieldIndex(name);
    // An unknown field or a row outside the model gives a null value.
    if (field < 0 || row_ < 0 || row_ >= rows_.RowCount())
        return {};
    return rows_.Value(row_, field);
}

QString TRowView::FieldText(const QString& name) const
{
    return TRecordModel::ValueText(FieldValue(name));
}
