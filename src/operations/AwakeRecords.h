#pragma once

#include "RecordRules.h"
#include "UpdateSql.h"

#include <QString>

class QWidget;
class TPrevForm;
class TQXQuery;
class TRecordGrid;

// What the reminder screen and a vehicle's reminder window share about the
// rows of QX_CAR_AWAKE_TABLE: field, check, insert and edit rules, the
// status change, the row colours and the printed list.
class TAwakeRecords
{
public:
    static inline const QString Table = "QX_CAR_AWAKE_TABLE";
    static inline const QString NameTable = "QX_CAR_AWAKE_NAME_TABLE";
    static inline const QString ResultTable = "QX_CAR_AWAKE_RESULT_TABLE";
    static inline const QString Valid = "有效提醒";
    static inline const QString Cancelled = "作废提醒";
    // The stored columns in the order the grids show them, and the order
    // of the lists.
    static inline const QString ListHead =
        "SELECT STATUS,AWAKE_ID,AWAKE_DATE,AWAKE_NAME,AWAKE_RESULT,AWAKE_EMPLOYEE_NAME,NOTE,VERIFY_NAME,"
        "VERIFY_DATE,EDIT_NAME,EDIT_DATE,CREATE_NAME,CREATE_DATE,CAR_RECORD_ID FROM QX_CAR_AWAKE_TABLE";
    static inline const QString ListOrder = " ORDER BY AWAKE_DATE,AWAKE_ID";

    static TFieldsDataArray FieldRules();
    static TUpdateSql UpdateSql();
    static TCheckDataArray CheckRules();
    // The vehicle id of a general reminder, which belongs to no vehicle.
    static inline const QString GeneralVehicleId = "CAR_RECORD_ID";
    static bool IsGeneral(const QString& carRecordId);
    // The vehicle, number, stamps and status of a new reminder:
    // `carRecordId` is the vehicle's, or GeneralVehicleId.
    static TInsertDataArray InsertRules(const QString& carRecordId);

    // The status dialog on the current reminder; a changed status is saved
    // at once with the operator and working date.
    static void ChangeStatus(TQXQuery& query, QWidget* owner);
    // Valid reminders on their own background; the selected row only
    // changes its text colour.
    static void ColourRows(TRecordGrid& grid);
    // The list printed and offered for export; `vehicleLine` heads it in a
    // vehicle's window.
    static TPrevForm* Preview(QWidget* owner, TQXQuery* query, const QString& vehicleLine);
};
