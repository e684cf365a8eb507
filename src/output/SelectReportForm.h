#pragma once

#include "QXDialog.h"

#include <QStringList>

class QButtonGroup;
class QPushButton;
class QRadioButton;

// "打印选择窗口" (the caller gives its own caption): up to three radio
// options and 确定. Nothing is selected unless the caller selects it, and 确定
// without a choice says "必须选择一个选项".
class TSelectReportForm : public TQXDialog
{
    Q_OBJECT

public:
    explicit TSelectReportForm(QWidget* parent = nullptr);

    static constexpr int MaxOptions = 3;

    QRadioButton* RadioButton1;
    QRadioButton* RadioButton2;
    QRadioButton* RadioButton3;
    QPushButton* button_ok;

    // Shows the first three of `options`; the unused buttons are hidden.
    void SetOptions(const QStringList& options);
    // The selected option, 0-based; -1 when none is.
    int ItemIndex() const;
    void SetItemIndex(int index);

private:
    void OkClick();

    QButtonGroup* group_;
};

// Shows the dialog titled `title` with `options`, `preselected` (0-based)
// selected, and returns the chosen option, 0-based, or -1 when the window was
// closed.
int AskReportChoice(const QString& title, const QStringList& options, int preselected = -1);
