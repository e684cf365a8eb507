#pragma once

#include <QString>
#include <QStringList>

class QWidget;
class TFieldControls;
class TQXQuery;
class TSelectCarForm;

// The plate field of a screen whose rows name a vehicle (tasks, repairs,
// ledger entries): the vehicle picker over the plates containing the typed
// text, and the vehicle display window of a row's plate. The picker is made
// on first use and kept until the screen closes.
class TPlatePicker
{
public:
    // `columns`: what a chosen vehicle writes besides CAR_ID and
    // CAR_RECORD_ID ("COMPANY_ID", "COMPANY_NAME" for the vehicle's
    // department).
    TPlatePicker(QWidget* screen, TQXQuery& query, const TFieldControls& fields, const QStringList& columns);

    // A confirmed text that names exactly one vehicle takes it without the
    // picker when `takeSingle`; otherwise the picker shows every match. The
    // chosen vehicle is written and the focus moves to `next`.
    void Pick(bool confirmed, bool takeSingle, const QString& next);
    // A plate typed by hand on a record without a vehicle id yet takes the
    // id of the vehicle it names, so that a save hears about the plate and
    // not about the hidden id. False, with the message, when no vehicle has
    // that plate.
    bool TakeTypedPlate();
    // "车辆资料": the vehicle of the current row in the display window.
    void ShowVehicle(const QString& plate);

private:
    TSelectCarForm* Picker();

    QWidget* screen_;
    TQXQuery& query_;
    const TFieldControls& fields_;
    const QStringList columns_;
    TSelectCarForm* picker_ = nullptr;
};
