#pragma once

#include "MoneyItemEditForm.h"

// "车辆维修保养收付款数据录入编辑窗口": the payments of one repair. The
// repair's cost entry is no payment and is not listed.
class TSelectRepairMneyEditForm : public TMoneyItemEditForm
{
    Q_OBJECT

public:
    TSelectRepairMneyEditForm(TQXQuery& repair, const QString& plate, QWidget* parent = nullptr);

    static TMoneyItemEditTerms Terms();
    // Runs the editor modally for the current repair of `repairs`, whose
    // plate field shows `plate`; the editor is freed when it closes.
    static void RunFor(QWidget* parent, TQXQuery& repairs, const QString& plate);
    // The three header lines of the print.
    static QStringList HeaderLines(const TQXQuery& repair, const QString& plate);
};
