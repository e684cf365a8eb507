#pragma once

#include "DateForm.h"

#include <QColor>

// The date picker of the find dialogs: the common date picker with the
// buttons "确认[F3]" and "关闭[F12]" (F12 closes, as in the find window) and
// the calendar in the dialog's colour.
class TFindDateForm : public TDateForm
{
    Q_OBJECT

public:
    explicit TFindDateForm(QWidget* parent = nullptr);

    void SetCalendarColor(const QColor& color);

    // Shows the picker on `current` (today when it is no date); the chosen
    // day as "YYYY-MM-DD", or empty on Cancel.
    static QString Pick(const QString& current, const QColor& color);

protected:
    bool PreviewKey(QKeyEvent& key, QWidget* target) override;
};
