/*
 * Adapts the common date picker to the find dialogs: it renames two buttons, tints the calendar,
 * and lets F12 close the form. Pick runs a fresh modal form and returns the chosen day as text, or
 * an empty string when the form is not accepted.
 */
#include "FindDateForm.h"

#include "DateRoutines.h"

#include <QCalendarWidget>
#include <QKeyEvent>
#include <QPushButton>

TFindDateForm::TFindDateForm(QWidget* parent) : TDateForm(parent)
{
    setObjectName("FindDateForm");
    // The common picker's buttons, captioned as in the find window.
    for (QPushButton* button : findChildren<QPushButton*>()) {
        if (button->text() == "确定[F3]")
            button->setText("确认[F3]");
        else if (button->text() == "关闭[F4]")
            button->setText("关闭[F12]");
    }
}

void TFindDateForm::SetCalendarColor(const QColor& color)
{
    // An invalid colour leaves the calendar's palette unchanged.
    if (!color.isValid())
        return;
    QPalette palette = Calendar()->palette();
    palette.setColor(QPalette::Base, color);
    Calendar()->setPalette(palette);
}

QString TFindDateForm::Pick(const QString& current, const QColor& color)
{
    TFindDateForm form;
    form.SetCalendarColor(color);
    // Text that does not parse leaves the form's own starting date.
    if (const auto date = ParseDateText(current))
        form.SetDate(*date);
    if (form.RunModal() != QDialog::Accepted)
        return {};
    return DateText(form.Date());
}

bool TFindDateForm::PreviewKey(QKeyEvent& key, QWidget* target)
{
    // F12 without Ctrl or Alt rejects the form; every other key goes to the common picker.
    if (key.key() == Qt::Key_F12 && !(key.modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        reject();
        return true;
    }
    return TDateForm::PreviewKey(key, target);
}
