#pragma once

#include "LinkedDataControl.h"
#include "QXComboBox.h"

// A drop-down list whose chosen (or typed) text is one field of the current
// record.
class TQXDBComboBox : public TQXComboBox, public TLinkedDataControl
{
    Q_OBJECT

public:
    explicit TQXDBComboBox(QWidget* parent = nullptr);

    QString DisplayText() const override { return currentText(); }

private:
    void ShowField();
    void Chosen(const QString& text);

    bool showing_ = false;
};
