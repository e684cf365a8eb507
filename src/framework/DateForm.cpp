/*
 * Modal date picker built from a QCalendarWidget whose own navigation bar is hidden, with four
 * step buttons and a large title that shows the selected date. Every change of selection, whether
 * from a click, a step or SetDate, reaches ShowTitle, which turns the calendar to the month of the
 * selected day and rewrites the title. OK, a double-click, or Enter on the calendar accept the
 * dialog, and Date() reads the result from the calendar's selection.
 */
#include "DateForm.h"

#include "Clock.h"

#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TDateForm::TDateForm(QWidget* parent)
    : TQXDialog(parent),
      calendar_(new QCalendarWidget(this)),
      title_(new QLabel(this)),
      okButton_(new QPushButton("确定[F3]", this)),
      cancelButton_(new QPushButton("关闭[F4]", this))
{
    setObjectName("DateForm");
    setWindowTitle("日期选择窗口");
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    calendar_->setFirstDayOfWeek(Qt::Sunday);
    calendar_->setGridVisible(true);
    calendar_->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    calendar_->setNavigationBarVisible(false);
    calendar_->setSelectedDate(TClock::Today());

    QFont titleFont = title_->font();
    titleFont.setPointSize(titleFont.pointSize() + 4);
    titleFont.setBold(true);
    title_->setFont(titleFont);
    title_->setAlignment(Qt::AlignCenter);

    auto* previousYear = new QPushButton("<< 上一年", this);
    auto* previousMonth = new QPushButton("< 上一月", this);
    auto* nextMonth = new QPushButton("下一月 >", this);
    auto* nextYear = new QPushButton("下一年 >>", this);
    // Step buttons take no focus, so the keyboard stays on the calendar, and they are not
    // auto-default, so Enter never presses them.
    for (QPushButton* step : {previousYear, previousMonth, nextMonth, nextYear}) {
        step->setFocusPolicy(Qt::NoFocus);
        step->setAutoDefault(false);
    }
    connect(previousYear, &QPushButton::clicked, this, [this] { StepYears(-1); });
    connect(nextYear, &QPushButton::clicked, this, [this] { StepYears(1); });
    connect(previousMonth, &QPushButton::clicked, this, [this] { StepMonths(-1); });
    connect(nextMonth, &QPushButton::clicked, this, [this] { StepMonths(1); });

    auto* steps = new QHBoxLayout;
    steps->addWidget(previousYear);
    steps->addWidget(previousMonth);
    steps->addStretch();
    steps->addWidget(nextMonth);
    steps->addWidget(nextYear);

    okButton_->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(okButton_);
    buttons->addWidget(cancelButton_);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(title_);
    layout->addLayout(steps);
    layout->addWidget(calendar_);
    layout->addLayout(buttons);

    // F3 and F4 act through the confirm and close buttons registered with the base dialog.
    SetConfirmButton(okButton_);
    SetCloseButton(cancelButton_);
    connect(okButton_, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancelButton_, &QPushButton::clicked, this, &QDialog::reject);
    // activated is emitted on a double-click or Enter in the calendar, so choosing a day also
    // closes the dialog.
    connect(calendar_, &QCalendarWidget::activated, this, &QDialog::accept);
    connect(calendar_, &QCalendarWidget::selectionChanged, this, &TDateForm::ShowTitle);
    ShowTitle();
    CentreOnScreen();
}

void TDateForm::SetDate(const QDate& date)
{
    // An invalid date keeps the current selection, but the title and page are still refreshed.
    if (date.isValid())
        calendar_->setSelectedDate(date);
    ShowTitle();
}

QDate TDateForm::Date() const
{
    return calendar_->selectedDate();
}

bool TDateForm::PreviewKey(QKeyEvent& key, QWidget* target)
{
    // Enter on the calendar chooses the day instead of moving on.
    const bool enter = key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter;
    // isAncestorOf also covers the calendar's inner view, which is the widget that actually
    // receives the key.
    if (enter && (target == calendar_ || calendar_->isAncestorOf(target))) {
        accept();
        return true;
    }
    return false;
}

void TDateForm::StepYears(int years)
{
    // QDate::addYears moves 29 February to the 28th in a common year.
    SetDate(Date().addYears(years));
}

void TDateForm::StepMonths(int months)
{
    // addMonths clamps the day to the length of the target month, so 31 January plus one month
    // gives the last day of February.
    SetDate(Date().addMonths(months));
}

void TDateForm::ShowTitle()
{
    const QDate date = Date();
    // Because the navigation bar is hidden, this is the only thing that keeps the visible month on
    // the selected day.
    calendar_->setCurrentPage(date.year(), date.month());
    title_->setText(date.toString("yyyy-MM-dd"));
}
