#pragma once

#include <QList>
#include <QWidget>
#include <functional>

class TQXDataSource;
class TQXQuery;
class TSelectEmployeeForm;

// The edit panel of a reminder, the same in the reminder screen and a
// vehicle's reminder window: 提醒日期 with the date picker, 提醒内容 typed or
// from its look-up list, 处理结果 from its list, 提醒人员 from the employee
// picker, and 备注. The pickers act only while a reminder is added or
// edited, and each moves the cursor on to the next field.
class TAwakeFieldsPanel : public QWidget
{
    Q_OBJECT

public:
    // `employeePicker` hands the picker to use, made or kept by the window.
    TAwakeFieldsPanel(QWidget* parent, TQXDataSource* source, TQXQuery* query,
                      std::function<TSelectEmployeeForm*()> employeePicker);

    // The edit of a field.
    QWidget* FieldControl(const QString& field) const;

private:
    struct TLookupField
    {
        QString Column;
        QString Table;
        QString Caption;
        QString Next;
    };
    static const QList<TLookupField>& LookupFields();

    void BuildFields(TQXDataSource* source);
    void ConnectPickers();
    void PickAwakeDate();
    void ConfirmAwakeDate(bool& handled);
    void PickLookup(const TLookupField& field);
    void PickEmployee();
    void FocusField(const QString& column);

    TQXQuery* query_;
    std::function<TSelectEmployeeForm*()> employeePicker_;
    QList<QWidget*> fieldControls_;
};
