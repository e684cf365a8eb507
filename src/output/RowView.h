#pragma once

#include <QString>
#include <QVariant>

class TRecordModel;

// One row of a data set's working copy, read where it lies. Reading rows
// this way leaves the data set's current record alone, so the grids and
// edit controls that follow the current record are not moved through every
// row of a report or an export.
class TRowView
{
public:
    TRowView(const TRecordModel& rows, int row) : rows_(rows), row_(row) {}

    int Row() const { return row_; }
    // The value of a field (any case); null for a field the data set lacks.
    QVariant FieldValue(const QString& name) const;
    // The value as the program shows it ("" for null).
    QString FieldText(const QString& name) const;

private:
    const TRecordModel& rows_;
    int row_;
};
