#pragma once

#include "QXDialog.h"

class QPushButton;
class TQXComboBox;

// "状态选择窗口": the caller fills the list with the statuses it offers, runs
// the dialog and on OK reads the chosen text. Nothing is chosen at start.
class TSetStatusForm : public TQXDialog
{
    Q_OBJECT

public:
    explicit TSetStatusForm(QWidget* parent = nullptr);

    TQXComboBox* ComboBox1;
    QPushButton* button_ok;
    QPushButton* button_close;

    QString Status() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void OkClick();
};
