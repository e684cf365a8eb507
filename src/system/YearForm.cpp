/*
 * Runs the year prompt. The edit takes integer input of at most four characters, 确定 and Escape
 * both validate through Confirm, and only 关闭 rejects the dialog. After acceptance the caller reads
 * the trimmed text through Year().
 */
#include "YearForm.h"

#include "MessageBoxes.h"
#include "QXEdit.h"
#include "Session.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>

TYearForm::TYearForm(QWidget* parent)
    : TQXDialog(parent),
      YearEdit(new TQXEdit(this)),
      button_ok(new QPushButton("确定", this)),
      button_close(new QPushButton("关闭", this))
{
    setObjectName("YearForm");
    setWindowTitle("删除年份输入窗口");
    // A fixed window without window buttons.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    YearEdit->setObjectName("YearEdit");
    // Integer editing and the four-character limit cap the input, but Confirm still checks the
    // text itself.
    YearEdit->SetEditType(TEditType::etInteger);
    YearEdit->setMaxLength(4);
    YearEdit->SetColor(DefaultBrowseColor);
    YearEdit->SetColorOnFocus(DefaultFocusColor);

    auto* line = new QHBoxLayout;
    line->addWidget(new QLabel("删除年份", this));
    line->addWidget(YearEdit);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(button_ok);
    buttons->addWidget(button_close);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(line);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    SetConfirmButton(button_ok);
    SetCloseButton(button_close);
    connect(button_ok, &QPushButton::clicked, this, &TYearForm::Confirm);
    connect(button_close, &QPushButton::clicked, this, &TYearForm::Cancel);
    CentreOnScreen();
}

QString TYearForm::Year() const
{
    return YearEdit->text().trimmed();
}

// QDialog calls reject() on Escape and when the window is closed, so both of these reach Confirm;
// cancelling_ is set only while Cancel runs.
void TYearForm::reject()
{
    // Escape answers like "确定"; only "关闭" cancels.
    if (cancelling_)
        QDialog::reject();
    else
        Confirm();
}

void TYearForm::Cancel()
{
    // cancelling_ is true only for the span of the rejection and is reset right after it.
    cancelling_ = true;
    QDialog::reject();
    cancelling_ = false;
}

void TYearForm::Confirm()
{
    const QString year = Year();
    if (year.isEmpty()) {
        ShowInfo("必须输入删除数据的年份", this);
        YearEdit->setFocus();
        return;
    }
    // Four digits: a sign or a space makes no year, however many characters.
    static const QRegularExpression fourDigits("^[0-9]{4}$");
    // For example, "2000" passes, while "200", "-200" or "20 0" fail and focus returns to the
    // edit.
    if (!fourDigits.match(year).hasMatch()) {
        ShowInfo("错误的年份,正确的年份如2000年是:\"2000\"", this);
        YearEdit->setFocus();
        return;
    }
    accept();
}
