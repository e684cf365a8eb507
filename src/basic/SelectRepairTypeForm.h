/*
 * Declares a picker whose behaviour all comes from TSelectTreeForm.
 */
#pragma once

#include "SelectTreeForm.h"

// The repair-category picker.
class TSelectRepairTypeForm : public TSelectTreeForm
{
    Q_OBJECT

public:
    explicit TSelectRepairTypeForm(QWidget* parent = nullptr);
};
