#pragma once

#include "QXBaseForm.h"

class QKeyEvent;
class TPasswordFields;

// "用户口令修改窗口": the logged-in operator changes his own password. The old
// one is checked against the stored hash; the new one is stored hashed and
// counts from the next login.
class TPasswordChangeForm : public TQXBaseForm
{
    Q_OBJECT

public:
    explicit TPasswordChangeForm(QWidget* owner = nullptr);

    TPasswordFields* Fields;

protected:
    void FormShow() override;

private:
    bool PreviewKey(QKeyEvent& key, QWidget* target);
    void Confirm();
    void CloseWindow();
};
