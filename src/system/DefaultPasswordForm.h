#pragma once

#include "QXDialog.h"

class QLabel;
class TPasswordFields;

// Shown right after the login of an operator whose password is still the
// default one that every new user gets: he must choose his own before he
// can work. Closing it instead ends the program.
class TDefaultPasswordForm : public TQXDialog
{
    Q_OBJECT

public:
    explicit TDefaultPasswordForm(QWidget* parent = nullptr);

    QLabel* HintLabel;
    TPasswordFields* Fields;

protected:
    void showEvent(QShowEvent* event) override;
    bool PreviewKey(QKeyEvent& key, QWidget* target) override;

private:
    void Confirm();
};
