/*
 * Sets up the shared money-item editor for the payments of a repair. Terms supplies the captions,
 * the layout table, the repair owner, the labels and HeaderLines as the builder of the print
 * header, which the editor calls with the repair row and the plate. RunFor builds the editor on
 * the stack around the caller's repair query and runs it modally.
 */
#include "SelectRepairMneyEditForm.h"

#include "MoneyItemOwner.h"
#include "QXQuery.h"

// Terms() is static, so it can be evaluated before the base class is built.
TSelectRepairMneyEditForm::TSelectRepairMneyEditForm(TQXQuery& repair, const QString& plate, QWidget* parent)
    : TMoneyItemEditForm(Terms(), repair, plate, parent)
{
}

TMoneyItemEditTerms TSelectRepairMneyEditForm::Terms()
{
    return {.Caption = "车辆维修保养收付款数据录入编辑窗口",
            .FormName = "SelectRepairMneyEditForm",
            .LayoutTable = "SYS_SELECT_REPAIR_MONEY_TABLE",
            .ComposeName = "车辆管理",
            .ProgramName = "车辆维修资料管理",
            .Owner = &TMoneyItemOwner::Repair(),
            .NumberColumn = "REPAIR_ID",
            .NumberLabel = "维修编号:",
            .MoneyLabel = "应付金额:",
            .PaidLabel = "已付金额:",
            .OweLabel = "未付金额:",
            .PrintTitle = "车辆维修保养付款记录",
            .PrintHeaderLines = &HeaderLines};
}

void TSelectRepairMneyEditForm::RunFor(QWidget* parent, TQXQuery& repairs, const QString& plate)
{
    TSelectRepairMneyEditForm editor(repairs, plate, parent);
    // The editor is destroyed when RunModal returns.
    editor.RunModal();
}

QStringList TSelectRepairMneyEditForm::HeaderLines(const TQXQuery& repair, const QString& plate)
{
    const auto text = [&repair](const QString& column) { return repair.FieldText(column); };
    // The first line holds the number, plate, date and the three amounts. The amounts are
    // formatted by AmountText and come after two spaces, while the other parts come after one.
    QString first;
    AddPart(first, "", "维修编号:", text("REPAIR_ID"));
    AddPart(first, " ", "车辆牌号:", plate);
    AddPart(first, " ", "维修日期:", text("CAR_REPAIR_DATE"));
    AddPart(first, "  ", "合计费用:", AmountText(text("CAR_REPAIR_MONEY")));
    AddPart(first, "  ", "已付金额:", AmountText(text("CAR_REPAIR_PAY_MONEY")));
    AddPart(first, "  ", "未付金额:", AmountText(text("CAR_REPAIR_OWE_MONEY")));
    QString second;
    AddPart(second, "", "维修地点:", text("CAR_REPAIR_PLACE"));
    AddPart(second, " ", "维修部位:", text("CAR_REPAIR_PART"));
    AddPart(second, " ", "维修人员:", text("CAR_REPAIR_MAN"));
    QString third;
    AddPart(third, "", "维修材料:", text("CAR_REPAIR_HARDWARE"));
    AddPart(third, " ", "经办人员:", text("EMPLOYEE_NAME"));
    // Each line starts with an empty separator and is trimmed before it is returned.
    return {first.trimmed(), second.trimmed(), third.trimmed()};
}
