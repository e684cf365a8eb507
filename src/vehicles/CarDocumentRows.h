#pragma once

#include "DatabaseEngine.h"
#include "RecordRules.h"
#include "UpdateSql.h"

#include <QString>

class TQXQuery;
struct TFindCondition;

// The rows of QX_CAR_FILE_TABLE: the documents of a vehicle, each with its
// stored copy in the data directory named by FILE_RECORD_ID once a file is
// attached.
class TCarDocumentRows
{
public:
    static inline const QString Table = "QX_CAR_FILE_TABLE";
    // The head the find dialog builds its conditions on.
    static inline const QString FindHead = "SELECT  *  FROM  QX_CAR_FILE_TABLE WHERE";

    // The vehicle's documents, narrowed by `find` when it holds a condition.
    static QString ListStatement(const QString& vehicleId, const TFindCondition& find, TParams& params);
    static TFieldsDataArray FieldRules();
    static TUpdateSql UpdateSql();
    static TCheckDataArray CheckRules();
    // A new document of the current vehicle of `vehicles`, stamped and dated
    // with the working date.
    static TInsertDataArray InsertRules(TQXQuery& vehicles);
};
