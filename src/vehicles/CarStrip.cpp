/*
 * Builds a grid of caption-and-edit pairs, four fields to a row, with each edit bound to a column
 * of the vehicle data source.
 */
#include "CarStrip.h"

#include "ControlTag.h"
#include "QXDBEdit.h"

#include <QGridLayout>
#include <QLabel>

TCarStrip::TCarStrip(const QList<TField>& fields, TQXDataSource* vehicles, QWidget* parent) : QWidget(parent)
{
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    // Each field takes two grid columns. Example: index 5 lands in row 5/4 = 1, with its caption
    // in column (5%4)*2 = 2 and its edit in column 3.
    constexpr int Columns = 4;
    for (int index = 0; index < fields.size(); ++index) {
        const TField& field = fields[index];
        TQXDBEdit* edit = TQXDBEdit::ForField(this, vehicles, field.Column, tagMasterField);
        // The master page's edit of the field keeps the name the data set looks for.
        edit->setObjectName("strip_" + field.Column);
        grid->addWidget(new QLabel(field.Caption, this), index / Columns, (index % Columns) * 2);
        grid->addWidget(edit, index / Columns, (index % Columns) * 2 + 1);
    }
}

QList<TCarStrip::TField> TCarStrip::PageFields()
{
    return {{"CAR_ORDER_ID", "车辆编号"},    {"CAR_ID", "车辆牌号"},        {"CAR_NAME", "型号规格"},
            {"CAR_TYPE_NAME", "车辆类别"},   {"CAR_STATUS", "车辆状态"},    {"CAR_DRIVER_EMPLOYEE", "驾驶员"},
            {"COMPANY_NAME", "所属部门"},    {"CAR_BUY_DATE", "购置日期"}};
}
