#pragma once

#include "QXComboEdit.h"

class QLabel;

// A combo edit that carries its own caption label, placed at its left by the
// screen's layout. The forms treat it as a text control; its button belongs
// to the screen.
class TQXLComboEdit : public TQXComboEdit
{
    Q_OBJECT

public:
    explicit TQXLComboEdit(QWidget* parent = nullptr);

    QLabel* EditLabel() const { return label_; }

private:
    QLabel* label_;
};
