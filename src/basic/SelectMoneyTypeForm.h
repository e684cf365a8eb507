/*
 * Declares a picker whose behaviour all comes from TSelectTreeForm.
 */
#pragma once

#include "SelectTreeForm.h"

// The money-category picker.
class TSelectMoneyTypeForm : public TSelectTreeForm
{
    Q_OBJECT

public:
    explicit TSelectMoneyTypeForm(QWidget* parent = nullptr);
};
