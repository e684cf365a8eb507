/*
 * Declares a picker whose behaviour all comes from TSelectTreeForm.
 */
#pragma once

#include "SelectTreeForm.h"

// The work-task-category picker.
class TSelectWorkTypeForm : public TSelectTreeForm
{
    Q_OBJECT

public:
    explicit TSelectWorkTypeForm(QWidget* parent = nullptr);
};
