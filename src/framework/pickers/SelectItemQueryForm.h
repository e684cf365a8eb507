#pragma once

#include "SelectItemForm.h"

// The choice dialog with a 关闭 button beside 确定 (also F12 or F4).
class TSelectItemQueryForm : public TSelectItemForm
{
    Q_OBJECT

public:
    explicit TSelectItemQueryForm(QWidget* parent = nullptr);

    QPushButton* button_close;

protected:
    bool PreviewKey(QKeyEvent& key, QWidget* target) override;
};
