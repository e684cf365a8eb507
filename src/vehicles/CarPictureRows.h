#pragma once

#include "RecordRules.h"
#include "UpdateSql.h"

#include <QString>

class TQXQuery;

// The rows of QX_CAR_PICTURE_TABLE: the pictures of a vehicle, each with its
// stored copy in the data directory named by CAR_PICTURE_ID.
class TCarPictureRows
{
public:
    // One picture row as stored.
    struct TRow
    {
        QString VehicleId;
        QString PictureId;
        QString Title;
        QString File;
        QString Order;

        static TRow Current(const TQXQuery& pictures);
    };

    static inline const QString Table = "QX_CAR_PICTURE_TABLE";
    // The vehicle's pictures; one placeholder, :CAR_RECORD_ID.
    static inline const QString ListSql
        = "SELECT  *  FROM  QX_CAR_PICTURE_TABLE WHERE CAR_RECORD_ID = :CAR_RECORD_ID ORDER BY ORDER_ID";

    static TFieldsDataArray FieldRules();
    static TUpdateSql UpdateSql();
    // Picture ids are unique over all vehicles: two pictures never share a
    // stored copy.
    static TCheckDataArray CheckRules();
    // A new picture of the current vehicle of `vehicles`: its id is the next
    // of the working year, its 序号 the next among that vehicle's pictures.
    static TInsertDataArray InsertRules(TQXQuery& vehicles);

    // Takes back a save whose file could not be stored: a new row is removed,
    // an edited one gets its earlier values again.
    static bool Remove(const TRow& row);
    static bool Restore(const TRow& before);
};
