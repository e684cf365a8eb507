#pragma once

#include <QWidget>

class QPushButton;
class TQXEdit;

// The fields and buttons of a password change: "老口令", "新口令" and
// "确认新口令" (masked, at most 10 characters), "确定[F3]" and a close button.
// Apply carries the change out for one operator and says how it went.
class TPasswordFields : public QWidget
{
    Q_OBJECT

public:
    TPasswordFields(const QString& closeCaption, QWidget* parent);

    TQXEdit* OldEdit;
    TQXEdit* NewEdit;
    TQXEdit* ConfirmEdit;
    QPushButton* ButtonOK;
    QPushButton* ButtonClose;

    // The edit and focus colours; the cursor in "老口令".
    void Prepare();
    // Checks what was typed and stores the new password of `userId`. The
    // outcome is shown; true when the password was changed.
    bool Apply(const QString& userId);
    void ClearNew();
};
