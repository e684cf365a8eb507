/*
 * Sets up the shared money-item editor for the receipts of a work task. Terms supplies the
 * captions, the layout table, the work-task owner, the 收 labels and HeaderLines as the print
 * header builder, which the editor calls with the task row and the plate. RunFor builds the editor
 * on the stack around the caller's task query and runs it modally.
 */
#include "SelectWorkMneyEditForm.h"

#include "MoneyItemOwner.h"
#include "QXQuery.h"

// Terms() is static, so it can be evaluated before the base class is built.
TSelectWorkMneyEditForm::TSelectWorkMneyEditForm(TQXQuery& task, const QString& plate, QWidget* parent)
    : TMoneyItemEditForm(Terms(), task, plate, parent)
{
}

TMoneyItemEditTerms TSelectWorkMneyEditForm::Terms()
{
    return {.Caption = "车辆工作任务收款数据录入编辑窗口",
            .FormName = "SelectWorkMneyEditForm",
            .LayoutTable = "SYS_SELECT_WORK_MONEY_TABLE",
            .ComposeName = "车辆管理",
            .ProgramName = "车辆工作任务管理",
            .Owner = &TMoneyItemOwner::WorkTask(),
            .NumberColumn = "WORK_ID",
            .NumberLabel = "工作编号:",
            .MoneyLabel = "应收金额:",
            .PaidLabel = "已收金额:",
            .OweLabel = "未收金额:",
            .PrintTitle = "车辆工作任务收款记录",
            .PrintHeaderLines = &HeaderLines};
}

void TSelectWorkMneyEditForm::RunFor(QWidget* parent, TQXQuery& tasks, const QString& plate)
{
    TSelectWorkMneyEditForm editor(tasks, plate, parent);
    // The editor is destroyed when RunModal returns.
    editor.RunModal();
}

QStringList TSelectWorkMneyEditForm::HeaderLines(const TQXQuery& task, const QString& plate)
{
    const auto text = [&task](const QString& column) { return task.FieldText(column); };
    // The first line holds the number, plate, both dates and the three amounts. The amounts go
    // through AmountText and come after two spaces, while the other parts come after one.
    QString first;
    AddPart(first, "", "单据编号:", text("WORK_ID"));
    AddPart(first, " ", "车辆牌号:", plate);
    AddPart(first, " ", "起始日期:", text("WORK_START_DATE"));
    AddPart(first, " ", "结束日期:", text("WORK_END_DATE"));
    AddPart(first, "  ", "收费金额:", AmountText(text("WORK_MONEY")));
    AddPart(first, "  ", "已收金额:", AmountText(text("WORK_PAY_MONEY")));
    AddPart(first, "  ", "未收金额:", AmountText(text("WORK_OWE_MONEY")));
    QString second;
    AddPart(second, "", "工作任务:", text("WORK_CONTENT"));
    AddPart(second, " ", "工作地点:", text("WORK_PLACE"));
    AddPart(second, " ", "工作单位:", text("WORK_COMPANY"));
    QString third;
    AddPart(third, "", "联系人员:", text("WORK_RELATION_MAN"));
    AddPart(third, " ", "联系电话:", text("WORK_RELATION_PHONE"));
    // Each line starts with an empty separator and is trimmed before it is returned.
    return {first.trimmed(), second.trimmed(), third.trimmed()};
}
