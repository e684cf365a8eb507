#pragma once

#include "QXDialog.h"

#include <QDate>

class QCalendarWidget;
class QLabel;
class QPushButton;

// "日期选择窗口": a month calendar with year and month steps. F3, the default
// button or a double-click choose the day; F4 cancels.
class TDateForm : public TQXDialog
{
    Q_OBJECT

public:
    explicit TDateForm(QWidget* parent = nullptr);

    void SetDate(const QDate& date);
    QDate Date() const;

    QCalendarWidget* Calendar() const { return calendar_; }

protected:
    bool PreviewKey(QKeyEvent& key, QWidget* target) override;

private:
    void StepYears(int years);
    void StepMonths(int months);
    void ShowTitle();

    QCalendarWidget* calendar_;
    QLabel* title_;
    QPushButton* okButton_;
    QPushButton* cancelButton_;
};
