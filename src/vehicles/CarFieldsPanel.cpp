/*
 * Builds a grid of labelled, read-only edits for the vehicle columns in ShownFields, each bound to
 * the given data source, with three label-and-edit pairs per row. Each edit is named "edit_" plus
 * its column, which is how FieldControl finds it again.
 */
#include "CarFieldsPanel.h"

#include "ControlTag.h"
#include "QXDBEdit.h"

#include <QGridLayout>
#include <QLabel>

namespace {

struct TShownField
{
    QString Column;
    QString Caption;
};

// Pairs per row, so the grid has twice as many columns: a label, then its edit.
constexpr int Columns = 3;

const QList<TShownField>& ShownFields()
{
    static const QList<TShownField> fields{
        {"CAR_ORDER_ID", "车辆编号"},     {"CAR_ID", "车辆牌号"},           {"CAR_NAME", "车辆型号"},
        {"CAR_STATUS", "车辆状态"},       {"CAR_DRIVER_EMPLOYEE", "驾驶员"}, {"COMPANY_NAME", "所属部门"},
        {"CAR_LOAD_NUMBER", "载重吨位"},  {"CAR_PEW_NUMBER", "座位数量"},    {"ENGINE_NUMBER", "发动机号"},
        {"BATHOLITH_NUMBER", "车架号"},   {"CAR_BUY_DATE", "购置日期"},      {"CAR_BUY_MONEY", "购置金额"},
        {"CAR_VERIFY_CIRCS", "年检情况"}, {"CAR_INSURE_CIRCS", "保险情况"},  {"NOTE", "备注"}};
    return fields;
}

} // namespace

TCarFieldsPanel::TCarFieldsPanel(QWidget* parent, TQXDataSource* source) : QWidget(parent)
{
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    int index = 0;
    for (const TShownField& field : ShownFields()) {
        TQXDBEdit* edit = TQXDBEdit::ForField(this, source, field.Column, tagNeverTyped);
        edit->setObjectName("edit_" + field.Column);
        // With no focus, tabbing through the screen passes over these edits.
        edit->setFocusPolicy(Qt::NoFocus);
        // Entry 4 (CAR_STATUS) goes to row 4 / 3 = 1, with its label in column (4 % 3) * 2 = 2 and
        // its edit in column 3.
        grid->addWidget(new QLabel(field.Caption, this), index / Columns, (index % Columns) * 2);
        grid->addWidget(edit, index / Columns, (index % Columns) * 2 + 1);
        ++index;
    }
}

QWidget* TCarFieldsPanel::FieldControl(const QString& field) const
{
    // Returns nullptr for a column that is not in ShownFields.
    return findChild<QWidget*>("edit_" + field);
}
