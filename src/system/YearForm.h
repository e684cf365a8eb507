#pragma once

#include "QXDialog.h"

class QPushButton;
class TQXEdit;

// "删除年份输入窗口": asks for the year up to which outdated records are
// deleted. "确定" (also Escape) accepts only four digits; "关闭" cancels.
class TYearForm : public TQXDialog
{
    Q_OBJECT

public:
    explicit TYearForm(QWidget* parent = nullptr);

    TQXEdit* YearEdit;
    QPushButton* button_ok;
    QPushButton* button_close;

    // The year as typed, trimmed.
    QString Year() const;

public Q_SLOTS:
    void reject() override;

private:
    void Confirm();
    void Cancel();

    bool cancelling_ = false;
};
