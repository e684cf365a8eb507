/*
 * A modal date picker built from a calendar without its own navigation bar, year and month step
 * buttons, and an editable title line. ShowTitle keeps the calendar page and the title in step
 * with the selected date. Typed text passes through FollowTypedDate, and following_ stops
 * ShowTitle from overwriting that text while the calendar follows it. PreviewKey routes Enter and
 * keys typed on the calendar, and ChooseTypedDate accepts a parsed date or reports an error.
 */
#include "DateForm.h"

#include "Clock.h"
#include "DateRoutines.h"
#include "MessageBoxes.h"

#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TDateForm::TDateForm(QWidget* parent)
    : TQXDialog(parent),
      calendar_(new QCalendarWidget(this)),
      title_(new QLineEdit(this)),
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
    // Typed digits go to the title, not to the calendar's own hidden editor.
    calendar_->setDateEditEnabled(false);
    calendar_->setSelectedDate(TClock::Today());

    QFont titleFont = title_->font();
    titleFont.setPointSize(titleFont.pointSize() + 4);
    titleFont.setBold(true);
    title_->setFont(titleFont);
    title_->setAlignment(Qt::AlignCenter);
    title_->setObjectName("DateTitle");
    title_->setFrame(false);
    // Ten characters is the length of a yyyy-MM-dd date.
    title_->setMaxLength(10);
    // textEdited is emitted only for user edits, not for setText in ShowTitle.
    connect(title_, &QLineEdit::textEdited, this, &TDateForm::FollowTypedDate);

    auto* previousYear = new QPushButton("<< 上一年", this);
    auto* previousMonth = new QPushButton("< 上一月", this);
    auto* nextMonth = new QPushButton("下一月 >", this);
    auto* nextYear = new QPushButton("下一年 >>", this);
    for (QPushButton* step : {previousYear, previousMonth, nextMonth, nextYear}) {
        // The steps keep the focus off themselves, and Enter never presses them.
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

    SetConfirmButton(okButton_);
    SetCloseButton(cancelButton_);
    connect(okButton_, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancelButton_, &QPushButton::clicked, this, &QDialog::reject);
    // A double-click or Enter on a day accepts the dialog.
    connect(calendar_, &QCalendarWidget::activated, this, &QDialog::accept);
    // Every change of the selected day refreshes the page and the title.
    connect(calendar_, &QCalendarWidget::selectionChanged, this, &TDateForm::ShowTitle);
    ShowTitle();
    CentreOnScreen();
}

void TDateForm::SetDate(const QDate& date)
{
    // An invalid date leaves the selection as it was, but the title is still refreshed.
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
    const bool enter = key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter;
    // Enter in the title chooses the typed date instead of pressing the default button.
    if (enter && target == title_) {
        ChooseTypedDate();
        return true;
    }
    // Keys aimed at anything other than the calendar or its children keep their normal handling.
    if (target != calendar_ && !calendar_->isAncestorOf(target))
        return false;
    // Enter on the calendar chooses the day instead of moving on.
    if (enter) {
        accept();
        return true;
    }
    // A date typed over the calendar starts afresh in the title.
    const QString typed = key.text();
    // Only a single printable character without Ctrl or Alt counts, so shortcuts and navigation
    // keys still reach the calendar.
    const bool character = typed.size() == 1 && typed[0].isPrint()
                           && !(key.modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    if (!character)
        return false;
    title_->setFocus();
    title_->setText(typed);
    // setText does not emit textEdited, so the calendar is told directly.
    FollowTypedDate(typed);
    return true;
}

// The calendar shows a typed day as soon as it is a date; the title keeps
// the text as typed.
void TDateForm::FollowTypedDate(const QString& text)
{
    const auto date = ParseDateText(text);
    // Partial or invalid text leaves the calendar where it is.
    if (!date)
        return;
    // selectionChanged calls ShowTitle, and following_ keeps it from replacing the text still
    // being typed.
    following_ = true;
    calendar_->setSelectedDate(*date);
    following_ = false;
}

void TDateForm::ChooseTypedDate()
{
    const auto date = ParseDateText(title_->text());
    if (!date) {
        ShowInfo("错误的日期,正确的日期格式是:\"2000-09-18\" ", this);
        title_->setFocus();
        return;
    }
    // following_ is not set here, so the title is rewritten in yyyy-MM-dd form before the dialog
    // accepts.
    calendar_->setSelectedDate(*date);
    accept();
}

void TDateForm::StepYears(int years)
{
    // QDate::addYears moves 29 February to the 28th in a common year.
    SetDate(Date().addYears(years));
}

void TDateForm::StepMonths(int months)
{
    // addMonths clamps the day to the new month's end, for example from 31 January to the last day
    // of February.
    SetDate(Date().addMonths(months));
}

void TDateForm::ShowTitle()
{
    const QDate date = Date();
    // With the navigation bar hidden, the shown month is moved here to the month of the selected
    // day.
    calendar_->setCurrentPage(date.year(), date.month());
    if (!following_)
        title_->setText(date.toString("yyyy-MM-dd"));
}
