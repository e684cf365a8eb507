/*
 * Holds the rules and direct statements for a vehicle's picture rows. The picture page's query
 * takes the field, update, check and insert rules. Remove and Restore write straight to the main
 * database rather than through that query; the picture dialog uses them to undo a saved row whose
 * stored copy could not be written. Both find the row by vehicle id and picture id together, the
 * same pair that UpdateSql keys on.
 */
#include "CarPictureRows.h"

#include "QXQuery.h"
#include "QueryShortcuts.h"

namespace {

// The key pair bound by every direct statement here.
TParams KeyOf(const TCarPictureRows::TRow& row)
{
    return {{"CAR_RECORD_ID", row.VehicleId}, {"CAR_PICTURE_ID", row.PictureId}};
}

} // namespace

// Reads the current row's fields by name, in TRow's member order; every value comes as text,
// ORDER_ID included.
TCarPictureRows::TRow TCarPictureRows::TRow::Current(const TQXQuery& pictures)
{
    return {pictures.FieldText("CAR_RECORD_ID"), pictures.FieldText("CAR_PICTURE_ID"),
            pictures.FieldText("CAR_PICTURE_NAME"), pictures.FieldText("CAR_PICTURE"), pictures.FieldText("ORDER_ID")};
}

TFieldsDataArray TCarPictureRows::FieldRules()
{
    // Only the title is shown; the ids, file name and order stay hidden, and both ids remain
    // required.
    return {{.FieldName = "CAR_PICTURE_ID", .Caption = "纪录编号", .DataType = "C", .Required = true, .Shown = false},
            {.FieldName = "CAR_RECORD_ID", .Caption = "CAR_RECORD_ID", .DataType = "C", .Required = true,
             .Shown = false},
            {.FieldName = "CAR_PICTURE_NAME", .Caption = "图片标题", .DataType = "C", .Required = true},
            {.FieldName = "CAR_PICTURE", .Caption = "车辆图片", .DataType = "C", .Shown = false},
            {.FieldName = "ORDER_ID", .Caption = "序号", .DataType = "N", .Shown = false}};
}

TUpdateSql TCarPictureRows::UpdateSql()
{
    // All five columns are written; the vehicle id and the picture id together pick the row.
    return TUpdateSql::ForTable(Table, {"CAR_RECORD_ID", "CAR_PICTURE_ID", "CAR_PICTURE_NAME", "CAR_PICTURE", "ORDER_ID"},
                                {"CAR_RECORD_ID", "CAR_PICTURE_ID"});
}

TCheckDataArray TCarPictureRows::CheckRules()
{
    // Selects by picture id alone, across all vehicles, so an id already used anywhere is refused.
    TCheckData unique;
    unique.Fields = {{.FieldName = "CAR_PICTURE_ID", .Column = "CAR_PICTURE_ID", .DataType = "C"}};
    unique.Message = "纪录编号重复";
    unique.TriggerField = "CAR_PICTURE_ID";
    unique.SelectSql = "SELECT CAR_PICTURE_ID FROM " + Table + " WHERE ";
    unique.MustNotExist = true;
    return {unique};
}

TInsertDataArray TCarPictureRows::InsertRules(TQXQuery& vehicles)
{
    // The vehicle id is copied from the vehicle query. The picture id gets prefix "B" and width
    // 12. ORDER_ID is counted only among rows whose CAR_RECORD_ID is this vehicle's.
    return {{.FieldName = "CAR_RECORD_ID", .Caption = "CAR_RECORD_ID", .Value = "CAR_RECORD_ID",
             .DataSet = &vehicles, .Kind = "B"},
            {.FieldName = "CAR_PICTURE_ID", .Caption = "纪录编号", .Width = 12, .Kind = "Y", .Prefix = "B"},
            {.FieldName = "ORDER_ID", .Caption = "序号", .Condition = "CAR_RECORD_ID = :ORDER_CAR_RECORD_ID",
             .ConditionParams = {{"ORDER_CAR_RECORD_ID", vehicles.FieldText("CAR_RECORD_ID")}}, .Kind = "C"}};
}

bool TCarPictureRows::Remove(const TRow& row)
{
    return ExecSql(MainDatabaseName,
                   "DELETE FROM " + Table + " WHERE CAR_RECORD_ID = :CAR_RECORD_ID AND CAR_PICTURE_ID = :CAR_PICTURE_ID",
                   KeyOf(row));
}

bool TCarPictureRows::Restore(const TRow& before)
{
    TParams params = KeyOf(before);
    params.insert("CAR_PICTURE_NAME", before.Title);
    params.insert("CAR_PICTURE", before.File);
    // An empty order is bound as NULL, otherwise as a number, so "7" becomes 7; text that is not a
    // number converts to 0.
    params.insert("ORDER_ID", before.Order.isEmpty() ? QVariant() : QVariant(before.Order.toLongLong()));
    // Writes back only the title, file and order; the unchanged key columns select the row.
    return ExecSql(MainDatabaseName,
                   "UPDATE " + Table + " SET CAR_PICTURE_NAME = :CAR_PICTURE_NAME, CAR_PICTURE = :CAR_PICTURE, "
                   "ORDER_ID = :ORDER_ID WHERE CAR_RECORD_ID = :CAR_RECORD_ID AND CAR_PICTURE_ID = :CAR_PICTURE_ID",
                   params);
}
