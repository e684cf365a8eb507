#pragma once

#include "ButtonRow.h"
#include "QXDataDialog.h"

class QPushButton;
class QVBoxLayout;

// The base of the read-only record views (e.g. of one vehicle): one data set
// (Query) shown in the screen's own controls in browse colours, record
// navigation for the screen's buttons, and a button row (Panel1) with a
// hidden 确定[F3] and 关闭[F12]. Closing hides the window; the caller frees it.
class TQXAppPopShowForm : public TQXDataDialog
{
    Q_OBJECT

public:
    explicit TQXAppPopShowForm(QWidget* parent = nullptr);

    QWidget* Panel1; // the buttons
    QPushButton* Button_ok;
    QPushButton* button_close;

    // Where the screen puts its controls, above the buttons.
    QVBoxLayout* ClientLayout() const { return clientLayout_; }

    // Record navigation: nothing on an empty data set; prior and next tell
    // when there is no record further.
    void FirstClick();
    void PriorClick();
    void NextClick();
    void LastClick();
    virtual void OkClick();
    virtual void CloseClick();

protected:
    void FormShow() override;

    bool PreviewKey(QKeyEvent& key, QWidget* target) override;

private:
    TButtonRow buttonRow_;
    QVBoxLayout* clientLayout_;
};
