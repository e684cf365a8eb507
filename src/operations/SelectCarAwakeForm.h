#pragma once

#include "QXAppPopForm.h"

class QLabel;
class TQXQuery;
class TAwakeFieldsPanel;
class TSelectEmployeeForm;

// "车辆提醒信息窗口": the reminders of one vehicle, opened modally by the
// vehicle archive. New reminders belong to the vehicle; 审核[F3] sets the
// status. The caller sets the vehicle before running it and may hand its own
// employee picker.
class TSelectCarAwakeForm : public TQXAppPopForm
{
    Q_OBJECT

public:
    explicit TSelectCarAwakeForm(QWidget* parent = nullptr, TSelectEmployeeForm* employeePicker = nullptr);

    QLabel* HeaderLabel;
    TAwakeFieldsPanel* FieldsPanel;
    QString CarRecordId;
    QString CarName;
    QString CarId;
    QString CarDriver;

    // Runs the window modally for the current vehicle of `cars`.
    static void RunFor(QWidget* owner, const TQXQuery& cars, TSelectEmployeeForm* employeePicker);

    // "车辆牌号:…  车辆型号:…  驾驶员:…", each part only when it has a value.
    QString VehicleLine() const;

    void OkClick() override;
    void PrintClick() override;

protected:
    void FormShow() override;
    bool PreviewKey(QKeyEvent& key, QWidget* target) override;

private:
    void ShowHeader();
    void OpenList();
    TSelectEmployeeForm* EmployeePicker();

    TSelectEmployeeForm* employeePicker_;
};
