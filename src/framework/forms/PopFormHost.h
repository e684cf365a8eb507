#pragma once

#include <QDialog>
#include <QPointer>

// The modal frame a pop-up form built on TQXBaseForm runs in. Such a form is
// a plain window (QWidget), while every modal run of the program goes through
// TModalHook::Exec, which runs a QDialog. So for one run the form is laid into
// this dialog, the dialog runs, and afterwards the form is put back as a
// hidden window of its owner. The close box and Escape ask the form to close,
// so the form's own close rules decide; the form ends the run with done().
class TPopFormHost : public QDialog
{
    Q_OBJECT

public:
    explicit TPopFormHost(QWidget& form);
    ~TPopFormHost() override;

    void reject() override;

protected:
    // Escape closes through the form; Enter is left to the form's controls
    // (a plain dialog would press its first button).
    void keyPressEvent(QKeyEvent* event) override;

private:
    QPointer<QWidget> form_;
    QWidget* formParent_;
    Qt::WindowFlags formFlags_;
};
