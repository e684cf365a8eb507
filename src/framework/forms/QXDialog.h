#pragma once

#include <QDialog>

class QAbstractButton;
class QKeyEvent;

// A dialog of the program: it sees keys before its controls. F3 presses the
// confirm button, F4 the close button, and Enter moves the focus to the next
// control (on a button, Enter presses it). Run it with RunModal so tests can
// drive it.
class TQXDialog : public QDialog
{
    Q_OBJECT

public:
    explicit TQXDialog(QWidget* parent = nullptr);

    int RunModal();

protected:
    void SetConfirmButton(QAbstractButton* button) { confirmButton_ = button; }
    void SetCloseButton(QAbstractButton* button) { closeButton_ = button; }
    // A choice dialog: the arrow keys choose among its options, and Enter on
    // an option confirms the choice.
    void SetOptionsConfirmWithEnter() { optionsConfirm_ = true; }
    // A dialog may take a key itself before the common handling.
    virtual bool PreviewKey(QKeyEvent& key, QWidget* target);
    void CentreOnScreen();

private:
    bool HandleKey(QKeyEvent& key, QWidget* target);

    QAbstractButton* confirmButton_ = nullptr;
    QAbstractButton* closeButton_ = nullptr;
    bool optionsConfirm_ = false;
};
