#pragma once

#include "QXDialog.h"

class QPushButton;
class TQXComboBox;

// "输入法选择窗口": the operator picks the input method the text fields
// should use. The desktop owns the input methods here, so the list holds the
// name chosen before (SessionImeName) and the input-method module the
// desktop names, then three empty entries (an empty choice means none).
class TSelectImesForm : public TQXDialog
{
    Q_OBJECT

public:
    explicit TSelectImesForm(QWidget* parent = nullptr);

    TQXComboBox* QXComboBox1;
    QPushButton* button_ok;
    QPushButton* button_close;

    // The chosen input-method name ("" for none).
    QString ImeName() const;

    // The names offered, without the empty entries.
    static QStringList KnownInputMethods();
};
