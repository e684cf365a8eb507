#pragma once

#include "QXDialog.h"

#include <QDate>

class QCalendarWidget;
class QLineEdit;
class QPushButton;

// "日期选择窗口": a month calendar with year and month steps under a title
// that shows the chosen day. F3, the default button or a double-click choose
// the day; F4 cancels. A date may also be typed: keys typed on the calendar
// go into the title, which the calendar follows, and Enter there chooses the
// typed day (a text that is no date is refused).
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
    void FollowTypedDate(const QString& text);
    void ChooseTypedDate();

    QCalendarWidget* calendar_;
    QLineEdit* title_;
    QPushButton* okButton_;
    QPushButton* cancelButton_;
    bool following_ = false; // the calendar follows the typed title
};
