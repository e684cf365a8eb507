/*
 * Links a screen's plate field to QX_CAR_TABLE in the main database. Pick counts the plates
 * containing the typed text, then either reads a single match directly or runs the shared picker.
 * It copies the chosen row's record id, the extra columns and the plate into the screen's row.
 * TakeTypedPlate fills the record id from an exact plate, and ShowVehicle opens a fresh read-only
 * window for one plate.
 */
#include "PlatePicker.h"

#include "FieldControls.h"
#include "MessageBoxes.h"
#include "QXComboEdit.h"
#include "QXQuery.h"
#include "QueryShortcuts.h"
#include "SelectCarForm.h"
#include "SelectCarShowForm.h"
#include "Session.h"

#include <QLineEdit>

TPlatePicker::TPlatePicker(QWidget* screen, TQXQuery& query, const TFieldControls& fields,
                           const QStringList& columns)
    : screen_(screen), query_(query), fields_(fields), columns_(columns)
{
}

void TPlatePicker::Pick(bool confirmed, bool takeSingle, const QString& next)
{
    const auto* edit = qobject_cast<QLineEdit*>(fields_.Control("CAR_ID"));
    // The visible line edit's text is preferred; the row's field is used when CAR_ID has no line
    // edit.
    const QString typed = edit ? edit->text() : query_.FieldText("CAR_ID");
    // Both % signs match the text anywhere in the plate. Empty text matches every plate, and a
    // typed % or _ acts as a LIKE wildcard.
    const TParams params{{"CAR_ID", "%" + typed + "%"}};
    const int found = static_cast<int>(
        QueryNumber(MainDatabaseName, "SELECT COUNT(*) FROM QX_CAR_TABLE WHERE CAR_ID LIKE :CAR_ID", params));
    if (found == 0) {
        ShowInfo("车辆数据库中找不到符合查找条件的车辆", screen_);
        return;
    }
    TSelectCarForm* picker = Picker();
    picker->SetStatement("SELECT * FROM QX_CAR_TABLE WHERE CAR_ID LIKE :CAR_ID ORDER BY CAR_ID", params);
    TQXQuery* vehicle = picker->Query;
    // Only this case skips the dialog: OpenData reads the one matching row without showing the
    // picker. A cancelled picker leaves the row untouched.
    if (confirmed && takeSingle && found == 1)
        vehicle->OpenData();
    else if (picker->RunModal() != QDialog::Accepted)
        return;
    query_.SetFieldText("CAR_RECORD_ID", vehicle->FieldText("CAR_RECORD_ID"));
    for (const QString& column : columns_)
        query_.SetFieldText(column, vehicle->FieldText(column));
    fields_.WritePicked("CAR_ID", vehicle->FieldText("CAR_ID"), next);
}

bool TPlatePicker::TakeTypedPlate()
{
    // Outside editing the plate counts as empty, so the check passes.
    const QString plate = query_.IsEditing() ? query_.FieldText("CAR_ID").trimmed() : QString();
    // Nothing to look up when there is no plate or the record id is already set. The match below
    // is exact, on the trimmed plate.
    if (plate.isEmpty() || !query_.FieldText("CAR_RECORD_ID").isEmpty())
        return true;
    const QString vehicle = QueryString(MainDatabaseName,
                                        "SELECT CAR_RECORD_ID FROM QX_CAR_TABLE WHERE CAR_ID = :CAR_ID",
                                        {{"CAR_ID", plate}});
    if (vehicle.isEmpty()) {
        ShowInfo("错误的车牌号码,车辆数据库里没有该牌号的车辆", screen_);
        return false;
    }
    query_.SetFieldText("CAR_RECORD_ID", vehicle);
    return true;
}

void TPlatePicker::ShowVehicle(const QString& plate)
{
    if (plate.trimmed().isEmpty()) {
        ShowInfo("没有车辆牌号", screen_);
        return;
    }
    TSelectCarShowForm view(screen_);
    view.SetStatement("SELECT * FROM QX_CAR_TABLE WHERE CAR_ID = :CAR_ID", {{"CAR_ID", plate.trimmed()}});
    view.RunModal();
}

TSelectCarForm* TPlatePicker::Picker()
{
    // The picker is made once, owned by the screen widget, and reused with a new statement each
    // time.
    if (!picker_)
        picker_ = new TSelectCarForm(screen_);
    return picker_;
}
