#pragma once

#include "MoneyItemEditForm.h"

// "车辆工作任务收款数据录入编辑窗口": the receipts of one work task.
class TSelectWorkMneyEditForm : public TMoneyItemEditForm
{
    Q_OBJECT

public:
    TSelectWorkMneyEditForm(TQXQuery& task, const QString& plate, QWidget* parent = nullptr);

    static TMoneyItemEditTerms Terms();
    // Runs the editor modally for the current task of `tasks`, whose plate
    // field shows `plate`; the editor is freed when it closes.
    static void RunFor(QWidget* parent, TQXQuery& tasks, const QString& plate);
    // The three header lines of the print.
    static QStringList HeaderLines(const TQXQuery& task, const QString& plate);
};
