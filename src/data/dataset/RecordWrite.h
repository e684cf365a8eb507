#pragma once

#include "DatabaseEngine.h"

#include <QStringList>

class TQXQuery;
struct TRowSet;

// Writes the record a data set is adding or editing to its table, or deletes
// it, each in one transaction with the screen's hooks: through the table's
// key where the data set knows it (the stored row is read first, and on a
// server locked and compared, so no other seat's change is overwritten
// unseen), else through the statements of its update templates. A new
// record of a bulk insert is only inserted (see TQXQuery::BulkInsert).
class TRecordWrite
{
public:
    explicit TRecordWrite(TQXQuery& query);

    bool Save();
    // The record and its detail rows go in one transaction: both or neither.
    bool Delete();

private:
    bool WriteThrough(const QStringList& keyColumns);
    bool WriteWithTemplates();
    // A new record of a bulk insert: its row and what its hooks write.
    bool InsertOnly();
    // The values of the insert statement's placeholders only.
    TParams InsertParams() const;
    // True when the table's row differs from the record as it was when
    // editing started, in a column this save writes.
    bool ChangedSinceRead(const TRowSet& tableRow) const;
    TParams KeyParams(const QStringList& keyColumns, bool fromOldValues) const;
    QString KeyConditionSql(const QStringList& keyColumns) const;
    TParams TemplateParams(const TRowSet* tableRow) const;

    TQXQuery& query_;
    const QString database_;
};
